// The geometry of a window and of the monitor it lies on.
#include "common/ui/FormGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vx
{

TFormGeometry GetFormGeometry(const QWidget* form)
{
    TFormGeometry g;
    if (!form)
        return g;
    const QRect f = form->frameGeometry();
    g.formHeight = f.height();
    g.formLeft = f.left();
    g.formTop = f.top();
    g.formWidth = f.width();
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect m = screen->geometry();
        g.monitorHeight = m.height();
        g.monitorLeft = m.left();
        g.monitorTop = m.top();
        g.monitorWidth = m.width();
    }
    return g;
}

} // namespace vx
