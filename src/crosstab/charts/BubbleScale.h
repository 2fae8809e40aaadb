// The bubble plot's sizes: a cell of S x S pixels holds a bubble whose area follows the cell's value,
// the largest value filling the cell less 2 pixels.
#pragma once

#include <QRect>

#include <array>

namespace vx
{

class BubbleScale
{
public:
    static constexpr int kSteps = 150;

    // Recomputes the size table for the largest value and the cell size; a largest value or a size that
    // is not above 0 leaves the table as it was (false).
    bool setCriteria(double largest, int cellSize);
    // The bubble's diameter B for a value: 0 when the value is not above 0, else the smallest i from 1 to
    // 149 whose limit the value does not exceed, or 150.
    int size(double value) const;
    // The bubble's rectangle within a cell: shrunk by (S + 2 - B) / 2 (towards zero) on every side.
    QRect bubbleRect(const QRect& cell, double value) const;
    int cellSize() const { return cellSize_; }
    bool ready() const { return ready_; }

private:
    std::array<double, kSteps + 1> limits_ {};
    int cellSize_ = 40;
    bool ready_ = false;
};

} // namespace vx
