// Docking and undocking of result windows.
#include "mainwindow/DockableWindow.h"

#include <QVBoxLayout>

namespace vx
{

// Moves a widget between a host's layout and a top-level window of its own. Attach notes the
// geometry of a visible floating window before reparenting it, and Detach restores that geometry.
// host_ tells the two states apart, so moving from host to host does not overwrite it.
DockableWindow::DockableWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(false);
}

void DockableWindow::Attach(QWidget* host)
{
    if (!host)
        return;
    if (!host_ && isWindow() && isVisible())
        floating_ = geometry();
    QLayout* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // setParent hides the widget, hence the show() that ends both moves.
    setParent(host, Qt::Widget);
    layout->addWidget(this);
    host_ = host;
    show();
}

void DockableWindow::Detach()
{
    if (host_ && host_->layout())
        host_->layout()->removeWidget(this);
    host_ = nullptr;
    setParent(nullptr, Qt::Window);
    setGeometry(floating_);
    show();
}

} // namespace vx
