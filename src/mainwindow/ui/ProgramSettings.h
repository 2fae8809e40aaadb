// The program settings: one key table, read from and written to any settings file (the program
// settings file "verbarix.ini", the project options file, an imported file) by LoadProgramSettings
// and SaveProgramSettings. The values go to the option controls of the main window and of the windows
// that exist; until those controls are bound to the options class they live in an OptionStore under
// the control's name.
#pragma once

#include "engine/options/OptionStore.h"
#include "engine/options/SettingsKeys.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace vx
{

class IniFile;
class Session;
struct MainState;
struct ProgramState;
struct ProjectState;
struct TextReaderOptions;
class TextProcessingOptions;

// What the settings files are read into and written from.
struct SettingsTarget {
    OptionStore& options; // the option controls, and the text-processing options they bind
    TextProcessingOptions& textOptions; // those options (their lists of thesauri)
    MainState& main; // the model file, the colours, the record window, the options file's extension
    ProgramState& program; // the program settings file and the Dictionaries folder
    ProjectState& project; // the project's options file
    TextReaderOptions& reader; // safe mode and the code filter of the field texts
};
// The session's option store, states and reading with the main window's state.
SettingsTarget settingsTarget(Session& session, MainState& main);

// Binds a control of a window to the option of that name, for the windows whose keys the settings
// files hold (the keyword-in-context, phrase, topic and other result windows): the control takes the
// stored value now and after every load of the settings, and each change of the control goes into the
// store, so SaveProgramSettings writes what the control shows. A check box, radio button or checkable
// button holds a Boolean, a combo box its item index, a spin box its value, a line edit its text.
// The binding ends when the control is destroyed; the store keeps the last value.
void bindOptionControl(OptionStore& store, QWidget* control, const QString& name);

// What the reader and writer need of the main window. None is installed in tests of the key table.
struct SettingsWindowLink {
    QWidget* mainWindow = nullptr;
    // Loads a categorization model into the main window's list and applies the choice.
    std::function<void(const QString&)> loadModel;
    // Is a project open (the main window's ProjectOpen flag)?
    std::function<bool()> projectOpen;
    // The place and size the main window returns to from its maximised state.
    std::function<QRect()> normalPlace;
};
void setSettingsWindowLink(const SettingsWindowLink& link);

// Reads the key table from the file into the controls; with geometry also the window's size, place
// and maximized state. A missing file reads as all defaults.
void LoadProgramSettings(const SettingsTarget& target, const QString& fileName, bool withGeometry);
// Writes the key table from the controls into the file (a new file renamed into place). Throws
// SettingsWriteError when the file cannot be written.
void SaveProgramSettings(const SettingsTarget& target, const QString& fileName);
void SaveProgramSettingsToDefault(const SettingsTarget& target);
// SaveProgramSettings into a project's options file (nothing without one); a file that cannot be written
// keeps what it held and the user is told.
void SaveProgramSettingsToProject(const SettingsTarget& target, const QString& optionsFile);
// A window that keeps settings of its own outside the key table (panel sizes in the project's options
// file) adds a writer; SaveProgramSettings calls each after writing the keys.
void addSettingsWriter(std::function<void(const QString& fileName)> writer);
// OptionsExtension := ".WPJ" when the open data file's ".WPJ" sibling exists, else ".opt"; then
// LoadProgramSettings on the program settings file (fromProgramFile) or the project options file.
void LoadProjectSettings(
    const SettingsTarget& target, bool fromProgramFile, bool withGeometry, const QString& dataFile = QString());
// "Theme" (default 5) and "Flat Grid" (default true) of the program settings file.
void LoadThemeSettings(const SettingsTarget& target);
// The dictionary options back to their defaults.
void ResetDictionaryPage(const SettingsTarget& target);
// The text-processing keys of older settings files.
void LoadLegacyTextOptions(const SettingsTarget& target, const IniFile& ini);

} // namespace vx
