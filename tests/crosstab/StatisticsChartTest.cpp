// The Statistics window's chart button: which kinds each variable offers, the chart it opens (through
// the chart panel handed to the window) and the values and labels that chart draws.
#include "../data/CaseTableEnv.h"
#include "ProgramProject.h"
#include "common/look/Colors.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/VariableChartWindow.h"
#include "data/periods/DatePeriods.h"
#include "data/ui/transform/VariableStatisticsDialog.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace vx;

namespace
{

// Tests drive the dialog by its chart button. The chart it opens is modal, so it is read from
// inside its own event loop, and the findings come back as a plain record.
class StatisticsChartTest : public CaseTableEnv
{
protected:
    vx::UiTheme theme;
    // Values are copied out while the chart window is up, so tests never touch the window after
    // the click. With opened false the other fields hold only defaults, which is why callers
    // assert it first.
    struct Seen {
        bool opened = false;
        VariableChartWindow::Kind kind {};
        bool bars = false, histogram = false;
        QString title;
        ChartSeriesData series;
        QStringList bottomLabels;
        // The base the percentages were taken of, worked back from the first bar. It stays 0 when
        // the chart does not open on bars.
        double nonMissing = 0;
    };

    // Clicks the frequency page's chart button and reads the modal chart it opens, then closes it.
    Seen chartOf(VariableStatisticsDialog& d)
    {
        Seen seen;
        // Queued before the click because the click does not return while the modal chart is up;
        // the timer fires in the chart's event loop.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<VariableChartWindow*>(QApplication::activeModalWidget());
            if (!w)
                return;
            seen.opened = true;
            seen.kind = w->kind();
            seen.bars = !w->button(VariableChartWindow::Kind::VerticalBars)->isHidden();
            seen.histogram = !w->button(VariableChartWindow::Kind::Histogram)->isHidden();
            seen.title = w->chart()->titleText();
            // Read before the plot selection changes below, so the series holds counts; the
            // percent calculation relies on that.
            seen.series = w->chart()->seriesData(0);
            seen.bottomLabels = w->chart()->axes().labels(Chart::Axis::Bottom);
            w->plot()->setCurrentIndex(1);
            if (w->kind() == VariableChartWindow::Kind::VerticalBars) {
                w->ShowBarChart(); // "Percent"
                // Count divided by percent gives the base: a first bar of 2 cases drawn as 5
                // percent means 2 / 5 * 100 = 40 cases.
                seen.nonMissing = seen.series.values.value(0) / w->chart()->seriesData(0).values.value(0) * 100;
            }
            // Ends the modal loop, which lets the click below return.
            w->reject();
        });
        d.ChartFreqBtn->click();
        return seen;
    }
};

} // namespace

TEST(FrequencyChartKinds, BarsUpToAHundredValuesDistributionForUnlabelledNumbersAndDates)
{
    // The rows at 100 and 101 pin the limit for bars on both sides. Dates get the distribution at
    // any size here, and bars as well only when few: 12 days offer both, 500 only the
    // distribution.
    struct {
        int distinct;
        bool numeric, labelled, date;
        bool bars, distribution;
    } const cases[] = {
        { 100, false, false, false, true, false },
        { 101, false, false, false, false, false },
        { 101, true, false, false, false, true },
        { 30, true, true, false, true, false }, // labelled numbers: no histogram
        { 101, true, true, false, false, false },
        { 500, false, false, true, false, true },
        { 12, false, false, true, true, true },
    };
    for (const auto& c : cases) {
        FrequencyTable t;
        for (int i = 0; i < c.distinct; ++i)
            t.values << QString::number(i);
        // As if each value occurred once. The table must have valid cases, since one without any
        // offers no chart at all.
        t.valid = c.distinct;
        t.numeric = c.numeric;
        t.labelled = c.labelled;
        t.isDate = c.date;
        const FrequencyChartChoices k = FrequencyChartKinds(t);
        // The streamed values identify the failing row run together: 101 distinct, numeric,
        // unlabelled, no date prints as 101100.
        EXPECT_EQ(k.bars, c.bars) << c.distinct << c.numeric << c.labelled << c.date;
        EXPECT_EQ(k.distribution, c.distribution) << c.distinct << c.numeric << c.labelled << c.date;
    }
    EXPECT_FALSE(FrequencyChartKinds(FrequencyTable {}).any()) << "no valid value, nothing to chart";
}

TEST_F(StatisticsChartTest, ChartButtonOpensTheFrequencyChartOfTheShownTable)
{
    VariableStatisticsDialog d(vxtest::programProject(session), theme);
    d.activate(QStringLiteral("AGE"));
    EXPECT_FALSE(d.ChartFreqBtn->isEnabled()) << "no chart windows handed in";
    ChartPanel panel(session);
    d.charts = [&panel]() -> StatisticsCharts* { return &panel; };
    // The button's state is worked out again here, now that a chart provider is set.
    d.RefreshButtons();
    ASSERT_TRUE(d.ChartFreqBtn->isEnabled());

    // AGE: unlabelled integers; bars first, the histogram offered; the bars are the grid's counts.
    Seen age = chartOf(d);
    ASSERT_TRUE(age.opened);
    EXPECT_EQ(age.kind, VariableChartWindow::Kind::VerticalBars);
    EXPECT_TRUE(age.bars);
    EXPECT_TRUE(age.histogram);
    EXPECT_EQ(age.title, QStringLiteral("Frequency distribution of AGE"));
    int valid = 0;
    for (int i = 0; i < kRows; ++i)
        valid += ageIsNull(i) ? 0 : 1;
    // Grid row 0 is the header, so grid row r belongs to bar r - 1.
    ASSERT_EQ(age.series.labels.size(), d.FGrid->rowCount() - 1);
    for (int r = 1; r < d.FGrid->rowCount(); ++r) {
        EXPECT_EQ(age.series.labels[r - 1], d.FGrid->cell(0, r));
        EXPECT_EQ(age.series.values[r - 1], d.FGrid->cell(1, r).toDouble());
    }
    // A tolerance is needed because the base went through a division and back.
    EXPECT_NEAR(age.nonMissing, valid, 1e-9) << "\"Percent\" is of the non-missing cases";

    // A header sort and the totals row: the chart follows the rows as shown, without the totals.
    d.FGrid->sortByColumn(1, false);
    d.isTotal->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly.
    d.isTotalClick();
    age = chartOf(d);
    // Two rows are not bars: the header and the totals row.
    ASSERT_EQ(age.series.labels.size(), d.FGrid->rowCount() - 2);
    EXPECT_EQ(age.series.labels.front(), d.FGrid->cell(0, 1));
    EXPECT_FALSE(age.series.labels.contains(QStringLiteral("TOTAL")));

    // SEX: labelled codes; bars of the labels, no histogram.
    d.ComputeStats(QStringLiteral("SEX"));
    const Seen sex = chartOf(d);
    ASSERT_TRUE(sex.opened);
    EXPECT_FALSE(sex.histogram);
    EXPECT_TRUE(sex.series.labels.contains(QStringLiteral("Female")));

    // BORN by day: 40 dates, the histogram's labels are dates of the data's years.
    d.choosePeriod = [](const QString&) { return int(PeriodKind::Days); };
    // The period callback has to be in place before this call, so that the dates are tabulated by
    // day.
    d.ComputeStats(QStringLiteral("BORN"));
    const Seen born = chartOf(d);
    ASSERT_TRUE(born.opened);
    EXPECT_TRUE(born.histogram);
    // A second window is built directly, without the modal loop, so the histogram can be selected
    // and read at leisure. Its row list is empty: the bins must come from the frequency table
    // itself.
    VariableChartWindow w(session,
        FrequencyChartInput(ComputeFrequencies(session.data(), QStringLiteral("BORN"), int(PeriodKind::Days)), {}));
    w.isHistogramClick(true);
    // A missing label yields an empty string and so an invalid date, which the assertion reports.
    const QDate first = QDate::fromString(w.chart()->axes().labels(Chart::Axis::Bottom).value(0), Qt::ISODate);
    ASSERT_TRUE(first.isValid()) << w.chart()->axes().labels(Chart::Axis::Bottom).value(0).toStdString();
    // The first label may lie somewhat before the data because bins can start early, but by less
    // than five years.
    EXPECT_LE(first, QDate(1950, 1, 1));
    EXPECT_GT(first, QDate(1945, 1, 1));
    double counted = 0;
    for (double n : w.chart()->seriesData(0).values)
        counted += n;
    // Whole-number counts add up exactly in doubles, so a case lost at a bin edge would show as a
    // difference.
    EXPECT_EQ(counted, kRows) << "every birth date in a bin";
}

TEST_F(StatisticsChartTest, OnlyTheHistogramForManyDistinctNumbers)
{
    // SCORE has 40 cases but is charted like a variable of more than 100 values when bars are not offered.
    FrequencyTable t = ComputeFrequencies(session.data(), QStringLiteral("SCORE"));
    ASSERT_TRUE(t.numeric);
    VariableChartWindow w(session, FrequencyChartInput(t, FrequencyRows(t)));
    // Bars withdrawn, distribution kept. The window must then move to the histogram by itself, as
    // no button is clicked here.
    w.offerKinds({ false, true });
    EXPECT_EQ(w.kind(), VariableChartWindow::Kind::Histogram);
    // isHidden reports the button's own state, so it works although this window is never shown.
    EXPECT_TRUE(w.button(VariableChartWindow::Kind::VerticalBars)->isHidden());
    // The pie goes along with the bars.
    EXPECT_TRUE(w.button(VariableChartWindow::Kind::Pie, true)->isHidden());
    EXPECT_EQ(w.chart()->titleText(), QStringLiteral("Histogram of SCORE"));
    double counted = 0;
    for (double n : w.chart()->seriesData(0).values)
        counted += n;
    // Compared with the valid cases, not all cases, since missing scores belong in no bin.
    EXPECT_EQ(counted, t.valid);
}
