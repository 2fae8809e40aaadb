// The routine commands of the main window's Preprocessing page and of the text transformation: the
// list of routines, creating, editing and deleting a routine file.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vx
{

class TextProcessingOptions;

class Session;
struct ProgramState;

// What a new routine is: the items of the "New" menu.
enum class NewRoutineKind { Python = 1, Program = 2, Library = 3 };

// The routine names (".exp" files of the program's Proof folder, then of the user's), without
// extension, each once.
QStringList PreprocessingRoutineNames(const ProgramState& program);

// Asks for a name ("External Process", "Name"; "Name required!" for blanks), asks before replacing an
// existing routine, then opens the Python editor on the template or the routine settings; true with
// *name when a routine file was written into the user's Proof folder.
bool CreatePreprocessingRoutine(Session& session, QWidget* parent, NewRoutineKind kind, QString* name);
// Opens the routine file in the Python editor ("[PYTHON]" first line) or the routine settings (any
// other file, an empty one too); true when it was written back.
bool EditPreprocessingRoutine(Session& session, QWidget* parent, const QString& file);
// "Are you sure you want to delete this routine?"; true when the file (found in the program's Proof
// folders) was deleted.
bool DeletePreprocessingRoutine(const ProgramState& program, const QString& name);

// Fills the main options' lemmatization lists from the ".lem" files of the program's Proof folder,
// the user's Dictionaries folder and the shared Proof folder.
void RefillLemmatizationList(const ProgramState& program, TextProcessingOptions& options);

} // namespace vx
