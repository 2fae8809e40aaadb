// Dictionary lists as tables.
#include "engine/model/ListTables.h"

#include "common/files/AtomicFile.h"

#include <QFileInfo>

namespace vx
{

namespace
{
    // Delimited text as the grid writes it, lines ended by CR LF. Comma-separated: a text is quoted only
    // when it holds a comma, a quote or a line break. TAB-separated: TAB, CR and LF inside a text become
    // blanks, nothing is quoted.
    QByteArray delimitedText(const QList<QStringList>& table, QChar separator)
    {
        QString out;
        for (const QStringList& row : table) {
            QStringList cells;
            for (QString cell : row) {
                if (separator == u'\t') {
                    for (QChar& c : cell)
                        if (c == u'\t' || c == u'\r' || c == u'\n')
                            c = u' ';
                } else if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n')
                    || cell.contains(u'\r')) {
                    cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
                }
                cells << cell;
            }
            out += cells.join(separator) + QStringLiteral("\r\n");
        }
        return out.toUtf8();
    }
} // namespace

bool WriteListTable(const QString& fileName, const QList<QStringList>& table, QString* error)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("csv"))
        return WriteFileAtomically(fileName, delimitedText(table, u','), error);
    if (ext == QLatin1String("tab") || ext == QLatin1String("tsv"))
        return WriteFileAtomically(fileName, delimitedText(table, u'\t'), error);
    if (error)
        *error = QStringLiteral("Cannot write \"%1\": workbooks are written once the table writers are built.")
                     .arg(fileName);
    return false;
}

} // namespace vx
