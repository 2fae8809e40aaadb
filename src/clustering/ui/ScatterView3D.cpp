// The 3-D map view painted with QPainter.
#include "clustering/ui/ScatterView3D.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vx
{

// Draws coloured points, links and labels inside a cube reaching from -100 to 100 on each axis,
// and turns mouse and timer input into a new orientation or zoom. Setters of the picture store a
// value and request a repaint; paint() then projects everything afresh from that state. Dragging
// and the timed swing both go through setView(), which also tells listeners. The same paint()
// serves the screen, exported images and recorded frames, so these agree. Rotation mode and zoom
// mode exclude each other, and a drag holds the swing until the button is released.
ScatterView3D::ScatterView3D(QWidget* parent)
    : QWidget(parent)
    , swing_([this] { return swingRandom_.uniform(); })
{
    setMinimumSize(200, 160);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    // Style 0 must exist from the start: setLabelFont() and the fallback in labelStyle() index it
    // without a check.
    labelStyles_.push_back({ labelFont_ });
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ScatterView3D::timerTick);
}

void ScatterView3D::setPoints(std::vector<ScatterPoint3D> points)
{
    points_ = std::move(points);
    update();
}

void ScatterView3D::setLinks(std::vector<ScatterLink3D> links)
{
    links_ = std::move(links);
    update();
}

void ScatterView3D::setTitle(const QString& title)
{
    title_ = title;
    update();
}

void ScatterView3D::setView(int rotation, int elevation)
{
    rotation_ = rotation;
    elevation_ = elevation;
    update();
    // Emitted on each call, even when the angles are unchanged, so a listener that calls setView()
    // back must break the loop itself.
    emit viewChanged(rotation_, elevation_);
}

void ScatterView3D::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.1, 20.0);
    update();
}

void ScatterView3D::setBubbles(bool on)
{
    bubbles_ = on;
    update();
}

void ScatterView3D::setWallsVisible(bool on)
{
    walls_ = on;
    update();
}

void ScatterView3D::setBaseLines(bool on)
{
    baseLines_ = on;
    update();
}

void ScatterView3D::setPointSize(int pixels)
{
    pointSize_ = std::max(1, pixels);
    update();
}

void ScatterView3D::setDarkWalls(bool on)
{
    darkWalls_ = on;
    update();
}

void ScatterView3D::setWallsTransparent(bool on)
{
    wallsTransparent_ = on;
    update();
}

// Uses the pen and brush already set on the painter. Screen y grows downwards, so style 2 is a
// triangle pointing up and style 3 one pointing down; any value without a case gives a square. r
// is half the width of the shape.
void PaintPointShape(QPainter& painter, const QPointF& at, double r, int style)
{
    const double x = at.x(), y = at.y();
    switch (style) {
    case 1:
        painter.drawEllipse(at, r, r);
        break;
    case 2:
        painter.drawPolygon(QPolygonF { QPointF(x - r, y + r), QPointF(x + r, y + r), QPointF(x, y - r) });
        break;
    case 3:
        painter.drawPolygon(QPolygonF { QPointF(x - r, y - r), QPointF(x + r, y - r), QPointF(x, y + r) });
        break;
    default:
        painter.drawRect(QRectF(x - r, y - r, 2 * r, 2 * r));
    }
}

void ScatterView3D::setPointsVisible(bool on)
{
    pointsVisible_ = on;
    update();
}

void ScatterView3D::setPointShape(int style)
{
    pointShape_ = style;
    update();
}

void ScatterView3D::setLabelFont(const QFont& font)
{
    labelFont_ = font;
    labelStyles_[0].font = font;
    update();
}

void ScatterView3D::setLabelStyle(int style, const ScatterLabelStyle& look)
{
    if (style < 0)
        return;
    // Styles skipped over become copies of style 0 as it looks now. With only style 0 present,
    // setting style 3 grows the list to four entries, and 1 and 2 keep that copy even if style 0
    // changes later.
    if (size_t(style) >= labelStyles_.size())
        labelStyles_.resize(size_t(style) + 1, labelStyles_[0]);
    labelStyles_[size_t(style)] = look;
    // The title is drawn with labelFont_, so it has to follow style 0.
    if (style == 0)
        labelFont_ = look.font;
    update();
}

ScatterLabelStyle ScatterView3D::labelStyle(int style) const
{
    return style >= 0 && size_t(style) < labelStyles_.size() ? labelStyles_[size_t(style)] : labelStyles_[0];
}

void ScatterView3D::setBackground(const QColor& color)
{
    background_ = color;
    update();
}

void ScatterView3D::setRotationMode(bool on)
{
    rotationMode_ = on;
    // Only switching on touches the other mode. Switching off leaves zoomMode_ alone, which lets
    // setZoomMode() call this function without undoing itself.
    if (on)
        zoomMode_ = false;
    setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

void ScatterView3D::setZoomMode(bool on)
{
    zoomMode_ = on;
    if (on)
        setRotationMode(false);
    // Must come after setRotationMode(false), which has just set the arrow cursor.
    setCursor(on ? Qt::CrossCursor : (rotationMode_ ? Qt::OpenHandCursor : Qt::ArrowCursor));
}

void ScatterView3D::setAnimated(bool on)
{
    if (on) {
        // The swing starts from the orientation on screen, so the picture does not jump.
        swing_.start(rotation_, elevation_);
        timer_.start();
    } else {
        timer_.stop();
    }
}

void ScatterView3D::timerTick()
{
    // Without a ticksWanted callback each tick counts; with one, a false answer skips the tick
    // while the timer keeps running.
    if (!ticksWanted || ticksWanted())
        animationTick();
}

void ScatterView3D::animationTick()
{
    // The user's hand wins: a step during a drag would pull the view away from the mouse.
    if (dragging_)
        return;
    int r = rotation_, e = elevation_;
    swing_.step(r, e);
    setView(r, e);
}

void ScatterView3D::setFrameSink(std::function<void(const QImage&)> sink) { frameSink_ = std::move(sink); }

QImage ScatterView3D::renderImage(const QSize& size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background_);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void ScatterView3D::paintEvent(QPaintEvent*)
{
    // While a sink is set, the scene is painted once into an image that goes to both the widget
    // and the sink, so the recording shows what the screen shows.
    if (frameSink_) {
        const QImage frame = renderImage(size());
        QPainter painter(this);
        painter.drawImage(0, 0, frame);
        frameSink_(frame);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    paint(painter, QRectF(rect()));
}

void ScatterView3D::paint(QPainter& painter, const QRectF& full) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area = full.adjusted(8, 8, -8, -8);
    if (!title_.isEmpty()) {
        QFont f = labelFont_;
        f.setBold(true);
        painter.setFont(f);
        const QRectF titleRect(area.left(), area.top(), area.width(), painter.fontMetrics().height() + 4);
        painter.setPen(Qt::black);
        painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, title_);
        // The cube gets only the space below the title. projection() repeats this calculation, so
        // margins and title height must be changed in both places.
        area.setTop(titleRect.bottom());
    }
    const ScatterProjection projection(area, rotation_, elevation_, 100, zoom_);
    const double e = 100;

    if (walls_) {
        // The floor and the two walls behind the points: of each pair of opposite faces, the farther one.
        struct Face {
            double c[4][3];
        };
        const Face floor { { { -e, -e, -e }, { e, -e, -e }, { e, -e, e }, { -e, -e, e } } };
        const Face sideA { { { -e, -e, -e }, { -e, e, -e }, { -e, e, e }, { -e, -e, e } } };
        const Face sideB { { { e, -e, -e }, { e, e, -e }, { e, e, e }, { e, -e, e } } };
        const Face backA { { { -e, -e, -e }, { e, -e, -e }, { e, e, -e }, { -e, e, -e } } };
        const Face backB { { { -e, -e, e }, { e, -e, e }, { e, e, e }, { -e, e, e } } };
        // Sums the depth of the four corners, which ranks two opposite faces as their mean depth
        // would; the larger sum is the farther face.
        auto depthOf = [&projection](const Face& f) {
            double d = 0;
            for (const auto& c : f.c)
                d += projection.project(c[0], c[1], c[2]).depth;
            return d;
        };
        const Face* faces[] = { &floor, depthOf(sideA) > depthOf(sideB) ? &sideA : &sideB,
            depthOf(backA) > depthOf(backB) ? &backA : &backB };
        // Dark walls take deeper shades, the floor the deepest; transparent walls keep their frames.
        const QColor wall = darkWalls_ ? QColor(0xC4, 0xC4, 0xD2) : QColor(0xEE, 0xEE, 0xF4);
        for (const Face* f : faces) {
            QPolygonF poly;
            for (const auto& c : f->c)
                poly << projection.project(c[0], c[1], c[2]).screen;
            painter.setPen(QPen(darkWalls_ ? QColor(0x6E, 0x6E, 0x80) : QColor(0x99, 0x99, 0xAA), 1));
            if (wallsTransparent_)
                painter.setBrush(Qt::NoBrush);
            else
                painter.setBrush(f == &floor ? wall.darker(darkWalls_ ? 118 : 104) : wall);
            painter.drawPolygon(poly);
        }
        painter.setBrush(Qt::NoBrush);
    }

    // Kept in the order of points_, because links and the drawing loop below use the same index
    // for both lists.
    std::vector<Projected> projected;
    projected.reserve(points_.size());
    for (const ScatterPoint3D& p : points_)
        projected.push_back(projection.project(p.x, p.y, p.z));

    for (const ScatterLink3D& link : links_) {
        // Points and links are set separately, so a link may name an index the current points do
        // not have; it is skipped.
        if (link.a < 0 || link.b < 0 || size_t(link.a) >= points_.size() || size_t(link.b) >= points_.size())
            continue;
        painter.setPen(QPen(link.color, link.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(projected[size_t(link.a)].screen, projected[size_t(link.b)].screen);
    }

    // Screen pixels per scene unit, measured at the centre as the horizontal shift of one step
    // along x plus that of one step along z. Using both axes keeps bubbles from collapsing when
    // the rotation turns one of them towards the viewer.
    const double pixelsPerUnit = std::abs(projection.project(1, 0, 0).screen.x() - projection.project(0, 0, 0).screen.x())
        + std::abs(projection.project(0, 0, 1).screen.x() - projection.project(0, 0, 0).screen.x());
    // Points come after the links, so they cover the line ends.
    for (int i : ScatterProjection::drawingOrder(projected)) {
        const ScatterPoint3D& p = points_[size_t(i)];
        const QPointF at = projected[size_t(i)].screen;
        if (baseLines_) {
            painter.setPen(QPen(p.color.darker(130), 1, Qt::DotLine));
            // Drops from the point to the floor at y = -100, with x and z unchanged.
            painter.drawLine(at, projection.project(p.x, -e, p.z).screen);
        }
        double radius = pointSize_;
        if (bubbles_) {
            // Bubble radii are in scene units and grow with the zoom, but never fall below 2
            // pixels. At 2 pixels per unit, a radius of 5 gives 10 pixels, while 0.5 would give 1
            // and is raised to 2.
            radius = std::max(2.0, p.bubbleRadius * std::max(pixelsPerUnit, 0.1));
            QColor fill = p.color;
            fill.setAlpha(150);
            painter.setPen(QPen(p.color.darker(140), 1));
            painter.setBrush(fill);
            painter.drawEllipse(at, radius, radius);
        } else if (pointsVisible_) {
            painter.setPen(QPen(p.color.darker(150), 1));
            painter.setBrush(p.color);
            PaintPointShape(painter, at, radius, pointShape_);
        }
        painter.setBrush(Qt::NoBrush);
        if (!p.label.isEmpty()) {
            const ScatterLabelStyle& style = labelStyle(p.labelStyle);
            painter.setFont(style.font);
            const QFontMetrics metrics(style.font);
            const double w = metrics.horizontalAdvance(p.label);
            // Centres the text above the point and clear of its radius. For a point at (100, 80)
            // with radius 4 and a label 40 wide, the baseline starts at (80, 73). The gap stays
            // even when the points themselves are hidden.
            const QPointF baseline(at.x() - w / 2, at.y() - radius - 3);
            if (!style.transparent) {
                painter.setPen(style.frame ? QPen(QColor(0x80, 0x80, 0x80), 1) : QPen(Qt::NoPen));
                painter.setBrush(style.background);
                // Text hangs from its baseline, so the box begins one ascent higher, with 2 pixels
                // spare at the sides and 1 above and below.
                painter.drawRect(QRectF(baseline.x() - 2, baseline.y() - metrics.ascent() - 1, w + 4, metrics.height() + 2));
                painter.setBrush(Qt::NoBrush);
            }
            painter.setPen(p.color.darker(160));
            painter.drawText(baseline, p.label);
        }
    }
}

void ScatterView3D::mousePressEvent(QMouseEvent* event)
{
    if (!rotationMode_ || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    pressAt_ = event->position().toPoint();
    pressRotation_ = rotation_;
    pressElevation_ = elevation_;
    setCursor(Qt::ClosedHandCursor);
}

void ScatterView3D::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // A drag across the full width adds 100 to the rotation: 100 pixels to the right in a view 400
    // wide add 25. The distance is taken from the press position, not from the last move, so
    // rounding errors do not pile up.
    const int r = int(std::lround(double(at.x() - pressAt_.x()) / std::max(1, width()) * 100)) + pressRotation_;
    // The difference is reversed because screen y grows downwards: dragging up raises the
    // elevation.
    const int e = int(std::lround(double(pressAt_.y() - at.y()) / std::max(1, height()) * 100)) + pressElevation_;
    setView(r, e);
}

void ScatterView3D::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    // A swing in progress restarts from the new orientation.
    swing_.start(rotation_, elevation_);
    // Rotation mode may have been switched off during the drag, so the cursor follows the mode as
    // it is now.
    setCursor(rotationMode_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void ScatterView3D::wheelEvent(QWheelEvent* event)
{
    if (!zoomMode_)
        return QWidget::wheelEvent(event);
    // The two factors are reciprocal, so a step in and a step out return to the same zoom unless
    // setZoom() hit a limit: 1 becomes 1.15, then 1 again.
    setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
}

ScatterProjection ScatterView3D::projection() const
{
    // The area paint() gives the cube: the margins, less the title's line.
    QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
    if (!title_.isEmpty()) {
        QFont f = labelFont_;
        f.setBold(true);
        area.setTop(area.top() + QFontMetrics(f).height() + 4);
    }
    return ScatterProjection(area, rotation_, elevation_, 100, zoom_);
}

void ScatterView3D::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

} // namespace vx
