// RIS reference files as the import table of a new project.
#include "import/RisImport.h"

#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"
#include "import/ImportText.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vx
{

namespace
{
    // Text categories up to this width become character fields; longer ones long texts.
    constexpr int kLongestRisText = 150;

    // The whole trimmed value has to parse as a 32-bit integer: "12" passes, "12a", "12  13" and
    // "4294967296" do not. One failing value is enough for ScanRisLines to stop treating a
    // category as numeric.
    bool isInteger(const QString& value)
    {
        bool ok = false;
        value.trimmed().toInt(&ok);
        return ok;
    }

    // Widths are counted in UTF-8 bytes, not characters, so "é" counts as 2. The field widths
    // planned from the scan rest on this measure.
    int utf8Length(const QString& s)
    {
        return int(s.toUtf8().size());
    }
} // namespace

// The list is built on the first call and shared afterwards. Its order matters: planRisFields
// looks up category c at position c - 1, so the rows must stay in letter order without gaps, and
// their count must equal kRisCategoryCount, which sizes the arrays indexed by category.
const QList<RisCategory>& RisCategories()
{
    static const QList<RisCategory> categories = [] {
        const struct {
            const char* label;
            const char* variable;
            QStringList tags;
        } rows[] = {
            { "A-Authors", "AUTHOR", { "AU", "A1", "A2", "A3" } },
            { "B-Title", "TITLE", { "TI", "T1", "CT" } },
            { "C-Journal", "JOURNAL", { "J2", "SO" } },
            { "D-Volume", "VOLUME", { "VL" } },
            { "E-Issue", "ISSUE", { "IS" } },
            { "F-Start page", "STARTPAGE", { "SP", "BP" } },
            { "G-End page", "ENDPAGE", { "EP" } },
            { "H-Publication Year", "PUBYEAR", { "PY", "Y1" } },
            { "I-Abstract", "ABSTRACT", { "N2", "AB" } },
            { "J-Keywords", "KEYWORDS", { "KW" } },
            { "K-Publisher", "PUBLISHER", { "PB" } },
            { "L-City of publication", "CITY", { "CY" } },
            { "M-Primary date", "PRIMDATE", {} },
            { "N-Address", "ADDRESS", { "AD" } },
            { "O-Type", "TYPE", { "TY" } },
            { "P-Web URL", "WEB_URL", { "UR" } },
            { "Q-Link to document", "LINK", { "L1", "L2" } },
            { "R-Notes", "NOTES", { "N1" } },
            { "S-Misc", "MISC", { "M1", "M2", "M3" } },
            { "T-ISSN/ISBN", "ISSN", { "SN" } },
            { "U-Reference ID", "REF_ID", { "ID" } },
        };
        QList<RisCategory> out;
        for (const auto& r : rows) {
            RisCategory c;
            c.label = QString::fromLatin1(r.label);
            // The number comes from the label's letter: "A" is 65, giving 1, and "U" is 85, giving
            // 21. Changing a label's first letter therefore renumbers its category and breaks the
            // RisCat constants.
            c.number = c.label.front().unicode() - 64;
            c.variable = QString::fromLatin1(r.variable);
            c.tags = r.tags;
            // Volume, issue, start page, end page and publication year begin as numeric and lose
            // that on their first non-integer value. The other categories are never numeric,
            // whatever their data looks like.
            c.startsAsNumber = c.number >= 4 && c.number <= 8;
            out << c;
        }
        return out;
    }();
    return categories;
}

// The tag is matched without regard to case. No tag stands in two rows, so the order of the search
// does not affect the answer. A category with an empty tag list, such as PRIMDATE, is never
// returned.
int RisCategoryOfTag(const QString& tag)
{
    const QString upper = tag.toUpper();
    for (const RisCategory& c : RisCategories())
        if (c.tags.contains(upper))
            return c.number;
    return 0;
}

// The second test accepts short forms such as "PY 2005", but also ordinary text whose third
// character is blank, such as "of a study". Callers rely on RisCategoryOfTag to give 0 for such a
// line, "OF" being no known tag. The size check guards the access to the third character.
bool IsRisTagLine(const QString& line)
{
    return line.left(5).contains(QLatin1String("  -")) || (line.size() >= 3 && line.at(2) == QLatin1Char(' '));
}

bool IsRisRecordEnd(const QString& line)
{
    return line.startsWith(QLatin1String("ER  -")) || line.trimmed() == QLatin1String("ER");
}

QString StripRisTag(const QString& line)
{
    // Removing only three characters serves both layouts: "AU  - Smith" leaves " - Smith" and "PY
    // 2005" leaves "2005". The loop then skips what remains of the separator.
    QString s = line.mid(3);
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('-')))
        ++i;
    return s.mid(i).trimmed();
}

// "2005/03/12/" gives 2005, 3 and 12, the empty fourth part being ignored. "2005" alone gives
// 2005, 1 and 1, because a part beyond the end of the list reads as empty text and takes its
// fallback. A number out of range does the same: month 13 becomes 1, year 2300 becomes 0.
void SplitRisDate(const QString& value, int& year, int& month, int& day)
{
    const QStringList parts = value.split(QLatin1Char('/'));
    auto part = [&](int i, int most, int fallback) {
        bool ok = false;
        const int n = parts.value(i).trimmed().toInt(&ok);
        return ok && n >= 0 && n <= most ? n : fallback;
    };
    year = part(0, 2200, 0);
    month = part(1, 12, 1);
    day = part(2, 31, 1);
    // The range check lets 0 through, so "2005/00/00" arrives here with month and day 0, which no
    // calendar date has. Both become 1.
    if (month == 0)
        month = 1;
    if (day == 0)
        day = 1;
}

bool ReadRisLines(const QString& path, QStringList& lines, QString* error, qint64 largestFile)
{
    // Decoded and cut into lines a piece at a time: the bytes, the text and the lines are not held
    // whole together.
    return ReadBoundedLines(path, FileBound { largestFile, kLargestFileSetting, nullptr }, lines, error);
}

// Values are gathered per record and measured at its end, since a category's field must hold all
// of a reference's values joined together, not just the longest single line.
RisScan ScanRisLines(const QStringList& lines)
{
    RisScan scan;
    for (const RisCategory& c : RisCategories())
        scan.number[c.number] = c.startsAsNumber;
    std::array<QString, kRisCategoryCount + 1> values;
    std::array<bool, kRisCategoryCount + 1> present {};
    auto endRecord = [&] {
        for (int c = 1; c <= kRisCategoryCount; ++c) {
            const QString& v = values[c];
            // The trimmed length is compared but the untrimmed one is stored, so the result
            // includes the two blanks put before each value. "Smith" is stored as 7, and a later
            // value of 6 or 7 bytes still fits without raising it.
            if (utf8Length(v.trimmed()) > scan.longest[c])
                scan.longest[c] = utf8Length(v);
            // Empty values do not count against a number. Two values in one record do: "  12  13"
            // is no integer, so a repeated volume or issue turns its category into text.
            if (scan.number[c] && !v.trimmed().isEmpty() && !isInteger(v))
                scan.number[c] = false;
            values[c].clear();
        }
    };
    // Every line is read, as in the second pass, so that widths and kinds come from all the data.
    for (const QString& line : lines) {
        // The record end must be tested first, because "ER  - " is also a tag line. Taken as one,
        // it would be dropped as an unknown tag and two references would run together.
        if (IsRisRecordEnd(line)) {
            endRecord();
        } else if (IsRisTagLine(line)) {
            const int c = RisCategoryOfTag(line.left(2));
            if (c > 0) {
                present[c] = true;
                // The two blanks take as much room as the "; " that joins values in the second
                // pass. "Smith" and "Jones" measure 14 bytes here, and "Smith; Jones" needs 12.
                values[c] += QLatin1String("  ") + line.mid(5).trimmed();
            }
        }
    }
    // When the file does end with "ER", all values are already empty and this call changes
    // nothing.
    endRecord(); // a last record without "ER"
    for (int c = 1; c <= kRisCategoryCount; ++c)
        if (present[c])
            scan.present << c;
    scan.lines = lines.size();
    return scan;
}

namespace
{
    enum class RisKind { Text, LongText, Integer, Date };

    struct RisField {
        QString name;
        RisKind kind;
        int width;
    };

    // The table's fields in order, the field of each category (-1: none), and whether the start and
    // end pages share one field "PAGES".
    struct RisLayout {
        QList<RisField> fields;
        // Indexes into fields count from 0, while the table's column 0 is R3C_N0, so writers add 1
        // to get the column.
        std::array<int, kRisCategoryCount + 1> fieldOf;
        bool pages = false;
    };

    // Fields follow the order of the user's choice, not the category order. The tests run from
    // fixed kinds to measured ones: the abstract is always a long text and the year's kind depends
    // only on the choice, so neither looks at what the scan found.
    RisLayout planRisFields(const RisScan& scan, const RisChoice& choice)
    {
        RisLayout out;
        QList<RisField>& fields = out.fields;
        out.fieldOf.fill(-1);
        // Pages are merged only when both page categories are chosen; with just one, it keeps a
        // field of its own.
        out.pages = choice.mergePages && choice.categories.contains(RisCat::StartPage)
            && choice.categories.contains(RisCat::EndPage);
        int pagesField = -1;
        for (int c : choice.categories) {
            // Numbers outside 1 to 21 are passed over, which keeps the lookup and the array
            // accesses below in range.
            if (c < 1 || c > kRisCategoryCount)
                continue;
            const RisCategory& cat = RisCategories().at(c - 1);
            if (c == RisCat::Abstract) {
                fields << RisField { cat.variable, RisKind::LongText, 10 };
            } else if (c == RisCat::PubYear) {
                fields << RisField { cat.variable, choice.pubYearAsDate ? RisKind::Date : RisKind::Integer, 4 };
            } else if (out.pages && (c == RisCat::StartPage || c == RisCat::EndPage)) {
                if (pagesField < 0) {
                    pagesField = int(fields.size());
                    // Room for the longest start page, the hyphen and the longest end page: with 6
                    // and 6 the width is 13.
                    const int width = scan.longest[RisCat::StartPage] + scan.longest[RisCat::EndPage] + 1;
                    fields << RisField { QStringLiteral("PAGES"),
                        width > kLongestRisText ? RisKind::LongText : RisKind::Text, width };
                }
                // Both page categories point to the one field. The continue is needed because the
                // assignment at the loop's end takes the last field added, which is another one
                // when a category stands between the two pages in the choice.
                out.fieldOf[c] = pagesField;
                continue;
            } else if (scan.number[c]) {
                fields << RisField { cat.variable, RisKind::Integer, 4 };
            } else if (scan.longest[c] <= kLongestRisText) {
                // A chosen category without values has length 0; the minimum of 1 keeps its
                // character field from having no width.
                fields << RisField { cat.variable, RisKind::Text, std::max(1, scan.longest[c]) };
            } else {
                fields << RisField { cat.variable, RisKind::LongText, 10 };
            }
            out.fieldOf[c] = int(fields.size()) - 1;
        }
        return out;
    }

    // Each definition reads name, type, width and, except for character fields, NULL. The key
    // column R3C_N0 comes first, which is what shifts all other columns by one.
    QStringList risColumnDefinitions(const QList<RisField>& fields)
    {
        QStringList defs { QStringLiteral("R3C_N0,CHAR,10") };
        for (const RisField& f : fields) {
            switch (f.kind) {
            case RisKind::Text:
                defs << f.name + QStringLiteral(",CHAR,%1").arg(f.width);
                break;
            case RisKind::LongText:
                defs << f.name + QStringLiteral(",BINARY,10,NULL");
                break;
            case RisKind::Integer:
                defs << f.name + QStringLiteral(",INTEGER,4,NULL");
                break;
            case RisKind::Date:
                defs << f.name + QStringLiteral(",DATE,8,NULL");
                break;
            }
        }
        return defs;
    }

    // Gathers the values of a reference from its tag lines and appends it as a case at its end.
    class RisCaseWriter
    {
    public:
        // The writer keeps references only, so the table, the layout and the choice must outlive
        // it.
        RisCaseWriter(VfpTable& table, const RisLayout& layout, const RisChoice& choice)
            : t_(table)
            , layout_(layout)
            , choice_(choice)
        {
        }

        // A tag line's value to its category: the first year ("PY" before the others), the other
        // categories' values joined by "; ".
        void addTagLine(const QString& line)
        {
            const QString tag = line.left(2).toUpper();
            const int c = RisCategoryOfTag(tag);
            if (c == 0)
                return;
            const QString v = StripRisTag(line);
            // Set even when the value is empty, but not for unknown tags, so stray lines after the
            // last record end do not produce another case.
            any_ = true;
            QString& value = values_[c];
            if (c == RisCat::PubYear) {
                // A "PY" line replaces whatever year is held, while "Y1" only fills an empty one.
                // With "Y1" 2004 and "PY" 2005 the result is 2005 in either order.
                if (tag == QLatin1String("PY") || value.isEmpty())
                    value = v;
            } else if (value.isEmpty()) {
                value = v;
            } else if (!v.isEmpty()) {
                value += QLatin1String("; ") + v;
            }
        }

        // Whether a tag line was read since the last case.
        bool any() const { return any_; }

        void writeCase()
        {
            t_.append();
            // Ten characters is the declared width of R3C_N0.
            t_.setValue(0, MakeRandomId().left(10));
            for (int c = 1; c <= kRisCategoryCount; ++c) {
                const QString v = values_[c];
                // Cleared before any of the skips below, so that unchosen categories do not carry
                // their values into the next reference.
                values_[c].clear();
                const int field = layout_.fieldOf[c];
                if (v.isEmpty() || field < 0)
                    continue;
                if (layout_.pages && c == RisCat::StartPage) {
                    // The end page is still there because categories are visited in ascending
                    // order and 7 is cleared after 6. Start 12 and end 20 give "12-20".
                    t_.setValue(field + 1, v + QLatin1Char('-') + values_[RisCat::EndPage]);
                    continue;
                }
                if (layout_.pages && c == RisCat::EndPage)
                    continue;
                if (c == RisCat::PubYear) {
                    // The year goes its own way because its value may be a full date such as
                    // "2005/03/12", which the integer branch of setField would not parse.
                    setYear(field, v);
                    continue;
                }
                setField(field, v);
            }
            t_.post();
            any_ = false;
        }

    private:
        void setYear(int field, const QString& v)
        {
            int year = 0, month = 1, day = 1;
            SplitRisDate(v, year, month, day);
            // Year 0 means that none could be read; the field is then left unset instead of
            // storing 0.
            if (year == 0)
                return;
            if (choice_.pubYearAsDate) {
                const QDate date(year, month, day);
                // Day and month are checked separately by SplitRisDate, so "2005/02/30" gets this
                // far and is left unset here. Stored as an integer, the same value keeps its year
                // 2005.
                if (date.isValid())
                    t_.setValue(field + 1, date);
            } else {
                t_.setValue(field + 1, year);
            }
        }

        void setField(int field, const QString& v)
        {
            switch (layout_.fields.at(field).kind) {
            case RisKind::Text:
                t_.setValue(field + 1, v);
                break;
            case RisKind::LongText:
                // Long texts go into a BINARY column, so they are handed over as UTF-8 bytes.
                t_.setValue(field + 1, v.toUtf8());
                break;
            case RisKind::Integer: {
                bool ok = false;
                const int n = v.trimmed().toInt(&ok);
                if (ok) // a value the field does not take is passed over
                    t_.setValue(field + 1, n);
                break;
            }
            // Only the publication year is planned as a date, and writeCase sends it to setYear,
            // so no date field reaches this branch.
            case RisKind::Date:
                break;
            }
        }

        VfpTable& t_;
        const RisLayout& layout_;
        const RisChoice& choice_;
        // Indexed by category number; slot 0 stays unused.
        std::array<QString, kRisCategoryCount + 1> values_;
        bool any_ = false;
    };

    // One case per reference of the lines; throws when the table cannot be written.
    void fillRisTable(const QString& path, const QStringList& lines, const RisLayout& layout, const RisChoice& choice,
        const std::function<void(double percent)>& progress)
    {
        VfpTable t;
        t.open(path);
        RisCaseWriter writer(t, layout, choice);
        QElapsedTimer shown;
        shown.start();
        const qsizetype count = lines.size();
        for (qsizetype n = 0; n < count; ++n) {
            if (progress && shown.elapsed() >= 300) {
                progress(double(n) / double(count) * 100.0);
                shown.restart();
            }
            const QString& line = lines.at(n);
            if (IsRisRecordEnd(line))
                writer.writeCase();
            else if (IsRisTagLine(line))
                writer.addTagLine(line);
        }
        // A last record without "ER" is a reference too.
        if (writer.any())
            writer.writeCase();
        t.close();
    }

    // The variables are listed in the same order as the table's columns, the key first, so both
    // must change together.
    QList<VariableInfo> risVariables(const QList<RisField>& fields)
    {
        QList<VariableInfo> list;
        VariableInfo id;
        id.name = QStringLiteral("R3C_N0");
        list << id;
        for (const RisField& f : fields) {
            VariableInfo v;
            v.name = f.name;
            if (f.kind == RisKind::LongText)
                v.decimals = 1; // a document, not a picture
            list << v;
        }
        return list;
    }
} // namespace

bool WriteRisTable(const QStringList& lines, const RisScan& scan, const RisChoice& choice, const QString& tableBase,
    QString* error, const std::function<void(double percent)>& progress)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        // Whatever was written under this base name is removed, so a failure at any step leaves no
        // table without its structure file.
        RemoveImportTable(tableBase);
        return false;
    };
    const RisLayout layout = planRisFields(scan, choice);
    const QStringList defs = risColumnDefinitions(layout.fields);

    // Files of an earlier import under the same name go first, before the new table is created.
    RemoveImportTable(tableBase);
    const QString path = tableBase + QStringLiteral(".dbf");
    // Creating and filling the table report failure by exceptions, which are turned into the
    // message and the false result here.
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTableFiles::create(path, defs.join(QLatin1Char(';')));
        fillRisTable(path, lines, layout, choice, progress);
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::RisImport", "The import table %1 cannot be written: %2")
                        .arg(path, QString::fromUtf8(e.what())));
    }

    // Written last, once the table is complete. QSaveFile puts the file in place only on commit,
    // so a failed write leaves no partial .STR.
    QSaveFile str(tableBase + QStringLiteral(".STR"));
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(risVariables(layout.fields))) < 0 || !str.commit())
        return fail(
            QCoreApplication::translate("vx::RisImport", "The structure file of %1 cannot be written").arg(path));
    return true;
}

} // namespace vx
