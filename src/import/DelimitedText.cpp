// The delimited-text reader.
#include "import/DelimitedText.h"

#include <QFileInfo>

#include <algorithm>

namespace vx
{

QList<QStringList> ParseDelimitedText(const QString& text, QChar separator)
{
    QList<QStringList> rows;
    qsizetype line = 0;
    ParseDelimitedText(text, separator, text.size(), rows, &line); // no cell exceeds the whole text
    return rows;
}

qsizetype DelimitedCellLimit(qint64 fileBytes)
{
    return qsizetype(std::min<qint64>(qint64(64) << 20, fileBytes) / qint64(sizeof(QChar)));
}

namespace
{
    // The line (from 1) at which position `at` of the text stands; CR LF counts as one line end.
    qsizetype lineAt(const QString& text, qsizetype at)
    {
        qsizetype line = 1;
        for (qsizetype i = 0; i < at; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n')
                || (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))))
                ++line;
        }
        return line;
    }
} // namespace

bool ParseDelimitedText(const QString& text, QChar separator, qsizetype cellLimit, QList<QStringList>& rows,
    qsizetype* cellLine, bool* unclosed)
{
    rows.clear();
    if (unclosed)
        *unclosed = false;
    QStringList row;
    QString cell;
    bool rowStarted = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto endRow = [&] {
        row.append(cell);
        cell.clear();
        rows.append(row);
        row.clear();
        rowStarted = false;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') && cell.isEmpty()) {
            // A quoted cell: up to the quote that is not doubled. The text between quotes is taken in one
            // piece, so that a quote never closed takes the rest of the file once, not by regrowth, and
            // only when it fits the limit.
            const qsizetype start = i;
            ++i;
            while (i < n) {
                qsizetype q = text.indexOf(QLatin1Char('"'), i);
                if (q < 0)
                    q = n;
                if (cell.size() + (q - i) > cellLimit) {
                    rows.clear();
                    *cellLine = lineAt(text, start);
                    return false;
                }
                cell += QStringView(text).mid(i, q - i);
                i = q;
                if (i >= n) {
                    if (!unclosed)
                        break;
                    rows.clear();
                    *cellLine = lineAt(text, start);
                    *unclosed = true;
                    return false;
                }
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    cell += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            rowStarted = true;
            continue;
        }
        if (c == separator) {
            row.append(cell);
            cell.clear();
            rowStarted = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            endRow();
            i += (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        cell += c;
        rowStarted = true;
        ++i;
    }
    if (rowStarted || !cell.isEmpty())
        endRow();
    return true;
}

QChar DelimiterForFile(const QString& path, bool tabChosen)
{
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (tabChosen || ext == QLatin1String("TAB") || ext == QLatin1String("TSV"))
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

} // namespace vx
