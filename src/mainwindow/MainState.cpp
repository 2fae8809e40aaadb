// The main state installed by the program block, and the process's own for tests.
#include "mainwindow/MainState.h"

#include <QCoreApplication>

namespace vx
{

namespace
{
    MainState* installedMainState = nullptr;
}

MainState& mainState()
{
    static MainState processState;
    return installedMainState ? *installedMainState : processState;
}

MainState* setCurrentMainState(MainState* state)
{
    MainState* before = installedMainState;
    installedMainState = state;
    return before;
}

QStringList ProgramCommandLine(const MainState& main)
{
    return main.commandLine ? *main.commandLine : QCoreApplication::arguments().mid(1);
}

void SetProgramCommandLine(MainState& main, const QStringList& commandLine)
{
    main.commandLine = commandLine;
}

void ResetMainState(MainState& main, ProjectState& project, TextReaderOptions& readerOptions)
{
    main = MainState {};
    project.SettingsChanged = false;
    project.TextVariables.clear();
    project.IndependentVariables.clear();
    readerOptions = TextReaderOptions {};
}

} // namespace vx
