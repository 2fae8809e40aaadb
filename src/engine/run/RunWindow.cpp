// The window hooks of the analysis run.
#include "engine/run/RunWindow.h"

#include "common/userio/Messages.h"

namespace vx
{

RunWindow::~RunWindow() = default;

void RunWindow::processEvents()
{
    ProcessPendingEvents();
}

} // namespace vx
