// The ".xls" reader over libfreexl.
#include "data/spreadsheet/XlsReader.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>

#include <freexl.h>

#include <cmath>

namespace vx
{

namespace
{
    // A number as a machine writes it: integral values without a decimal part.
    QString numberText(double v)
    {
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QLocale::c().toString(v, 'g', 15);
    }

    QString cellText(const FreeXL_CellValue& cell)
    {
        switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return numberText(cell.value.double_value);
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

    struct Handle {
        const void* h = nullptr;
        ~Handle()
        {
            if (h)
                freexl_close(h);
        }
    };
} // namespace

bool ReadXlsRows(const QString& fileName, QList<QStringList>& rows, QString* error)
{
    rows.clear();
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot read the workbook \"%1\": %2").arg(fileName, why);
        rows.clear();
        return false;
    };
    if (!QFile::exists(fileName))
        return fail(QCoreApplication::translate("vx::XlsReader", "the file does not exist."));
    Handle book;
    const QByteArray path = QFile::encodeName(fileName);
    if (freexl_open(path.constData(), &book.h) != FREEXL_OK)
        return fail(QCoreApplication::translate("vx::XlsReader", "it is not an Excel 97-2003 workbook."));
    unsigned int sheets = 0;
    if (freexl_get_info(book.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail(QCoreApplication::translate("vx::XlsReader", "it holds no worksheet."));
    if (freexl_select_active_worksheet(book.h, 0) != FREEXL_OK)
        return fail(QCoreApplication::translate("vx::XlsReader", "its first worksheet cannot be read."));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(book.h, &rowCount, &columnCount) != FREEXL_OK)
        return fail(QCoreApplication::translate("vx::XlsReader", "its first worksheet cannot be read."));
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            row << (freexl_get_cell_value(book.h, r, c, &cell) == FREEXL_OK ? cellText(cell) : QString());
        }
        rows << row;
    }
    return true;
}

} // namespace vx
