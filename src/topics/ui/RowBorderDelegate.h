// Draws a grid's cells as usual with a black line along the top of the rows that open a new block (of a
// factor's items, of one phrase's topics).
#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace vx
{

class StringGrid;

class RowBorderDelegate : public QStyledItemDelegate
{
public:
    // borderAbove is asked with grid rows (counted with the fixed ones); width in pixels.
    RowBorderDelegate(std::function<bool(int)> borderAbove, int width, StringGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<bool(int)> borderAbove_;
    int width_;
    StringGrid* grid_;
};

// In the grid of phrases met in several topics (one row per phrase and topic, sorted by phrase): from
// the third row on, a row whose phrase (first column) differs from the row above.
bool PhraseBorderAbove(const StringGrid& grid, int row);

} // namespace vx
