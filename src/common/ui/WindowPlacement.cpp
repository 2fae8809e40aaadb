// Window placement on monitors and key states.
#include "common/ui/WindowPlacement.h"

#include "common/userio/ProgramWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

namespace vx
{

namespace
{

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
        return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    }

    bool outside(const QRect& form, const QRect& monitor)
    {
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

bool IsOutsideMainMonitor(QWidget* form)
{
    return form && outside(form->geometry(), mainMonitorGeometry());
}

QRect fitRectToMonitor(QRect form, const QRect& monitor, const QRect& main, bool centre)
{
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

int placeLeftOnMonitor(int left, int monitorLeft, int monitorWidth)
{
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
    const bool wantSecond = !name.isEmpty() && name == name.toUpper() && name != name.toLower();
    const QRect monitor = (wantSecond && screens.size() > 1 ? screens[1] : screens[0])->geometry();
    main->move(placeLeftOnMonitor(main->x(), monitor.left(), monitor.width()), main->y());
}

bool IsAltDown()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}
bool IsShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}
bool IsCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

void InvalidateChildControls(QWidget* form)
{
    if (!form)
        return;
    for (QWidget* child : form->findChildren<QWidget*>())
        child->update();
}

bool IsWindowClassOpen(const QString& className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QLatin1String(w->metaObject()->className()) == className || w->objectName() == className)
            return true;
    return false;
}

} // namespace vx
