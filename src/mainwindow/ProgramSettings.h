// The program settings: one key table, read from and written to any settings file (the program
// settings file "verbarix.ini", the project options file, an imported file) by LoadProgramSettings
// and SaveProgramSettings. The values go to the option controls of the main window and of the windows
// that exist; until those controls are bound to the options class they live in an OptionStore under
// the control's name.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace vx
{

class IniFile;

// The values of the option controls by control name ("MinStat", "ForceInclude", "PctDecimals"...):
// a check box or pressed button as a Boolean, a combo box as its item index, a spin edit as an
// integer, an edit as a text. The text-processing options are not held here: their names read and
// write the fields of MainOptions(), the one options object every analysis reads.
class OptionStore
{
public:
    OptionStore();
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    // True for a name that stands for a field of the text-processing options.
    static bool isBound(const QString& name);
    bool boolValue(const QString& name) const { return value(name).toBool(); }
    int intValue(const QString& name) const { return value(name).toInt(); }
    QString stringValue(const QString& name) const { return value(name).toString(); }
    void setValue(const QString& name, const QVariant& value);
    // The start values of the controls (those of the window layout).
    void reset();
    // Called after each change with the control's name.
    std::function<void(const QString&)> changed;

private:
    QHash<QString, QVariant> values_;
};

// The options of the main window and of the settings dialog.
OptionStore& mainOptions();

// One row of the key table.
struct SettingsKey {
    enum Kind { Bool, Integer, String };
    enum Saved { Always, Project, Never };
    const char* section;
    const char* key;
    Kind kind;
    QVariant defaultValue; // invalid: "current", a missing key leaves the control alone
    const char* target; // control name in the OptionStore; a radio partner takes the opposite state
    Saved saved;
    const char* partner = nullptr;
};

// The rows of the windows that exist, in the reader's order.
const QList<SettingsKey>& programSettingsKeys();

// What the reader and writer need of the main window. None is installed in tests of the key table.
struct SettingsWindowLink {
    QWidget* mainWindow = nullptr;
    // Loads a categorization model into the main window's list and applies the choice.
    std::function<void(const QString&)> loadModel;
    // Is a project open (the main window's ProjectOpen flag)?
    std::function<bool()> projectOpen;
};
void setSettingsWindowLink(const SettingsWindowLink& link);

// Reads the key table from the file into the controls; with geometry also the window's size, place
// and maximized state. A missing file reads as all defaults.
void LoadProgramSettings(const QString& fileName, bool withGeometry);
// Writes the key table from the controls into the file (a new file renamed into place). Throws
// SettingsWriteError when the file cannot be written.
void SaveProgramSettings(const QString& fileName);
void SaveProgramSettingsToDefault();
// A window that keeps settings of its own outside the key table (panel sizes in the project's options
// file) adds a writer; SaveProgramSettings calls each after writing the keys.
void addSettingsWriter(std::function<void(const QString& fileName)> writer);
// OptionsExtension := ".WPJ" when the open data file's ".WPJ" sibling exists, else ".opt"; then
// LoadProgramSettings on the program settings file (fromProgramFile) or the project options file.
void LoadProjectSettings(bool fromProgramFile, bool withGeometry, const QString& dataFile = QString());
// "Theme" (default 5) and "Flat Grid" (default true) of the program settings file.
void LoadThemeSettings();
// The dictionary options back to their defaults.
void ResetDictionaryPage();
// The text-processing keys of older settings files.
void LoadLegacyTextOptions(const IniFile& ini);

} // namespace vx
