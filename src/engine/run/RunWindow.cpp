// The window hooks of the analysis run.
#include "engine/run/RunWindow.h"

#include "common/environment/ServiceSlot.h"
#include "common/userio/Messages.h"

namespace vx
{

RunWindow::~RunWindow() = default;

void RunWindow::processEvents()
{
    ProcessPendingEvents();
}

namespace
{
    constinit ServiceSlot<RunWindow> installed("runWindow()");
} // namespace

RunWindow& runWindow()
{
    return installed.get();
}

RunWindow* setRunWindow(RunWindow* window)
{
    return installed.install(window);
}

} // namespace vx
