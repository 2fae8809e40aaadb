// The layered settings lookup over the program settings file, the maker-wide settings file and the
// open project's options file, project-only options, form state and colour codes.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vx
{

// Layered read: the key from the program settings file (or, with useMaker, the maker-wide file),
// the default when absent; then the open project's options file overrides it when it holds the key
// (for integers and Booleans: when it holds a valid integer).
QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue, bool useMaker = false);
int ReadIniInteger(const QString& section, const QString& key, int defaultValue, bool useMaker = false);
bool ReadIniBool(const QString& section, const QString& key, bool defaultValue, bool useMaker = false);

// Layered write: the key goes to the first file and, when a project is open, to its options file.
// WriteIniInteger also refreshes the copy of the program settings file in SharedMakerFolder.
// A failed write to the first file throws SettingsWriteError and the project file is not written.
void WriteIniString(const QString& section, const QString& key, const QString& value, bool useMaker = false);
void WriteIniBool(const QString& section, const QString& key, bool value, bool useMaker = false);
void WriteIniInteger(const QString& section, const QString& key, int value, bool useMaker = false);

// Options of the open project only. A read that fails gives "". A write that fails is not stored and
// answers false, with the reason in error when given: a caller that writes what the user chose or
// typed reports it.
QString ReadProjectOption(const QString& section, const QString& key);
bool WriteProjectOption(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
// A window's own layout kept with the open project (panel sizes, chosen charts): written like
// WriteProjectOption but without marking the project changed, so that a project the user did not
// change closes without the question to save it. The layout reaches the package with the next save.
bool WriteProjectWindowOption(const QString& section, const QString& key, const QString& value);

// The lines of one section of an INI-like text file (section header such as "[EXCLUSION]" at the
// start of a line), blank lines dropped. Empty when the file or the header is missing; FileError when
// the file is there but cannot be read.
void ReadFileSection(const QString& fileName, const QString& header, QStringList& lines);

// Saves and restores the controls of a form whose "Tag" property is 1, under the form's object name
// in the program settings file. See FormState.cpp for the kinds of control handled.
void SaveFormState(QWidget* form);
void RestoreFormState(QWidget* form);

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
