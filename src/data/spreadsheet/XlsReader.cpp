// The ".xls" reader over libfreexl.
#include "data/spreadsheet/XlsReader.h"

#include "data/spreadsheet/XlsFormulaResults.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <freexl.h>

#include <algorithm>

namespace vx
{

namespace
{
    QString cellText(const FreeXL_CellValue& cell)
    {
        switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return XlsNumberText(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // freexl gives dates and times as ISO texts already.
            return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
        default:
            return QString();
        }
    }

} // namespace

XlsBook::~XlsBook()
{
    if (m_handle)
        freexl_close(m_handle);
}

namespace
{
    QString failure(const QString& fileName, const QString& why)
    {
        return QStringLiteral("Cannot read the workbook \"%1\": %2").arg(fileName, why);
    }
} // namespace

bool XlsBook::open(const QString& fileName, QString* error)
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_sheetNames.clear();
    m_formulas.clear();
    m_fileName = fileName;
    auto fail = [&](const QString& why) {
        if (error)
            *error = failure(fileName, why);
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        m_sheetNames.clear();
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
    // The container is checked before libfreexl reads it: it trusts the directory's name lengths.
    const QByteArray path = QFile::encodeName(fileName);
    if (!XlsContainerIsSound(bytes)
        || freexl_open(path.constData(), &m_handle) != FREEXL_OK) // a handle left set is closed by fail
        return fail(QCoreApplication::translate("vx::XlsReader", "it is not an Excel 97-2003 workbook."));
    unsigned int sheets = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail(QCoreApplication::translate("vx::XlsReader", "it holds no worksheet."));
    // A workbook has at most 65,535 sheets (the index is 16 bits wide).
    sheets = std::min(sheets, 65535u);
    for (unsigned int i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            m_sheetNames << QString();
        else
            m_sheetNames << QString::fromUtf8(name);
    }
    // libfreexl reads formula cells as empty; their last results are read from the file itself.
    m_formulas = ReadXlsFormulaResults(bytes);
    return true;
}

bool XlsBook::select(int index, QString* error)
{
    if (m_handle && index >= 0 && index < m_sheetNames.size()
        && freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) == FREEXL_OK)
        return true;
    if (error)
        *error = failure(m_fileName,
            QCoreApplication::translate("vx::XlsReader", "its worksheet %1 cannot be read.").arg(index + 1));
    return false;
}

bool XlsBook::sheetSize(int index, int& rows, int& columns, QString* error)
{
    rows = columns = 0;
    if (!select(index, error))
        return false;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(m_handle, &rowCount, &columnCount) != FREEXL_OK) {
        if (error)
            *error = failure(m_fileName,
                QCoreApplication::translate("vx::XlsReader", "its worksheet %1 cannot be read.").arg(index + 1));
        return false;
    }
    // A BIFF8 sheet has at most 65,536 rows; a count beyond an int is no sheet.
    rows = int(std::min<unsigned int>(rowCount, 1u << 30));
    columns = columnCount;
    return true;
}

bool XlsBook::readRows(
    int index, int firstRow, int lastRow, int firstCol, int lastCol, QList<QStringList>& rows, QString* error)
{
    rows.clear();
    int rowCount = 0;
    int columnCount = 0;
    if (!sheetSize(index, rowCount, columnCount, error))
        return false;
    firstRow = std::max(0, firstRow);
    lastRow = std::min(lastRow, rowCount - 1);
    firstCol = std::max(0, firstCol);
    const XlsFormulaCells formulas = m_formulas.value(m_sheetNames.value(index));
    for (int r = firstRow; r <= lastRow; ++r) {
        QStringList row;
        row.reserve(std::max(0, lastCol - firstCol + 1));
        for (int c = firstCol; c <= lastCol; ++c) {
            FreeXL_CellValue cell;
            // Columns past the sheet's last are empty cells of the span, not read.
            const bool inSheet = c < columnCount
                && freexl_get_cell_value(m_handle, static_cast<unsigned int>(r), static_cast<unsigned short>(c), &cell)
                    == FREEXL_OK;
            if (!inSheet)
                row << QString();
            else if (cell.type == FREEXL_CELL_NULL && !formulas.isEmpty())
                row << formulas.value(XlsCellKey(quint32(r), quint32(c)));
            else
                row << cellText(cell);
        }
        rows << row;
    }
    return true;
}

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
