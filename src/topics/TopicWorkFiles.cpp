// The topic work files (see TopicWorkFiles.h).
#include "topics/TopicWorkFiles.h"

#include "common/files/AtomicFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vx
{

namespace
{

    // The savers build their whole text in memory and hand it over here in one piece, so a failed
    // write shows up in this one result.
    bool writeBytes(const QString& fileName, const std::string& text, QString* error)
    {
        return WriteFileAtomically(fileName, QByteArray::fromStdString(text), error);
    }

    // The file's lines without their line ends (CR LF or LF); a last empty line is dropped. The lines
    // point into bytes, which holds the file: no line is copied.
    bool readLines(const QString& fileName, QByteArray& bytes, QList<QByteArray>& lines, QString* error)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString());
            return false;
        }
        // The size is compared with the bound before readAll, so a file that is too large is
        // refused before memory is taken for it.
        const FileBound bound = BoundWithin(kTopicFileBound, ReadLimits().fileBytes, kLargestFileSetting);
        if (file.size() > bound.bytes) {
            if (error)
                *error = FileBoundMessage(fileName, file.size(), bound);
            return false;
        }
        // The caller owns bytes and must keep it alive and unchanged while it uses lines.
        bytes = file.readAll();
        lines.clear();
        const char* const data = bytes.constData();
        const qsizetype n = bytes.size();
        // After a final LF, start equals n and the loop ends, so "a\r\nb\n" gives "a" and "b".
        // Empty lines before that are kept: "a\n\n" gives "a" and an empty line.
        for (qsizetype start = 0; start < n;) {
            const char* e = static_cast<const char*>(memchr(data + start, '\n', size_t(n - start)));
            const qsizetype end = e ? e - data : n;
            qsizetype length = end - start;
            if (length > 0 && data[start + length - 1] == '\r')
                --length;
            lines.append(QByteArray::fromRawData(data + start, length));
            start = end + 1;
        }
        return true;
    }

    // Shared by both matrix loaders; convert parses one cell straight into its place and answers
    // whether it could. After a bad cell the matrix is already resized and partly filled, so it
    // may be used only when the result is true. An empty file gives a 0 x 0 matrix and true.
    template <class T, class Convert>
    bool loadMatrix(SquareMatrix<T>& matrix, const QString& fileName, QString* error, Convert convert)
    {
        QByteArray bytes;
        QList<QByteArray> lines;
        if (!readLines(fileName, bytes, lines, error))
            return false;
        // A square matrix: as many cells in a line as there are lines. Checked before the matrix is made,
        // as a file of many short lines would otherwise ask for lines times lines cells.
        if (!lines.isEmpty() && lines[0].count('\t') + 1 != lines.size()) {
            if (error)
                *error = QStringLiteral("\"%1\": %2 lines but %3 cells in line 1: no square matrix.")
                             .arg(fileName)
                             .arg(lines.size())
                             .arg(lines[0].count('\t') + 1);
            return false;
        }
        matrix.resize(int(lines.size()));
        for (int i = 0; i < matrix.n; ++i) {
            const QList<QByteArray> cells = lines[i].split('\t');
            for (int j = 0; j < matrix.n && j < cells.size(); ++j) {
                if (!convert(cells[j], matrix(i, j))) {
                    if (error)
                        *error = QStringLiteral("\"%1\", line %2, column %3: \"%4\" is not a number.")
                                     .arg(fileName)
                                     .arg(i + 1)
                                     .arg(j + 1)
                                     .arg(QString::fromUtf8(cells[j]));
                    return false;
                }
            }
        }
        return true;
    }

    // The names go out as UTF-8, which the loaders read back with fromUtf8.
    void appendName(std::string& out, const QString& name)
    {
        out += name.toStdString();
    }

} // namespace

// The result of to_chars has no closing zero, so it is appended by its end pointer. 15 digits with
// sign, point and exponent stay well below 40 characters, which is why the error code is not
// looked at.
void appendGeneral(std::string& out, double value)
{
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    out.append(buffer, r.ptr);
}

// In fixed notation the largest double has 309 digits before the point. With sign, point and the 5
// decimals used in this file that makes 316 characters; more than 89 decimals could exceed the
// buffer.
void appendFixed(std::string& out, double value, int decimals)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, r.ptr);
}

// from_chars knows neither a comma as decimal mark nor a leading "+", so both are changed first.
// The whole text must be used up: "1,5" gives 1.5, while "0.5x" is refused. In that second case
// *value has already been set to 0.5, so callers must not rely on it after false.
bool readNumber(QStringView text, double* value)
{
    QByteArray bytes = text.trimmed().toLatin1();
    bytes.replace(',', '.');
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    const char* end = bytes.constData() + bytes.size();
    const auto r = std::from_chars(bytes.constData(), end, *value);
    return !bytes.isEmpty() && r.ec == std::errc() && r.ptr == end;
}

bool SaveIntMatrix(const CountMatrix& m, const QString& fileName, QString* error)
{
    std::string out;
    // Only a guess of 3 bytes per cell to save regrowing; longer counts still fit, as the string
    // grows.
    out.reserve(std::size_t(m.n) * std::size_t(m.n) * 3);
    char buffer[16];
    for (int i = 0; i < m.n; ++i) {
        for (int j = 0; j < m.n; ++j) {
            if (j)
                out += '\t';
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, m(i, j));
            out.append(buffer, r.ptr);
        }
        out += "\r\n";
    }
    return writeBytes(fileName, out, error);
}

bool SaveFloatMatrix(const RealMatrix& m, const QString& fileName, QString* error)
{
    std::string out;
    out.reserve(std::size_t(m.n) * std::size_t(m.n) * 12);
    for (int i = 0; i < m.n; ++i) {
        for (int j = 0; j < m.n; ++j) {
            if (j)
                out += '\t';
            appendGeneral(out, m(i, j));
        }
        out += "\r\n";
    }
    return writeBytes(fileName, out, error);
}

// Only plain whole numbers from 0 to 4294967295 pass: a minus sign, an empty cell, a larger number
// or "3.5", where parsing stops at the point, ends the loading.
bool LoadIntMatrix(CountMatrix& matrix, const QString& fileName, QString* error)
{
    return loadMatrix(matrix, fileName, error, [](const QByteArray& cell, std::uint32_t& v) {
        const QByteArray t = cell.trimmed();
        const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
        return !t.isEmpty() && r.ec == std::errc() && r.ptr == t.constData() + t.size();
    });
}

// Goes through readNumber, so cells with a decimal comma load as well.
bool LoadFloatMatrix(RealMatrix& matrix, const QString& fileName, QString* error)
{
    return loadMatrix(matrix, fileName, error,
        [](const QByteArray& cell, double& v) { return readNumber(QString::fromLatin1(cell), &v); });
}

// Items "a" and "b" give the header "\ta\tb" and rows such as "a\t1.00000\t0.25000". The TAB at
// the start of the header leaves the corner above the row names empty. The 5 decimals round the
// values, so a matrix read back can differ slightly from the one saved.
bool SaveLabelledMatrix(const QStringList& names, const RealMatrix& m, const QString& fileName, QString* error)
{
    std::string out;
    out.reserve(std::size_t(m.n) * std::size_t(m.n) * 9);
    for (const QString& name : names) {
        out += '\t';
        appendName(out, name);
    }
    out += "\r\n";
    for (int i = 0; i < m.n; ++i) {
        appendName(out, names.value(i));
        for (int j = 0; j < m.n; ++j) {
            out += '\t';
            appendFixed(out, m(i, j), 5);
        }
        out += "\r\n";
    }
    return writeBytes(fileName, out, error);
}

// The header alone decides the names and the size; the name at the start of a row is not compared
// with it, so rows must stand in header order. When a later check fails, names has already been
// replaced.
bool LoadLabelledMatrix(QStringList& names, RealMatrix& matrix, const QString& fileName, QString* error)
{
    QByteArray bytes;
    QList<QByteArray> lines;
    if (!readLines(fileName, bytes, lines, error))
        return false;
    if (lines.isEmpty() || !lines[0].startsWith('\t')) {
        if (error)
            *error = QStringLiteral("\"%1\": the first line does not list the items.").arg(fileName);
        return false;
    }
    names.clear();
    // Without dropping the first TAB, the split would give an empty name in front and shift every
    // item by one.
    for (const QByteArray& name : lines[0].mid(1).split('\t'))
        names << QString::fromUtf8(name);
    const int n = int(names.size());
    // Only too few rows are an error; lines after the n-th row are ignored.
    if (lines.size() - 1 < n) {
        if (error)
            *error = QStringLiteral("\"%1\": %2 items but %3 rows.").arg(fileName).arg(n).arg(lines.size() - 1);
        return false;
    }
    // Every row holds its name and n cells: checked before the n times n matrix is made.
    for (int i = 0; i < n; ++i)
        if (lines[i + 1].count('\t') < n) {
            if (error)
                *error = QStringLiteral("\"%1\": %2 items but %3 cells in row %4.")
                             .arg(fileName)
                             .arg(n)
                             .arg(lines[i + 1].count('\t'))
                             .arg(i + 1);
            return false;
        }
    matrix.resize(n);
    for (int i = 0; i < n; ++i) {
        const QList<QByteArray> cells = lines[i + 1].split('\t');
        for (int j = 0; j < n; ++j) {
            double v = 0;
            // Cell 0 is the row's name, so value j stands in cell j + 1. The message counts from 1
            // and includes the header line and the name column, hence i + 2 and j + 2.
            if (j + 1 >= cells.size() || !readNumber(QString::fromLatin1(cells[j + 1]), &v)) {
                if (error)
                    *error = QStringLiteral("\"%1\", line %2, column %3: no number.").arg(fileName).arg(i + 2).arg(j + 2);
                return false;
            }
            matrix(i, j) = v;
        }
    }
    return true;
}

// The fields stay text and the lengths of the rows are not compared with the names, so readers
// must check an index before use, as BuildLoadingsView does.
bool LoadFactorTable(FactorTable& table, const QString& fileName, QString* error)
{
    QByteArray bytes;
    QList<QByteArray> lines;
    if (!readLines(fileName, bytes, lines, error))
        return false;
    // Cleared only once the file has been read: a file that cannot be read leaves the old table,
    // an empty or refused one leaves it empty.
    table = {};
    if (lines.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\" is empty.").arg(fileName);
        return false;
    }
    // Each cell becomes a string of its own, many times its bytes: the cells are counted first and a
    // table beyond the cells of a sheet is refused before it is made.
    const qint64 cells = qint64(bytes.count('\t')) + lines.size();
    // The count above takes one cell more than TABs for each line: two lines with 3 TABs each give
    // 6 + 2 = 8 cells.
    const qint64 largestSheet = ReadLimits().sheetCells;
    if (cells > largestSheet) {
        if (error)
            *error = QStringLiteral("\"%1\" is not read: it has %2 cells, more than the %3 of the setting \"%4\".")
                         .arg(fileName)
                         .arg(cells)
                         .arg(largestSheet)
                         .arg(QLatin1String(kLargestSheetSetting));
        return false;
    }
    // SaveNMFToDisk ends the names with a TAB, which would otherwise add an empty name. Just one
    // is removed, and only from this line.
    QByteArray head = lines[0];
    if (head.endsWith('\t'))
        head.chop(1);
    for (const QByteArray& name : head.split('\t'))
        table.names << QString::fromUtf8(name);
    for (int i = 1; i < lines.size(); ++i) {
        std::vector<QString> fields;
        for (const QByteArray& f : lines[i].split('\t'))
            fields.push_back(QString::fromUtf8(f));
        table.rows.push_back(std::move(fields));
    }
    return true;
}

namespace
{
    // For the names "a" and "b" the first line is "a\tb\t" with trailingTab and "a\tb" without;
    // LoadFactorTable reads both alike. The weight lines never end with a TAB, and each is written
    // at its own length, so the caller must supply one weight per name in the same order.
    bool saveWeights(const QStringList& names, const std::vector<std::vector<double>>& weights,
        const QString& fileName, QString* error, bool trailingTab)
    {
        std::string out;
        for (int i = 0; i < names.size(); ++i) {
            if (i && !trailingTab)
                out += '\t';
            appendName(out, names[i]);
            if (trailingTab)
                out += '\t';
        }
        out += "\r\n";
        for (const std::vector<double>& row : weights) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i)
                    out += '\t';
                appendGeneral(out, row[i]);
            }
            out += "\r\n";
        }
        return writeBytes(fileName, out, error);
    }
} // namespace

bool SaveNMFToDisk(const QStringList& names, const std::vector<std::vector<double>>& weights,
    const QString& fileName, QString* error)
{
    return saveWeights(names, weights, fileName, error, true);
}

bool SaveSplitResult(const QStringList& names, const std::vector<std::vector<double>>& weights,
    const QString& fileName, QString* error)
{
    return saveWeights(names, weights, fileName, error, false);
}

} // namespace vx
