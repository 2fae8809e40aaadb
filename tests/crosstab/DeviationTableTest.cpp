// The deviation table: which items its More and Less lists take (against statsmodels' adjusted
// residuals), their order and cut, and the table the window lays out from them.
#include "common/environment/ProgramState.h"
#include "common/ui/StringGrid.h"
#include "crosstab/table/DeviationLists.h"
#include "crosstab/ui/DeviationTableWindow.h"
#include "numeric/matrix/DoubleMatrix.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

DoubleMatrix matrixOf(const QList<QList<double>>& rows)
{
    DoubleMatrix m(int(rows.size()), rows.isEmpty() ? 0 : int(rows[0].size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m.Put(r + 1, c + 1, rows[r][c]);
    return m;
}

QList<int> rowsOf(const QList<DeviationEntry>& list)
{
    QList<int> rows;
    for (const DeviationEntry& e : list)
        rows << e.row;
    return rows;
}

} // namespace

TEST(DeviationLists, ThresholdOrderTiesAndCut)
{
    // Column 1: the threshold and the sign; column 2: ties ordered by the row number's text.
    QList<QList<double>> rows = {
        { 1.960, 0 }, // row 1: exactly 1960, not listed
        { 1.961, 3 }, // row 2
        { -2.5, 0 }, // row 3: Less with 2500
        { std::nan(""), 0 }, // row 4: no number
        { 1.9604, 0 }, // row 5: rounds to 1960
        { 1.9606, 0 }, // row 6: rounds to 1961
        { -1.9599, 0 }, // row 7
        { 0, 0 }, { 0, 0 }, { 0, 3 }, // row 10 ties row 2 in column 2: "10" comes before "2"
    };
    const DeviationLists lists = BuildDeviationLists(matrixOf(rows));
    ASSERT_EQ(lists.more.size(), 2);
    EXPECT_EQ(rowsOf(lists.more[0]), (QList<int> { 2, 6 }));
    EXPECT_EQ(lists.more[0][0].score, 1961);
    EXPECT_EQ(lists.less[0], (QList<DeviationEntry> { { 3, 2500 } }));
    EXPECT_EQ(rowsOf(lists.more[1]), (QList<int> { 10, 2 }));

    // 60 residuals above 1.96: the 50 largest are kept, the longest list still counts 60.
    QList<QList<double>> many;
    for (int i = 0; i < 60; ++i)
        many.append(QList<double> { 2.0 + i / 100.0 });
    DeviationLists cut = BuildDeviationLists(matrixOf(many));
    EXPECT_EQ(cut.more[0].size(), 50);
    EXPECT_EQ(cut.longestMore, 60);
    EXPECT_EQ(cut.more[0].front().row, 60);
    EXPECT_EQ(cut.more[0].back().row, 11);

    // Removing an item clears it from every column.
    DeviationLists both = BuildDeviationLists(matrixOf({ { 3, -3 }, { 2.5, 2.5 } }));
    RemoveDeviationRow(both, 2);
    EXPECT_EQ(rowsOf(both.more[0]), (QList<int> { 1 }));
    EXPECT_TRUE(both.more[1].isEmpty());
    EXPECT_EQ(rowsOf(both.less[1]), (QList<int> { 1 }));
}

TEST(DeviationLists, EqualTheCellsBeyondStatsmodelsAdjustedResiduals)
{
    if (!vxtest::pythonHasModule(QStringLiteral("statsmodels")))
        GTEST_SKIP() << "python3-statsmodels is not installed";
    // statsmodels' adjusted residuals of each item's table of cases with and without it per value; the
    // lists are the cells beyond 1.96 found by numpy, the unrounded residuals whatever a grid would show.
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import json, numpy as np, statsmodels.api as sm
rng = np.random.default_rng(7)
cases = np.array([120, 80, 200, 60, 140])
res = []
for i in range(70):
    p = rng.uniform(0.05, 0.6, size=len(cases))
    hits = rng.binomial(cases, p)
    t = np.vstack([hits, cases - hits])
    res.append(sm.stats.Table(t, shift_zeros=False).standardized_resids[0].tolist())
res = np.array(res)
more, less = [], []
for c in range(res.shape[1]):
    col = res[:, c]
    m = [(int(round(v * 1000)), r + 1) for r, v in enumerate(col) if round(v * 1000) > 1960]
    l = [(int(round(-v * 1000)), r + 1) for r, v in enumerate(col) if round(-v * 1000) > 1960]
    key = lambda e: (-e[0], str(e[1]))
    more.append([r for _, r in sorted(m, key=key)][:50])
    less.append([r for _, r in sorted(l, key=key)][:50])
print(json.dumps({'res': res.tolist(), 'more': more, 'less': less}))
)PY"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QList<QList<double>> rows;
    for (const QJsonValue& row : o["res"].toArray()) {
        QList<double> cells;
        for (const QJsonValue& v : row.toArray())
            cells << v.toDouble();
        rows << cells;
    }
    const DeviationLists lists = BuildDeviationLists(matrixOf(rows));
    int listed = 0;
    for (int c = 0; c < lists.more.size(); ++c) {
        QList<int> more, less;
        for (const QJsonValue& v : o["more"].toArray()[c].toArray())
            more << v.toInt();
        for (const QJsonValue& v : o["less"].toArray()[c].toArray())
            less << v.toInt();
        EXPECT_EQ(rowsOf(lists.more[c]), more) << "column " << c;
        EXPECT_EQ(rowsOf(lists.less[c]), less) << "column " << c;
        listed += int(more.size() + less.size());
    }
    EXPECT_GT(listed, 20) << "the fixture must list items";
}

TEST(DeviationTableWindow, LayoutsRangeAndRemoval)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    DeviationInput input;
    input.rowLabels = { "PEACE", "WAR", "TAX", "JOBS" };
    input.headings = { "Democrat", "Republican" };
    input.columnVariable = "PARTY";
    // Democrat: more PEACE, JOBS; less WAR. Republican: more WAR, TAX; less PEACE.
    input.lists = BuildDeviationLists(matrixOf({ { 3.0, -2.2 }, { -2.4, 4.0 }, { 0, 2.1 }, { 2.5, 0 } }));

    DeviationTableWindow w(session);
    w.DisplayWhat->setCurrentIndex(2);
    w.Switch->setChecked(false);
    w.load(input);
    EXPECT_EQ(w.NbWords->maximum(), 5) << "the spin box's least maximum; the longest list holds 2";
    // Values as columns, "More & Less": two columns per value, headings and "More"/"Less" above.
    StringGrid* g = w.WGrid;
    EXPECT_EQ(g->fixedRows(), 2);
    EXPECT_EQ(g->colCount(), 4);
    EXPECT_EQ(g->cell(0, 0), "Democrat");
    EXPECT_EQ(g->cell(2, 0), "Republican");
    EXPECT_EQ(g->cell(0, 1), "More");
    EXPECT_EQ(g->cell(1, 1), "Less");
    EXPECT_EQ(g->cell(0, 2), "PEACE");
    EXPECT_EQ(g->cell(0, 3), "JOBS");
    EXPECT_EQ(g->cell(1, 2), "WAR");
    EXPECT_EQ(g->cell(2, 2), "WAR");
    EXPECT_EQ(g->cell(2, 3), "TAX");
    EXPECT_EQ(g->cell(3, 2), "PEACE");
    EXPECT_EQ(w.valueAt(3, 2), "Republican");
    // Clicking a cell makes its text the selected item (the view's rows start below the two heading rows).
    g->setCurrentIndex(g->model()->index(3 - g->fixedRows(), 0));
    EXPECT_EQ(w.selectedItem(), "JOBS");
    EXPECT_FALSE(w.ChartBtn->isEnabled()) << "no crosstab chart to show the item in";

    // Flipped: each value takes two rows labelled "More" and "Less", the items to the right.
    w.Switch->setChecked(true);
    EXPECT_EQ(g->fixedCols(), 2);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(0, 2), "Republican");
    EXPECT_EQ(g->cell(1, 2), "More");
    EXPECT_EQ(g->cell(1, 3), "Less");
    EXPECT_EQ(g->cell(2, 2), "WAR");
    EXPECT_EQ(g->cell(2, 3), "PEACE");

    // Removing WAR clears it from both values.
    w.removeItem("WAR");
    EXPECT_EQ(g->cell(2, 2), "TAX");
    EXPECT_EQ(g->cell(2, 1), QString()) << "Democrat's Less list is empty now";

    // "More" alone, values as columns: one heading row.
    w.Switch->setChecked(false);
    w.DisplayWhat->setCurrentIndex(0);
    EXPECT_EQ(g->fixedRows(), 1);
    EXPECT_EQ(g->colCount(), 2);
    EXPECT_EQ(g->cell(1, 1), "TAX");
    session.program() = ProgramState {};
}
