// Finding the classification window among the program's windows.
#include "mainwindow/ui/ClassificationPort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

ClassificationPort::~ClassificationPort() = default;

ClassificationPort* classificationPort()
{
    return dynamic_cast<ClassificationPort*>(programWindow(WindowKey::Classification));
}

} // namespace vx
