// Fitting windows into the free areas of the screens.
#include "common/look/ScreenAreas.h"

#include <algorithm>

namespace vx
{

QRect keepInsideArea(QRect rect, const QRect& area)
{
    if (!area.isValid() || !rect.isValid())
        return rect;
    // Shrinking comes before moving, so that the upper bound of each clamp is never below its
    // lower one. In an area from 0 with width 1000, a window at 900 with width 300 moves to 700.
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.left() + area.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.top() + area.height() - rect.height()));
    return rect;
}

QRect areaHolding(const QRect& rect, const QList<QRect>& areas)
{
    QRect best = areas.isEmpty() ? QRect() : areas.first();
    qint64 most = 0;
    for (const QRect& area : areas) {
        const QRect common = area.intersected(rect);
        const qint64 size = common.isValid() ? qint64(common.width()) * common.height() : 0;
        // Strictly greater, so on a tie the earlier area wins.
        if (size > most) {
            most = size;
            best = area;
        }
    }
    return best;
}

} // namespace vx
