// Finding the co-occurrence window among the global windows.
#include "mainwindow/ui/CooccurrencePort.h"

#include "mainwindow/ui/ProgramBlock.h"

namespace vx
{

CooccurrencePort::~CooccurrencePort() = default;

CooccurrencePort* cooccurrencePort()
{
    return dynamic_cast<CooccurrencePort*>(globalWindow(QStringLiteral("Dendrogram")));
}

} // namespace vx
