// The .sav writer of the save-table command, on libreadstat. Every call's result is examined: a
// failed write removes the partial file and reports what failed.
#include "data/writers/SpssGridSave.h"

#include "data/writers/TableWriterFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <readstat.h>

namespace vx
{

namespace
{
    constexpr int kMaxTextWidth = 250;
    constexpr int kMaxValueLabel = 120; // bytes SPSS keeps of a value label
    constexpr int kMaxVariableLabel = 255;

    bool toNumber(const QString& text, double* x)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return false;
        bool ok = false;
        *x = t.toDouble(&ok);
        return ok;
    }

    // Drops a percent sign only when the first one found is also the last character: "12%" gives
    // "12", while "5%%" and "12% " come back unchanged.
    QString withoutPercent(QString t)
    {
        const qsizetype p = t.indexOf(QLatin1Char('%'));
        if (p >= 0 && p == t.size() - 1)
            t.chop(1);
        return t;
    }

    QString withoutBold(QString t)
    {
        t.remove(QStringLiteral("<B>"));
        t.remove(QStringLiteral("</B>"));
        return t;
    }

    // The first bytes of a text's UTF-8 form, not splitting a character.
    QByteArray utf8Cut(const QString& t, int bytes)
    {
        QByteArray u = t.toUtf8();
        if (u.size() <= bytes)
            return u;
        // u[n] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
        // would fall inside a character, so it moves back: "aé" is 61 C3 A9, and a limit of 2 ends
        // at 1, leaving "a".
        qsizetype n = bytes;
        while (n > 0 && (uchar(u[n]) & 0xC0) == 0x80)
            --n;
        return u.left(n);
    }

    int digitsAfterPoint(const QString& t)
    {
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return 0;
        int n = 0;
        for (qsizetype i = dot + 1; i < t.size() && t[i].isDigit(); ++i)
            ++n;
        return n;
    }

    struct Output {
        QFile* file;
    };

    ssize_t writeBytes(const void* data, size_t len, void* ctx)
    {
        QFile* f = static_cast<Output*>(ctx)->file;
        const qint64 n = f->write(static_cast<const char*>(data), qint64(len));
        // A short write is answered with -1 like a failed one, which makes libreadstat report an
        // error instead of going on with a gap in the file.
        return n == qint64(len) ? ssize_t(len) : -1;
    }

} // namespace

QString MakeSpssVarName(int column, const QString& header, QSet<QString>* used, QString* label)
{
    // Leading characters are dropped before the name is cut to 8, so "% of cases" keeps "OF_CASES".
    QString name = header.toUpper().trimmed();
    while (!name.isEmpty() && !(name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('Z')))
        name.remove(0, 1);
    name.truncate(8);
    for (QChar& ch : name) {
        const bool ok = ch == QLatin1Char('#') || ch == QLatin1Char('$') || ch == QLatin1Char('_')
            || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
        if (!ok)
            ch = QLatin1Char('_');
    }
    // One pass can leave a pair behind: "____" becomes "__" and only the second pass gives "_". As
    // the cut to 8 came earlier, the name may end up shorter.
    while (name.contains(QStringLiteral("__")))
        name.replace(QStringLiteral("__"), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("VAR%1").arg(column);
    if (label)
        *label = header == name ? QString() : header;
    QString unique = name;
    if (used->contains(unique)) {
        unique.clear();
        for (int k = 1; k <= 9999 && unique.isEmpty(); ++k) {
            // The kept part shrinks as the counter grows so that the name stays within 8
            // characters: 5+1+2 up to 99, 4+1+3 up to 999, 3+1+4 up to 9999. A second OF_CASES
            // becomes OF_CA_1.
            const int keep = k <= 99 ? 5 : k <= 999 ? 4 : 3;
            const QString candidate = name.left(keep) + QLatin1Char('_') + QString::number(k);
            if (!used->contains(candidate))
                unique = candidate;
        }
        if (unique.isEmpty())
            unique = QStringLiteral("V%1").arg(column);
    }
    used->insert(unique);
    return unique;
}

// Reads the column once and settles its kind from all non-empty cells: one text that is not a
// number turns the column into text. Empty cells and short rows decide nothing, so a column
// without values comes out numeric with width 0 and no decimals.
SpssColumn AnalyseSpssColumn(const QList<QStringList>& grid, int c, const QList<int>& noRecode)
{
    SpssColumn out;
    QMap<QString, QString> distinct; // folded text -> the first spelling seen
    bool numeric = true;
    int longest = 0;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        const QString cell = grid[r].value(c);
        if (cell.isEmpty())
            continue;
        // Bold marks go first, since in "<B>12%</B>" the percent sign is not the last character
        // until they are gone.
        const QString t = withoutPercent(withoutBold(cell));
        if (!distinct.contains(t.toCaseFolded()))
            distinct.insert(t.toCaseFolded(), t);
        // The width covers every text of the column, also those before the first one that is not a
        // number (a narrower width would cut them).
        longest = std::max(longest, int(t.toUtf8().size()));
        double x = 0;
        if (numeric && !toNumber(t, &x))
            numeric = false;
        if (numeric)
            out.decimals = std::max(out.decimals, digitsAfterPoint(t.trimmed()));
    }
    if (numeric) {
        out.width = 0;
        return out;
    }
    out.decimals = 0;
    out.width = std::clamp(longest, 1, kMaxTextWidth);
    const qsizetype n = distinct.size();
    // The title row counts in grid.size() and the division drops the remainder: 41 rows give 10,
    // so at most 9 distinct texts are recoded, and below 8 rows nothing is. noRecode counts
    // columns from 1, hence c + 1.
    if (!noRecode.contains(c + 1) && n < 100 && n < grid.size() / 4) {
        out.codes = distinct.values(); // sorted by their folded form
        // A recoded column is stored as a number, and width 0 together with filled codes is how
        // SaveGridAsSPSS tells it from text and from plain numbers.
        out.width = 0;
    }
    return out;
}

bool SaveGridAsSPSS(const QList<QStringList>& grid, const QString& path, const QList<int>& noRecode, QString* error,
    const std::function<bool(double percent)>& progress)
{
    auto failed = [&](const QString& why) {
        if (error)
            *error = QCoreApplication::translate("vx::SpssGridSave", "Error exporting file! %1").arg(why).trimmed();
        return false;
    };
    const QStringList header = grid.value(0);
    // Rows may be longer than the title row; the extra columns get an empty title and so a VAR
    // name. With no column at all the function leaves before any file exists, so past that check
    // the grid is sure to have its title row.
    qsizetype columns = header.size();
    for (const QStringList& row : grid)
        columns = std::max(columns, row.size());
    if (columns == 0)
        return failed(QCoreApplication::translate("vx::SpssGridSave", "There is no column to write."));

    const QString partial = tablewriters::partialPath(path, QStringLiteral(".sav"));
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    Output out { &file };
    readstat_writer_t* w = readstat_writer_init();
    // The way out while the writer is alive: it frees the writer, closes and removes the partial
    // file, then reports. After readstat_writer_free further down it must not be used, or the
    // writer would be freed twice.
    auto fail = [&](const QString& why) {
        readstat_writer_free(w);
        file.close();
        QFile::remove(partial);
        return failed(why);
    };
    auto check = [&](readstat_error_t e) { return e == READSTAT_OK; };
    auto why = [](readstat_error_t e) { return QString::fromUtf8(readstat_error_message(e)); };

    readstat_error_t e = readstat_set_data_writer(w, &writeBytes);
    if (check(e))
        e = readstat_writer_set_compression(w, READSTAT_COMPRESS_ROWS);
    if (!check(e))
        return fail(why(e));

    QSet<QString> used;
    QList<SpssColumn> kinds;
    QList<readstat_variable_t*> vars;
    for (int c = 0; c < int(columns); ++c) {
        QString label;
        const QString name = MakeSpssVarName(c + 1, header.value(c), &used, &label);
        const SpssColumn k = AnalyseSpssColumn(grid, c, noRecode);
        readstat_variable_t* v = readstat_add_variable(w, name.toLatin1().constData(),
            k.width == 0 ? READSTAT_TYPE_DOUBLE : READSTAT_TYPE_STRING, size_t(k.width));
        if (!v)
            return fail(QCoreApplication::translate("vx::SpssGridSave", "Cannot declare %1.").arg(name));
        // Numbers are measured on a scale; texts and recoded texts name categories.
        readstat_variable_set_measure(
            v, k.width == 0 && k.codes.isEmpty() ? READSTAT_MEASURE_SCALE : READSTAT_MEASURE_NOMINAL);
        if (k.width == 0 && k.codes.isEmpty())
            readstat_variable_set_format(
                v, QStringLiteral("F8.%1").arg(std::min(k.decimals, 16)).toLatin1().constData());
        if (!k.codes.isEmpty()) {
            readstat_label_set_t* set = readstat_add_label_set(
                w, READSTAT_TYPE_DOUBLE, QStringLiteral("labels%1").arg(c).toLatin1().constData());
            if (!set)
                return fail(
                    QCoreApplication::translate("vx::SpssGridSave", "Cannot declare the labels of %1.").arg(name));
            for (qsizetype i = 0; i < k.codes.size(); ++i)
                readstat_label_double_value(set, double(i + 1), utf8Cut(k.codes[i], kMaxValueLabel).constData());
            readstat_variable_set_label_set(v, set);
        }
        if (!label.isEmpty())
            readstat_variable_set_label(v, utf8Cut(label, kMaxVariableLabel).constData());
        kinds << k;
        vars << v;
    }
    e = readstat_begin_writing_sav(w, &out, long(grid.size() - 1));
    if (check(e))
        e = readstat_validate_metadata(w);
    if (!check(e))
        return fail(why(e));
    for (qsizetype r = 1; r < grid.size(); ++r) {
        // Asked at rows 1, 257, 513 and so on with the share already written: at row 257 of 1000
        // data rows that is 25.6.
        if (progress && r % 256 == 1 && !progress(100.0 * double(r - 1) / double(grid.size() - 1))) {
            // fail does the cleaning up but also sets a message, so the text is cleared
            // afterwards; the empty *error is what tells a stop from a failure.
            fail(QString());
            if (error)
                error->clear();
            return false;
        }
        if (!check(e = readstat_begin_row(w)))
            return fail(why(e));
        for (int c = 0; c < int(columns); ++c) {
            const SpssColumn& k = kinds[c];
            const QString cell = grid[r].value(c);
            if (k.width > 0) {
                e = readstat_insert_string_value(w, vars[c], utf8Cut(withoutBold(cell), k.width).constData());
            } else if (!k.codes.isEmpty()) {
                // The same stripping and folding as in AnalyseSpssColumn, or a text would not find
                // its code. Each non-empty cell was collected there, so only an empty one ends as
                // a missing value.
                const QString t = withoutPercent(withoutBold(cell)).toCaseFolded();
                qsizetype code = -1;
                for (qsizetype i = 0; i < k.codes.size() && code < 0 && !cell.isEmpty(); ++i)
                    if (k.codes[i].toCaseFolded() == t)
                        code = i + 1;
                e = code > 0 ? readstat_insert_double_value(w, vars[c], double(code))
                             : readstat_insert_missing_value(w, vars[c]);
            } else {
                double x = 0;
                e = toNumber(withoutPercent(withoutBold(cell.trimmed())), &x)
                    ? readstat_insert_double_value(w, vars[c], x)
                    : readstat_insert_missing_value(w, vars[c]);
            }
            if (!check(e))
                return fail(why(e));
        }
        if (!check(e = readstat_end_row(w)))
            return fail(why(e));
    }
    if (!check(e = readstat_end_writing(w)))
        return fail(why(e));
    readstat_writer_free(w);
    // QFile buffers, so a full disk may show only at this flush. The error text is read before
    // close, which clears it.
    const bool written = file.flush() && file.error() == QFileDevice::NoError;
    const QString fileError = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(partial);
        return failed(fileError);
    }
    QString moveError;
    if (!tablewriters::renameIntoPlace(partial, path, &moveError))
        return failed(moveError);
    return true;
}

} // namespace vx
