// Bar shapes, gradients, 3-D depth and walls drawn with QPainter.
#include "common/ui/BarDrawing.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    // Angle in degrees folded into -180 .. 180.
    double folded(double degrees)
    {
        double a = std::fmod(degrees, 360.0);
        if (a > 180)
            a -= 360;
        if (a < -180)
            a += 360;
        return a;
    }

    // The colour mixed with white: t = 0 the colour, 1 white.
    QColor pale(const QColor& c, double t)
    {
        return QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * t), float(c.greenF() + (1 - c.greenF()) * t),
            float(c.blueF() + (1 - c.blueF()) * t), c.alphaF());
    }

    // Maps the unit bar (u across from 0 to 1, v along from base 0 to tip 1) onto the bar.
    QTransform unitToBar(const QPointF& base, const QPointF& tip, double width)
    {
        const QPointF along = tip - base;
        const double length = std::hypot(along.x(), along.y());
        // Across the bar: perpendicular to its run; a bar of value 0 runs upwards or rightwards by
        // convention of its chart (the caller gives the base and the tip from the axis).
        QPointF across;
        if (length > 0)
            across = QPointF(-along.y(), along.x()) / length * width;
        else
            across = QPointF(width, 0);
        // Keep "across" pointing right for vertical bars and down for horizontal ones.
        if (across.x() < 0 || (std::abs(across.x()) < 1e-9 && across.y() < 0))
            across = -across;
        const QPointF origin = base - across / 2;
        return QTransform(across.x(), across.y(), along.x(), along.y(), origin.x(), origin.y());
    }

    QPainterPath polygonPath(std::initializer_list<QPointF> points)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
        return path;
    }

    // Height of a cap (cylinder, cone) in unit lengths: a third of the width, at most a quarter of the bar.
    double capHeight(const QPointF& base, const QPointF& tip, double width)
    {
        const double length = std::hypot(tip.x() - base.x(), tip.y() - base.y());
        if (length <= 0)
            return 0;
        return std::min(0.25, width / 3 / length);
    }

} // namespace

QPointF BarDepthOffset(const BarLook& look, double depth)
{
    if (!look.view3D || depth <= 0)
        return QPointF();
    if (look.orthogonal)
        return QPointF(depth * M_SQRT1_2, -depth * M_SQRT1_2);
    // Turning the chart to the left (rotation below 360) shows its right sides, lowering the eye
    // (elevation below 360) its tops; 25 degrees already show the full depth.
    const double turn = -folded(look.rotation);
    const double rise = std::clamp(360.0 - std::clamp(look.elevation, 270, 360), 0.0, 90.0);
    const double dx = std::clamp(std::sin(turn * M_PI / 180) * 2.4, -1.0, 1.0) * depth;
    const double dy = -std::clamp(std::sin(rise * M_PI / 180) * 2.4, 0.0, 1.0) * depth;
    return QPointF(dx, dy);
}

QTransform BarDepth::at(double k) const
{
    // x -> v + (x + k offset - v) s, with s going from 1 at the front to shrink at the back (further on
    // for k above 1, never below a tenth).
    const double s = std::max(0.1, 1 - (1 - shrink) * k);
    const QPointF move = vanishing + (offset * k - vanishing) * s;
    return QTransform(s, 0, 0, s, move.x(), move.y());
}

BarDepth BarDepth::times(double k) const
{
    BarDepth d = *this;
    d.offset = offset * k;
    d.shrink = std::max(0.1, 1 - (1 - shrink) * k);
    return d;
}

BarDepth BarDepthOf(const BarLook& look, double depth, const QPointF& vanishing, double reach)
{
    BarDepth d(BarDepthOffset(look, depth));
    d.vanishing = vanishing;
    if (!d.isNull() && !look.orthogonal && look.perspective > 0 && reach > 0) {
        // The farther the back lies behind the front, the smaller it looks: at the full perspective a
        // back as deep as a third of the reach is drawn at three quarters of the front's size.
        const double behind = std::hypot(d.offset.x(), d.offset.y()) / reach;
        d.shrink = 1 / (1 + std::clamp(look.perspective, 0, 100) / 100.0 * behind);
    }
    return d;
}

QPainterPath BarShapePath(int style, const QPointF& base, const QPointF& tip, double width)
{
    const QTransform m = unitToBar(base, tip, width);
    const double cap = capHeight(base, tip, width);
    QPainterPath unit;
    switch (style) {
    case 1: // pyramid
        unit = polygonPath({ { 0, 0 }, { 1, 0 }, { 0.5, 1 } });
        break;
    case 2: // inverted pyramid
        unit = polygonPath({ { 0, 1 }, { 1, 1 }, { 0.5, 0 } });
        break;
    case 3: // cylinder: a body with round ends
        unit.addRect(QRectF(0, cap / 2, 1, 1 - cap));
        unit.addEllipse(QRectF(0, 1 - cap, 1, cap));
        unit.addEllipse(QRectF(0, 0, 1, cap));
        unit.setFillRule(Qt::WindingFill);
        break;
    case 4: // ellipse
        unit.addEllipse(QRectF(0, 0, 1, 1));
        break;
    case 5: // arrow
        unit = polygonPath({ { 0.25, 0 }, { 0.75, 0 }, { 0.75, 0.7 }, { 1, 0.7 }, { 0.5, 1 }, { 0, 0.7 }, { 0.25, 0.7 } });
        break;
    case 7: // cone: a triangle on a round base
        unit = polygonPath({ { 0, cap / 2 }, { 1, cap / 2 }, { 0.5, 1 } });
        unit.addEllipse(QRectF(0, 0, 1, cap));
        unit.setFillRule(Qt::WindingFill);
        break;
    case 9: // slant cube
        unit = polygonPath({ { 0, 0 }, { 0.8, 0 }, { 1, 1 }, { 0.2, 1 } });
        break;
    case 10: // diamond
        unit = polygonPath({ { 0.5, 0 }, { 1, 0.5 }, { 0.5, 1 }, { 0, 0.5 } });
        break;
    case 11: // inverted arrow
        unit = polygonPath({ { 0.5, 0 }, { 1, 0.3 }, { 0.75, 0.3 }, { 0.75, 1 }, { 0.25, 1 }, { 0.25, 0.3 }, { 0, 0.3 } });
        break;
    case 12: // inverted cone
        unit = polygonPath({ { 0, 1 - cap / 2 }, { 1, 1 - cap / 2 }, { 0.5, 0 } });
        unit.addEllipse(QRectF(0, 1 - cap, 1, cap));
        unit.setFillRule(Qt::WindingFill);
        break;
    case 14: { // round rectangle: corners of a fifth of the width
        QPainterPath path;
        const QPolygonF corners = m.map(QPolygonF(QRectF(0, 0, 1, 1)));
        const QRectF box = corners.boundingRect();
        const double r = std::min(width / 5, std::min(box.width(), box.height()) / 2);
        path.addRoundedRect(box, r, r);
        return path;
    }
    default: // rectangle, rectangle with gradient, bevel rectangle
        unit.addRect(QRectF(0, 0, 1, 1));
        break;
    }
    return m.map(unit);
}

QBrush BarBrush(const QColor& color, int gradient, const QRectF& b)
{
    if (gradient < 0 || gradient > 9)
        return QBrush(color);
    const QColor end = pale(color, 0.75);
    auto linear = [&](QPointF from, QPointF to) {
        QLinearGradient g(b.topLeft() + QPointF(from.x() * b.width(), from.y() * b.height()),
            b.topLeft() + QPointF(to.x() * b.width(), to.y() * b.height()));
        g.setColorAt(0, color);
        g.setColorAt(1, end);
        return QBrush(g);
    };
    auto radial = [&](QPointF centre, double radius, bool colourInside) {
        const double size = std::max(b.width(), b.height());
        QRadialGradient g(b.topLeft() + QPointF(centre.x() * b.width(), centre.y() * b.height()), radius * size);
        g.setColorAt(0, colourInside ? color : end);
        g.setColorAt(1, colourInside ? end : color);
        return QBrush(g);
    };
    switch (gradient) {
    case 0: // top bottom
        return linear({ 0, 0 }, { 0, 1 });
    case 1: // bottom top
        return linear({ 0, 1 }, { 0, 0 });
    case 2: // left right
        return linear({ 0, 0 }, { 1, 0 });
    case 3: // right left
        return linear({ 1, 0 }, { 0, 0 });
    case 4: // from the centre
        return radial({ 0.5, 0.5 }, 0.5, true);
    case 5: // from the top left
        return radial({ 0, 0 }, 1.2, true);
    case 6: // from the bottom left
        return radial({ 0, 1 }, 1.2, true);
    case 7: // radial: pale inside
        return radial({ 0.5, 0.5 }, 0.6, false);
    case 8: // diagonal up
        return linear({ 0, 1 }, { 1, 0 });
    default: // diagonal down
        return linear({ 0, 0 }, { 1, 1 });
    }
}

void PaintBar(QPainter& p, const QPointF& base, const QPointF& tip, double width, const QColor& color,
    const BarLook& look, const BarDepth& d)
{
    if (width <= 0)
        return;
    p.save();
    const QPen edge = look.outline ? QPen(look.outlineColor, 1) : QPen(color.darker(130), 0.6);
    const QColor side = look.darkSides ? color.darker(150) : color;
    const QColor top = look.darkSides ? color.darker(120) : color;
    const int style = (look.style == 13 || look.style < 0 || look.style > 14) ? 0 : look.style;
    const QPainterPath front = BarShapePath(style, base, tip, width);
    const bool box = style == 0 || style == 6 || style == 8;
    if (!d.isNull()) {
        if (box) {
            // A box: the side and the top (or bottom) its back shows beyond its front, as flat faces.
            const QRectF r = front.boundingRect();
            const auto face = [&](const QPointF& a, const QPointF& b) {
                p.drawPolygon(QPolygonF({ a, d.map(a), d.map(b), b }));
            };
            p.setPen(edge);
            p.setBrush(side);
            if (d.map(r.topRight()).x() > r.right())
                face(r.topRight(), r.bottomRight());
            else if (d.map(r.topLeft()).x() < r.left())
                face(r.topLeft(), r.bottomLeft());
            p.setBrush(top);
            if (d.map(r.topLeft()).y() < r.top())
                face(r.topLeft(), r.topRight());
            else if (d.map(r.bottomLeft()).y() > r.bottom())
                face(r.bottomLeft(), r.bottomRight());
        } else {
            // Other shapes: the outline swept back along the depth in the side colour.
            const QPointF reach = d.map(front.boundingRect().center()) - front.boundingRect().center();
            const int steps = std::clamp(int(std::ceil(std::hypot(reach.x(), reach.y()) / 1.5)), 1, 60);
            p.setPen(Qt::NoPen);
            for (int k = steps; k >= 1; --k) {
                p.setBrush(k == steps ? top : side);
                p.drawPath(d.at(double(k) / steps).map(front));
            }
        }
    }
    const int gradient = look.gradient >= 0 ? look.gradient : style == 6 ? 0 : -1;
    p.setPen(look.outline ? edge : Qt::NoPen);
    p.setBrush(BarBrush(color, gradient, front.boundingRect()));
    p.drawPath(front);
    if (style == 3 || style == 12) {
        // The lighter end seen on top of a cylinder or an inverted cone.
        const double cap = capHeight(base, tip, width);
        QPainterPath end;
        end.addEllipse(QRectF(0, 1 - cap, 1, cap));
        p.setBrush(color.lighter(125));
        p.drawPath(unitToBar(base, tip, width).map(end));
    } else if (style == 8) {
        // A bevel: light along the upper left edges, dark along the lower right ones.
        const QRectF r = front.boundingRect();
        const double e = std::min(4.0, std::min(r.width(), r.height()) / 4);
        p.setPen(Qt::NoPen);
        p.setBrush(color.lighter(140));
        p.drawPolygon(QPolygonF({ r.topLeft(), r.topRight(), r.topRight() + QPointF(-e, e), r.bottomLeft() + QPointF(e, -e),
            r.bottomLeft() }));
        p.setBrush(color.darker(140));
        p.drawPolygon(QPolygonF({ r.bottomRight(), r.bottomLeft(), r.bottomLeft() + QPointF(e, -e),
            r.topRight() + QPointF(-e, e), r.topRight() }));
    }
    p.restore();
}

void PaintWalls(QPainter& p, const QRectF& a, const BarDepth& d, const QColor& wall)
{
    if (d.isNull())
        return;
    p.save();
    p.setPen(QPen(wall.darker(140), 0.8));
    // The wall on the side the depth leaves, then the floor.
    const double x = d.offset.x() >= 0 ? a.left() : a.right();
    const QPointF low(x, a.bottom()), high(x, a.top());
    p.setBrush(wall.darker(108));
    p.drawPolygon(QPolygonF({ low, high, d.map(high), d.map(low) }));
    p.setBrush(wall.darker(118));
    p.drawPolygon(QPolygonF({ a.bottomLeft(), a.bottomRight(), d.map(a.bottomRight()), d.map(a.bottomLeft()) }));
    p.restore();
}

} // namespace vx
