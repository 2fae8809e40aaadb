// Draws a string grid's cells the way the grid shows them, into any painter: the fixed cells in the
// header colours (with the sort indicator and turned headings), the data cells, the whole grid or its
// headings with a range of rows (printed pages), and the whole grid as a picture.
#pragma once

#include <QImage>

class QPainter;
class QRect;

namespace vx
{

class StringGrid;

class GridPicture
{
public:
    // The grid is read, not changed; it must outlive the picture.
    explicit GridPicture(const StringGrid& grid)
        : grid_(grid)
    {
    }

    // The whole grid drawn as a picture (every column and row, fixed cells included); a null image when
    // the grid is too large for one picture.
    QImage renderWhole() const;
    // Draws the whole grid into the painter at 0, 0.
    void paintWhole(QPainter& painter) const;
    // Draws the fixed rows, then the rows first..last below them, into the painter at 0, 0 (a printed
    // page repeats the headings). Returns the height drawn.
    int paintRowRange(QPainter& painter, int first, int last) const;

    // One cell of a fixed row in the rectangle: the header colours, the sort indicator in the last fixed
    // row, headings turned when the grid's look says so.
    void paintFixedCell(QPainter& p, const QRect& rect, int col, int row) const;
    // One cell below the fixed rows (a fixed column's in the header colour).
    void paintDataCell(QPainter& p, const QRect& rect, int col, int row) const;

    static constexpr int kMaxPictureSide = 32767;

private:
    const StringGrid& grid_;
};

} // namespace vx
