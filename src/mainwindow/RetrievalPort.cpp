// Finding the keyword retrieval window among the global windows.
#include "mainwindow/RetrievalPort.h"

#include "mainwindow/ProgramBlock.h"

namespace vx
{

RetrievalPort::~RetrievalPort() = default;

RetrievalPort* retrievalPort()
{
    return dynamic_cast<RetrievalPort*>(globalWindow(QStringLiteral("KeywordRetrieveDlg")));
}

} // namespace vx
