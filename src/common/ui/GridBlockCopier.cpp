// Copy of a selected block with its headers.
#include "common/ui/GridBlockCopier.h"

#include "common/ui/StringGrid.h"

#include <QApplication>
#include <QClipboard>

namespace vx
{

// Builds a scratch grid as large as the selected block plus the source's fixed rows and columns,
// fills it in three passes (column headers, row headers, the block itself) and hands its text to
// both the clipboard and the caller. A null grid or an empty selection gives an empty string and
// leaves the clipboard as it was.
QString GridBlockCopier::CopySelectionWithHeaders(StringGrid* grid)
{
    if (!grid)
        return QString();
    const QRect block = grid->selectedBlock();
    if (block.isEmpty())
        return QString();
    const int R = grid->fixedRows(), C = grid->fixedCols();
    StringGrid temp;
    temp.setColCount(block.width() + C);
    temp.setRowCount(block.height() + R);
    temp.setFixedRows(R);
    temp.setFixedCols(C);
    temp.beginUpdate();
    for (int r = 0; r < R; ++r) {
        temp.setRowHeight(r, grid->rowHeight(r));
        for (int c = block.left(); c <= block.right(); ++c) {
            // Shifts block columns to start right after the fixed ones: with a block from column 4
            // and two fixed columns, source column 4 lands in column 2.
            temp.setColWidth(c - block.left() + C, grid->colWidth(c));
            temp.setCell(c - block.left() + C, r, grid->cell(c, r));
        }
    }
    for (int c = 0; c < C; ++c) {
        temp.setColWidth(c, grid->colWidth(c));
        for (int r = block.top(); r <= block.bottom(); ++r)
            temp.setCell(c, r - block.top() + R, grid->cell(c, r));
    }
    for (int r = block.top(); r <= block.bottom(); ++r)
        for (int c = block.left(); c <= block.right(); ++c)
            temp.setCell(c - block.left() + C, r - block.top() + R, grid->cell(c, r));
    temp.endUpdate();
    const QString text = temp.toText();
    QApplication::clipboard()->setText(text);
    return text;
}

} // namespace vx
