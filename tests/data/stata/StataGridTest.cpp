// Saving a grid of texts as a Stata file: the storage inferred for each column, labelled texts,
// and the values pandas reads back.
#include "StataTestUtil.h"

#include "data/stata/StataGridExport.h"

using namespace vx;
using namespace vxtest;

namespace
{

// Columns given as title and cells; the grid is padded with empty cells.
QList<QStringList> makeGrid(const QList<QPair<QString, QStringList>>& columns)
{
    // The longest column sets the height, not counting the title row.
    qsizetype rows = 0;
    for (const auto& c : columns)
        rows = std::max(rows, c.second.size());
    // Row 0 holds the titles and row r + 1 holds cell r, so columns without any cells still give a
    // grid of one row.
    QList<QStringList> grid(rows + 1);
    for (const auto& c : columns) {
        grid[0] << c.first;
        // value(r) gives an empty string past the end of a shorter column, which is how the
        // padding arises; indexing with [r] would run out of range.
        for (qsizetype r = 0; r < rows; ++r)
            grid[r + 1] << c.second.value(r);
    }
    return grid;
}

// Appends the whole list each time, so the order is a, b, a, b and not a, a, b, b.
QStringList repeated(const QStringList& cells, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << cells;
    return out;
}

} // namespace

TEST(StataGrid, ColumnTypesFollowTheCells)
{
    // Thirty different texts, written ten times each below. They make the grid 300 rows high, and
    // they are expected to stay plain strings although every one repeats.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("t%1").arg(i);
    // 200 characters lie above the 150 handed to save and below the 244 that the classic release
    // keeps, so only the storage kind differs between the groups, never the text.
    const QString wide = QString("w").repeated(200);
    // The first four columns each add one cell that the kind before cannot hold: 250 is beyond a
    // Stata byte (at most 100), 40000 beyond an int (at most 32740), and 2.5 needs a double. yn6
    // and yn5 differ by a single cell, and that alone moves the column from labelled codes to a
    // string. "a b" and "a-b" both turn into a_b, so the second gets a number.
    const QList<QPair<QString, QStringList>> columns = {
        { "bytes", { "1", "2", "3" } },
        { "ints", { "1", "2", "3", "250" } },
        { "longs", { "1", "2", "3", "250", "40000" } },
        { "dbl", { "1", "2", "3", "250", "40000", "2.5" } },
        { "neg", { "-0.5" } },
        { "pct", { "12%", "7%" } },
        { "yn6", { "yes", "no", "yes", "no", "yes", "no" } },
        { "yn5", { "yes", "no", "yes", "no", "yes" } },
        { "many", repeated(many, 10) },
        { "wide", { wide } },
        { "", {} },
        { "novals", {} },
        { "a b", { "1" } },
        { "a-b", { "2" } },
        { "when", { "3/5/2024", "12/31/1959" } },
        { "mixed", { "Yes", "yes", "yes", "no", "no", " no " } },
    };
    const QList<QStringList> grid = makeGrid(columns);
    QTemporaryDir dir;
    for (int group : { kStata8, kStata13, kStata14 }) {
        const QString path = dir.filePath(QStringLiteral("g%1.dta").arg(group));
        StataFile w(dir.path());
        // The dates in the grid are written month first. Writer and reader need the same locale,
        // or 12/31/1959 would not be a date on the way in or would come back as another text.
        w.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QStringList msgs;
        w.setMessageHandler([&](const QString& m) { msgs << m; });
        ASSERT_TRUE(StataGridExport(w).save(grid, path, 150, group)) << w.ErrorString().toStdString();
        EXPECT_TRUE(msgs.isEmpty()) << msgs.join("|").toStdString();

        // A second object reads the file while the writer still exists, so save itself must have
        // left a complete file on disk.
        StataFile s;
        s.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(s.OpenFile(path));
        QStringList names;
        s.GetVariableNames(names);
        // Sixteen columns go in and fifteen names come out: the column with neither title nor
        // cells is dropped, while novals is kept because it has a title.
        EXPECT_EQ(names.join(","), "bytes,ints,longs,dbl,neg,pct,yn6,yn5,many,wide,novals,a_b,a_b2,when,mixed");
        EXPECT_EQ(s.ObsCount(), 300);
        const struct {
            const char* var;
            int kind;
            QString format;
        } kinds[] = {
            { "bytes", kStataByte, "%8.0g" },
            { "ints", kStataInt, "%8.0g" },
            { "longs", kStataLong, "%8.0g" },
            { "dbl", kStataDouble, "%10.1g" },
            { "neg", kStataDouble, "%10.1g" },
            { "pct", kStataByte, "%8.0g" },
            { "yn6", kStataLong, "%8.0g" },
            { "yn5", kStataFixedString, "%3s" },
            { "many", kStataFixedString, "%3s" },
            { "wide", group == kStata8 ? kStataFixedString : kStataLongString, group == kStata8 ? "%200s" : "%10s" },
            { "novals", kStataByte, "%8.0g" },
            { "when", kStataDate, "%td" },
            { "mixed", kStataLong, "%8.0g" },
        };
        for (const auto& k : kinds) {
            // The name has to exist, since FindVariable answers -1 for an unknown one and the cast
            // would make that a huge index.
            const StataVariable& v = s.Layout().vars[size_t(s.FindVariable(k.var))];
            EXPECT_EQ(v.kind, k.kind) << k.var << " " << group;
            EXPECT_EQ(v.format, k.format) << k.var << " " << group;
        }
        // Records count from 1, so record 5 of longs is its fifth cell, 40000. Cells added by the
        // padding read as Missing, as in record 4 of bytes.
        const struct {
            const char* var;
            int rec;
            QString text; // with labels
        } values[] = {
            { "pct", 1, "12" },
            { "pct", 2, "7" },
            { "dbl", 6, "2.5" },
            { "longs", 5, "40000" },
            { "yn6", 1, "yes" },
            { "yn6", 2, "no" },
            { "yn5", 2, "no" },
            { "wide", 1, wide },
            { "novals", 1, "Missing" },
            { "when", 1, "3/5/2024" },
            { "when", 2, "12/31/1959" },
            { "mixed", 1, "Yes" }, // one label for Yes and yes: the text as first met
            { "mixed", 2, "Yes" },
            { "mixed", 6, "no" },
            { "bytes", 4, "Missing" },
        };
        for (const auto& v : values) {
            s.SetRecNo(v.rec);
            EXPECT_EQ(s.GetString(s.FindVariable(v.var), true), v.text) << v.var << " " << v.rec << " " << group;
        }
        s.SetRecNo(1);
        // Codes do not follow the order of appearance: yes is the first text met, yet its code is
        // 2.
        EXPECT_EQ(s.GetFloat(s.FindVariable("yn6"), false), 2.0); // no = 1, yes = 2
        // The set is stored under the variable's name. This check stops the test before at() and
        // [0] are reached without a set.
        ASSERT_EQ(s.Layout().labelSets.count("yn6"), 1u);
        EXPECT_EQ(s.Layout().labelSets.at("yn6")[0].label, "no");
        if (havePandas())
            expectSameAsPandas(s, pandasRead(path), QStringLiteral("grid %1").arg(group));
    }
}

// The classic release can hold neither a text of 300 characters nor a time of day. Both are saved
// in reduced form, and each loss is reported.
TEST(StataGrid, WideTextsInTheClassicRelease)
{
    QTemporaryDir dir;
    StataFile w(dir.path());
    QStringList msgs;
    w.setMessageHandler([&](const QString& m) { msgs << m; });
    const QList<QStringList> grid = { { "t", "stamp" }, { QString("x").repeated(300), "3/5/2024 09:07:30" } };
    w.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(StataGridExport(w).save(grid, dir.filePath("w.dta"), 150, kStata8));
    // The whole list is compared, so one message for each loss is expected, in the order of the
    // columns.
    EXPECT_EQ(msgs,
        QStringList({ "size reduced to 244 characters",
            "DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format." }));
    StataFile s;
    s.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(s.OpenFile(dir.filePath("w.dta")));
    s.First();
    EXPECT_EQ(s.GetString(0, false), QString("x").repeated(244));
    // The time is dropped and the day stays as it was.
    EXPECT_EQ(s.GetString(1, false), "3/5/2024");
    // 5 is an estimate and not the encoded size: these characters take 1, 2 and 3 bytes in UTF-8,
    // 6 in all.
    EXPECT_EQ(EstimateUtf8Length(QString::fromUtf8("aé日")), 5);
}
