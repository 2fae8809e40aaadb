// Bubble sizes.
#include "crosstab/charts/BubbleScale.h"

#include <cmath>
#include <numbers>

namespace vx
{

bool BubbleScale::setCriteria(double largest, int cellSize)
{
    // The negated test makes a NaN largest value fail as well.
    if (!(largest > 0) || cellSize <= 2 || !std::isfinite(largest))
        return false;
    cellSize_ = cellSize;
    const double side = cellSize - 2;
    // limits_[i] works out to largest * i * i / (side * side), so area grows in step with the
    // value. With largest 100 and a cell of 40, side is 38 and limits_[19] is about 25, so a value
    // of 24 gets diameter 19.
    const double k = side * side * std::numbers::pi / largest;
    for (int i = 1; i <= kSteps; ++i)
        limits_[size_t(i)] = double(i) * i * std::numbers::pi / k;
    ready_ = true;
    return true;
}

int BubbleScale::size(double value) const
{
    if (!ready_ || !(value > 0))
        return 0;
    for (int i = 1; i < kSteps; ++i)
        if (value <= limits_[size_t(i)])
            return i;
    return kSteps;
}

QRect BubbleScale::bubbleRect(const QRect& cell, double value) const
{
    const int b = size(value);
    if (b <= 0)
        return QRect();
    const int inset = (cellSize_ + 2 - b) / 2;
    return cell.adjusted(inset, inset, -inset, -inset);
}

} // namespace vx
