// Base of the result windows that dock into a page of the main window and can stand as free windows:
// Attach docks the window into a host (borderless, filling it, visible), Detach makes it a free
// sizeable window at its remembered floating geometry. Windows whose own classes have not been built
// yet stand in as empty DockableWindow objects under their global names.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QTabWidget;

namespace vx
{

class DockableWindow : public QWidget
{
    Q_OBJECT
public:
    // name: the window's global name ("KwicDlg"); caption: its title as a free window.
    DockableWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

    virtual void Attach(QWidget* host);
    virtual void Detach();
    bool isAttached() const { return host_ != nullptr; }
    QWidget* host() const { return host_; }
    // The window's page control, for a window that has one (the main window enables its pages).
    virtual QTabWidget* notebook() const { return nullptr; }
    // The place beside the window's grid where the shared drop panel docks, for a window that has one.
    virtual QWidget* dropPanelHost() const { return nullptr; }
    // The project closed: the window lets go of what it showed of it (nothing by default).
    virtual void projectClosed() { }

private:
    QPointer<QWidget> host_;
    QRect floating_ { 100, 100, 800, 600 };
};

// Shows a window application-modal until the user hides it; runUntilHidden, when set, stands in for
// the wait (tests close the window at once).
void ShowUntilHidden(QWidget& window, const std::function<void(QWidget&)>& runUntilHidden = {});
// The window free-standing: detached, prepared by open, shown until hidden, then docked back into the
// host it had.
void ShowDetachedUntilHidden(DockableWindow& window, const std::function<void()>& open,
    const std::function<void(QWidget&)>& runUntilHidden = {});

} // namespace vx
