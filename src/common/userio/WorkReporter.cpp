// The program's reporter over the shared message, progress and status routines.
#include "common/userio/WorkReporter.h"

#include "common/userio/Messages.h"
#include "common/userio/Progress.h"

namespace vx
{

WorkReporter::~WorkReporter() = default;

ProgramReporter::ProgramReporter(ProgressState& progress)
    : progress_(progress)
{
}

void ProgramReporter::progress(const QString& text, bool withStop, double percent)
{
    ShowProgress(text, withStop, percent);
}

void ProgramReporter::status(const QString& text)
{
    SetStatusText(text);
}

void ProgramReporter::error(const QString& text)
{
    ShowErrorMessage(text);
}

void ProgramReporter::message(const QString& text)
{
    ShowProgramMessage(text);
}

bool ProgramReporter::askYesNo(const QString& text)
{
    return AskYesNo(text);
}

bool ProgramReporter::stopRequested() const
{
    return progress_.StopRequested;
}

} // namespace vx
