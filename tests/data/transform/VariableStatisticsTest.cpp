// Frequencies and crosstabs against pandas (value_counts, crosstab with normalize) over dbfread's values
// of the same table; labelled values sorted by code; totals on and off in the window.
#include "data/transform/VariableStatistics.h"
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "common/look/Colors.h"
#include "common/ui/StringGrid.h"
#include "data/ui/transform/VariableStatisticsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace
{
// Turns rows of cells into nested arrays of strings. Cells stay text, so the comparison with the
// script covers formatting too: "50.0%" and "50%" count as different.
QJsonArray toJson(const QList<QStringList>& rows)
{
    QJsonArray out;
    for (const QStringList& r : rows)
        out.append(QJsonArray::fromStringList(r));
    return out;
}
} // namespace

class VariableStatisticsTest : public CaseTableEnv
{
protected:
    // Being a fixture member, it outlives the dialogs that the tests build on their own stack and
    // hand it to.
    vx::UiTheme theme;
};

TEST_F(VariableStatisticsTest, FrequenciesAndCrosstabsEqualPandas)
{
    // Without this check a missing module would end the script with a non-zero exit code and look
    // like a wrong result.
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-pandas and python3-dbfread are needed";
    // Each table is stored under a key that the script builds again for its own result, so both
    // sides must spell the keys alike. AGE is an unlabelled number, SEX a labelled code and NAME a
    // text.
    QJsonObject ours;
    for (const char* v : { "AGE", "SEX", "NAME" })
        ours.insert(
            QLatin1String(v), toJson(vx::FrequencyRows(vx::ComputeFrequencies(session.data(), QLatin1String(v)))));
    // The position of a name is cast to CrosstabDisplay below, so this order has to follow the
    // enumerators. Apart from "count", the names are also the values pandas takes for normalize.
    const char* const displays[] = { "count", "index", "columns", "all" };
    for (int d = 0; d < 4; ++d)
        for (const bool missing : { false, true }) {
            // The second part says whether missing values form a category. A full key reads
            // "SEXxREGION/index/true"; the lower-case true and false match what the script writes.
            const QString key = QStringLiteral("%1/%2").arg(
                QLatin1String(displays[d]), missing ? QStringLiteral("true") : QStringLiteral("false"));
            ours.insert(QStringLiteral("SEXxREGION/") + key,
                toJson(vx::CrosstabCells(
                    vx::ComputeCrosstab(session.data(), QStringLiteral("SEX"), QStringLiteral("REGIONCODE"), missing),
                    vx::CrosstabDisplay(d))));
            // Text values as rows: the script sorts these by their lower-case form, whereas the
            // codes above are sorted as numbers.
            ours.insert(QStringLiteral("NAMExSEX/") + key,
                toJson(vx::CrosstabCells(
                    vx::ComputeCrosstab(session.data(), QStringLiteral("NAME"), QStringLiteral("SEX"), missing),
                    vx::CrosstabDisplay(d))));
        }
    const QString file = dir.filePath(QStringLiteral("ours.json"));
    // The script loads this file first thing when comparing, so there is no point in going on
    // without it.
    ASSERT_TRUE(vxtest::writeFile(file, QJsonDocument(ours).toJson()));
    // The script numbers the nullable fields in table order and reads bit n of the little-endian
    // _NullFlags as "field n is null"; flags of 2 mean that the second nullable field is null.
    // Blank texts count as missing too. An empty combination becomes '' rather than 0, and
    // "(missing)" sorts before the other categories. Only keys in want are compared, so a table
    // added to ours above also needs its counterpart here.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys
import pandas as pd
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')
bits, n = {}, 0
for f in t.fields:
    if f.name != '_NullFlags' and (f.reserved1 & 2):
        bits[f.name] = n
        n += 1
def val(r, k):
    flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
    v = None if k in bits and flags >> bits[k] & 1 else r[k]
    if isinstance(v, str):
        v = v.strip() or None
    return v
df = pd.DataFrame([{k: val(r, k) for k in ('AGE', 'SEX', 'NAME', 'REGIONCODE')} for r in t.records])
labels = {'SEX': {1: 'Male', 2: 'Female', 3: 'Other'},
          'REGIONCODE': {1: 'North', 2: 'South', 3: 'East', 4: 'West', 5: 'Centre', 6: 'Abroad'}}
def shown(var, v):
    if v == '(missing)':
        return v
    if var in ('AGE', 'SEX', 'REGIONCODE'):
        v = int(v)
    return labels.get(var, {}).get(v, str(v))
def order(var, values):
    if var == 'NAME':
        return sorted(values, key=lambda s: s.lower())
    return sorted(values)
def pct(x):
    return '%.1f%%' % x
want = {}
for var in ('AGE', 'SEX', 'NAME'):
    s = df[var].dropna()
    counts = s.value_counts()
    rows = []
    for v in order(var, list(counts.index)):
        c = int(counts[v])
        rows.append([shown(var, v), str(c), pct(100.0 * c / len(df)), pct(100.0 * c / len(s))])
    want[var] = rows
for rv, cv, name in (('SEX', 'REGIONCODE', 'SEXxREGION'), ('NAME', 'SEX', 'NAMExSEX')):
    for missing in (False, True):
        d = df[[rv, cv]].copy()
        if missing:
            d = d.astype(object).where(d.notna(), '(missing)')
        else:
            d = d.dropna()
        def key(var, v):
            if v == '(missing)':
                return (-1, 0, '')
            return (0, v.lower() if isinstance(v, str) else v, '')
        rows_ = sorted(d[rv].unique(), key=lambda v: key(rv, v))
        cols_ = sorted(d[cv].unique(), key=lambda v: key(cv, v))
        for disp in ('count', 'index', 'columns', 'all'):
            if disp == 'count':
                tab = pd.crosstab(d[rv], d[cv])
            else:
                tab = pd.crosstab(d[rv], d[cv], normalize=disp) * 100
            counts = pd.crosstab(d[rv], d[cv])
            grid = [[''] + [shown(cv, c) for c in cols_]]
            for rr in rows_:
                line = [shown(rv, rr)]
                for cc in cols_:
                    if counts.loc[rr, cc] == 0:
                        line.append('')
                    elif disp == 'count':
                        line.append(str(int(tab.loc[rr, cc])))
                    else:
                        line.append(pct(tab.loc[rr, cc]))
                grid.append(line)
            want['%s/%s/%s' % (name, disp, 'true' if missing else 'false')] = grid
ours = json.load(open(sys.argv[2]))
bad = {k: {'want': want[k], 'ours': ours.get(k)} for k in want if ours.get(k) != want[k]}
print(json.dumps(bad, indent=1, ensure_ascii=False)[:4000])
sys.exit(1 if bad else 0)
)PY"),
        { tablePath, file });
    // The script exits with 1 when a table differs and prints the wanted and the actual rows, cut
    // at 4000 characters, which the message shows.
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // A labelled variable shows its labels in the order of its codes.
    const QList<QStringList> sex = vx::FrequencyRows(vx::ComputeFrequencies(session.data(), QStringLiteral("SEX")));
    // Fatal on a mismatch, because the rows are indexed next. Sorting by label would put Female
    // before Male, so the two checks below tell the two orders apart.
    ASSERT_EQ(sex.size(), 3);
    EXPECT_EQ(sex[0][0], QStringLiteral("Male"));
    EXPECT_EQ(sex[1][0], QStringLiteral("Female"));
}

// Both grids are taken as text before the totals are switched on and compared again after they are
// switched off, so a leftover row, column or changed cell shows up.
TEST_F(VariableStatisticsTest, TotalsOnAndOffRestoreTheGrids)
{
    vx::VariableStatisticsDialog d(vxtest::programProject(session), theme);
    d.activate(QStringLiteral("AGE"));
    const QString before = d.FGrid->toText();
    ASSERT_GT(d.FGrid->rowCount(), 5);
    // setChecked() does not emit clicked(), so the handler is called directly, here and for the
    // other check boxes.
    d.isTotal->setChecked(true);
    d.isTotalClick();
    // cell() takes the column first, then the row; the totals are in the last row.
    EXPECT_EQ(d.FGrid->cell(0, d.FGrid->rowCount() - 1), QStringLiteral("TOTAL"));
    int valid = 0;
    // The expected total is counted from the fixture's own rule for empty ages, independently of
    // the code under test: empty cases are not part of it.
    for (int i = 0; i < kRows; ++i)
        valid += ageIsNull(i) ? 0 : 1;
    EXPECT_EQ(d.FGrid->cell(1, d.FGrid->rowCount() - 1), QString::number(valid));
    EXPECT_TRUE(d.FGrid->cell(3, d.FGrid->rowCount() - 1).endsWith(QLatin1Char('%'))); // the shown cells' sum
    d.isTotal->setChecked(false);
    d.isTotalClick();
    EXPECT_EQ(d.FGrid->toText(), before);

    d.VList1->setCurrentText(QStringLiteral("SEX"));
    d.VList2->setCurrentText(QStringLiteral("REGIONCODE"));
    d.RunCrosstab();
    const QString cross = d.CGrid->toText();
    d.isTotal2->setChecked(true);
    d.isTotal2Click();
    // The bottom right cell is the grand total, which has to count each of the kRows cases once.
    EXPECT_EQ(d.CGrid->cell(d.CGrid->colCount() - 1, d.CGrid->rowCount() - 1), QString::number(kRows));
    d.isTotal2->setChecked(false);
    d.isTotal2Click();
    EXPECT_EQ(d.CGrid->toText(), cross);
    EXPECT_FALSE(d.ChartBtn->isEnabled()); // no chart window registered
    EXPECT_TRUE(d.SaveToReport2->isEnabled());

    // A small case worked by hand: the values 1, 1, 2 and an empty case.
    vx::FrequencyTable t;
    t.variable = QStringLiteral("X");
    t.values = { QStringLiteral("1"), QStringLiteral("2") };
    // The counts are looked up by value, while the list of values gives the order of the rows.
    t.counts = { { QStringLiteral("1"), 2 }, { QStringLiteral("2"), 1 } };
    t.valid = 3;
    t.missing = 1;
    const QList<QStringList> rows = vx::FrequencyRows(t);
    // The first percentage is of all four cases, 2 / 4 = 50.0%, the second of the three valid
    // ones, 2 / 3 = 66.7%.
    EXPECT_EQ(rows[0], (QStringList { "1", "2", "50.0%", "66.7%" }));
    EXPECT_EQ(rows[1], (QStringList { "2", "1", "25.0%", "33.3%" }));
    // The total is made from the row texts alone: 50.0 + 25.0 gives "75%" and 66.7 + 33.3 gives
    // "100%", both without a decimal.
    EXPECT_EQ(vx::FrequencyTotalRow(rows), (QStringList { "TOTAL", "3", "75%", "100%" }));
}

// The crosstab chart: one series per row as the grid shows it (the totals row left out), its values the
// row's cells over the column headers, the axes titled and ranged by the display.
TEST_F(VariableStatisticsTest, CrosstabChartOfTheGridShown)
{
    // Chart windows that keep the crosstab chart they are asked for.
    struct KeptCharts : vx::StatisticsCharts {
        // Stays empty until a chart is asked for, so the test can tell a click that did nothing
        // from a chart without data.
        std::optional<vx::CrosstabChartInput> charted;
        void frequencyChart(const vx::VariableFrequencies&, vx::FrequencyChartChoices, QWidget*) override { }
        void crosstabChart(const vx::CrosstabChartInput& input, QWidget*) override { charted = input; }
    } kept;
    std::optional<vx::CrosstabChartInput>& charted = kept.charted;
    vx::VariableStatisticsDialog d(vxtest::programProject(session), theme);
    // The function holds a reference to kept, which is declared before the dialog and so is
    // destroyed after it.
    d.charts = [&kept]() -> vx::StatisticsCharts* { return &kept; };
    d.activate(QStringLiteral("AGE"));
    d.VList1->setCurrentText(QStringLiteral("SEX"));
    d.VList2->setCurrentText(QStringLiteral("REGIONCODE"));
    d.DisplayList->setCurrentIndex(1); // row percent
    d.RunCrosstab();
    // Totals are switched on so that the grid has a row and a column which the chart must leave
    // out.
    d.isTotal2->setChecked(true);
    d.isTotal2Click();
    ASSERT_TRUE(d.ChartBtn->isEnabled());
    d.ChartBtn->click();
    ASSERT_TRUE(charted.has_value());
    const int rows = d.CGrid->rowCount() - 2; // less the header and the totals row
    ASSERT_EQ(charted->titles.size(), rows);
    // The totals' column is no category: the chart has the grid's columns less the headers and TOTAL.
    ASSERT_EQ(d.CGrid->cell(d.CGrid->colCount() - 1, 0), QStringLiteral("TOTAL"));
    ASSERT_EQ(charted->labels.size(), d.CGrid->colCount() - 2);
    EXPECT_FALSE(charted->labels.contains(QStringLiteral("TOTAL")));
    double largest = 0;
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(charted->titles[r], d.CGrid->cell(0, r + 1));
        for (int c = 0; c < charted->labels.size(); ++c) {
            EXPECT_EQ(charted->labels[c], d.CGrid->cell(c + 1, 0).trimmed());
            QString cell = d.CGrid->cell(c + 1, r + 1);
            // Percentages keep their 0 to 100 scale in the chart: "12.5%" is expected as 12.5, and
            // an empty cell as 0.
            cell.remove(QLatin1Char('%'));
            EXPECT_DOUBLE_EQ(charted->values[r][c], cell.isEmpty() ? 0.0 : cell.toDouble()) << r << " " << c;
            largest = std::max(largest, charted->values[r][c]);
        }
    }
    EXPECT_EQ(charted->leftTitle, QStringLiteral("Row percent"));
    EXPECT_EQ(charted->bottomTitle, QStringLiteral("REGIONCODE"));
    EXPECT_EQ(charted->rightTitle, QStringLiteral("Categories"));
    EXPECT_TRUE(charted->percent);
    // The axis ends a tenth above the largest category cell; a largest value of 40 gives 44.
    // Totals were not included in largest, so they must not stretch the axis.
    EXPECT_DOUBLE_EQ(charted->maximum, 1.1 * largest);

    // The axis increments by the largest value; counts are no percentages; empty cells and texts are 0.
    const struct {
        // Both 2 and 5 give 0.5, so 5 still belongs to the lower step and 5.5 to the next. The
        // last three pairs agree with a tenth of the maximum rounded up: 80 has the maximum 88,
        // and 8.8 becomes 9.
        double largest;
        double increment;
    } axes[] = { { 1.5, 0.1 }, { 2, 0.5 }, { 5, 0.5 }, { 5.5, 1 }, { 80, 9 }, { 450, 50 } };
    for (const auto& a : axes) {
        // The small grid has a header row and two categories. Its empty cell and its "n/a" must
        // both come out as 0, next to the largest value and 0.5.
        const vx::CrosstabChartInput in
            = vx::CrosstabChart({ { "", "A", "B" }, { "x", QString::number(a.largest), "" }, { "y", "n/a", "0.5" } },
                false, QStringLiteral("Count"), QStringLiteral("V"), false);
        EXPECT_DOUBLE_EQ(in.increment, a.increment) << a.largest;
        EXPECT_DOUBLE_EQ(in.maximum, 1.1 * a.largest);
        EXPECT_EQ(in.values, (QList<QList<double>> { { a.largest, 0 }, { 0, 0.5 } }));
        EXPECT_FALSE(in.percent);
    }
}

TEST_F(VariableStatisticsTest, HeaderSortOrdersNumbersAndKeepsTotalsLastAndFilterReopensTheSearch)
{
    vx::VariableStatisticsDialog d(vxtest::programProject(session), theme);
    d.activate(QStringLiteral("AGE"));
    d.isTotal->setChecked(true);
    d.isTotalClick();
    // Taken before sorting: the totals row must still be at this index after each sort.
    const int last = d.FGrid->rowCount() - 1;
    // Compares the cells as numbers, since as text "10" would come before "9".
    auto numberAt = [&](int col, int row) { return d.FGrid->cell(col, row).remove(QLatin1Char('%')).toDouble(); };
    for (int col : { 1, 2, 3 }) {
        for (bool ascending : { false, true }) {
            d.FGrid->sortByColumn(col, ascending);
            // Row 0 is the header, so the first pair compared is rows 1 and 2, and the loop stops
            // before the totals. Equal neighbours are allowed in both directions.
            for (int r = 2; r < last; ++r)
                EXPECT_TRUE(
                    ascending ? numberAt(col, r - 1) <= numberAt(col, r) : numberAt(col, r - 1) >= numberAt(col, r))
                    << "column " << col << " row " << r;
            EXPECT_EQ(d.FGrid->cell(0, last), QStringLiteral("TOTAL"));
        }
    }

    d.VList1->setCurrentText(QStringLiteral("SEX"));
    d.VList2->setCurrentText(QStringLiteral("REGIONCODE"));
    d.RunCrosstab();
    // The crosstab just run matches the current choice, so there is nothing to run again.
    EXPECT_FALSE(d.RunBtn->isEnabled());
    EXPECT_FALSE(d.FilterBtn->isEnabled()) << "no filter command installed";
    int filtered = 0;
    d.filterCases = [&] { ++filtered; };
    // Assigning filterCases does not update the buttons by itself, so they are refreshed before
    // the check.
    d.RefreshButtons();
    ASSERT_TRUE(d.FilterBtn->isEnabled());
    EXPECT_TRUE(d.SaveBtn->isEnabled());
    EXPECT_TRUE(d.PrintBtn->isEnabled());
    d.FilterBtn->click();
    EXPECT_EQ(filtered, 1);
    EXPECT_TRUE(d.RunBtn->isEnabled()) << "a new filter asks for a new search";

    // The window is kept between uses: a new showing starts on the frequency page without the old crosstab.
    d.Notebook->setCurrentIndex(1);
    // The crosstab page was selected just before, so the page check fails unless activate() really
    // switches back. The emptied grid keeps a single cell, and saving is off again although it was
    // on for the crosstab.
    d.activate(QStringLiteral("AGE"));
    EXPECT_EQ(d.Notebook->currentIndex(), 0);
    EXPECT_EQ(d.CGrid->colCount(), 1);
    EXPECT_EQ(d.CGrid->rowCount(), 1);
    EXPECT_FALSE(d.SaveBtn->isEnabled());
}
