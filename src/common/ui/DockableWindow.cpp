// Docking and undocking of result windows.
#include "common/ui/DockableWindow.h"

#include "common/ui/WindowPlacement.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace vx
{

// Lets one widget switch between being a child in a host's layout and a free window, and runs such
// a window modally for a while. Attach and Detach keep host_ and the floating geometry in step.
// ShowDetachedUntilHidden builds on both: it detaches, waits in ShowUntilHidden and docks the
// window back.
DockableWindow::DockableWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAutoFillBackground(false);
    // Floating, it is a window of its own, but not one that keeps the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void DockableWindow::Attach(QWidget* host)
{
    if (!host)
        return;
    // Moving from one host to another skips this, as geometry inside a host would spoil the
    // remembered place.
    if (!host_ && isWindow() && isVisible())
        floating_ = geometry();
    QLayout* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    setParent(host, Qt::Widget);
    layout->addWidget(this);
    host_ = host;
    // setParent hides the widget, so it must be shown again.
    show();
}

void DockableWindow::Detach()
{
    if (host_ && host_->layout())
        host_->layout()->removeWidget(this);
    host_ = nullptr;
    setParent(nullptr, Qt::Window);
    // Set after the parent is gone, since a child's geometry is relative to its host.
    setGeometry(floating_);
    KeepWindowOnScreen(this);
    show();
}

void ShowUntilHidden(QWidget& window, const std::function<void(QWidget&)>& runUntilHidden)
{
    if (runUntilHidden) {
        runUntilHidden(window);
        return;
    }
    // Must precede show: Qt does not apply a change of modality to a visible window.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    QEventLoop loop;
    QTimer poll;
    // Hiding is noticed by asking every 100 ms, so the call returns up to about that long after
    // it.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window.isVisible())
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    window.setWindowModality(Qt::NonModal);
}

void ShowDetachedUntilHidden(
    DockableWindow& window, const std::function<void()>& open, const std::function<void(QWidget&)>& runUntilHidden)
{
    // Read before Detach, which clears it.
    QWidget* host = window.host();
    window.Detach();
    // Docked back also when opening or showing fails.
    struct Back {
        DockableWindow& window;
        QWidget* host;
        ~Back()
        {
            // Runs on a normal return and on an exception alike. A window that had no host stays
            // free.
            if (host)
                window.Attach(host);
        }
    } back { window, host };
    if (open)
        open();
    ShowUntilHidden(window, runUntilHidden);
}

} // namespace vx
