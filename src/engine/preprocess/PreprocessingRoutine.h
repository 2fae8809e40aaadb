// Preprocessing routines: a user-supplied transformation applied to every document's plain text
// before the engine sees it. A routine file (".exp") names an external program (run on exchange
// files in the work folder), a function of a shared library, or a script function.
#pragma once

#include "data/text/FieldText.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct ProgramState;
class TextProcessingOptions;
class WorkReporter;

// What the active routine is: a program run per document, a function of a shared library, a script.
enum class RoutineKindType : quint8 { ExternalProgram = 0, LibraryFunction = 1, ScriptFunction = 2 };

// The active routine.
struct PreprocessInfoType {
    QString ProgramPath; // the program or library, as resolved
    QString FolderOrFunction; // program: its working folder; library: the function's name
    QString Parameters; // program: its command line, placeholders expanded
    double BufferFactor = 1; // library: output buffer size as a multiple of the input's length
    bool IsActive = false; // the text readers apply the routine only while set
    RoutineKindType RoutineKind = RoutineKindType::ExternalProgram;
    // The program's arguments: the command line split first, then each argument expanded, so a
    // work folder with blanks stays one argument and no shell ever reads the line.
    QStringList Arguments;
};

// The preprocessing routine of a session: the routine prepared for its runs and document
// transformations, and what runs it. The session owns one; the run, the text readers and the
// transformation are handed it.
class PreprocessingRoutine : public TextPreprocessor
{
public:
    // The work folder (exchange files, "$TEMP") and the folders programs are looked for in come from
    // `program`; the chosen routine from `options`, whose check box a routine that cannot run switches
    // off. A routine that cannot be prepared or fails on a text is told to `reporter`. All three outlive
    // the routine.
    PreprocessingRoutine(const ProgramState& program, TextProcessingOptions& options, WorkReporter& reporter);
    PreprocessingRoutine(const PreprocessingRoutine&) = delete;
    PreprocessingRoutine& operator=(const PreprocessingRoutine&) = delete;

    // Prepares the routine chosen in the options (or, for a document transformation, the named one).
    // False when it cannot be used; the user has been told and IsActive is false.
    bool prepare(bool forTransformation, const QString& transformationRoutine = QString());
    // Transforms the text by the active routine (callers test isActive() first).
    void apply(QString& text) override;
    bool isActive() const override { return PreprocessInfo.IsActive; }
    // One call of a library function: void fn(const char* in, char* out, int32_t size), the texts in
    // UTF-8. A library or function that cannot be found is reported and switches the routine off; the
    // output is then empty.
    QString callLibrary(const QString& input, const QString& library, const QString& function, double factor);
    // Back to no routine prepared, the hooks and the time limit as they were at the start.
    void reset();

    const ProgramState& program() const { return m_program; }

    PreprocessInfoType PreprocessInfo;
    // Time a routine program may take for one document before it is stopped.
    int PreprocessProgramTimeoutMs = 120000;
    // The script bridge installs these when it is present. Without them a script routine is
    // reported as unavailable and the run does not start.
    std::function<bool(const QStringList& script)> PrepareScriptRoutineHook;
    std::function<bool(QString& text)> ApplyScriptRoutineHook;
    // Counts every failure of the active routine on a text (a program that failed, a library or
    // function missing, a script error or stop): a transformation stops before it writes that text.
    int RoutineFailures = 0;

private:
    void switchOff();
    const ProgramState& m_program;
    TextProcessingOptions& m_options;
    WorkReporter& m_reporter;
    // The routine program failed once since it was prepared; later failures are not reported again.
    bool m_programFailureReported = false;
};

// The content of a routine file.
struct RoutineDefinition {
    bool hasRoutineSection = false; // an INI file with the section "ROUTINE"
    bool isScript = false; // first line exactly "[PYTHON]"
    QString program; // "Program"
    QString folderOrFunction; // "Folder/Function"
    QString parameters; // "Parameters"
    double buffer = 1; // "Buffer"; 1 when missing or unreadable
    bool bufferPresent = false;
    QStringList script; // the script's lines after "[PYTHON]"
};

// Reads a routine file from its bytes (UTF-8, or Windows-1252 for older files).
RoutineDefinition ParseRoutineDefinition(const QByteArray& bytes);
RoutineDefinition ParseRoutineDefinitionText(const QString& text);
// Reads a routine file; false with *error set when it cannot be read or is larger than a routine
// definition may be (kRoutineFileBound).
bool ReadRoutineDefinition(const QString& fileName, RoutineDefinition& definition, QString* error = nullptr);
// Writes the program or library form into the file (created when missing, other keys kept);
// a program path inside the program folder (ending in a separator) is written without that folder.
// Throws SettingsWriteError when the file cannot be written.
void SaveRoutineDefinition(const QString& fileName, const RoutineDefinition& definition, const QString& programFolder);

// True for a path naming a shared library (".dll" or ".so" in any case) rather than a program.
bool IsLibraryRoutinePath(const QString& path);

// Routine files run what they name, so they (and the programs and libraries they name) are used only
// where no other user can change them: the file and every folder above it up to the root must belong to
// this user or the system, and none may be writable by its group or by every user (a folder writable by
// all is accepted with the sticky bit, as /tmp). Gives the reason when not.
bool IsTrustedRoutineLocation(const QString& fileName, QString* reason = nullptr);
// Reads a routine file that passes IsTrustedRoutineLocation, opened once and checked as opened; false
// with the reason when it does not pass or cannot be read.
bool ReadTrustedRoutineDefinition(const QString& fileName, RoutineDefinition& definition, QString* reason = nullptr);

// "$TEMP" (the work folder), "$IN" and "$OUT" (the quoted exchange file names), case-insensitively,
// in that order; a value without "$" is returned unchanged.
QString ExpandRoutinePlaceholders(const QString& value, const QString& workFolder);
// The arguments of a command line: split (quotes group), then each expanded with the bare
// exchange-file names.
QStringList RoutineArguments(const QString& parameters, const QString& workFolder);
// The first existing file among the path, the program folder + path, the program folder, the
// program's Proof folder and the user's Proof folder + the file name; else the path unchanged.
QString ResolveRoutineProgram(const QString& path, const ProgramState& program);

// Names of the exchange files in the work folder.
inline const char* kRoutineInputFile = "VERBARIX.IN";
inline const char* kRoutineOutputFile = "VERBARIX.OUT";

} // namespace vx
