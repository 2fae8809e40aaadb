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

QStringList ProgramCommandLine()
{
    return mainState().commandLine ? *mainState().commandLine : QCoreApplication::arguments().mid(1);
}

void SetProgramCommandLine(const QStringList& commandLine)
{
    mainState().commandLine = commandLine;
}

void ResetMainState()
{
    mainState() = MainState {};
    projectState().SettingsChanged = false;
    projectState().TextVariables.clear();
    projectState().IndependentVariables.clear();
    textReaderOptions() = TextReaderOptions {};
}

} // namespace vx
