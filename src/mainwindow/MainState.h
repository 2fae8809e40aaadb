// The process-wide values of the main window that other windows read: the stale-results flag, the
// mode, the chosen variables and the start-up gates. User-interface thread only.
#pragma once

#include "data/project/ProjectState.h"
#include "data/text/FieldText.h"

#include <QString>
#include <QStringList>

namespace vx
{

// The main window shows only Frequencies, Phrases and Topics.
extern bool ExplorerMode;
// The number of chosen document variables (the lists themselves, `TextVariables` and
// `IndependentVariables`, and the stale-results flag `SettingsChanged` belong to the project state).
extern int TextVariableCount;

// A second copy of the program is starting: its main window does none of its start-up or shut-down
// work.
extern bool InstanceAlreadyRunning;
// True until the end of the main window's first activation.
extern bool FirstActivation;
// True until the first activation has loaded the program settings; page changes do nothing meanwhile.
extern bool StartupSettingsPending;
// False while a page change runs the analysis; the pager then refuses to change page.
extern bool PageChangeAllowed;
// Set while the word grid handles a selection change; the Included/Leftover pager refuses to change.
extern bool ListChangeLocked;

// Locale identifier of the interface language: 9 English, 12 French, 3084 French (Canada), 3082
// Spanish; 1045 leaves the language alone.
extern int InterfaceLanguage;
extern bool InternetDisabled;
extern bool DeveloperFeatures;
// "Screen" of section "MRW" of the project options file: 2 asks for the second monitor.
extern int ScreenSetting;
// The project was opened in the program itself, or no text variable is chosen.
extern bool StandaloneProject;

// Values the settings reader sets (see ProgramSettings.h).
extern bool FromFerrolt;
extern QString CurrentModelFile;
extern bool ThesaurusDisabled;
extern int ProjectScreenMode;
extern QString OptionsExtension;
extern bool CustomColors;
extern bool ShowRecord;
extern int RecordWindow;

// The arguments the program was started with, without the program itself: the application's own
// unless SetProgramCommandLine gave others (tests start the main window on a command line of theirs).
QStringList ProgramCommandLine();
void SetProgramCommandLine(const QStringList& commandLine);

// Resets every value above to its start value (tests start each case from a fresh process state).
void ResetMainState();

} // namespace vx
