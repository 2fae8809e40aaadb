// Case filter of the Stata data mode: which records pass, values taken as literals, one report of
// a bad expression, and the two text rewrites of the filter language.
#include "StataTestUtil.h"

#include <limits>

using namespace vx;

namespace
{

double serial(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

class StataFilter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("f.dta");
        StataFile w(dir.path());
        ASSERT_TRUE(w.CreateFile(path, kStata14));
        w.Declarations().AddVariable("age", "", kStataByte);
        w.Declarations().AddVariable("page", "", kStataByte);
        w.Declarations().AddVariableWithSize("name", "", 12, kStataFixedString);
        w.Declarations().AddVariable("born", "", kStataDate);
        w.Declarations().AddVariable("doc", "", kStataLongString);
        w.WriteHeader(0);
        const struct {
            int age, page;
            const char* name;
            double born;
            const char* doc;
        } rows[] = {
            { 25, 40, "Smith", serial(2020, 1, 1), "John Smith here" },
            { 35, 10, "x' or 1=1", serial(2021, 6, 1), "nothing" },
            { StataFile::MissingInteger, 50, "age", StataFile::MissingNumber, "SMITHSON" },
            { 50, 5, "Jones", serial(2019, 5, 5), "" },
        };
        for (const auto& r : rows) {
            w.Append();
            w.SetInteger(0, r.age);
            w.SetInteger(1, r.page);
            w.SetString(2, r.name);
            w.SetDate(3, r.born);
            w.SetString(4, r.doc);
            w.Post(true);
        }
        ASSERT_TRUE(w.WriteTrailer(true));
        s.setMessageHandler([this](const QString& m) { messages << m; });
        ASSERT_TRUE(s.OpenFile(path));
    }

    QList<qint64> passing()
    {
        QList<qint64> out;
        for (s.First(); !s.Eof(); s.Next())
            out << s.RecNo();
        return out;
    }

    QTemporaryDir dir;
    QString path;
    StataFile s;
    QStringList messages;
};

} // namespace

TEST_F(StataFilter, SelectsTheRecordsThatPass)
{
    const struct {
        QString expr;
        QList<qint64> pass;
    } cases[] = {
        { "age > 30", { 2, 4 } },
        { "(age>30) AND (page<10)", { 4 } },
        { "AGE > 30", { 2, 4 } },
        { "age = ''", { 3 } }, // missing
        { "age <> ''", { 1, 2, 4 } },
        { "name = 'x'' or 1=1'", { 2 } }, // a value is a literal, never expression text
        { "name = 'age'", { 3 } },
        { "_POS(smith\tdoc)", { 1, 3 } },
        { "NOT(_POS(smith\tdoc))", { 2, 4 } },
        { "_POS(smith)", {} },
        // A quoted needle may hold quotes, ")" and TAB without ending the argument.
        { "_POS('SMITH'\tdoc)", { 1, 3 } },
        { "_POS('x'' or'\tname)", { 2 } },
        { "_POS('a) or (1=1'\tname)", {} },
        { "NOT(_POS('a) or (1=1'\tname))", { 1, 2, 3, 4 } },
        { QStringLiteral("born > %1").arg(serial(2020, 6, 1)), { 2 } }, // dates compare as day numbers
        { QStringLiteral("born = %1").arg(serial(2019, 5, 5)), { 4 } },
        { "(age > 30) or (name = 'Smith')", { 1, 2, 4 } },
        { "not age > 30 and page >= 40", { 1, 3 } },
        { "page div 10 = 1 or page mod 20 = 5", { 2, 4 } },
        { "3! = 6 and 50% = 0.5 and -page < 0", { 1, 2, 3, 4 } },
        { "age > 100", {} },
    };
    for (const auto& c : cases) {
        s.Filter().setText(c.expr);
        EXPECT_TRUE(s.ApplyFilter()) << c.expr.toStdString();
        EXPECT_TRUE(s.Filter().isOn());
        EXPECT_EQ(passing(), c.pass) << c.expr.toStdString();
        EXPECT_EQ(s.Filter().passingCount(), c.pass.size());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    // Prior does not consult the filter.
    s.Filter().setText("age > 30");
    s.ApplyFilter();
    s.First();
    EXPECT_EQ(s.RecNo(), 2);
    s.Prior();
    EXPECT_EQ(s.RecNo(), 1);
    // Switching off shows every record again; an empty expression switches the filter off.
    s.Filter().setOff();
    EXPECT_EQ(passing(), QList<qint64>({ 1, 2, 3, 4 }));
    s.Filter().setText("  ");
    EXPECT_TRUE(s.ApplyFilter());
    EXPECT_FALSE(s.Filter().isOn());
}

TEST_F(StataFilter, BadExpressionsAreReportedOnce)
{
    const struct {
        QString expr;
        bool applied;
        QList<qint64> pass;
    } cases[] = {
        { "age >", false, {} }, { "age > 'x", false, {} }, { "nosuchvar = 1", false, {} }, { "age := 3", false, {} },
        { "age mod 2 = 1", true, { 1, 2 } }, // the missing age of record 3 is no number: that record fails
        { "name", true, {} }, // a text is not a condition, on every record
    };
    for (const auto& c : cases) {
        messages.clear();
        s.Filter().setText(c.expr);
        EXPECT_EQ(s.ApplyFilter(), c.applied) << c.expr.toStdString();
        EXPECT_EQ(s.Filter().isOn(), c.applied) << c.expr.toStdString();
        EXPECT_EQ(messages, QStringList({ QStringLiteral("Invalid Expression: \"%1\"").arg(c.expr) }))
            << c.expr.toStdString();
        if (c.applied) {
            EXPECT_EQ(passing(), c.pass) << c.expr.toStdString();
        }
    }
}

// A file without variables may declare any number of records: the filter tests its one empty record
// once and never sizes anything from the count.
TEST(StataFilterCounts, AHugeCountWithoutVariablesNeitherAllocatesNorLoops)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.dta");
    {
        StataFile w(dir.path());
        ASSERT_TRUE(w.CreateFile(path, kStata14));
        w.WriteHeader(0);
        ASSERT_TRUE(w.WriteTrailer(true));
    }
    // <N> of release 118: 8 bytes after "<N>".
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray all = f.readAll();
    const qsizetype at = all.indexOf("<N>");
    ASSERT_GT(at, 0);
    const qint64 huge = std::numeric_limits<qint64>::max();
    ASSERT_TRUE(f.seek(at + 3));
    f.write(reinterpret_cast<const char*>(&huge), 8);
    f.close();

    StataFile s(dir.path());
    QStringList messages;
    s.setMessageHandler([&](const QString& m) { messages << m; });
    if (!s.OpenFile(path))
        return; // a reader that refuses the count is just as safe
    const struct {
        const char* expr;
        qint64 passing;
    } cases[] = { { "1 = 1", huge }, { "1 = 2", 0 } };
    for (const auto& c : cases) {
        s.Filter().setText(QLatin1String(c.expr));
        ASSERT_TRUE(s.ApplyFilter()) << c.expr;
        EXPECT_EQ(s.Filter().passingCount(), c.passing) << c.expr;
        s.First();
        EXPECT_EQ(s.Eof(), c.passing == 0) << c.expr;
        if (c.passing) {
            EXPECT_EQ(s.RecNo(), 1);
            s.Next();
            EXPECT_EQ(s.RecNo(), 2);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}
