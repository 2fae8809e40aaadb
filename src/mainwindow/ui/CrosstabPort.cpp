// Finding the crosstab window among the global windows.
#include "mainwindow/ui/CrosstabPort.h"

#include "mainwindow/ui/ProgramBlock.h"

namespace vx
{

CrosstabPort::~CrosstabPort() = default;

CrosstabPort* crosstabPort()
{
    return dynamic_cast<CrosstabPort*>(globalWindow(QStringLiteral("CrosstabDlg")));
}

} // namespace vx
