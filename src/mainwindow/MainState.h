// The state of the main window that other windows read: the mode, the number of chosen variables, the
// start-up gates and the values the settings reader sets. The program block owns the program's one and
// hands it to the main window; user-interface thread only.
#pragma once

#include "common/environment/ProjectState.h"
#include "data/text/FieldText.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vx
{

struct MainState {
    // The main window shows only Frequencies, Phrases and Topics.
    bool ExplorerMode = false;
    // The number of chosen document variables (the lists themselves, `TextVariables` and
    // `IndependentVariables`, and the stale-results flag `SettingsChanged` belong to the project state).
    int TextVariableCount = 0;

    // A second copy of the program is starting: its main window does none of its start-up or shut-down
    // work.
    bool InstanceAlreadyRunning = false;
    // True until the end of the main window's first activation.
    bool FirstActivation = true;
    // True until the first activation has loaded the program settings; page changes do nothing meanwhile.
    bool StartupSettingsPending = true;
    // False while a page change runs the analysis; the pager then refuses to change page.
    bool PageChangeAllowed = true;
    // Set while the word grid handles a selection change; the Included/Leftover pager refuses to change.
    bool ListChangeLocked = false;

    // Locale identifier of the interface language: 9 English, 12 French, 3084 French (Canada), 3082
    // Spanish; 1045 leaves the language alone.
    int InterfaceLanguage = 9;
    bool InternetDisabled = false;
    // The program runs under its development environment (the dialogs object says so, read at the main
    // window's first activation): developer-only controls are shown.
    bool DeveloperMode = false;
    // The developer mode, or a "Version.9" file in the program folder.
    bool DeveloperFeatures = false;
    // "Screen" of section "MRW" of the project options file: 2 asks for the second monitor.
    int ScreenSetting = 1;
    // The project was opened in the program itself, or no text variable is chosen.
    bool StandaloneProject = false;
    // Independent variables came from the command line: exploring opens the topic window on its
    // comparison charts.
    bool CommandLineIndependentVariables = false;
    // Items the user took out of the included list for the time being ("Remove temporarily" of the word
    // grid): the co-occurrence clustering takes them out of the included list again before each
    // clustering; an option change forgets them.
    QStringList TemporarilyRemovedItems;

    // Values the settings reader sets (see ProgramSettings.h).
    bool FromFerrolt = true;
    QString CurrentModelFile;
    bool ThesaurusDisabled = false;
    int ProjectScreenMode = 1;
    QString OptionsExtension;
    bool CustomColors = false;
    bool ShowRecord = false;
    int RecordWindow = 200;

    // The arguments the program was started with, when not the application's own (tests start the
    // main window on a command line of theirs).
    std::optional<QStringList> commandLine;
};

// The arguments the program was started with, without the program itself: the application's own
// unless SetProgramCommandLine gave others to the main state.
QStringList ProgramCommandLine(const MainState& main);
void SetProgramCommandLine(MainState& main, const QStringList& commandLine);

// A fresh main state, with the project's chosen variables, its stale-results flag and the document-text
// options the settings reader sets back at their start values (tests start a case, or the program's
// second start within a case, from fresh states).
void ResetMainState(MainState& main, ProjectState& project, TextReaderOptions& readerOptions);

} // namespace vx
