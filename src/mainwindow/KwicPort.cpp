// Finding the keyword-in-context window among the global windows.
#include "mainwindow/KwicPort.h"

#include "mainwindow/ProgramBlock.h"

namespace vx
{

KwicPort::~KwicPort() = default;

KwicPort* kwicPort()
{
    return dynamic_cast<KwicPort*>(globalWindow(QStringLiteral("KwicDlg")));
}

} // namespace vx
