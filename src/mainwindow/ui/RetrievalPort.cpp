// Finding the keyword retrieval window among the program's windows.
#include "mainwindow/ui/RetrievalPort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

RetrievalPort::~RetrievalPort() = default;

RetrievalPort* retrievalPort()
{
    return dynamic_cast<RetrievalPort*>(programWindow(WindowKey::KeywordRetrieval));
}

} // namespace vx
