// Reading the cells of an Excel 97-2003 workbook (".xls", BIFF) through libfreexl: the names of its
// worksheets and the rows of any of them as cell texts, formula cells with their last computed results. Numbers are
// written without the locale, dates as "yyyy-MM-dd".
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// An open workbook; the file is read whole when opened and closed when the object goes.
class XlsBook
{
public:
    XlsBook() = default;
    XlsBook(const XlsBook&) = delete;
    XlsBook& operator=(const XlsBook&) = delete;
    ~XlsBook();

    // False with *error set when the file cannot be opened, is not a workbook or holds no worksheet.
    bool open(const QString& fileName, QString* error = nullptr);
    const QStringList& sheetNames() const { return m_sheetNames; }

    // The size of worksheet `index` (from 0): its rows and columns up to the last used one.
    bool sheetSize(int index, int& rows, int& columns, QString* error = nullptr);
    // The rows firstRow..lastRow and the columns firstCol..lastCol (from 0, bounds included) of worksheet
    // `index`, each row with one text per column of that span (empty cells empty); the span is cut to the
    // sheet's rows, never to its columns. False with *error set when the sheet cannot be read.
    bool readRows(int index, int firstRow, int lastRow, int firstCol, int lastCol, QList<QStringList>& rows,
        QString* error = nullptr);

private:
    bool select(int index, QString* error);

    const void* m_handle = nullptr;
    QString m_fileName;
    QStringList m_sheetNames;
    // The formula cells' results of each worksheet, by name.
    QHash<QString, QHash<quint32, QString>> m_formulas;
};

// The rows of the workbook's first worksheet, each with one text per column (empty cells empty).
// False with *error set when the file cannot be opened or is not a workbook.
bool ReadXlsRows(const QString& fileName, QList<QStringList>& rows, QString* error = nullptr);

} // namespace vx
