// Finding the keyword retrieval window among the global windows.
#include "mainwindow/ui/RetrievalPort.h"

#include "mainwindow/ui/ProgramBlock.h"

namespace vx
{

RetrievalPort::~RetrievalPort() = default;

RetrievalPort* retrievalPort()
{
    return dynamic_cast<RetrievalPort*>(globalWindow(QStringLiteral("KeywordRetrieveDlg")));
}

} // namespace vx
