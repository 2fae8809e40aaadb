// Period labels, ranks, filter values and filter expressions: the values of 15 March 2021 under every
// kind, rank orders across centuries, and each kind's expression run by the table engine over a table of
// dates, compared with a pandas selection over dbfread's values of the same table.
#include "TestSupport.h"
#include "data/periods/DatePeriods.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/table/XbaseValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{
// Takes dates through key, label, filter value and filter expression, and checks that labels rank
// in time order. The last test writes a table of dates, lets the table engine evaluate the
// expression of each label, and hands the selected record numbers to a Python script as JSON. The
// script selects the same periods on its own and fails on any difference. Kinds travel as plain
// numbers, so the script's branches must keep the numbering of PeriodKind.
const TableDateFormat kMonthFirst(QStringLiteral("MM/DD/YYYY"));
} // namespace

TEST(PeriodLabels, LabelsAndFilterValuesOfOneDate)
{
    // The filter value is often neither key nor label. Monday has key 1 but value 2, and Mar 21
    // has key 202103 but value 3-21, the form its filter expression compares with.
    const struct {
        PeriodKind kind;
        const char* label;
        const char* value;
    } cases[] = {
        { PeriodKind::Days, "03/15/2021", "03/15/2021" },
        { PeriodKind::WeekDays, "Monday", "2" }, // DAYOFWEEK counts from Sunday
        { PeriodKind::Months, "March", "3" },
        { PeriodKind::MonthsAndYears, "Mar 21", "3-21" },
        { PeriodKind::QuartersAndYears, "Q1-21", "1-21" },
        { PeriodKind::Years, "2021", "2021" },
        { PeriodKind::Decades, "2020", "2020" },
        { PeriodKind::Weeks, "03/15/2021", "03/15/2021" },
        { PeriodKind::MonthDays, "15", "15" },
    };
    // Each step is fed with the result of the one before, so a wrong key shows up in the label and
    // the value as well.
    for (const auto& c : cases) {
        const QString key = DateToPeriodKey(QStringLiteral("03/15/2021"), int(c.kind), kMonthFirst);
        const QString label = PeriodKeyToLabel(key, int(c.kind));
        EXPECT_EQ(label, QLatin1String(c.label)) << int(c.kind);
        EXPECT_EQ(PeriodLabelToValue(label, int(c.kind), kMonthFirst), QLatin1String(c.value)) << int(c.kind);
    }
    // For March 2021 the engine computes 2021 / 100 = 20.21, writes it as "20.21" and keeps the
    // last two characters, which gives "3-21". The century is lost, so March 1921 matches the same
    // label.
    EXPECT_EQ(PeriodFilterExpression(QStringLiteral("Mar 21"), QStringLiteral("D"), 3, false, kMonthFirst),
        QStringLiteral("LTRIM(STR(MONTH(D), 2)) + \"-\" + RIGHT(STR((YEAR(D) / 100), 5, 2), 2) = \"3-21\""));
    // For a date-time variable the field is wrapped in TSTOD, so that YEAR works on the date part.
    EXPECT_EQ(PeriodFilterExpression(QStringLiteral("2021"), QStringLiteral("T"), 5, true, kMonthFirst),
        QStringLiteral("YEAR(TSTOD(T)) = 2021"));
    // An empty expression means that the period cannot be filtered. This holds for hours (8) of a
    // plain date and for kind 10, and callers have to test for it.
    EXPECT_TRUE(PeriodFilterExpression(QStringLiteral("21"), QStringLiteral("D"), 8, false, kMonthFirst).isEmpty());
    EXPECT_TRUE(PeriodFilterExpression(QStringLiteral("15"), QStringLiteral("D"), 10, false, kMonthFirst).isEmpty());
}

TEST(PeriodLabels, RanksOrderAcrossCenturiesAndWeeks)
{
    // The comparison is strict, so two labels sharing one rank fail as well as two in the wrong
    // order.
    auto before = [](const char* a, const char* b, PeriodKind kind) {
        EXPECT_LT(PeriodLabelRank(QLatin1String(a), int(kind), kMonthFirst),
            PeriodLabelRank(QLatin1String(b), int(kind), kMonthFirst))
            << a << " before " << b;
    };
    // Two-digit years are given a century before they are compared: 98 ranks as 1998 and 05 as
    // 2005.
    before("Jan 98", "Jan 05", PeriodKind::MonthsAndYears);
    before("Dec 98", "Jan 21", PeriodKind::MonthsAndYears); // 2021 after 1998
    before("Q4-99", "Q1-00", PeriodKind::QuartersAndYears);
    before("Q4-98", "Q1-21", PeriodKind::QuartersAndYears);
    // Labels of week days rank from Sunday, unlike the keys, which count from Monday.
    before("Sunday", "Monday", PeriodKind::WeekDays);
    before("March", "April", PeriodKind::Months);
    before("12/28/2020", "01/04/2021", PeriodKind::Weeks); // weeks by their Monday, not all alike
    before("03/15/2021", "03/22/2021", PeriodKind::Weeks);
    before("1990", "2000", PeriodKind::Decades);
    // A label that cannot be read still gets a rank, 1, rather than an error.
    EXPECT_EQ(PeriodLabelRank(QStringLiteral("nonsense"), int(PeriodKind::MonthsAndYears), kMonthFirst), 1);
}

TEST(PeriodLabels, FilterExpressionsSelectWhatPandasSelects)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-pandas and python3-dbfread are needed";
    // Declared before the tables, the directory is destroyed after them and takes the table and
    // the JSON file with it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.dbf"));
    // Both fields accept null, which the empty record appended below relies on.
    VfpTableFiles::create(path, QStringLiteral("D,DATE,8,NULL;T,DATETIME,8,NULL"));
    QList<QDateTime> moments;
    // Dates across two centuries, weeks that straddle a year's end, and one week number in two years.
    for (const QDate& d : { QDate(1998, 3, 2), QDate(2021, 3, 15), QDate(2021, 3, 18), QDate(2021, 3, 21),
             QDate(2021, 3, 22), QDate(2020, 12, 31), QDate(2021, 1, 3), QDate(2020, 3, 16), QDate(1921, 3, 15),
             QDate(2005, 7, 9), QDate(2021, 11, 1), QDate(2029, 2, 28) })
        moments << QDateTime(d, QTime(d.day() % 24, 30));
    {
        // The inner scope ends the writing table before the same file is opened again for reading.
        VfpTable t;
        t.open(path);
        for (const QDateTime& m : moments) {
            t.append();
            t.setValue(QStringLiteral("D"), m.date());
            t.setValue(QStringLiteral("T"), m);
            t.post();
        }
        t.append(); // an empty case is in no period
        t.post();
    }
    // Every label present under every kind with an expression, and the records the engine selects.
    QJsonArray ours;
    VfpTable t;
    t.open(path);
    // Kind 10 is left out because it has no expression. Each kind is tried on the date field and
    // on the date-time field.
    for (int kind = 0; kind <= 9; ++kind)
        for (const bool dateTime : { false, true }) {
            const QString variable = dateTime ? QStringLiteral("T") : QStringLiteral("D");
            QStringList labels;
            for (const QDateTime& m : moments) {
                // The text is built from the Julian day, for date-times in milliseconds: the day
                // times the milliseconds of a day, plus those since midnight.
                const QString value = dateTime
                    ? kMonthFirst.formatDateTime(m.date().toJulianDay() * kMsPerDay + m.time().msecsSinceStartOfDay())
                    : kMonthFirst.formatDate(m.date().toJulianDay());
                const QString label = PeriodKeyToLabel(DateToPeriodKey(value, kind, kMonthFirst), kind);
                // Dates in the same period give the same label, such as 15, 18 and 21 March 2021
                // by week, and one check per label is enough.
                if (!labels.contains(label))
                    labels << label;
            }
            for (const QString& label : labels) {
                const QString expression = PeriodFilterExpression(label, variable, kind, dateTime, kMonthFirst);
                if (expression.isEmpty())
                    continue;
                // The expression is compiled once and evaluated against whichever record the loop
                // has reached.
                const auto compiled = t.compile(expression);
                QJsonArray records;
                // Counts every record from 0, selected or not, to agree with the positions that
                // the script gets from enumerate.
                int r = 0;
                for (t.first(); !t.eof(); t.next()) {
                    const XValue v = t.evaluate(*compiled);
                    // The empty record can give a null result, which counts as not selected. The
                    // script does the same by filling its gaps with False.
                    if (!v.null && v.b)
                        records.append(r);
                    ++r;
                }
                ours.append(QJsonObject { { QStringLiteral("kind"), kind }, { QStringLiteral("dt"), dateTime },
                    { QStringLiteral("label"), label }, { QStringLiteral("records"), records },
                    { QStringLiteral("expr"), expression } });
            }
        }
    // Guards against a comparison that passes because hardly any expression was produced.
    ASSERT_GT(ours.size(), 40);
    const QString file = dir.filePath(QStringLiteral("ours.json"));
    ASSERT_TRUE(vxtest::writeFile(file, QJsonDocument(ours).toJson()));
    // Weeks are compared by ISO week and ISO year together, since 16 March 2020 and 22 March 2021
    // both fall in week 12. Months and quarters use two-digit years, as the expressions do, so
    // 1921 and 2021 fall together on both sides. Each mismatch is printed with the wanted and the
    // selected records, and the exit code becomes 1.
    const auto result = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys, datetime
import pandas as pd
rows = list(dbfread.DBF(sys.argv[1], load=True))
df = pd.DataFrame({'D': pd.to_datetime([r['D'] for r in rows]), 'T': pd.to_datetime([r['T'] for r in rows])})
def mdy(text):
    return datetime.datetime.strptime(text[:10], '%m/%d/%Y')
def mask(kind, label, dt):
    s = df['T'] if dt else df['D']
    if kind == 0: return s.dt.normalize() == pd.Timestamp(mdy(label))
    if kind == 1: return s.dt.day_name() == label
    if kind == 2: return s.dt.month_name() == label
    if kind == 3: return s.dt.strftime('%b %y') == label
    if kind == 4: return ('Q' + s.dt.quarter.astype('Int64').astype(str) + '-' + s.dt.strftime('%y')) == label
    if kind == 5: return s.dt.year == int(label)
    if kind == 6: return s.dt.year // 10 * 10 == int(label)
    if kind == 7:
        iso, ref = s.dt.isocalendar(), mdy(label).isocalendar()
        return (iso.week == ref[1]) & (iso.year == ref[0])
    if kind == 8: return s.dt.hour == int(label)
    if kind == 9: return s == pd.Timestamp(datetime.datetime.strptime(label, '%m/%d/%Y %H:%M:%S'))
bad = []
for case in json.load(open(sys.argv[2])):
    m = mask(case['kind'], case['label'], case['dt']).fillna(False).astype(bool)
    want = [i for i, v in enumerate(m) if v]
    if want != case['records']:
        bad.append([case['kind'], case['dt'], case['label'], case['expr'], want, case['records']])
print(json.dumps(bad, indent=1))
sys.exit(1 if bad else 0)
)PY"),
        { path, file });
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
}
