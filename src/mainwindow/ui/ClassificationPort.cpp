// Finding the classification window among the global windows.
#include "mainwindow/ui/ClassificationPort.h"

#include "mainwindow/ui/ProgramBlock.h"

namespace vx
{

ClassificationPort::~ClassificationPort() = default;

ClassificationPort* classificationPort()
{
    return dynamic_cast<ClassificationPort*>(globalWindow(QStringLiteral("ClassificationDlg")));
}

} // namespace vx
