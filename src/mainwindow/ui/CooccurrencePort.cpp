// Finding the co-occurrence window among the program's windows.
#include "mainwindow/ui/CooccurrencePort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

CooccurrencePort::~CooccurrencePort() = default;

CooccurrencePort* cooccurrencePort()
{
    return dynamic_cast<CooccurrencePort*>(programWindow(WindowKey::Dendrogram));
}

} // namespace vx
