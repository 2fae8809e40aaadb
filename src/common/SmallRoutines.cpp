// Cell ranges, bracket removal, file versions.
#include "common/SmallRoutines.h"

#include "common/userio/WorkReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace vx
{

namespace
{

    // Deletes from each opening character through the next closing one after it (to the end when there is
    // none), until no opening character remains.
    void removeEnclosed(QString& text, QChar open, QChar close)
    {
        for (qsizetype start = text.indexOf(open); start >= 0; start = text.indexOf(open)) {
            const qsizetype end = text.indexOf(close, start + 1);
            text.remove(start, end < 0 ? text.size() - start : end - start + 1);
        }
    }

} // namespace

void RemoveIgnoredText(QString& text, const BracketOptions& brackets)
{
    if (brackets.SkipBraces)
        removeEnclosed(text, QLatin1Char('{'), QLatin1Char('}'));
    if (brackets.SkipBrackets)
        removeEnclosed(text, QLatin1Char('['), QLatin1Char(']'));
    if (brackets.OnlyBrackets) {
        // Each "[" becomes a blank and the text before it (from the last "]") goes; what follows the
        // last "]" goes too. The result is the bracketed parts, each introduced by a blank.
        qsizetype start = 0;
        bool lastWasClose = false;
        for (;;) {
            const qsizetype open = text.indexOf(QLatin1Char('['));
            if (open < 0)
                break;
            text[open] = QLatin1Char(' ');
            if (open > start)
                text.remove(start, open - start);
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            if (close < 0) {
                lastWasClose = false;
                break;
            }
            start = close;
            lastWasClose = true;
        }
        if (lastWasClose) {
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            if (close >= 0)
                text.truncate(close);
        }
    }
}

namespace
{

    // One cell of a range: letters for the column, then the row number. Returns false when unreadable.
    bool parseCell(const QString& cell, int& col, int& row)
    {
        auto letter
            = [&cell](int i) { return i < cell.size() && cell[i] >= QLatin1Char('A') && cell[i] <= QLatin1Char('Z'); };
        if (!letter(0))
            return false;
        int rowStart;
        if (!letter(1)) {
            col = cell[0].unicode() - 64;
            rowStart = 1;
        } else if (!letter(2)) {
            col = (cell[0].unicode() - 64) * 26 + (cell[1].unicode() - 64);
            rowStart = 2;
        } else {
            col = (cell[0].unicode() - 64) * 676 + (cell[1].unicode() - 64) * 26 + (cell[2].unicode() - 64);
            rowStart = 3;
        }
        bool ok = false;
        row = cell.mid(rowStart).toInt(&ok, 10);
        return ok;
    }

} // namespace

CellBounds ParseCellRange(const QString& text)
{
    CellBounds range;
    const QString upper = text.toUpper();
    const qsizetype colon = upper.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return range;
    const QString left = upper.left(colon).trimmed();
    const QString right = upper.mid(colon + 1, 255).trimmed();
    if (left.isEmpty() || right.isEmpty())
        return range;
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!parseCell(left, c1, r1) || !parseCell(right, c2, r2))
        return range;
    range.firstCol = c1 - 1;
    range.firstRow = r1 - 1;
    range.lastCol = c2 - 1;
    range.lastRow = r2 - 1;
    range.valid = range.firstCol >= 0 && range.firstRow >= 0 && range.lastCol < 256;
    return range;
}

double fileVersionNumberFromBytes(const QByteArray& bytes)
{
    // The fixed version information of a Windows program file starts with the signature 0xFEEF04BD
    // (little-endian), then the structure version, then the file version as two 32-bit words:
    // major << 16 | minor, release << 16 | build.
    static const QByteArray signature("\xBD\x04\xEF\xFE", 4);
    const qsizetype at = bytes.indexOf(signature);
    if (at < 0 || at + 16 > bytes.size())
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    const quint32 ms = qFromLittleEndian<quint32>(p + 8);
    const quint32 ls = qFromLittleEndian<quint32>(p + 12);
    return (ms >> 16) * 10.0 + (ms & 0xFFFF) + (ls >> 16) / 100.0;
}

double GetFileVersionNumber(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return fileVersionNumberFromBytes(file.readAll());
}

bool CheckMarrowbyForTags(const QString& programFolder, WorkReporter& reporter)
{
    if (QFile::exists(QDir(programFolder).filePath(QStringLiteral("Marrowby.exe"))))
        return true;
    return reporter.askYesNo(QCoreApplication::translate("vx::SmallRoutines",
        "Marrowby program not found in the program folder!\r\n"
        "Using tags requires the use of Marrowby.\r\n\r\n"
        "Do you still want to tag segments?"));
}

} // namespace vx
