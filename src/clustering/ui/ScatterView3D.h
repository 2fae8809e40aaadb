// The 3-D map view shared by the concept maps and the correspondence maps: labelled points (or bubbles)
// in a cube, painted with QPainter through our own projection, farthest first, with optional walls,
// base lines from each point to the floor and lines between linked points. The user turns it by dragging
// (rotation mode), zooms it with the wheel (zoom mode), and can let it swing; every repaint can be handed
// to a recorder (the video).
#pragma once

#include "clustering/ScatterProjection.h"
#include "data/transform/Formula.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace vx
{

struct ScatterPoint3D {
    double x = 0, y = 0, z = 0; // about -100..100
    QString label;
    QColor color;
    double bubbleRadius = 0; // in the cube's units; used in bubble mode
    int labelStyle = 0; // which label style draws the label (0 the first kind of points, 1 the second...)
};

// How the labels of one kind of points look: their font and, unless transparent, a box of a colour,
// framed when asked.
struct ScatterLabelStyle {
    QFont font;
    bool transparent = true;
    QColor background = Qt::white;
    bool frame = false;
};

struct ScatterLink3D {
    int a = 0, b = 0; // point indices
    double width = 1;
    QColor color { 0x55, 0x55, 0x55 };
};

// A point's mark of half-size r around its centre with the painter's pen and brush, by style number:
// 1 circle, 2 triangle, 3 downward triangle, any other a square.
void PaintPointShape(QPainter& painter, const QPointF& at, double r, int style);

class ScatterView3D : public QWidget
{
    Q_OBJECT
public:
    explicit ScatterView3D(QWidget* parent = nullptr);

    void setPoints(std::vector<ScatterPoint3D> points);
    const std::vector<ScatterPoint3D>& points() const { return points_; }
    void setLinks(std::vector<ScatterLink3D> links);
    const std::vector<ScatterLink3D>& links() const { return links_; }
    void setTitle(const QString& title);

    int rotation() const { return rotation_; }
    int elevation() const { return elevation_; }
    void setView(int rotation, int elevation);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    void setBubbles(bool on);
    bool bubbles() const { return bubbles_; }
    void setWallsVisible(bool on);
    bool wallsVisible() const { return walls_; }
    void setBaseLines(bool on);
    // Dark walls: the floor and the walls in deeper shades. Transparent walls: their frames alone.
    void setDarkWalls(bool on);
    bool darkWalls() const { return darkWalls_; }
    void setWallsTransparent(bool on);
    bool wallsTransparent() const { return wallsTransparent_; }
    void setPointSize(int pixels);
    // Points hidden: the labels (and bubbles in bubble mode) stay.
    void setPointsVisible(bool on);
    // The points' shape by its style number (see PaintPointShape).
    void setPointShape(int style);
    int pointShape() const { return pointShape_; }
    // The font of the first label style (and of the title).
    void setLabelFont(const QFont& font);
    // Label styles by number; a point whose style was never set takes the first.
    void setLabelStyle(int style, const ScatterLabelStyle& look);
    ScatterLabelStyle labelStyle(int style) const;
    void setBackground(const QColor& color);
    QColor background() const { return background_; }

    // Rotation mode: a drag turns the view. Zoom mode: the wheel zooms. One excludes the other.
    void setRotationMode(bool on);
    bool rotationMode() const { return rotationMode_; }
    void setZoomMode(bool on);

    // The swinging animation (a tick every 100 ms) around the current orientation.
    void setAnimated(bool on);
    bool animated() const { return timer_.isActive(); }
    SwingAnimation& swing() { return swing_; }
    // One tick of the animation (the timer's work; tests call it).
    void animationTick();
    // What the timer calls: the tick, unless `ticksWanted` says the view is out of sight (its page
    // not shown), where the swing waits.
    void timerTick();
    std::function<bool()> ticksWanted;

    // The picture of the map at a size (copy, save, print, video frames).
    QImage renderImage(const QSize& size) const;
    // The projection the view paints with at its current size (where a point of the cube lands).
    ScatterProjection projection() const;
    // Called with each frame the view paints while set (the video recorder).
    void setFrameSink(std::function<void(const QImage&)> sink);

signals:
    void viewChanged(int rotation, int elevation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paint(QPainter& painter, const QRectF& area) const;

    std::vector<ScatterPoint3D> points_;
    std::vector<ScatterLink3D> links_;
    QString title_;
    int rotation_ = 345;
    int elevation_ = 15;
    double zoom_ = 1;
    bool bubbles_ = false;
    bool walls_ = true;
    bool baseLines_ = false;
    int pointSize_ = 4;
    int pointShape_ = 0;
    bool pointsVisible_ = true;
    bool darkWalls_ = false;
    bool wallsTransparent_ = false;
    QFont labelFont_;
    std::vector<ScatterLabelStyle> labelStyles_;
    QColor background_ = Qt::white;
    bool rotationMode_ = true;
    bool zoomMode_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
    int pressRotation_ = 0, pressElevation_ = 0;
    QTimer timer_;
    // The swing's random turns come from the view's own generator.
    FormulaRandom swingRandom_;
    SwingAnimation swing_;
    std::function<void(const QImage&)> frameSink_;
};

} // namespace vx
