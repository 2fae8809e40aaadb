// Finding the crosstab window among the global windows.
#include "mainwindow/CrosstabPort.h"

#include "mainwindow/ProgramBlock.h"

namespace vx
{

CrosstabPort::~CrosstabPort() = default;

CrosstabPort* crosstabPort()
{
    return dynamic_cast<CrosstabPort*>(globalWindow(QStringLiteral("CrosstabDlg")));
}

} // namespace vx
