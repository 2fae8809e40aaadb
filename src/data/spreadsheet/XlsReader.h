// Reading the cells of an Excel 97-2003 workbook (".xls", BIFF5/7 and BIFF8): the names of its worksheets
// and the rows of any of them as cell texts, formula cells with their last computed results. Numbers are
// written without the locale; numbers in date and time formats as "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss" or
// "hh:mm:ss" (XlsBiff.h says how each cell is written).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx
{

class XlsBiffBook;
struct XlsSheetCells;

// An open workbook; the file is read whole when opened and closed when the object goes.
class XlsBook
{
public:
    XlsBook();
    XlsBook(const XlsBook&) = delete;
    XlsBook& operator=(const XlsBook&) = delete;
    ~XlsBook();

    // False with *error set when the file cannot be opened, is not a workbook, is encrypted or holds no
    // worksheet.
    bool open(const QString& fileName, QString* error = nullptr);
    const QStringList& sheetNames() const { return m_sheetNames; }

    // The size of worksheet `index` (from 0): its rows and columns up to the last cell that holds a value.
    bool sheetSize(int index, int& rows, int& columns, QString* error = nullptr);
    // The rows firstRow..lastRow and the columns firstCol..lastCol (from 0, bounds included) of worksheet
    // `index`, each row with one text per column of that span (empty cells empty); the span is cut to the
    // sheet's rows, never to its columns. False with *error set when the sheet cannot be read.
    bool readRows(int index, int firstRow, int lastRow, int firstCol, int lastCol, QList<QStringList>& rows,
        QString* error = nullptr);

private:
    const XlsSheetCells* select(int index, QString* error);

    std::unique_ptr<XlsBiffBook> m_book;
    QString m_fileName;
    QStringList m_sheetNames;
    // The cells of the worksheet read last: a sheet is sized, then read by spans.
    std::unique_ptr<XlsSheetCells> m_sheet;
    int m_sheetIndex = -1;
};

// The rows of the workbook's first worksheet, each with one text per column (empty cells empty).
// False with *error set when the file cannot be opened or is not a workbook.
bool ReadXlsRows(const QString& fileName, QList<QStringList>& rows, QString* error = nullptr);

} // namespace vx
