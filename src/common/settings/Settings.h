// The layered settings lookup over the program settings file, the maker-wide settings file and the
// open project's options file, project-only options, form state and colour codes.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vx
{

// The program's settings as one object: the layered lookup over the program settings file (or the
// maker-wide file), the open project's options file over it, and the options of the project alone.
// It holds the program's and the project's state it reads its files from, so it follows the project
// as it opens and closes: the session owns the program's; tests make their own over files of theirs.
// Every call opens its files, does its one read or write and closes them, so that a value written is
// seen at once by the next read and by the maker's other programs. What a file parses to is kept (with
// the copies of this object) while the file's bytes stay the same, so that the hundreds of reads of a
// start do not parse a settings file of some MB hundreds of times.
class Settings
{
public:
    Settings(const ProgramState& program, ProjectState& project);

    // Layered read: the key from the program settings file (or, with useMaker, the maker-wide file),
    // the default when absent; then the open project's options file overrides it when it holds the
    // key (for integers and Booleans: when it holds a valid integer).
    QString readString(
        const QString& section, const QString& key, const QString& defaultValue, bool useMaker = false) const;
    int readInteger(const QString& section, const QString& key, int defaultValue, bool useMaker = false) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue, bool useMaker = false) const;

    // Layered write: the key goes to the first file and, when a project is open, to its options file.
    // writeInteger also refreshes the copy of the program settings file in SharedMakerFolder. A failed
    // write to the first file throws SettingsWriteError and the project file is not written.
    void writeString(const QString& section, const QString& key, const QString& value, bool useMaker = false);
    void writeBool(const QString& section, const QString& key, bool value, bool useMaker = false);
    void writeInteger(const QString& section, const QString& key, int value, bool useMaker = false);

    // Options of the open project only. A read that fails gives "". A write that fails is not stored
    // and answers false, with the reason in error when given: a caller that writes what the user chose
    // or typed reports it. A write marks the project changed.
    QString readProjectOption(const QString& section, const QString& key) const;
    bool writeProjectOption(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
    // A window's own layout kept with the open project (panel sizes, chosen charts): written like
    // writeProjectOption but without marking the project changed, so that a project the user did not
    // change closes without the question to save it. The layout reaches the package with the next save.
    bool writeProjectWindowOption(const QString& section, const QString& key, const QString& value);

    // The program settings file (the file of the forms' saved controls).
    const QString& programFile() const { return m_program.ProgramSettingsFile; }
    // The open project's options file, empty without a project.
    const QString& projectOptionsFile() const { return m_project.ProjectOptionsFile; }

private:
    const QString& firstFile(bool useMaker) const;
    void writeLayered(const QString& section, const QString& key, const QString& value, bool useMaker, bool copyShared);

    class ParsedFiles;
    // The file as it is on disk now: the one parsed before when its bytes are those parsed then.
    std::shared_ptr<const IniFile> parsed(const QString& fileName) const;
    // Writes the key into the file and keeps what was saved as the file's parse.
    void writeKey(const QString& fileName, const QString& section, const QString& key, const QString& value);

    const ProgramState& m_program;
    ProjectState& m_project;
    std::shared_ptr<ParsedFiles> m_parsed;
};

// The options of the project alone, in the options file of the project's state given: what the
// project calls of Settings do (the write marks the project changed), for code that holds only the
// project.
QString ReadProjectOption(const ProjectState& project, const QString& section, const QString& key);
bool WriteProjectOption(
    ProjectState& project, const QString& section, const QString& key, const QString& value, QString* error = nullptr);

// The lines of one section of an INI-like text file (section header such as "[EXCLUSION]" at the
// start of a line), blank lines dropped. Empty when the file or the header is missing; FileError when
// the file is there but cannot be read.
void ReadFileSection(const QString& fileName, const QString& header, QStringList& lines);

// Saves and restores the controls of a form whose "Tag" property is 1, under the form's object name
// in the program settings file of the settings given. Defined in the forms' library; see FormState.cpp
// for the kinds of control handled.
void SaveFormState(QWidget* form, const Settings& settings);
void RestoreFormState(QWidget* form, const Settings& settings);

// A word list whose entries carry numbered statistics (the included words of the last run).
// Statistic 3 holds an entry's background colour and statistic 4 its font colour.
class ItemStatisticsList
{
public:
    virtual ~ItemStatisticsList() = default;
    virtual int count() const = 0;
    virtual QString itemText(int index) const = 0;
    virtual double statistic(int index, int which) const = 0;
    virtual void setStatistic(int index, int which, double value) = 0;
};

// Colour codes of the included words, in sections "FColors" and "BColors" of the project options
// file. Load gives font colour 0 and background 0xFF000005 (the window colour) to unlisted words; Save
// does nothing without an options file.
void LoadColorCodes(const QString& projectOptionsFile, ItemStatisticsList& includedList);
void SaveColorCodes(const QString& projectOptionsFile, ItemStatisticsList& includedList);

// The window-background system colour value used as the default background of a word.
constexpr int kWindowBackgroundColor = int(0xFF000005u);

} // namespace vx
