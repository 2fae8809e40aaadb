// The ".xls" reader: the file read whole, its worksheets' names from the workbook's records and one
// worksheet's cells read when asked for (the last one kept for the next span).
#include "data/spreadsheet/XlsReader.h"

#include "data/spreadsheet/XlsBiff.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace vx
{

namespace
{
    QString failure(const QString& fileName, const QString& why)
    {
        // The two-argument arg() fills both places in one pass, so a file name that itself
        // contains "%2" is left as it is.
        return QStringLiteral("Cannot read the workbook \"%1\": %2").arg(fileName, why);
    }
} // namespace

XlsBook::XlsBook() = default;
// Destroying the held book and cells needs their complete types, which XlsBiff.h supplies here.
XlsBook::~XlsBook() = default;

// Drops the previous workbook before trying the new one, so after a failure there are no sheet
// names and select() refuses every index.
bool XlsBook::open(const QString& fileName, QString* error)
{
    m_book.reset();
    m_sheet.reset();
    m_sheetIndex = -1;
    m_sheetNames.clear();
    // Kept even when opening fails, because select() names the file in its error message.
    m_fileName = fileName;
    auto fail = [&](const QString& why) {
        if (error)
            *error = failure(fileName, why);
        m_book.reset();
        return false;
    };
    if (!QFile::exists(fileName))
        return fail(QCoreApplication::translate("vx::XlsReader", "the file does not exist."));
    QByteArray bytes;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.errorString());
        bytes = file.readAll();
    }
    // The new book stays local until its records are read; m_book takes it over only on
    // Status::Read.
    auto book = std::make_unique<XlsBiffBook>();
    switch (book->read(bytes)) {
    case XlsBiffBook::Status::NotWorkbook:
        return fail(QCoreApplication::translate("vx::XlsReader", "it is not an Excel 97-2003 workbook."));
    case XlsBiffBook::Status::Encrypted:
        return fail(QCoreApplication::translate(
            "vx::XlsReader", "it is protected by a password (encrypted); save it without a password and try again."));
    case XlsBiffBook::Status::NoWorksheet:
        return fail(QCoreApplication::translate("vx::XlsReader", "it holds no worksheet."));
    case XlsBiffBook::Status::Read:
        break;
    }
    m_book = std::move(book);
    m_sheetNames = m_book->sheetNames();
    return true;
}

// The returned cells belong to this object and last until another worksheet is selected or open()
// is called. Only one sheet is held, so alternating between two reads them again each time.
const XlsSheetCells* XlsBook::select(int index, QString* error)
{
    if (!m_book || index < 0 || index >= m_sheetNames.size()) {
        // Messages count worksheets from 1: index 0 is reported as worksheet 1.
        if (error)
            *error = failure(m_fileName,
                QCoreApplication::translate("vx::XlsReader", "its worksheet %1 cannot be read.").arg(index + 1));
        return nullptr;
    }
    if (index != m_sheetIndex || !m_sheet) {
        m_sheet = std::make_unique<XlsSheetCells>(m_book->sheet(index));
        m_sheetIndex = index;
    }
    return m_sheet.get();
}

bool XlsBook::sheetSize(int index, int& rows, int& columns, QString* error)
{
    rows = columns = 0;
    const XlsSheetCells* sheet = select(index, error);
    if (!sheet)
        return false;
    rows = sheet->rows;
    columns = sheet->columns;
    return true;
}

// Rows are clipped to the sheet but columns are padded. The column test also protects the lookup:
// XlsCellKey keeps only the low 8 bits, so column 256 would find column 0's text.
bool XlsBook::readRows(
    int index, int firstRow, int lastRow, int firstCol, int lastCol, QList<QStringList>& rows, QString* error)
{
    rows.clear();
    const XlsSheetCells* sheet = select(index, error);
    if (!sheet)
        return false;
    firstRow = std::max(0, firstRow);
    // With 10 rows, a request for 8 to 20 gives rows 8 and 9; an empty sheet gives -1 and the loop
    // never runs.
    lastRow = std::min(lastRow, sheet->rows - 1);
    firstCol = std::max(0, firstCol);
    for (int r = firstRow; r <= lastRow; ++r) {
        QStringList row;
        row.reserve(std::max(0, lastCol - firstCol + 1));
        // Columns past the sheet's last are empty cells of the span.
        for (int c = firstCol; c <= lastCol; ++c)
            row << (c < sheet->columns ? sheet->texts.value(XlsCellKey(quint32(r), quint32(c))) : QString());
        rows << row;
    }
    return true;
}

// Reads the first worksheet whole. The || chain stops at the first failure, whose message stays in
// `error`; an empty sheet succeeds with no rows.
bool ReadXlsRows(const QString& fileName, QList<QStringList>& rows, QString* error)
{
    rows.clear();
    XlsBook book;
    int rowCount = 0;
    int columnCount = 0;
    if (!book.open(fileName, error) || !book.sheetSize(0, rowCount, columnCount, error)
        || !book.readRows(0, 0, rowCount - 1, 0, columnCount - 1, rows, error)) {
        rows.clear();
        return false;
    }
    return true;
}

} // namespace vx
