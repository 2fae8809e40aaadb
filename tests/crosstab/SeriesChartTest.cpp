// The series chart: its data rules, the six kinds on the chart, exchanging and removing, and the chart
// file it is saved in and reopened from.
#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/ScriptedDialogs.h"
#include "crosstab/charts/SeriesData.h"
#include "crosstab/ui/SeriesChartWindow.h"
#include "data/reports/ChartFile.h"
#include "data/transform/VariableStatistics.h"

#include "TestSupport.h"

#include <QAbstractAxis>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

SeriesData threeParties()
{
    SeriesData d;
    d.labels = { "Democratic", "Republican", "Whig" };
    d.series = { { "WAR", { 12.5, 20, 3 } }, { "PEACE", { 4, 8, 1.5 } } };
    d.title = " frequency by PARTY";
    d.leftTitle = "Column Percent";
    d.bottomTitle = "PARTY";
    d.rightTitle = "Categories";
    return d;
}

bool sameSeries(const SeriesData& a, const SeriesData& b)
{
    if (a.labels != b.labels || a.series.size() != b.series.size())
        return false;
    for (int i = 0; i < a.series.size(); ++i)
        if (a.series[i].title != b.series[i].title || a.series[i].values != b.series[i].values)
            return false;
    return true;
}

} // namespace

TEST(SeriesData, ExchangeTurnsSeriesIntoPointsAndBackAgain)
{
    SeriesData d = threeParties();
    d.exchange();
    EXPECT_TRUE(d.exchanged);
    EXPECT_EQ(d.labels, (QStringList { "WAR", "PEACE" }));
    ASSERT_EQ(d.series.size(), 3);
    EXPECT_EQ(d.series[0].title, "Democratic");
    EXPECT_EQ(d.series[0].values, (QList<double> { 12.5, 4 }));
    EXPECT_EQ(d.series[2].values, (QList<double> { 3, 1.5 }));
    EXPECT_EQ(d.bottomTitle, "Categories");
    EXPECT_EQ(d.rightTitle, "PARTY");
    // The search takes the keyword from the point now.
    EXPECT_EQ(SearchOfPoint(d, 2, 1).keyword, "PEACE");
    EXPECT_EQ(SearchOfPoint(d, 2, 1).value, "Whig");
    d.exchange();
    EXPECT_FALSE(d.exchanged);
    EXPECT_TRUE(sameSeries(d, threeParties()));
    EXPECT_EQ(d.bottomTitle, "PARTY");
    EXPECT_EQ(SearchOfPoint(d, 1, 2).keyword, "PEACE");

    // One series: only the flag flips.
    SeriesData one = threeParties();
    one.series.removeLast();
    one.exchange();
    EXPECT_TRUE(one.exchanged);
    EXPECT_EQ(one.labels.size(), 3);

    // Removing a point takes it from every series; removing a series leaves the points.
    d.removePoint(1);
    EXPECT_EQ(d.labels, (QStringList { "Democratic", "Whig" }));
    EXPECT_EQ(d.series[1].values, (QList<double> { 4, 1.5 }));
    d.removeSeries(0);
    EXPECT_EQ(d.series.size(), 1);
    d.removePoint(7);
    d.removeSeries(-1);
    EXPECT_EQ(d.series.size(), 1);
    EXPECT_DOUBLE_EQ(threeParties().largestPointSum(), 28);
}

TEST(SeriesData, AxisRulesAndStoredKinds)
{
    // A stored "Graphic type" other than 1 or 2 reopens as a line chart.
    const std::pair<int, SeriesChartKind> stored[] = { { 1, SeriesChartKind::VerticalBars },
        { 2, SeriesChartKind::HorizontalBars }, { 3, SeriesChartKind::Lines }, { 4, SeriesChartKind::Lines },
        { 5, SeriesChartKind::Lines }, { 6, SeriesChartKind::Lines }, { 0, SeriesChartKind::Lines } };
    for (const auto& [value, kind] : stored)
        EXPECT_EQ(StoredSeriesChartKind(value), kind) << value;
    // The crosstab rows' value axis.
    const struct {
        double smallest, largest, minimum, maximum, increment;
    } axes[] = { { 0, 1.5, 0, 1.65, 0.2 }, { 0, 4, 0, 4.4, 0.5 }, { 2, 80, 2.2, 88, 9 }, { -3, 50, -3.3, 55, 6 } };
    for (const auto& a : axes) {
        const ValueAxisRange r = CrosstabRowsAxis(a.smallest, a.largest);
        EXPECT_DOUBLE_EQ(r.minimum, a.minimum);
        EXPECT_DOUBLE_EQ(r.maximum, a.maximum);
        EXPECT_DOUBLE_EQ(r.increment, a.increment) << a.largest;
    }
    // Cells as the grid shows them.
    EXPECT_DOUBLE_EQ(ChartCellValue("12.5%"), 12.5);
    EXPECT_DOUBLE_EQ(ChartCellValue(""), 0);
    EXPECT_DOUBLE_EQ(ChartCellValue("n/a"), 0);
    EXPECT_DOUBLE_EQ(ChartCellValue(QLocale().toString(1234.5, 'f', 1) + "%"), 1234.5);
    // Series 8 has square markers again.
    EXPECT_EQ(LineMarkerImage(8 % 7, Qt::red, 7), LineMarkerImage(1, Qt::red, 7));
    EXPECT_NE(LineMarkerImage(1, Qt::red, 7), LineMarkerImage(0, Qt::red, 7));
}

class SeriesChartWindowTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        programState() = ProgramState {};
        vxtest::useProgramFoldersIn(dir.path());
    }
    void TearDown() override { programState() = ProgramState {}; }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
};

TEST_F(SeriesChartWindowTest, EachKindDrawsTheSeriesAndReopensFromItsChartFile)
{
    const struct {
        SeriesChartKind kind;
        const char* seriesKind;
        Chart::BarLayout layout;
    } kinds[] = { { SeriesChartKind::VerticalBars, "bar", Chart::BarLayout::SideBySide },
        { SeriesChartKind::HorizontalBars, "hbar", Chart::BarLayout::SideBySide },
        { SeriesChartKind::Lines, "line", Chart::BarLayout::SideBySide },
        { SeriesChartKind::Stacked, "bar", Chart::BarLayout::Stacked },
        { SeriesChartKind::Stacked100, "bar", Chart::BarLayout::Percent },
        { SeriesChartKind::Radar, "radar", Chart::BarLayout::SideBySide } };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.seriesKind);
        SeriesChartWindow w;
        w.resize(764, 480);
        w.setData(threeParties());
        w.showKind(k.kind);
        Chart& chart = *w.chart();
        ASSERT_EQ(chart.seriesCount(), 2);
        for (int s = 0; s < 2; ++s) {
            const ChartSeriesData d = chart.seriesData(s);
            EXPECT_EQ(d.kind, QString::fromLatin1(k.seriesKind));
            EXPECT_EQ(d.title, threeParties().series[s].title);
            EXPECT_EQ(d.labels, threeParties().labels);
            EXPECT_EQ(d.values, threeParties().series[s].values);
        }
        EXPECT_EQ(chart.barLayout(), k.layout);
        EXPECT_EQ(chart.isRadar(), k.kind == SeriesChartKind::Radar);
        EXPECT_EQ(chart.lineMarkersVisible(), k.kind == SeriesChartKind::Lines);
        EXPECT_NE(chart.seriesColor(0), chart.seriesColor(1));
        EXPECT_FALSE(chart.renderImage(QSize(400, 300)).isNull());

        // Saved as a chart file: the header, then the chart; reopened with the same series and kind.
        const QString path = dir.filePath(QStringLiteral("chart%1.VXX").arg(int(k.kind)));
        QString error;
        ASSERT_TRUE(SaveChartFile(path, chart, {}, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(4), QByteArray("\x60\x30\x57\x01", 4));
        SeriesChartWindow again;
        ASSERT_TRUE(again.OpenChart(path));
        EXPECT_EQ(again.kind(), k.kind);
        EXPECT_TRUE(sameSeries(again.data(), threeParties()));
        EXPECT_EQ(again.chart()->titleText(), w.chart()->titleText());
        if (k.kind == SeriesChartKind::VerticalBars) {
            // Files of earlier versions began with the same numbers as decimal bytes; they still open.
            QByteArray earlier = vxtest::readFile(path);
            earlier.replace(0, 4, QByteArray("\x3c\x1e\x39\x01", 4));
            ASSERT_TRUE(vxtest::writeFile(path, earlier));
            SeriesChartWindow old;
            ASSERT_TRUE(old.OpenChart(path));
            EXPECT_TRUE(sameSeries(old.data(), threeParties()));
        }
        if (k.kind != SeriesChartKind::Radar) {
            EXPECT_EQ(again.data().leftTitle, "Column Percent");
            EXPECT_EQ(again.data().bottomTitle, "PARTY");
        }
    }
}

// The crosstab of the "Statistics" window: flat vertical bars without a title, one series per row, the
// values written on the bars, the value axis from 0 to the input's maximum labelled with "%".
TEST_F(SeriesChartWindowTest, StatisticsCrosstabChart)
{
    CrosstabChartInput input;
    input.labels = QStringList { "North", "South" };
    input.titles = QStringList { "Female", "Male" };
    input.values = { { 40, 60 }, { 55.5, 44.5 } };
    input.leftTitle = QStringLiteral("Row percent");
    input.bottomTitle = QStringLiteral("REGION");
    input.rightTitle = QStringLiteral("Categories");
    input.maximum = 66;
    input.increment = 7;
    input.percent = true;
    SeriesChartWindow w;
    w.resize(764, 480);
    w.View3DClick(1);
    PrepareStatisticsCrosstabChart(w, input);
    EXPECT_EQ(w.kind(), SeriesChartKind::VerticalBars);
    Chart& chart = *w.chart();
    ASSERT_EQ(chart.seriesCount(), 2);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(chart.seriesData(s).kind, QStringLiteral("bar"));
        EXPECT_EQ(chart.seriesData(s).title, input.titles[s]);
        EXPECT_EQ(chart.seriesData(s).labels, input.labels);
        EXPECT_EQ(chart.seriesData(s).values, input.values[s]);
    }
    EXPECT_TRUE(chart.titleText().isEmpty());
    EXPECT_TRUE(chart.marksVisible());
    EXPECT_FALSE(chart.barLook().view3D);
    EXPECT_EQ(chart.axisTitle(Chart::Axis::Left), QStringLiteral("Row percent"));
    EXPECT_EQ(chart.axisTitle(Chart::Axis::Bottom), QStringLiteral("REGION"));
    auto* axis = qobject_cast<QValueAxis*>(chart.axis(Chart::Axis::Left));
    ASSERT_NE(axis, nullptr);
    EXPECT_DOUBLE_EQ(axis->min(), 0);
    EXPECT_DOUBLE_EQ(axis->max(), 66);
    EXPECT_TRUE(axis->labelFormat().endsWith(QLatin1Char('%'))) << axis->labelFormat().toStdString();
    EXPECT_EQ(w.data().rightTitle, QStringLiteral("Categories"));
    EXPECT_FALSE(chart.renderImage(QSize(400, 300)).isNull());
}

TEST_F(SeriesChartWindowTest, ExchangeRemoveAndSearchFromThePointMenu)
{
    SeriesChartWindow w;
    w.setData(threeParties());
    QString keyword, value;
    w.search = [&](const QString& k, const QString& v) {
        keyword = k;
        value = v;
    };
    const QColor first = w.chart()->seriesColor(0);
    w.Switch();
    EXPECT_EQ(w.chart()->seriesCount(), 3);
    EXPECT_EQ(w.chart()->seriesData(0).values, (QList<double> { 12.5, 4 }));
    w.Search(0, 1);
    EXPECT_EQ(keyword, "PEACE");
    EXPECT_EQ(value, "Democratic");
    w.Switch();
    EXPECT_TRUE(sameSeries(w.data(), threeParties()));
    EXPECT_EQ(w.chart()->seriesColor(0), first) << "the series take their colours again";
    w.Search(0, 1);
    EXPECT_EQ(keyword, "WAR");
    EXPECT_EQ(value, "Republican");

    // The point menu's texts, then its removals.
    w.showKind(SeriesChartKind::Lines);
    emit w.chart()->pointClicked(1, 2, Qt::LeftButton, QPoint(100, 100));
    const QList<QAction*> actions = w.pointMenu()->actions();
    w.pointMenu()->hide();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Search PEACE in Whig...");
    EXPECT_EQ(actions[2]->text(), "Remove WHIG");
    EXPECT_EQ(actions[3]->text(), "Remove PEACE");
    actions[2]->trigger();
    EXPECT_EQ(w.chart()->pointCount(0), 2);
    EXPECT_EQ(w.chart()->seriesData(1).labels, (QStringList { "Democratic", "Republican" }));
    actions[3]->trigger();
    EXPECT_EQ(w.chart()->seriesCount(), 1);
    EXPECT_FALSE(w.findChild<QToolButton*>("Switch")->isEnabled()) << "one series cannot be exchanged";
}

TEST_F(SeriesChartWindowTest, AFileThatCannotBeReadLeavesTheChart)
{
    SeriesChartWindow w;
    w.setData(threeParties());
    w.showKind(SeriesChartKind::Stacked);
    const struct {
        const char* name;
        QByteArray bytes;
    } bad[] = { { "empty.VXX", QByteArray() }, { "header.VXX", QByteArray("TPF0 not ours") },
        { "payload.VXX", QByteArray("\x60\x30\x57\x01{\"format\":\"vx-grid\"}", 24) } };
    for (const auto& b : bad) {
        const QString path = dir.filePath(QString::fromLatin1(b.name));
        ASSERT_TRUE(vxtest::writeFile(path, b.bytes));
        dialogs.clear();
        EXPECT_FALSE(w.OpenChart(path)) << b.name;
        EXPECT_EQ(dialogs.shown().size(), 1) << b.name;
        EXPECT_EQ(w.chart()->seriesCount(), 2);
        EXPECT_EQ(w.kind(), SeriesChartKind::Stacked);
    }
    EXPECT_FALSE(w.OpenChart(dir.filePath("missing.VXX")));
    EXPECT_EQ(w.chart()->seriesCount(), 2);
}
