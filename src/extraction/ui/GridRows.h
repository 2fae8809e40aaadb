// The result grids' data rows as lists of cells: read the rows a rule keeps, write them back. A grid
// without data keeps one empty row under its header.
#pragma once

#include <QList>
#include <QStringList>

#include <functional>

namespace vx
{

class StringGrid;

// The non-empty data rows (column 0 holds text) for which keep(row number) is true.
QList<QStringList> keptGridRows(const StringGrid& grid, const std::function<bool(int row)>& keep);
// The grid gets exactly these data rows, from row 1.
void setGridRows(StringGrid& grid, const QList<QStringList>& rows);

} // namespace vx
