// Dictionary lists as tables, through the shared table writers.
#include "engine/model/ListTables.h"

#include "data/writers/TableWriter.h"

#include <QFileInfo>
#include <QVariant>

namespace vx
{

// Picks the table format from the lower-cased extension, makes text columns of the first row and
// cells of the rows after it, and returns the shared writer's result. An extension other than csv,
// tab, tsv or xls is refused before anything is written.
bool WriteListTable(const QString& fileName, const QList<QStringList>& table, QString* error)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    TableFormat format;
    if (ext == QLatin1String("csv"))
        format = TableFormat::CommaText;
    else if (ext == QLatin1String("tab") || ext == QLatin1String("tsv"))
        format = TableFormat::TabText;
    else if (ext == QLatin1String("xls"))
        format = TableFormat::Xls;
    else {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": unknown table format.").arg(fileName);
        return false;
    }
    // The grid is written whole: its header row names the columns, every cell is text.
    const QStringList header = table.value(0);
    QList<TableColumn> columns;
    for (const QString& name : header)
        columns << TableColumn { name, QString(), CellKind::Text };
    QList<TableRow> rows;
    for (int r = 1; r < table.size(); ++r) {
        TableRow row;
        // The header sets the width: under two columns, a row of three cells loses its third, and
        // a row of one gets an empty second, because value(c) past the end gives an empty string.
        for (int c = 0; c < header.size(); ++c)
            row << (table[r].value(c).isEmpty() ? QVariant() : QVariant(table[r].value(c)));
        rows << row;
    }
    TableWriteOptions options;
    options.quoteAllTexts = false;
    options.sheetName = QStringLiteral("Sheet1");
    return writeTable(format, fileName, columns, rows, error, options);
}

} // namespace vx
