// Finding the classification window among the global windows.
#include "mainwindow/ClassificationPort.h"

#include "mainwindow/ProgramBlock.h"

namespace vx
{

ClassificationPort::~ClassificationPort() = default;

ClassificationPort* classificationPort()
{
    return dynamic_cast<ClassificationPort*>(globalWindow(QStringLiteral("ClassificationDlg")));
}

} // namespace vx
