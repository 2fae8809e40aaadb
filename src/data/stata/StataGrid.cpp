// Saving a grid of texts as a Stata file: a storage type is inferred for every column from its
// cells, short lists of repeated texts become labelled numbers, then the rows are written.
#include "data/stata/StataGridExport.h"

#include "data/stata/StataCells.h"
#include "data/stata/StataFile.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QMap>

#include <cmath>

namespace vx
{

using namespace stata;

namespace
{

    // A string column becomes labelled numbers only with fewer distinct texts than this...
    constexpr int kMaxLabelledTexts = 30;
    // ...and at least this many non-empty cells per distinct text.
    constexpr int kMinCellsPerText = 3;

    // Strips control characters and blanks from both ends by moving two indexes inwards. The test
    // against 32 catches codes such as NUL that isSpace does not count. For a text of blanks only,
    // the first loop runs to the end and the result is empty, which callers treat as a missing
    // cell.
    QString trimCell(const QString& s)
    {
        qsizetype b = 0, e = s.size();
        while (b < e && (s[b].unicode() <= 32 || s[b].isSpace()))
            ++b;
        while (e > b && (s[e - 1].unicode() <= 32 || s[e - 1].isSpace()))
            --e;
        return s.mid(b, e - b);
    }

    QStringList dateFormats(const QLocale& locale)
    {
        // When the short format has only a two-digit year, a four-digit variant is put before it:
        // "M/d/yy" gives "M/d/yyyy", then "M/d/yy". Callers take the first format that fits, so
        // the order matters.
        QString f = locale.dateFormat(QLocale::ShortFormat);
        QStringList out;
        if (!f.contains(QLatin1String("yyyy")))
            out << QString(f).replace(QLatin1String("yy"), QLatin1String("yyyy"));
        out << f;
        return out;
    }

    // The first format that parses wins. On failure *out is left untouched, so it may be used only
    // after a true result.
    bool readDate(const QString& text, const QLocale& locale, QDate* out)
    {
        for (const QString& f : dateFormats(locale)) {
            const QDate d = locale.toDate(text, f);
            if (d.isValid()) {
                *out = d;
                return true;
            }
        }
        return false;
    }

    bool stataGridReadDateTime(const QString& text, const QLocale& locale, QDateTime* out)
    {
        // For each date format the variant with seconds comes before the one with minutes only;
        // the locale's own short date-time format is the last resort.
        QStringList formats;
        for (const QString& f : dateFormats(locale))
            formats << f + QStringLiteral(" HH:mm:ss") << f + QStringLiteral(" HH:mm");
        formats << locale.dateTimeFormat(QLocale::ShortFormat);
        for (const QString& f : formats) {
            QDateTime t = locale.toDateTime(text, f);
            if (t.isValid()) {
                // Keeps the clock reading and only relabels it as UTC. The epoch is UTC too, so
                // the distance between them has no time zone or daylight-saving shift in it.
                t.setTimeSpec(Qt::UTC);
                *out = t;
                return true;
            }
        }
        return false;
    }

    const QDateTime& stataEpoch()
    {
        static const QDateTime epoch(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC);
        return epoch;
    }

} // namespace

int EstimateUtf8Length(const QString& text)
{
    int n = 0;
    // Counts UTF-16 units, not characters: one byte below 128, two for any other. A surrogate pair
    // thus gives 4, but a character of three bytes gives 2, which is why inferColumn also takes
    // the exact size.
    for (QChar c : text)
        n += c.unicode() >= 128 ? 2 : 1;
    return n;
}

// A cell that is not a number: a date makes the column a date, a date and time a date-time, and
// anything else a string.
void StataGridExport::classifyTextCell(Column& col, const QString& cell)
{
    QDate d;
    QDateTime t;
    if (readDate(cell, m_file.locale(), &d)) {
        // A later text cell may replace this kind or the date-time one. Only the string kind is
        // final, because inferColumn stops classifying once it is set.
        col.kind = kStataDate;
    } else if (stataGridReadDateTime(cell, m_file.locale(), &t)) {
        col.kind = kStataDateTime;
    } else {
        col.kind = kStataFixedString;
        col.distinct.insert(cell.toCaseFolded(), cell);
    }
}

bool StataGridExport::save(const QList<QStringList>& grid, const QString& fileName, int maxFixedWidth, int releaseGroup)
{
    m_file.Close();
    // An unknown release group falls back to the 118 layout instead of failing.
    if (releaseGroup != kStata8 && releaseGroup != kStata13 && releaseGroup != kStata14)
        releaseGroup = kStata14;
    m_file.m_layout.group = releaseGroup;
    // Row 0 holds the titles and is not an observation; the bound at 0 covers an empty grid.
    const qint64 nobs = std::max<qint64>(0, grid.size() - 1);
    // The order of these four steps is fixed: declarations need the inferred kinds, and the label
    // sets take the variable names, which must be unique by then.
    inferColumns(grid);
    declareVariables(maxFixedWidth, releaseGroup);
    m_file.m_declarations.MakeUniqueNames();
    nameLabelSets();

    if (!m_file.CreateFile(fileName, releaseGroup))
        return false;
    m_file.WriteHeader(nobs);
    const bool rowsOk = writeRows(grid);
    // WriteTrailer stands first so that it runs even after the rows have failed; swapping the
    // operands would skip it.
    const bool ok = m_file.WriteTrailer(true) && rowsOk;
    m_file.m_editMode = false;
    return ok;
}

void StataGridExport::inferColumns(const QList<QStringList>& grid)
{
    // Rows may differ in length, so the longest one sets the number of columns. Assigning fresh
    // Column objects also drops what an earlier save inferred.
    qsizetype ncols = 0;
    for (const QStringList& row : grid)
        ncols = std::max(ncols, row.size());
    m_columns.assign(size_t(ncols), Column());
    for (int c = 0; c < int(ncols); ++c) {
        inferColumn(grid, c);
        if (m_columns[size_t(c)].kind == kStataFixedString)
            labelRepeatedTexts(grid, c);
    }
}

// The column's name, width and storage: numbers as narrow as their values allow, dates, date-times, or
// strings once one cell is neither.
void StataGridExport::inferColumn(const QList<QStringList>& grid, int c)
{
    // A row too short to reach this column counts as having an empty cell there.
    auto cell = [&](qsizetype r) { return c < grid[r].size() ? grid[r][c] : QString(); };
    Column& col = m_columns[size_t(c)];
    col.name = grid.isEmpty() ? QString() : cell(0);
    StataDeclarations::MakeValidName(col.name);
    for (qsizetype r = 1; r < grid.size(); ++r) {
        const QString t = trimCell(cell(r));
        if (t.isEmpty())
            continue;
        // The width in bytes as the file will hold it (a character may take three or four).
        col.width = std::max({ col.width, EstimateUtf8Length(t), int(t.toUtf8().size()) });
        // A string column stays one, but its remaining cells are still visited because the width
        // must cover the longest of them.
        if (col.kind == kStataFixedString)
            continue;
        QString numeric = t;
        // The percent sign is dropped without scaling, so "12%" is read as 12. writeRows does the
        // same; the two must agree.
        numeric.remove(QLatin1Char('%'));
        bool ok = false;
        const double x = m_file.m_text.parseNumber(numeric, &ok);
        if (!ok) {
            classifyTextCell(col, t);
            continue;
        }
        // Once a fraction has been met, later whole numbers must not narrow the storage again.
        if (col.kind == kStataDouble)
            continue;
        if (x != std::trunc(x)) {
            col.kind = kStataDouble;
            // The digits after the locale's decimal point go into the display format: "3.75" has
            // its point at index 1 and 4 characters, giving 2. A text without the point, such as
            // "1e-3", gives 0.
            const qsizetype dot = t.indexOf(m_file.locale().decimalPoint());
            col.decimals = dot < 0 ? 0 : int(t.size() - dot - 1);
        } else if (x > 100 || x < -127) {
            // Storage only widens among whole numbers: 5, 300, 7 goes from byte to int and stays
            // there, and a column already long is not taken back to int.
            if (x > kMaxInt || x < -32767)
                col.kind = kStataLong;
            else if (col.kind != kStataLong)
                col.kind = kStataInt;
        }
    }
}

// A named string column of few distinct texts, each met often enough, becomes labelled numbers.
void StataGridExport::labelRepeatedTexts(const QList<QStringList>& grid, int c)
{
    Column& col = m_columns[size_t(c)];
    // Collected anew over the whole column, since classifyTextCell saw only the cell that made it
    // a string and not those before or after it.
    col.distinct.clear();
    col.nonEmpty = 0;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        const QString t = trimCell(c < grid[r].size() ? grid[r][c] : QString());
        if (t.isEmpty())
            continue;
        ++col.nonEmpty;
        // Spellings that differ only in case share one entry, and the first one met becomes the
        // label: "Yes" and "YES" are both shown as "Yes".
        const QString key = t.toCaseFolded();
        if (!col.distinct.contains(key))
            col.distinct.insert(key, t);
    }
    const qsizetype n = col.distinct.size();
    // With 4 distinct texts the column needs at least 12 non-empty cells; with 11 it stays a
    // string. Thirty distinct texts are too many however often they repeat.
    if (!col.name.isEmpty() && n >= 1 && n < kMaxLabelledTexts && col.nonEmpty >= kMinCellsPerText * n) {
        col.labelled = true;
        col.kind = kStataLong;
        // Codes run from 1 in the sorted order of the folded texts, so "no" and "yes" get 1 and 2.
        // Zero stays free to mean "no code" in writeRows.
        int value = 0;
        for (auto it = col.distinct.cbegin(); it != col.distinct.cend(); ++it)
            col.codes.insert(it.key(), ++value);
    }
}

// One variable per column that has a name or a cell; strings wider than the fixed width allows are long
// strings (or cut to 244 in the classic layout).
void StataGridExport::declareVariables(int maxFixedWidth, int releaseGroup)
{
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const Column& col = m_columns[size_t(c)];
        // A column with neither title nor content gets no variable, so variable numbers and grid
        // columns can drift apart.
        if (col.width == 0 && col.name.isEmpty())
            continue;
        StataVariable v;
        switch (col.kind) {
        case kStataFixedString: {
            // String type codes start at 1, so a width of 0 could not be declared.
            int width = std::max(col.width, 1);
            // The caller's limit is capped at 2045, the widest fixed string of the tagged layouts:
            // with a limit of 3000, a width of 2046 still becomes a long string.
            if (releaseGroup != kStata8 && width > std::min(maxFixedWidth, 2045)) {
                v.kind = kStataLongString;
                // The record holds only an 8-byte reference; the text itself goes through
                // WriteStrl.
                v.width = 8;
                v.code2 = kCodeStrL;
                v.code1 = 244;
                v.format = QStringLiteral("%10s");
                break;
            }
            if (releaseGroup == kStata8 && width >= 245) {
                m_file.message(QCoreApplication::translate("vx::StataGridExport", "size reduced to 244 characters"));
                width = 244;
            }
            v.kind = kStataFixedString;
            v.width = quint32(width);
            v.code2 = quint16(width);
            // The classic code stops at 244: a width of 300 gives code2 300 and code1 244.
            v.code1 = quint8(std::min(width, 244));
            v.format = QStringLiteral("%%1s").arg(width);
            break;
        }
        case kStataByte:
        case kStataInt:
        case kStataLong:
        case kStataDate:
            v = numericVar(col.kind);
            break;
        case kStataDateTime:
            if (releaseGroup == kStata8) {
                m_file.message(QCoreApplication::translate("vx::StataGridExport",
                    "DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format."));
                v = numericVar(kStataDate);
            } else {
                v = numericVar(kStataDateTime);
            }
            break;
        default: // double
            v = numericVar(kStataDouble);
            // arg() replaces the lowest-numbered marker, here %1, and leaves "%10" alone: 2
            // decimals give "%10.2g".
            v.format = QStringLiteral("%10.%1g").arg(col.decimals);
            break;
        }
        v.name = col.name;
        // Remembers the grid column, through which nameLabelSets and writeRows find the cells and
        // the Column of this variable.
        v.work = c;
        m_file.m_layout.vars.push_back(v);
    }
}

// Value-label sets are named after the final, unique variable names.
void StataGridExport::nameLabelSets()
{
    for (auto& v : m_file.m_layout.vars) {
        const Column& col = m_columns[size_t(v.work)];
        if (!col.labelled)
            continue;
        v.labelSet = v.name;
        // Must count through the same map in the same order as labelRepeatedTexts, or the labels
        // would no longer match the codes stored in the rows.
        int value = 0;
        for (auto it = col.distinct.cbegin(); it != col.distinct.cend(); ++it)
            m_file.m_declarations.SetValueLabel(v.name, ++value, it.value());
    }
}

// Writes one record per data row of the grid, each cell by the storage of its variable; an empty
// or unreadable cell is missing.
bool StataGridExport::writeRows(const QList<QStringList>& grid)
{
    if (!m_file.m_out)
        return false;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        m_file.m_recNo = r;
        m_file.m_editBuffer = QByteArray(qsizetype(m_file.m_layout.recordLength), '\0');
        // Each field starts as missing, so the cases below can simply break on an empty or
        // unreadable cell.
        for (const auto& v : m_file.m_layout.vars)
            storeMissing(m_file.m_editBuffer.data() + v.offset, v, m_file.m_layout.bigEndian);
        const QStringList& row = grid[r];
        for (int i = 0; i < int(m_file.m_layout.vars.size()); ++i) {
            const StataVariable& v = m_file.m_layout.vars[size_t(i)];
            const QString text = v.work < row.size() ? row[v.work] : QString();
            char* p = m_file.m_editBuffer.data() + v.offset;
            switch (v.kind) {
            case kStataFixedString:
                std::memcpy(p,
                    m_file.m_texts.fixedField(text, int(v.width), QStringLiteral("variable %1").arg(v.name))
                        .constData(),
                    v.width);
                break;
            case kStataLongString:
                if (!text.isEmpty()) {
                    // The reference numbers variables from 1, hence i + 1, while WriteStrl takes
                    // the index from 0. The row index serves as observation number because row 0
                    // is the titles.
                    writeStrlRef(p, m_file.m_layout, quint64(i) + 1, quint64(r));
                    m_file.WriteStrl(i, text, r);
                }
                break;
            case kStataDate:
            case kStataDateTime: {
                const QString t = trimCell(text);
                QDateTime when;
                QDate day;
                // Either form is accepted for both kinds: a plain date counts as midnight, and a
                // date variable drops the time of day.
                if (stataGridReadDateTime(t, m_file.locale(), &when)) {
                } else if (readDate(t, m_file.locale(), &day)) {
                    when = QDateTime(day, QTime(0, 0), Qt::UTC);
                } else {
                    break;
                }
                // Dates are stored as days and date-times as milliseconds since 1 January 1960: 2
                // January 1960 is 1 or 86400000.
                if (v.kind == kStataDate)
                    storeNumber(p, v, double(stataEpoch().date().daysTo(when.date())), m_file.m_layout.bigEndian);
                else
                    storeNumber(p, v, double(stataEpoch().msecsTo(when)), m_file.m_layout.bigEndian);
                break;
            }
            default: {
                const QString t = trimCell(text);
                if (t.isEmpty())
                    break;
                if (v.kind == kStataLong) {
                    const Column& col = m_columns[size_t(v.work)];
                    if (col.labelled) {
                        // Matched as the distinct texts were collected, without regard to case.
                        const int code = col.codes.value(t.toCaseFolded(), 0);
                        if (code > 0)
                            storeNumber(p, v, code, m_file.m_layout.bigEndian);
                        break;
                    }
                }
                QString numeric = t;
                numeric.remove(QLatin1Char('%'));
                bool ok = false;
                const double x = m_file.m_text.parseNumber(numeric, &ok);
                if (ok)
                    storeNumber(p, v, v.kind == kStataDouble ? x : std::trunc(x), m_file.m_layout.bigEndian);
                break;
            }
            }
        }
        m_file.m_out->write(m_file.m_editBuffer);
        ++m_file.m_out->records;
    }
    m_file.m_recNo = 0;
    // Write errors are gathered in the output's failed flag and looked at only here, after the
    // last row.
    return !m_file.m_out->failed;
}

} // namespace vx
