// What the chart layer draws beyond Qt Charts' flat rectangles: bar shapes, gradient fills, an oblique
// 3-D depth with darker sides that the rotation and elevation settings move (its backs drawn smaller
// towards the middle of the plot under perspective), and the side and floor walls of a 3-D plot. The
// chart (Chart.h) calls these for every bar it holds; they know nothing of it.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

class QBrush;
class QPainter;

namespace vx
{

// The look of a chart's bars. Bar styles are numbered as the options dialog stores them: 0 rectangle,
// 1 pyramid, 2 inverted pyramid, 3 cylinder, 4 ellipse, 5 arrow, 6 rectangle with gradient, 7 cone,
// 8 bevel rectangle, 9 slant cube, 10 diamond, 11 inverted arrow, 12 inverted cone, 14 round rectangle
// (13 and anything else: rectangle). Gradient directions 0 to 9 as the options dialog lists them
// ("Top Bottom" ... "Diagonal Down"), -1 none.
struct BarLook {
    bool view3D = false;
    int rotation = 341; // 0 to 360: 360 (or 0) looks straight at the front, below 360 the depth goes right
    int elevation = 344; // 270 to 360: 360 shows no top, 270 looks from straight above
    bool orthogonal = false; // the depth at 45 degrees up and right whatever the rotation and elevation
    int depth = 100; // depth of the bars in percent of their width
    int depthPercent = 50; // 1 to 100: the size of the whole 3-D depth; 50 is the usual one, 100 twice as deep
    int perspective = 0; // 0 to 100: how much smaller the backs are drawn (none in the orthogonal view)
    int zoom = 100; // 1 to 120: the whole chart drawn at this percent of its size in 3-D
    bool seriesInDepth = false; // in 3-D, bar series stand behind each other (the first in front)
    bool darkSides = true; // the sides and tops darker than the front
    int style = 0;
    int gradient = -1;
    int barWidth = 70; // percent of the room of a category
    bool outline = false;
    QColor outlineColor = QColor(192, 192, 192);

    // True when Qt Charts' own bars show it (a flat rectangle without gradient).
    bool plain() const { return !view3D && (style == 0 || style == 13 || style > 14 || style < 0) && gradient < 0; }
    bool operator==(const BarLook&) const = default;
};

// The screen offset of the back of a bar `depth` pixels deep: x to the right for rotations below 360
// (to the left above 0), y upwards (negative) as the elevation falls below 360.
QPointF BarDepthOffset(const BarLook& look, double depth);

// Where the points of a front lie at a fraction of the depth: moved by that part of the offset and, under
// perspective, drawn smaller around the vanishing point (the back at `shrink` of the front's size).
struct BarDepth {
    QPointF offset;
    QPointF vanishing;
    double shrink = 1;

    BarDepth() = default;
    BarDepth(const QPointF& plainOffset) // NOLINT: a plain offset is a depth without perspective
        : offset(plainOffset)
    {
    }
    bool isNull() const { return offset.isNull(); }
    // The front mapped to the plane at k times the depth (1 the back; more for rows further back).
    QTransform at(double k) const;
    QPointF map(const QPointF& point, double k = 1) const { return at(k).map(point); }
    // The same depth k times as deep.
    BarDepth times(double k) const;
};

// The depth of a 3-D drawing `depth` pixels deep whose vanishing point is the middle of the plot and
// whose farthest corner lies `reach` pixels from it.
BarDepth BarDepthOf(const BarLook& look, double depth, const QPointF& vanishing, double reach);

// The outline of a bar's front: the bar runs from `base` (its value 0) to `tip` (its value) and is
// `width` pixels across.
QPainterPath BarShapePath(int style, const QPointF& base, const QPointF& tip, double width);

// The fill of a bar's front in its colour: flat, or the gradient of the direction, from the colour to a
// pale tint of it.
QBrush BarBrush(const QColor& color, int gradient, const QRectF& bounds);

// Paints one bar: its depth first (the sides and top, darker with darkSides), then its front.
void PaintBar(QPainter& p, const QPointF& base, const QPointF& tip, double width, const QColor& color,
    const BarLook& look, const BarDepth& depth);

// Paints the left wall and the floor of a 3-D plot area (the back wall is the plot area itself).
void PaintWalls(QPainter& p, const QRectF& plotArea, const BarDepth& depth, const QColor& wall);

} // namespace vx
