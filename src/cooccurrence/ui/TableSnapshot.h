// A result table on screen copied into a grid (its header row first) for the shared save, print, report
// and copy commands.
#pragma once

#include "common/ui/StringGrid.h"

#include <QTableWidget>

namespace vx
{

// The caller owns the grid; it is hidden and never shown.
inline StringGrid* TableWidgetSnapshot(const QTableWidget& table)
{
    auto* grid = new StringGrid;
    grid->hide();
    grid->setColCount(table.columnCount());
    grid->setRowCount(table.rowCount() + 1);
    grid->setFixedRows(1);
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* header = table.horizontalHeaderItem(c);
        grid->setCell(c, 0, header ? header->text() : QString());
        for (int r = 0; r < table.rowCount(); ++r) {
            const QTableWidgetItem* item = table.item(r, c);
            grid->setCell(c, r + 1, item ? item->text() : QString());
        }
    }
    return grid;
}

} // namespace vx
