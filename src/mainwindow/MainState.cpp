// The one MainState of the process.
#include "mainwindow/MainState.h"

#include <QCoreApplication>

namespace vx
{

MainState& mainState()
{
    static MainState state;
    return state;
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
