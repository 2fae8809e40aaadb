// The geometry behind the 3-D maps, without a window: the projection of a point of the map's cube
// (coordinates about -100..100) onto the screen for a rotation about the vertical axis and an elevation
// (degrees), with its depth for drawing the farthest points first; and the swinging animation that
// rocks the view around its starting orientation.
#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

namespace vx
{

struct Projected {
    QPointF screen;
    double depth = 0; // larger is farther from the viewer
};

class ScatterProjection
{
public:
    // The view fits a cube of half-size `extent` into the rectangle, scaled by zoom.
    ScatterProjection(const QRectF& area, int rotation, int elevation, double extent = 100, double zoom = 1);
    Projected project(double x, double y, double z) const;
    // The indices of the points ordered for drawing: the farthest first, equal depths by index.
    static std::vector<int> drawingOrder(const std::vector<Projected>& points);

private:
    QPointF centre_;
    double scale_ = 1;
    double cr_, sr_, ce_, se_;
};

// The directions in which the swing turns the rotation and the elevation (+1 increasing, -1 decreasing).
// They outlive a swing: the next one of the run goes on the way the last one went.
struct SwingDirections {
    int rotation = -1;
    int elevation = -1;
};

// Swings the view: offset a of the rotation up to 13 degrees at first and 25 afterwards, offset b of the
// elevation up to 25, each reversing at its limit and taking a random direction each time it passes 0.
class SwingAnimation
{
public:
    // random01: a value in [0, 1) (the view passes the program's generator).
    explicit SwingAnimation(std::function<double()> random01);
    // Starts around the orientation with both offsets at 0; the directions stay as they were.
    void start(int rotation, int elevation);
    SwingDirections directions() const { return { dirA_, dirB_ }; }
    void setDirections(SwingDirections directions);
    // One tick: the new rotation and elevation.
    void step(int& rotation, int& elevation);
    int offsetA() const { return a_; }
    int offsetB() const { return b_; }

private:
    std::function<double()> random_;
    int startRotation_ = 0, startElevation_ = 0, a_ = 0, b_ = 0, limit_ = 13;
    int dirA_ = -1, dirB_ = -1;
};

} // namespace vx
