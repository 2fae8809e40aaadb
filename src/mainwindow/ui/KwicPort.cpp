// Finding the keyword-in-context window among the global windows.
#include "mainwindow/ui/KwicPort.h"

#include "mainwindow/ui/ProgramBlock.h"

namespace vx
{

KwicPort::~KwicPort() = default;

KwicPort* kwicPort()
{
    return dynamic_cast<KwicPort*>(globalWindow(QStringLiteral("KwicDlg")));
}

} // namespace vx
