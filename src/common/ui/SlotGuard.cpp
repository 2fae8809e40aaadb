// Reporting a failure that a slot's guard caught.
#include "common/ui/SlotGuard.h"

#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"

namespace vx
{

void ReportFailure(const QString& action, std::exception_ptr failure) noexcept
{
    // The program's message box and progress window; a slot's failure asks nothing of the stop flag.
    ProgressState unused;
    DialogReporter dialogs(unused);
    ReportFailure(dialogs, action, failure);
}

} // namespace vx
