// The ".xls" workbook of the spreadsheet import over the data folder's reader.
#include "import/XlsWorkbook.h"

#include <QCoreApplication>

namespace vx
{

// Opens the workbook into m_book, which later sheet reads draw on. Both calls clear m_error first,
// so errorString() tells only of the latest one. A sheet read takes the size, checks the cell
// count, reads, then blanks error values.
bool XlsWorkbook::openFile(const QString& fileName)
{
    m_error.clear();
    return m_book.open(fileName, &m_error);
}

bool XlsWorkbook::readSheet(int index, const CellRange* range, QList<QStringList>& rows)
{
    rows.clear();
    m_error.clear();
    int rowCount = 0;
    int columnCount = 0;
    if (!m_book.sheetSize(index, rowCount, columnCount, &m_error))
        return false;
    const int firstRow = range ? range->firstRow - 1 : 0;
    // Rows are cut to the sheet's last, columns are not, so a range keeps its full width. B2:F300
    // on a sheet of 100 rows gives rows 1 to 99 and columns 1 to 5 from 0, counted as 495 cells.
    const int lastRow = std::min(range ? range->lastRow - 1 : rowCount - 1, rowCount - 1);
    const int firstCol = range ? range->firstCol - 1 : 0;
    const int lastCol = range ? range->lastCol - 1 : columnCount - 1;
    // Checked before reading: the sheet's size is known from its header.
    const qint64 cells = qint64(std::max(0, lastRow - firstRow + 1)) * std::max(0, lastCol - firstCol + 1);
    if (cells > m_largestSheet) {
        m_error = QCoreApplication::translate("vx::XlsWorkbook",
            "The sheet %1 is not read: its %2 rows of %3 columns pass the %4 cells of the setting \"%5\".")
                      .arg(sheetNames().value(index))
                      .arg(lastRow - firstRow + 1)
                      .arg(lastCol - firstCol + 1)
                      .arg(m_largestSheet)
                      .arg(QLatin1String(kLargestSheetSetting));
        return false;
    }
    // Rows read before a failure are dropped, so the caller never gets part of a sheet.
    if (!m_book.readRows(index, firstRow, lastRow, firstCol, lastCol, rows, &m_error)) {
        rows.clear();
        return false;
    }
    for (QStringList& row : rows)
        for (QString& cell : row)
            if (cell == QLatin1String("#NULL!") || cell == QLatin1String("#REF!") || cell == QLatin1String("#DIV/0!"))
                cell.clear();
    return true;
}

} // namespace vx
