// The series chart: its data rules, the six kinds on the chart, exchanging and removing, and the chart
// file it is saved in and reopened from.
#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "crosstab/charts/SeriesData.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/SeriesChartWindow.h"
#include "crosstab/ui/VariableChartWindow.h"
#include "data/transform/VariableStatistics.h"
#include "data/ui/reports/ChartFile.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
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
    // The crosstab rows' value axis: bars of positive values grow from 0 (an axis from 1.1 x the smallest
    // value left the smallest bar empty); values below 0 reach under it, and all-negative ones up to 0.
    const struct {
        double smallest, largest, minimum, maximum, increment;
    } axes[] = {
        { 0, 1.5, 0, 1.65, 0.2 },
        { 0, 4, 0, 4.4, 0.5 },
        { 2, 80, 0, 88, 9 },
        { 6, 1698, 0, 1867.8, 187 }, // UPON by party: the Federalist bar of 6
        { 1, 1, 0, 1.1, 0.2 },
        { -3, 50, -3.3, 55, 6 },
        { -100, 5, -110, 5.5, 12 },
        { -8, -2, -8.8, 0, 1 },
        { -1.5, -0.5, -1.65, 0, 0.2 },
    };
    for (const auto& a : axes) {
        const ValueAxisRange r = CrosstabRowsAxis(a.smallest, a.largest);
        EXPECT_DOUBLE_EQ(r.minimum, a.minimum) << a.smallest << ".." << a.largest;
        EXPECT_DOUBLE_EQ(r.maximum, a.maximum) << a.smallest << ".." << a.largest;
        EXPECT_DOUBLE_EQ(r.increment, a.increment) << a.smallest << ".." << a.largest;
        EXPECT_LE(r.minimum, std::min(0.0, a.smallest));
        EXPECT_GE(r.maximum, std::max(0.0, a.largest));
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
    // The program's objects, as main makes them; first, since the members below are made over them.
    vx::ProgramSession session;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.program() = ProgramState {};
        vxtest::useProgramFoldersIn(dir.path(), session.program());
    }
    void TearDown() override { session.program() = ProgramState {}; }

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
        SeriesChartWindow w(session);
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
        SeriesChartWindow again(session);
        ASSERT_TRUE(again.OpenChart(path));
        EXPECT_EQ(again.kind(), k.kind);
        EXPECT_TRUE(sameSeries(again.data(), threeParties()));
        EXPECT_EQ(again.chart()->titleText(), w.chart()->titleText());
        if (k.kind == SeriesChartKind::VerticalBars) {
            // Files of earlier versions began with the same numbers as decimal bytes; they still open.
            QByteArray earlier = vxtest::readFile(path);
            earlier.replace(0, 4, QByteArray("\x3c\x1e\x39\x01", 4));
            ASSERT_TRUE(vxtest::writeFile(path, earlier));
            SeriesChartWindow old(session);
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
// "Edit chart" of the series chart: the legend moves at once, the labels take their font size, and a
// radar's "Fill area" and transparency reach its areas.
TEST_F(SeriesChartWindowTest, ChartOptionsMoveTheLegendAndFillTheRadar)
{
    SeriesChartWindow w(session);
    w.resize(764, 480);
    w.setData(threeParties());
    w.showKind(SeriesChartKind::Radar);
    bool radarPage = false;
    w.execDialog = [&](QDialog& d) {
        auto* options = qobject_cast<ChartOptionsDialog*>(&d);
        EXPECT_NE(options, nullptr);
        if (!options)
            return int(QDialog::Rejected);
        // Each page is one of the dialog's tabs.
        auto* pages = options->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        EXPECT_NE(pages, nullptr);
        QStringList tabs;
        for (int i = 0; pages && i < pages->count(); ++i)
            tabs << pages->tabText(i);
        EXPECT_TRUE(tabs.contains(QStringLiteral("Legend")) && tabs.contains(QStringLiteral("Labels"))
            && tabs.contains(QStringLiteral("Radar")))
            << tabs.join(u',').toStdString();
        // An unchecked "Visible" hides the title; checked again, it is back.
        const QString title = w.chart()->titleText();
        EXPECT_FALSE(title.isEmpty());
        options->titleVisible(0)->setChecked(false);
        EXPECT_TRUE(w.chart()->titleText().isEmpty());
        options->titleVisible(0)->setChecked(true);
        EXPECT_EQ(w.chart()->titleText(), title);
        options->legendPosition(2)->setChecked(true);
        options->labelFontSize(0)->setValue(14);
        // The circle's labels have no axis line to stand off from: only their font size and room are offered.
        QWidget* labelsPage = options->labelRoom(0)->parentWidget();
        EXPECT_FALSE(options->labelDistance(0)->isVisibleTo(labelsPage));
        EXPECT_FALSE(options->labelDistance(1)->isVisibleTo(labelsPage));
        EXPECT_FALSE(options->labelFontSize(1)->isVisibleTo(labelsPage));
        EXPECT_TRUE(options->labelRoom(0)->isVisibleTo(labelsPage));
        options->labelRoom(0)->setValue(40);
        radarPage = options->radarFill() != nullptr;
        if (radarPage) {
            options->radarFill()->setChecked(false);
            options->radarFill()->setChecked(true);
            options->radarTransparency()->setValue(70);
        }
        return int(QDialog::Accepted);
    };
    w.EditChart();
    EXPECT_TRUE(radarPage);
    EXPECT_EQ(w.chart()->chart()->legend()->alignment(), Qt::AlignLeft);
    EXPECT_EQ(w.chart()->axes().labelFont(Chart::Axis::Left).pointSize(), 14);
    EXPECT_EQ(w.chart()->axes().labelSize(Chart::Axis::Left), 40);
    EXPECT_TRUE(w.chart()->radarFill());
    EXPECT_EQ(w.chart()->radarTransparency(), 70);
}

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
    SeriesChartWindow w(session);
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
    EXPECT_FALSE(chart.layers().barLook().view3D);
    EXPECT_EQ(chart.axes().title(Chart::Axis::Left), QStringLiteral("Row percent"));
    EXPECT_EQ(chart.axes().title(Chart::Axis::Bottom), QStringLiteral("REGION"));
    auto* axis = qobject_cast<QValueAxis*>(chart.axes().axis(Chart::Axis::Left));
    ASSERT_NE(axis, nullptr);
    EXPECT_DOUBLE_EQ(axis->min(), 0);
    EXPECT_DOUBLE_EQ(axis->max(), 66);
    EXPECT_TRUE(axis->labelFormat().endsWith(QLatin1Char('%'))) << axis->labelFormat().toStdString();
    EXPECT_EQ(w.data().rightTitle, QStringLiteral("Categories"));
    EXPECT_EQ(chart.axes().title(Chart::Axis::Right), QStringLiteral("Categories"));
    EXPECT_FALSE(chart.renderImage(QSize(400, 300)).isNull());
}

TEST_F(SeriesChartWindowTest, ExchangeRemoveAndSearchFromThePointMenu)
{
    SeriesChartWindow w(session);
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
    SeriesChartWindow w(session);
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

    // A saved map is a chart file too, but its points have no categories to draw as bars.
    Chart map;
    map.addPointSeries("Rows", { { -1.5, 0.5 }, { 0.75, -0.25 } }, { "Federalist", "Whig" });
    const QString mapPath = dir.filePath("map.VXX");
    ASSERT_TRUE(SaveChartFile(mapPath, map, {}, nullptr));
    dialogs.clear();
    EXPECT_FALSE(w.OpenChart(mapPath));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains("map of points")) << dialogs.shown().first().text.toStdString();
    EXPECT_EQ(w.kind(), SeriesChartKind::Stacked);
}

namespace
{

// The eight parties of the sample project, the crosstab's columns.
SeriesData eightParties()
{
    SeriesData d;
    d.labels = { "No party", "Federalist", "Democratic-Republican", "Democratic", "Whig & Democratic", "Whig",
        "Republican", "National Union" };
    d.series = { { "ECONOMY", { 0.157, 0.157, 0.942, 48.469, 0.392, 0.392, 48.352, 1.138 } } };
    d.title = " frequency by PARTY";
    d.leftTitle = "Row percent";
    d.bottomTitle = "PARTY";
    return d;
}

// The texts of the chart's text items that Qt shows (a label hidden or drawn unseen does not count).
QStringList shownTexts(Chart& chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart.chart()->scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && text->defaultTextColor().alpha() != 0)
            texts << text->toPlainText();
    }
    return texts;
}

// Dark pixels of the image in a band of rows below the plot area, across one category's place.
int inkUnder(const QImage& image, const Chart& chart, int category, int categories, int fromRow, int toRow)
{
    const QRectF area = chart.chart()->plotArea();
    const double slot = area.width() / categories;
    const int left = int(area.left() + category * slot) + 2, right = int(area.left() + (category + 1) * slot) - 2;
    int n = 0;
    for (int y = int(area.bottom()) + fromRow; y < std::min(image.height(), int(area.bottom()) + toRow); ++y)
        for (int x = left; x < right; ++x)
            n += image.pixelColor(x, y).value() < 110;
    return n;
}

} // namespace

// Horizontal labels of the bars are never cut to "Democr..." or "Nationa...": a label wider than its
// bar's place is wrapped under it (the next rows carry ink), one that fits stays Qt's own on one row, and
// a chart too narrow for three rows turns its labels whole.
TEST_F(SeriesChartWindowTest, HorizontalLabelsAreWrappedNotCut)
{
    const struct {
        int width;
        int rows; // 0: turned
    } cases[] = { { 764, 2 }, { 1600, 1 }, { 330, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SeriesChartWindow w(session);
        w.resize(c.width, 480);
        w.setData(eightParties());
        w.showKind(SeriesChartKind::VerticalBars);
        w.show();
        QApplication::processEvents();
        Chart& chart = *w.chart();
        const QImage image = chart.renderImage();
        image.save(vxtest::binaryPath(QStringLiteral("series-chart-labels-%1.png").arg(c.width)));
        for (const QString& t : shownTexts(chart))
            EXPECT_FALSE(t.endsWith(QLatin1String("...")) || t.endsWith(QChar(0x2026))) << t.toStdString();
        if (c.rows == 0) {
            EXPECT_TRUE(chart.axes().wrappedLabelsTurned());
            EXPECT_EQ(chart.axes().axis(Chart::Axis::Bottom)->labelsAngle(), -90);
            EXPECT_TRUE(shownTexts(chart).contains("Democratic-Republican")) << "the turned labels are Qt's, whole";
            continue;
        }
        EXPECT_FALSE(chart.axes().wrappedLabelsTurned());
        ASSERT_EQ(chart.axes().wrappedLabelRows(), c.rows);
        const int line = QFontMetrics(chart.axes().labelFont(Chart::Axis::Bottom)).height();
        if (c.rows == 1) {
            EXPECT_TRUE(shownTexts(chart).contains("Democratic-Republican")) << "fitting labels stay Qt's";
            continue;
        }
        // "Democratic-Republican" (third) takes two rows; "Whig" (sixth) one.
        EXPECT_GT(inkUnder(image, chart, 2, 8, 6, 6 + line), 20);
        EXPECT_GT(inkUnder(image, chart, 2, 8, 7 + line, 7 + 2 * line), 20) << "the second row of the label";
        EXPECT_EQ(inkUnder(image, chart, 5, 8, 7 + line, 7 + 2 * line), 0);
        EXPECT_FALSE(shownTexts(chart).contains("PARTY")) << "the axis title is drawn below the rows";
        // The labels stay the axis's own (chart files keep them).
        EXPECT_EQ(chart.axes().labels(Chart::Axis::Bottom), eightParties().labels);
    }
}

TEST(WrapChartLabel, BreaksAfterBlanksAndHyphensNeverInsideAWord)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const auto width = [&fm](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)); };
    const struct {
        const char* label;
        int width;
        QStringList lines;
    } cases[] = {
        { "Democratic-Republican", width("Democratic-Republican"), { "Democratic-Republican" } },
        { "Democratic-Republican", width("Democratic-") + 2, { "Democratic-", "Republican" } },
        { "Whig & Democratic", width("Whig & Democ"), { "Whig &", "Democratic" } },
        { "National Union", width("National Uni"), { "National", "Union" } },
        { "No party", width("No party"), { "No party" } },
        { "", 40, {} },
        // A word wider than the line stays whole on a line of its own (it was "17", "90", "s").
        { "1790s", width("17"), { "1790s" } },
        { "the 1790s", width("the 17"), { "the", "1790s" } },
        { "TAXGATHERERS\U0001F600TAXLOAD", width("TAXG"), { "TAXGATHERERS\U0001F600TAXLOAD" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WrapChartLabel(QString::fromUtf8(c.label), fm, c.width), c.lines);
    }
}

// Decades under vertical bars in a narrow chart: no place holds "1790s", so the labels turn whole
// instead of being broken inside the word.
TEST_F(SeriesChartWindowTest, LabelsTooWideForTheirPlaceTurnWhole)
{
    SeriesData d;
    for (int year = 1790; year <= 2010; year += 10)
        d.labels << QStringLiteral("%1s").arg(year);
    ChartSeries s { QStringLiteral("WAR"), {} };
    for (int i = 0; i < d.labels.size(); ++i)
        s.values << (i % 5) + 1;
    d.series = { s };
    d.bottomTitle = QStringLiteral("DECADE");
    SeriesChartWindow w(session);
    w.resize(520, 400);
    w.setData(d);
    w.showKind(SeriesChartKind::VerticalBars);
    w.show();
    QApplication::processEvents();
    Chart& chart = *w.chart();
    chart.axes().layoutNow();
    EXPECT_TRUE(chart.axes().wrappedLabelsTurned());
    EXPECT_EQ(chart.axes().axis(Chart::Axis::Bottom)->labelsAngle(), -90);
    for (const QString& t : shownTexts(chart))
        EXPECT_NE(t, QStringLiteral("17")) << "a piece of a decade";
}

// A new series chart starts with the palette last chosen for any chart ("Warm" before any choice); the
// choice is kept in the program settings, and a cancelled dialog changes nothing.
TEST_F(SeriesChartWindowTest, ANewChartTakesThePaletteLastChosen)
{
    {
        SeriesChartWindow first(session);
        first.setData(threeParties());
        EXPECT_EQ(first.chart()->palette(), 14);
        const struct {
            int row; // list row picked
            bool accept;
            int expected; // the next new chart's palette
        } cases[] = { { 20, true, 21 }, { 3, false, 21 }, { 4, true, 5 } };
        for (const auto& c : cases) {
            first.execDialog = [&](QDialog& d) {
                auto& palette = dynamic_cast<PaletteDialog&>(d);
                palette.list()->setCurrentRow(c.row);
                return c.accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
            };
            first.ChoosePalette();
            SeriesChartWindow next(session);
            next.setData(threeParties());
            EXPECT_EQ(next.chart()->palette(), c.expected) << c.row;
        }
    }
    EXPECT_EQ(LastChosenPalette(session.settings()), 5);
    // A value out of range in the settings file gives the first palette again.
    session.settings().writeInteger("Color Palette", "Last Palette", 40);
    EXPECT_EQ(LastChosenPalette(session.settings()), 14);
}

// "Font..." of each title sets that title's font at once; a cancelled font dialog leaves it.
TEST_F(SeriesChartWindowTest, EachTitleTakesTheFontChosenForIt)
{
    SeriesChartWindow w(session);
    w.resize(764, 480);
    w.setData(threeParties());
    w.showKind(SeriesChartKind::VerticalBars);
    const auto titleFont = [&](int i) {
        if (i == 0)
            return w.chart()->chart()->titleFont();
        const Chart::Axis axis = i == 1 ? Chart::Axis::Bottom : Chart::Axis::Left;
        return w.chart()->axes().axis(axis)->titleFont();
    };
    w.execDialog = [&](QDialog& d) {
        auto& options = dynamic_cast<ChartOptionsDialog&>(d);
        // Top, bottom and left, each with a size of its own; then a cancelled choice.
        for (int i = 0; i < 3; ++i) {
            options.chooseFont = [i](const QFont& initial) {
                QFont f = initial;
                f.setPointSize(20 + i);
                f.setItalic(i == 2);
                return std::optional<QFont>(f);
            };
            options.titleFontButton(i)->click();
            EXPECT_EQ(titleFont(i).pointSize(), 20 + i) << i;
        }
        options.chooseFont = [](const QFont&) { return std::optional<QFont>(); };
        options.titleFontButton(0)->click();
        return int(QDialog::Accepted);
    };
    w.EditChart();
    EXPECT_EQ(titleFont(0).pointSize(), 20);
    EXPECT_EQ(titleFont(1).pointSize(), 21);
    EXPECT_EQ(titleFont(2).pointSize(), 22);
    EXPECT_TRUE(titleFont(2).italic());
    EXPECT_FALSE(titleFont(1).italic());
}

// The "Copy" button's menu of the series and the variable chart copies the chart shown; the menu was
// once made before the chart, over no chart at all.
TEST_F(SeriesChartWindowTest, CopyButtonOfEachChartWindowCopiesItsChart)
{
    SeriesChartWindow series(session);
    series.setData(threeParties());
    series.showKind(SeriesChartKind::VerticalBars);
    VariableFrequencies counts;
    counts.name = QStringLiteral("PARTY");
    counts.rows = { { QStringLiteral("Democratic"), 12 }, { QStringLiteral("Republican"), 20 } };
    counts.nonMissing = 32;
    VariableChartWindow variable(session, counts);
    variable.offerKinds({ true, false });
    for (QDialog* w : { static_cast<QDialog*>(&series), static_cast<QDialog*>(&variable) }) {
        SCOPED_TRACE(w->metaObject()->className());
        auto* copy = w->findChild<QToolButton*>(QStringLiteral("CopyChart"));
        ASSERT_TRUE(copy && copy->menu());
        const QList<QAction*> entries = copy->menu()->actions();
        ASSERT_GE(entries.size(), 2);
        QApplication::clipboard()->clear();
        entries[0]->trigger(); // "Copy as bitmap"
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    }
}
