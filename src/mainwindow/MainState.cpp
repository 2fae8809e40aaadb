// The program's command line as the main state keeps it, and a fresh main state for tests.
#include "mainwindow/MainState.h"

#include <QCoreApplication>

namespace vx
{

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
