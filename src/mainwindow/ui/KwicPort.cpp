// Finding the keyword-in-context window among the program's windows.
#include "mainwindow/ui/KwicPort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

KwicPort::~KwicPort() = default;

KwicPort* kwicPort()
{
    return dynamic_cast<KwicPort*>(programWindow(WindowKey::Kwic));
}

} // namespace vx
