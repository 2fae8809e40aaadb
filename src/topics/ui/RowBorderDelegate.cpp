// The row borders of the topic grids (see RowBorderDelegate.h).
#include "topics/ui/RowBorderDelegate.h"

#include "common/ui/StringGrid.h"

#include <QPainter>

namespace vx
{

// Paints cells as usual, then a black line above the rows that a given test picks;
// PhraseBorderAbove is such a test, comparing first cells.
RowBorderDelegate::RowBorderDelegate(std::function<bool(int)> borderAbove, int width, StringGrid* grid)
    : QStyledItemDelegate(grid)
    , borderAbove_(std::move(borderAbove))
    , width_(width)
    , grid_(grid)
{
}

void RowBorderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Model rows leave out the fixed ones: with one fixed row, model row 2 is asked about as grid
    // row 3.
    if (!borderAbove_(index.row() + grid_->fixedRows()))
        return;
    painter->save();
    painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), width_), Qt::black);
    painter->restore();
}

bool PhraseBorderAbove(const StringGrid& grid, int row)
{
    if (row < 3 || row >= grid.rowCount())
        return false;
    return grid.cell(0, row) != grid.cell(0, row - 1);
}

} // namespace vx
