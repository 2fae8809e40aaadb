// Window placement on monitors and key states.
#include "common/ui/WindowPlacement.h"

#include "common/look/ScreenAreas.h"
#include "common/ui/ProgramWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vx
{

namespace
{

    // Computes where windows should sit and applies the result to the widgets. Dialogs are fitted
    // to the main window's monitor, other windows to the free area that holds them, and the main
    // window is moved into its monitor at start. The rectangle arithmetic is kept in functions
    // that touch no widget.
    QWidget* mainWindowOf()
    {
        return dialogOwnerWindow();
    }

    QRect mainMonitorGeometry()
    {
        QScreen* screen = nullptr;
        if (QWidget* main = mainWindowOf())
            screen = main->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // With no screen at all, a fixed area keeps the callers working with a non-empty
        // rectangle.
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    bool outside(const QRect& form, const QRect& monitor)
    {
        // Edges are compared as left plus width, because QRect::right() is one pixel less than
        // that.
        return form.left() < monitor.left() || form.top() < monitor.top()
            || form.left() + form.width() > monitor.left() + monitor.width()
            || form.top() + form.height() > monitor.top() + monitor.height();
    }

    // Integer halving toward zero, as the placement arithmetic has always done.
    int half(int value)
    {
        return value / 2;
    }

} // namespace

QRect fitRectToMonitor(QRect form, const QRect& monitor, const QRect& main, bool centre)
{
    // A form already inside keeps its size and place. On a 1000 x 700 monitor at the origin, a
    // 1200 x 500 form shrinks to 800 x 500 and moves to (100, 100).
    if (outside(form, monitor)) {
        if (form.height() > monitor.height())
            form.setHeight(int(std::lround(0.8 * monitor.height())));
        if (form.width() > monitor.width())
            form.setWidth(int(std::lround(0.8 * monitor.width())));
        form.moveTo(monitor.left() + half(monitor.width() - form.width()),
            monitor.top() + half(monitor.height() - form.height()));
    }
    if (!centre)
        return form;
    // Centring on a main window near a screen edge can push the form out again, so each axis falls
    // back to the monitor's centre on its own.
    form.moveTo(main.left() + half(main.width() - form.width()), main.top() + half(main.height() - form.height()));
    if (form.left() < monitor.left() || form.left() + form.width() > monitor.left() + monitor.width())
        form.moveLeft(monitor.left() + half(monitor.width() - form.width()));
    if (form.top() < monitor.top() || form.top() + form.height() > monitor.top() + monitor.height())
        form.moveTop(monitor.top() + half(monitor.height() - form.height()));
    return form;
}

void FitFormToMonitor(QWidget* form, bool centreOnMainWindow)
{
    QWidget* main = mainWindowOf();
    if (!form || form == main)
        return;
    const QRect monitor = mainMonitorGeometry();
    const QRect mainRect = main ? main->geometry() : monitor;
    const QRect fitted = fitRectToMonitor(form->geometry(), monitor, mainRect, centreOnMainWindow);
    if (fitted.size() != form->size())
        form->resize(fitted.size());
    form->move(fitted.topLeft());
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

void KeepWindowOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = areaHolding(window->geometry(), availableScreenAreas());
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) {
        // Not placed yet: only its size is bounded, so that it still opens where Qt centres it.
        const QSize size = window->size().boundedTo(area.size());
        // Without a valid area the bounded size means nothing, so the window keeps its own.
        if (area.isValid() && size != window->size())
            window->resize(size);
        return;
    }
    const QRect inside = keepInsideArea(window->geometry(), area);
    if (inside != window->geometry())
        window->setGeometry(inside);
}

int placeLeftOnMonitor(int left, int monitorLeft, int monitorWidth)
{
    // On a monitor starting at 1920, a left edge of 100 becomes 2020. On one starting at 0 and
    // 1920 wide, 2000 becomes 80.
    if (left < monitorLeft)
        return left + monitorLeft;
    if (left > monitorWidth)
        return monitorLeft + (left - monitorWidth);
    return left;
}

void PlaceMainWindowOnMonitor()
{
    QWidget* main = mainWindowOf();
    if (!main)
        return;
    main->setWindowState(Qt::WindowNoState);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The comparison with the lower-case form rules out names without letters: "EDITOR" asks for
    // the second monitor, "Editor" and "123" do not.
    const bool wantSecond = !name.isEmpty() && name == name.toUpper() && name != name.toLower();
    const QScreen* screen = wantSecond && screens.size() > 1 ? screens[1] : screens[0];
    const QRect monitor = screen->geometry();
    QRect placed = main->geometry();
    placed.moveLeft(placeLeftOnMonitor(main->x(), monitor.left(), monitor.width()));
    main->setGeometry(keepInsideArea(placed, screen->availableGeometry()));
}

bool IsShiftDown()
{
    // Asks the system for the present key state instead of the state at the last event handled.
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

void InvalidateChildControls(QWidget* form)
{
    if (!form)
        return;
    // The search goes through nested children too, and update() only schedules the repaint.
    for (QWidget* child : form->findChildren<QWidget*>())
        child->update();
}

} // namespace vx
