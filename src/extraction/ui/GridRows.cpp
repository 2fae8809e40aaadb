// Reading and rewriting the data rows of a result grid.
#include "extraction/ui/GridRows.h"

#include "common/ui/StringGrid.h"

#include <algorithm>

namespace vx
{

// Copies out the grid rows that hold text and pass a caller's test, and writes a list of rows back
// under the header, so a caller filters a grid by reading first and rewriting afterwards.
QList<QStringList> keptGridRows(const StringGrid& grid, const std::function<bool(int row)>& keep)
{
    QList<QStringList> rows;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        if (grid.cell(0, r).isEmpty() || !keep(r))
            continue;
        QStringList row;
        for (int c = 0; c < grid.colCount(); ++c)
            row << grid.cell(c, r);
        rows << row;
    }
    return rows;
}

void setGridRows(StringGrid& grid, const QList<QStringList>& rows)
{
    grid.beginUpdate();
    grid.setRowCount(std::max<int>(2, int(rows.size()) + 1));
    // Row 1 exists even for an empty list, so its old text must be wiped here.
    for (int c = 0; c < grid.colCount(); ++c)
        grid.setCell(c, 1, QString());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCell(c, r + 1, rows[r][c]);
    grid.endUpdate();
}

} // namespace vx
