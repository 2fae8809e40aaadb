// Finding the crosstab window among the program's windows.
#include "mainwindow/ui/CrosstabPort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

CrosstabPort::~CrosstabPort() = default;

CrosstabPort* crosstabPort()
{
    return dynamic_cast<CrosstabPort*>(programWindow(WindowKey::Crosstab));
}

} // namespace vx
