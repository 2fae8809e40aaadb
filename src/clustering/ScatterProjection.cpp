// Projection of the 3-D maps and their swinging animation.
#include "clustering/ScatterProjection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{
    // Degrees in one radian; angles are divided by it before the sines and cosines are taken.
    constexpr double kDegrees = 57.29577951308232;
}

ScatterProjection::ScatterProjection(const QRectF& area, int rotation, int elevation, double extent, double zoom)
    : centre_(area.center())
    , cr_(std::cos(rotation / kDegrees))
    , sr_(std::sin(rotation / kDegrees))
    , ce_(std::cos(elevation / kDegrees))
    , se_(std::sin(elevation / kDegrees))
{
    // A turned cube reaches sqrt(3) x extent from its centre: keep that inside the area.
    const double half = std::min(area.width(), area.height()) / 2.0;
    // The factor 1.75 lies just above sqrt(3), about 1.732. In a 400 x 300 area with extent 100
    // and zoom 1 the scale is 150 / 175 = 0.857, so a corner 173.2 away reaches 148.5 of the 150
    // available. A zoom above about 1.01 can push corners outside.
    scale_ = extent > 0 ? zoom * half / (extent * 1.75) : 1.0;
}

Projected ScatterProjection::project(double x, double y, double z) const
{
    // Rotation about the vertical (y) axis, then the elevation tilts the view about the horizontal axis.
    const double x1 = x * cr_ - z * sr_;
    const double z1 = x * sr_ + z * cr_;
    const double y2 = y * ce_ - z1 * se_;
    const double z2 = y * se_ + z1 * ce_;
    // Screen y grows downwards, hence the subtraction. The projection is parallel: depth does not
    // change the size or position and only serves drawingOrder.
    return { QPointF(centre_.x() + x1 * scale_, centre_.y() - y2 * scale_), z2 };
}

std::vector<int> ScatterProjection::drawingOrder(const std::vector<Projected>& points)
{
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&points](int a, int b) { return points[size_t(a)].depth > points[size_t(b)].depth; });
    return order;
}

SwingAnimation::SwingAnimation(std::function<double()> random01)
    : random_(std::move(random01))
{
}

void SwingAnimation::start(int rotation, int elevation)
{
    startRotation_ = rotation;
    startElevation_ = elevation;
    a_ = b_ = 0;
    limit_ = 13;
}

void SwingAnimation::setDirections(SwingDirections directions)
{
    // A direction of 0 becomes 1, so the offsets never stand still.
    dirA_ = directions.rotation < 0 ? -1 : 1;
    dirB_ = directions.elevation < 0 ? -1 : 1;
}

void SwingAnimation::step(int& rotation, int& elevation)
{
    // The limit is tested before the move, so the offset reaches it exactly. Starting downwards,
    // a_ is -13 after 13 ticks, turns to -12 on the next and is back at 0 after 26; from the first
    // turn on the limit is 25.
    if (std::abs(a_) >= limit_) {
        dirA_ = -dirA_;
        limit_ = 25;
    }
    a_ += dirA_;
    if (a_ == 0)
        dirA_ = random_() < 0.5 ? -1 : 1;
    // This offset has the wide limit from the start and first returns to 0 after 50 ticks, so the
    // two swings do not run in step.
    if (std::abs(b_) >= 25)
        dirB_ = -dirB_;
    b_ += dirB_;
    if (b_ == 0)
        dirB_ = random_() < 0.5 ? -1 : 1;
    // Computed from the starting orientation rather than from the arguments' old values, which are
    // ignored.
    rotation = startRotation_ + a_;
    elevation = startElevation_ + b_;
}

} // namespace vx
