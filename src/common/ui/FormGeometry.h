// The geometry of a window and of its monitor, handed to the script bridges.
#pragma once

#include <QtGlobal>

class QWidget;

namespace vx
{

// Eight 32-bit integers: the form's height, left, top and width, then its monitor's height, left,
// top and width.
struct TFormGeometry {
    qint32 formHeight = 0;
    qint32 formLeft = 0;
    qint32 formTop = 0;
    qint32 formWidth = 0;
    qint32 monitorHeight = 0;
    qint32 monitorLeft = 0;
    qint32 monitorTop = 0;
    qint32 monitorWidth = 0;
};

TFormGeometry GetFormGeometry(const QWidget* form);

} // namespace vx
