// Start values of the main window's process-wide state.
#include "mainwindow/MainState.h"

#include <QCoreApplication>

#include <optional>

namespace vx
{

bool ExplorerMode = false;
int TextVariableCount = 0;
bool InstanceAlreadyRunning = false;
bool FirstActivation = true;
bool StartupSettingsPending = true;
bool PageChangeAllowed = true;
bool ListChangeLocked = false;
int InterfaceLanguage = 9;
bool InternetDisabled = false;
bool DeveloperFeatures = false;
int ScreenSetting = 1;
bool StandaloneProject = false;
bool FromFerrolt = true;
QString CurrentModelFile;
bool ThesaurusDisabled = false;
int ProjectScreenMode = 1;
QString OptionsExtension;
bool CustomColors = false;
bool ShowRecord = false;
int RecordWindow = 200;

namespace
{
    std::optional<QStringList> g_commandLine;
}

QStringList ProgramCommandLine()
{
    return g_commandLine ? *g_commandLine : QCoreApplication::arguments().mid(1);
}

void SetProgramCommandLine(const QStringList& commandLine)
{
    g_commandLine = commandLine;
}

void ResetMainState()
{
    g_commandLine.reset();
    SettingsChanged = false;
    ExplorerMode = false;
    TextVariables.clear();
    IndependentVariables.clear();
    TextVariableCount = 0;
    InstanceAlreadyRunning = false;
    FirstActivation = true;
    StartupSettingsPending = true;
    PageChangeAllowed = true;
    ListChangeLocked = false;
    InterfaceLanguage = 9;
    InternetDisabled = false;
    DeveloperFeatures = false;
    ScreenSetting = 1;
    StandaloneProject = false;
    FromFerrolt = true;
    CurrentModelFile.clear();
    SafeRtfMode = false;
    ThesaurusDisabled = false;
    RestrictToCodes = false;
    CodeFilterIncludes = true;
    CodeList.clear();
    ProjectScreenMode = 1;
    OptionsExtension.clear();
    CustomColors = false;
    ShowRecord = false;
    RecordWindow = 200;
}

} // namespace vx
