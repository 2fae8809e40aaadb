// The program's reporter over the dialog object and the main window's status line.
#include "common/ui/ProgramReporter.h"

#include "common/ui/ProgramProgress.h"

namespace vx
{

ProgramReporter::ProgramReporter(ProgressState& progress)
    : DialogReporter(progress)
{
}

void ProgramReporter::status(const QString& text)
{
    SetStatusText(text);
}

} // namespace vx
