// The BIFF records of an Excel 97-2003 workbook (BIFF8 in the "Workbook" stream, BIFF5/7 in "Book"): the
// workbook's global records (sheets, shared strings, formats, date system, code page) and the cells of
// one worksheet as texts.
#pragma once

#include "data/spreadsheet/NumberFormatCode.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// The texts of a worksheet's cells that hold a value, keyed by XlsCellKey, and the rows and columns up to
// the last of them.
struct XlsSheetCells {
    int rows = 0;
    int columns = 0;
    QHash<quint32, QString> texts;
};

// The key of a cell in XlsSheetCells (row and column from 0; a BIFF8 sheet has 65,536 rows, 256 columns).
inline quint32 XlsCellKey(quint32 row, quint32 column)
{
    return (row << 8) | (column & 0xFFu);
}

// A number of a cell as the workbook readers write it: integral values without a decimal part, others
// with 15 significant digits, never in the locale's form.
QString XlsNumberText(double v);

// A workbook's records read from the whole file. Cells are written as texts: numbers by XlsNumberText,
// true and false as "1" and "0", error values empty; a number in a date or time format as "yyyy-MM-dd",
// "yyyy-MM-dd hh:mm:ss" or "hh:mm:ss" by the parts the format shows; a formula as the result the workbook
// keeps beside it. Reading is bounded by the file: a damaged workbook gives fewer sheets or cells.
class XlsBiffBook
{
public:
    enum class Status { Read, NotWorkbook, Encrypted, NoWorksheet };

    Status read(const QByteArray& file);
    // The worksheets (charts, macro sheets and modules left out) in the workbook's order.
    const QStringList& sheetNames() const { return m_sheetNames; }
    // The cells of worksheet `index` (from 0); none for an index out of range.
    XlsSheetCells sheet(int index) const;

private:
    void readGlobals(qint64 from);
    QString text8(const QByteArray& bytes) const;
    QString cellNumber(double v, quint32 xf) const;

    QByteArray m_stream;
    bool m_biff8 = true;
    bool m_encrypted = false;
    bool m_date1904 = false;
    int m_codePage = 1252;
    QStringList m_sheetNames;
    QList<quint32> m_sheetOffsets;
    QStringList m_sharedStrings;
    QList<DateFormatKind> m_xfDates; // by XF index: the date parts its number format shows
};

} // namespace vx
