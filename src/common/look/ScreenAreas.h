// Fitting windows into the free areas of the screens: the arithmetic, apart from any window.
#pragma once

#include <QList>
#include <QRect>

namespace vx
{

// The rectangle shrunk where it is larger than the area and moved the least needed to lie wholly
// inside it, so that a window placed from stored numbers keeps its title bar and edges on the screen.
QRect keepInsideArea(QRect rect, const QRect& area);

// Of the screens' free areas (the primary first), the one that holds most of the rectangle, else
// the first; an empty rectangle without areas.
QRect areaHolding(const QRect& rect, const QList<QRect>& areas);

} // namespace vx
