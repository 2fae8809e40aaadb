// The frequency chart window: the value each chooser reads, the kinds, the axes, the bar settings, the
// temporary chart files, the tag-cloud options, the sort and order routines, and the docked picture.
#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/look/ChartPalettes.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/WordCloud.h"
#include "common/userio/ScriptedDialogs.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "crosstab/ui/TagOptionsDialog.h"
#include "crosstab/ui/VariableChartWindow.h"
#include "engine/run/AnalysisResults.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/WordGridModel.h"
#include "mainwindow/ui/WordGrid.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>

using namespace vx;

namespace
{

// Each test gets its own fixture object, and with it its own session, settings and temporary
// folder, so what one test stores in the settings does not reach the next. Member order matters:
// C++ builds members from top to bottom and destroys them in reverse, and `settings` is a
// reference into `session`, so it has to stay below it.
class FrequencyChartTest : public ::testing::Test
{
    // Stands before the session so that it is built first and destroyed last: the windows service
    // set through setProgramWindows covers the session's whole life, its constructor and
    // destructor included.
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    // The program's objects, as main makes them; first, since the members below are made over them.
    vx::ProgramSession session;
    vx::MainState mainState;

    // Runs before each test body. A failed assertion here makes GoogleTest skip the body, so no
    // test runs with an unusable folder path.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The whole state is replaced first and the folders are set after it; in the other order
        // the assignment would overwrite the folders just written into the program state.
        session.program() = ProgramState {};
        vxtest::useProgramFoldersIn(dir.path(), session.program());
    }
    // Resets the state while the members still exist: GoogleTest calls TearDown before it destroys
    // the fixture, and `dir`, declared last, is then the first member to go.
    void TearDown() override { session.program() = ProgramState {}; }

    // The settings the windows and dialogs are given (the program settings file lies in dir).
    Settings& settings = session.settings();

    // Rows of the word grid: word, frequency, % shown, % processed, % total, cases, % cases, TF-IDF.
    static QStringList wordRows(int n, double top = 100)
    {
        // Row i has the frequency top - i, so the rows come out largest first and no two are
        // equal. With top 100, row 3 is WORD3, 97, 9.7%, 1.0%, 0.5%, 4, 6%, 2.5: the case count is
        // i + 1 and the percentage of cases is 2i, which lets a test tell from a value both the
        // row and the field it came from.
        QStringList rows;
        for (int i = 0; i < n; ++i) {
            const double f = top - i;
            rows << QStringLiteral("WORD%1\t%2\t%3%\t1.0%\t0.5%\t%4\t%5%\t2.5")
                        .arg(i)
                        .arg(f)
                        .arg(f / 10)
                        .arg(i + 1)
                        .arg(i * 2);
        }
        return rows;
    }

    // A chart window docked in a chart panel on the host, shown; the panel is a child of the host.
    std::unique_ptr<FrequencyChartWindow> dockedInPanel(QWidget& host, TagOptionsDialog& tags, ChartPanel*& panel)
    {
        host.resize(500, 700);
        panel = new ChartPanel(session, &host);
        // The window is a child of the host and is also held by the returned pointer, so that
        // pointer must go before the host does. A QWidget destroyed first takes itself off its
        // parent; if the host went first, it would delete the window and the pointer would delete
        // it again. Callers therefore declare the host before the pointer.
        auto window = std::make_unique<FrequencyChartWindow>(session, &host);
        // The tag options and the panel's link to the window are set before Attach, so the panel
        // already knows its chart when it docks on the host.
        window->setTagOptions(&tags);
        panel->setBarChart(window.get());
        panel->Attach(&host);
        host.show();
        return window;
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so nothing
    // a test leaves under this path outlasts it.
    QTemporaryDir dir;
};

} // namespace

// Checks how a chooser's position turns into a field of the tab-separated row. Counting fields
// from 1, the word grid choices tested up to 5 read field choice + 2, while 6 and 7 skip two more
// fields and read choice + 4: choice 5 gives field 7, but choice 6 gives field 10.
TEST(FrequencyChartPoint, EachChooserReadsItsField)
{
    // All eleven numbers differ, so a chooser that reads a neighbouring field gives a wrong value
    // instead of passing by chance.
    const QString word = QStringLiteral("PEACE\t12\t3.5%\t1.2%\t0.8%\t7\t25.0%\t1.9\t10.0\t4.5\t-2.1\t0.03");
    struct {
        ChartSource source;
        int choice;
        // Null means the twelve-field word row above. The phrase and pair rows are written out
        // because their layouts differ: a pair's label joins its first two fields with " * ",
        // which moves its first number to field 3.
        const char* row;
        const char* label;
        double value;
    } const cases[] = {
        { ChartSource::WordGrid, 0, nullptr, "PEACE", 12 },
        { ChartSource::WordGrid, 1, nullptr, "PEACE", 3.5 },
        { ChartSource::WordGrid, 4, nullptr, "PEACE", 7 },
        { ChartSource::WordGrid, 5, nullptr, "PEACE", 25 }, // "% of Cases": field 7
        { ChartSource::WordGrid, 6, nullptr, "PEACE", 4.5 }, // "Deviation": field 10
        { ChartSource::WordGrid, 7, nullptr, "PEACE", -2.1 }, // "Z value": field 11
        { ChartSource::PhraseGrid, 0, "PEACE TALKS\t9\t4\t40%\t2\t1.1", "PEACE TALKS", 9 },
        { ChartSource::PhraseGrid, 2, "PEACE TALKS\t9\t4\t40%\t2\t1.1", "PEACE TALKS", 40 },
        { ChartSource::PairGrid, 0, "WAR\tPEACE\t6\t0.3\t5\t50%", "WAR * PEACE", 6 },
        // An empty cell, and one that is not a number, chart as 0.
        { ChartSource::WordGrid, 0, "EMPTY\t\t1", "EMPTY", 0 },
        { ChartSource::WordGrid, 0, "ODD\tn/a\t1", "ODD", 0 },
        { ChartSource::WordGrid, 5, "SHORT\t3", "SHORT", 0 },
    };
    for (const auto& c : cases) {
        // The last case, "SHORT" with choice 5, asks for field 7 of a row with two fields, so a
        // missing field has to read as 0 just as an empty one does.
        const ChartPoint p = FrequencyChartPoint(c.row ? QString::fromUtf8(c.row) : word, c.source, c.choice);
        EXPECT_EQ(p.label, QString::fromUtf8(c.label));
        EXPECT_DOUBLE_EQ(p.value, c.value) << c.label << " choice " << c.choice;
    }
}

// One set of rows is loaded once and then drawn in each kind by clicking the kind buttons, so a
// change of kind has to redraw from the points the window keeps, without a second GetDataAndChart.
TEST_F(FrequencyChartTest, FiftyRowsChartInEveryKind)
{
    FrequencyChartWindow w(session);
    w.resize(800, 500);
    w.show();
    // The last argument is the grid's column count, and it decides how many values the chooser
    // offers: 8 columns give 6 choices here, and 12 give 8 further down.
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(50), 8);
    EXPECT_EQ(w.wordBarsPlot()->count(), 6) << "eight columns offer six choices";
    for (const auto kind : { FrequencyChartKind::VerticalBars, FrequencyChartKind::HorizontalBars,
             FrequencyChartKind::Pie, FrequencyChartKind::Donut }) {
        w.kindButton(kind)->click();
        EXPECT_EQ(w.kind(), kind);
        ASSERT_EQ(w.chart()->seriesCount(), 1);
        const ChartSeriesData d = w.chart()->seriesData(0);
        ASSERT_EQ(d.values.size(), 50);
        EXPECT_EQ(d.labels.first(), QStringLiteral("WORD0"));
        EXPECT_DOUBLE_EQ(d.values.first(), 100);
        // Pie and donut are both "pie" series; the size of the hole, checked next, is what tells
        // them apart.
        EXPECT_EQ(d.kind,
            kind == FrequencyChartKind::HorizontalBars                                   ? QStringLiteral("hbar")
                : (kind == FrequencyChartKind::Pie || kind == FrequencyChartKind::Donut) ? QStringLiteral("pie")
                                                                                         : QStringLiteral("bar"));
        if (kind == FrequencyChartKind::Donut) {
            EXPECT_GT(d.hole, 0);
        }
    }
    w.kindButton(FrequencyChartKind::WordCloud)->click();
    EXPECT_EQ(w.kind(), FrequencyChartKind::WordCloud);
    // The cloud is a widget of its own beside the chart, so its words are counted there. All 50
    // must be handed over, while the number placed depends on the room and is only required to be
    // above zero.
    EXPECT_EQ(int(w.wordCloud()->words().size()), 50);
    EXPECT_GT(w.wordCloud()->placedCount(), 0);

    // "% of Cases" reads field 7 of each row; the value axis then shows percentages.
    w.kindButton(FrequencyChartKind::VerticalBars)->click();
    // The chart is read after an explicit ShowChart, which draws with the newly chosen value. Row
    // 3 of wordRows has 3 * 2 = 6 percent of cases, against a frequency of 97, so the old choice
    // could not pass.
    w.wordBarsPlot()->setCurrentIndex(5);
    w.ShowChart();
    EXPECT_DOUBLE_EQ(w.chart()->seriesData(0).values[3], 6);
    EXPECT_EQ(
        qobject_cast<QValueAxis*>(w.chart()->axes().axis(Chart::Axis::Left))->labelFormat(), QStringLiteral("%.0f%%"));

    // Ten or more columns add "Deviation" and "Z value".
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(20), 12);
    // These rows still have eight fields each: the number of choices follows the column count that
    // was passed, 12, and not the fields found in the rows.
    EXPECT_EQ(w.wordBarsPlot()->count(), 8);
    EXPECT_EQ(w.wordBarsPlot()->itemText(6), QStringLiteral("Deviation"));
}

// Covers two rules of GetDataAndChart: a short list overrides the chosen kind, and the value axis
// gets its end and its step from the largest value.
TEST_F(FrequencyChartTest, ShortListsDrawVerticalBarsAndTheAxesFollowTheLargestValue)
{
    FrequencyChartWindow w(session);
    w.resize(800, 500);
    // Pie is chosen before there is any data, so the vertical bars found below come from the row
    // count and not from a default.
    w.kindButton(FrequencyChartKind::Pie)->setChecked(true);
    // The two small values get a tenth on top, 4 to 4.4 and 1.5 to 1.65, so the axis may end
    // between two ticks. The value 12 gets one whole step of 1 and ends at 13.
    struct {
        double top, max, inc;
    } const cases[] = { { 12, 13, 1 }, { 4, 4.4, 0.5 }, { 1.5, 1.65, 0.2 } };
    for (const auto& c : cases) {
        w.GetDataAndChart(ChartSource::WordGrid, { QStringLiteral("A\t%1").arg(c.top), QStringLiteral("B\t1") }, 8);
        EXPECT_EQ(w.kind(), FrequencyChartKind::VerticalBars) << "fewer than 15 rows";
        auto* axis = qobject_cast<QValueAxis*>(w.chart()->axes().axis(Chart::Axis::Left));
        ASSERT_NE(axis, nullptr);
        EXPECT_DOUBLE_EQ(axis->min(), 0);
        // Compared with a tolerance because an end such as 1.65 has no exact binary form, so a
        // computed value may differ from the literal in its last digits.
        EXPECT_NEAR(axis->max(), c.max, 1e-9) << c.top;
        EXPECT_DOUBLE_EQ(axis->tickInterval(), c.inc) << c.top;
    }
}

// In a low chart (the docked chart of the program's first window size is about 100 pixels high) Qt cut
// the value axis title "Frequency" to "Fr...". A title is shown whole along its axis or not at all (the
// chart's own title names the values), and comes back when the chart grows.
TEST_F(FrequencyChartTest, AxisTitlesAreShownWholeOrNotAtAll)
{
    // The window goes from high to low and back to high. The third case is what shows that the
    // title given is kept apart from the text on the axis: an axis blanked at height 150 could not
    // supply the title again by itself.
    FrequencyChartWindow w(session);
    w.resize(800, 500);
    w.show();
    w.GetDataAndChart(ChartSource::WordGrid, { QStringLiteral("A\t12"), QStringLiteral("B\t1") }, 8);
    ASSERT_EQ(w.kind(), FrequencyChartKind::VerticalBars);
    const QString given = w.chart()->axes().title(Chart::Axis::Left);
    ASSERT_FALSE(given.isEmpty());
    const struct {
        int height;
        bool shown;
    } cases[] = { { 500, true }, { 150, false }, { 500, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        w.resize(800, c.height);
        // A resize reaches the chart through the event loop; the plot area and the titles are read
        // after these events have been handled, otherwise they could still be those of the
        // previous height.
        QApplication::processEvents();
        QAbstractAxis* left = w.chart()->axes().axis(Chart::Axis::Left);
        ASSERT_TRUE(left);
        // The left title runs upwards along its axis, so the room it has is the height of the plot
        // area and not its width.
        const double room = w.chart()->chart()->plotArea().height();
        const QString shown = left->titleText();
        EXPECT_EQ(shown, c.shown ? given : QString()) << "plot height " << room;
        if (!shown.isEmpty())
            EXPECT_LE(QFontMetricsF(left->titleFont()).horizontalAdvance(shown), room);
        EXPECT_EQ(w.chart()->axes().title(Chart::Axis::Left), given) << "the title given stays the chart's";
        QAbstractAxis* bottom = w.chart()->axes().axis(Chart::Axis::Bottom);
        ASSERT_TRUE(bottom);
        EXPECT_EQ(bottom->titleText(), QStringLiteral("Items")) << "the bottom title fits the width";
    }
}

// Writes raw settings, reads them through BarSettings, then writes and reads again. The mixed
// spelling of the section name is deliberate: a value stored under one spelling must be found
// under the other.
TEST_F(FrequencyChartTest, BarSettingsRoundTripAndBadStylesReadZero)
{
    settings.writeInteger(QStringLiteral("BARCHART"), QStringLiteral("Style"), 15);
    settings.writeInteger(QStringLiteral("Barchart"), QStringLiteral("BarWidth"), 55);
    settings.writeInteger(QStringLiteral("BARCHART"), QStringLiteral("Outline Color"), 255);
    BarSettings s;
    s.read(settings);
    EXPECT_EQ(s.style, 0) << "a stored style above 14 reads 0";
    EXPECT_EQ(s.barWidth, 55) << "\"Barchart\" and \"BARCHART\" are one section";
    EXPECT_EQ(s.outlineColor, 255u);
    // The style number is not the position in the list of names: position 13 stands for style 14.
    // A name missing from the list would give position -1, which maps to 0, and the next check
    // would fail.
    s.style = BarStyleNumber(BarStyleNames().indexOf(QStringLiteral("Round Rectangle")));
    EXPECT_EQ(s.style, 14);
    s.view3D = true;
    s.barDepth = 40;
    s.write(settings);
    BarSettings t;
    t.read(settings);
    EXPECT_EQ(t.style, 14);
    EXPECT_TRUE(t.view3D);
    EXPECT_EQ(t.barDepth, 40);
    // The default of -1 cannot be mistaken for a stored style, so a key that was not written shows
    // up as a failure.
    EXPECT_EQ(settings.readInteger(QStringLiteral("Barchart"), QStringLiteral("Style"), -1), 14);
}

// Saves a chart to a numbered temporary file, changes everything about the window, restores the
// file and compares. A horizontal bar chart, a donut and a cloud are taken, each in a new window,
// so no state carries over between kinds.
TEST_F(FrequencyChartTest, SaveTempThenRestoreTempGivesTheSameChart)
{
    for (const auto kind :
        { FrequencyChartKind::HorizontalBars, FrequencyChartKind::Donut, FrequencyChartKind::WordCloud }) {
        FrequencyChartWindow w(session);
        w.resize(800, 500);
        // The kind is set before the data arrives and stays, because 30 rows are enough to keep
        // it; fewer than 15 would turn the chart into vertical bars.
        w.kindButton(kind)->setChecked(true);
        w.GetDataAndChart(ChartSource::WordGrid, wordRows(30), 8);
        if (kind != FrequencyChartKind::WordCloud)
            w.chart()->setPalette(4);
        // The chart's look, which no settings key keeps, goes with the chart.
        BarSettings& look = w.settings();
        // These values differ from one another, so two fields swapped in the file would show when
        // the look is compared after the restore.
        look.view3D = true;
        look.gradient = 3;
        look.rotation = 20;
        look.elevation = 300;
        look.zoom = 60;
        look.depthPercent = 80;
        look.perspective = 70;
        w.chart()->layers().setBarLook(look.look());
        // Copies of the look, the series and the title are taken before the save; the window and
        // its chart are overwritten below and could no longer serve for comparison.
        const BarLook kept = look.look();
        const ChartSeriesData before = w.chart()->seriesData(0);
        const QString title = w.chart()->titleText();
        ASSERT_TRUE(w.SaveTemp(1));
        // The file has to begin with these four bytes. The text "not a chart", written to slot 2
        // at the end of the test, does not, and RestoreTemp must answer false for it.
        EXPECT_TRUE(vxtest::readFile(w.tempPath(1)).startsWith(QByteArray("\x60\x30\x57\x01", 4)));
        // Kind, settings, view and rows are all replaced before the restore, so anything
        // RestoreTemp failed to bring back would keep the new value. The three rows starting at 7
        // also share no value with the thirty starting at 100.
        w.kindButton(FrequencyChartKind::VerticalBars)->click();
        w.settings() = BarSettings {};
        w.TurnView(100, 350);
        w.GetDataAndChart(ChartSource::WordGrid, wordRows(3, 7), 8);
        ASSERT_TRUE(w.RestoreTemp(1));
        // The look is held twice, in the chart's layers and in the window's settings, and both
        // must return: if they disagreed, the next change made from the settings would draw
        // another look than the one restored.
        EXPECT_EQ(w.chart()->layers().barLook(), kept);
        EXPECT_EQ(w.settings().look(), kept);
        EXPECT_EQ(w.settings().gradient, 3);
        EXPECT_EQ(w.settings().rotation, 20);
        EXPECT_EQ(w.kind(), kind);
        EXPECT_TRUE(w.kindButton(kind)->isChecked());
        const ChartSeriesData after = w.chart()->seriesData(0);
        EXPECT_EQ(after.kind, before.kind);
        EXPECT_EQ(after.labels, before.labels);
        EXPECT_EQ(after.values, before.values);
        EXPECT_EQ(after.colors, before.colors);
        EXPECT_EQ(w.chart()->titleText(), title);
        // The points behind the chart come back too, 30 in place of the 3 loaded in between, so a
        // change of kind after a restore has the full list to draw from.
        EXPECT_EQ(w.points().size(), 30);
    }
    FrequencyChartWindow w(session);
    EXPECT_FALSE(w.RestoreTemp(2)) << "no file kept";
    ASSERT_TRUE(vxtest::writeFile(w.tempPath(2), "not a chart"));
    EXPECT_FALSE(w.RestoreTemp(2));
}

// Colours belong to positions and not to items: when WORD1 moves to the front it takes the first
// bar's colour, while its label and its value 99 move together.
TEST_F(FrequencyChartTest, ReorderMovesValuesAndLabelsButNotColours)
{
    FrequencyChartWindow w(session);
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(3), 8);
    const QColor first = w.chart()->pointColor(0, 0), second = w.chart()->pointColor(0, 1);
    // Without two different colours the comparisons at the end would hold even if the colours had
    // moved with the items.
    ASSERT_NE(first, second);
    // Takes the place of running the dialog, so the test does not wait for a user. It moves the
    // second value up and accepts; a dialog of another type is rejected, which would leave the
    // order unchanged and fail the checks.
    w.execDialog = [](QDialog& d) {
        auto* order = qobject_cast<OrderDialog*>(&d);
        if (!order)
            return int(QDialog::Rejected);
        order->valuesList()->setCurrentRow(1);
        order->move(true);
        return int(QDialog::Accepted);
    };
    w.Reorder();
    const ChartSeriesData d = w.chart()->seriesData(0);
    EXPECT_EQ(d.labels, (QStringList { "WORD1", "WORD0", "WORD2" }));
    EXPECT_EQ(d.values, (QList<double> { 99, 100, 98 }));
    EXPECT_EQ(w.chart()->pointColor(0, 0), first);
    EXPECT_EQ(w.chart()->pointColor(0, 1), second);
}

// Black marks the selected point. Selecting another point has to give the earlier one its own
// colour back, so that colour is read before the first click, while the point still shows it.
TEST_F(FrequencyChartTest, ClickPaintsThePointBlackAndGivesItBack)
{
    FrequencyChartWindow w(session);
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(5), 8);
    const QColor first = w.chart()->pointColor(0, 1);
    w.clickPoint(1, Qt::LeftButton, QPoint());
    EXPECT_EQ(w.selectedItem(), QStringLiteral("WORD1"));
    EXPECT_EQ(w.chart()->pointColor(0, 1), QColor(Qt::black));
    w.clickPoint(3, Qt::LeftButton, QPoint());
    EXPECT_EQ(w.chart()->pointColor(0, 1), first);
    EXPECT_EQ(w.chart()->pointColor(0, 3), QColor(Qt::black));
}

// The item menu of a pie: "Explode <LABEL>" draws the selected slice out, "Attach <LABEL>" brings it back;
// bars offer no explosion. "Full screen" hides the toolbar of the free window and gives it back.
TEST_F(FrequencyChartTest, PieSlicesExplodeAndTheWindowGoesFullScreen)
{
    FrequencyChartWindow w(session);
    // A handler that does nothing, set before the item menu is used; the retrieval entry is
    // expected to be enabled with it in place.
    w.keywordRetrieval = [](const QString&) {};
    w.resize(800, 500);
    w.show();
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(20), 8);
    w.kindButton(FrequencyChartKind::Pie)->click();
    ASSERT_EQ(w.kind(), FrequencyChartKind::Pie);
    // One action serves for both directions. It is found by its object name because its text
    // changes with the slice and with the slice's state.
    QAction* explode = w.itemMenu()->findChild<QAction*>(QStringLiteral("Explode1"));
    ASSERT_NE(explode, nullptr);
    // The right click selects slice 2 and opens the item menu. The menu is hidden again so that no
    // popup stays open, and refreshItemMenu then sets its entries for the selection and kind; it
    // is called again after each change, before the text is read.
    w.clickPoint(2, Qt::RightButton, QPoint(100, 100));
    w.itemMenu()->hide();
    w.refreshItemMenu();
    EXPECT_TRUE(explode->isVisible());
    EXPECT_EQ(explode->text(), QStringLiteral("Explode WORD2"));
    explode->trigger();
    EXPECT_TRUE(w.chart()->pointExploded(0, 2));
    EXPECT_FALSE(w.chart()->pointExploded(0, 1));
    w.refreshItemMenu();
    EXPECT_EQ(explode->text(), QStringLiteral("Attach WORD2"));
    explode->trigger();
    EXPECT_FALSE(w.chart()->pointExploded(0, 2));
    const QList<QAction*> items = w.itemMenu()->actions();
    const auto retrieval = std::find_if(items.begin(), items.end(),
        [](QAction* a) { return a->text().startsWith(QStringLiteral("Keyword retrieval for")); });
    ASSERT_NE(retrieval, items.end());
    EXPECT_EQ((*retrieval)->text(), QStringLiteral("Keyword retrieval for WORD2"));
    EXPECT_TRUE((*retrieval)->isEnabled());

    w.kindButton(FrequencyChartKind::VerticalBars)->click();
    w.refreshItemMenu();
    // The action is hidden for bars and not deleted, so the pointer found earlier stays valid.
    EXPECT_FALSE(explode->isVisible());

    QWidget* toolbar = w.findChild<QWidget*>(QStringLiteral("Panel3"));
    ASSERT_NE(toolbar, nullptr);
    w.SetFullScreen(true);
    EXPECT_TRUE(w.isFullScreenView());
    EXPECT_FALSE(toolbar->isVisible());
    w.SetFullScreen(false);
    EXPECT_TRUE(toolbar->isVisible());
}

// The chart options: the grid line style of the value axis, and a title on the right axis.
TEST_F(FrequencyChartTest, ChartOptionsSetTheGridStyleAndTheRightTitle)
{
    FrequencyChartWindow w(session);
    w.GetDataAndChart(ChartSource::WordGrid, wordRows(5), 8);
    // The dialog works on the chart it is given by reference: each choice is checked on the axis
    // right after it is made, with no dialog button pressed in between.
    ChartOptionsDialog dialog(*w.chart(), int(FrequencyChartKind::VerticalBars), w.settings());
    ASSERT_NE(dialog.gridStyle(), nullptr);
    ASSERT_EQ(dialog.gridStyle()->objectName(), QStringLiteral("GridStyleX"));
    // The list's positions lie one below Qt's pen style values: position 2 is DotLine, whose value
    // is 3, and position 4 is DashDotDotLine, whose value is 5. The second dialog has to undo this
    // shift when it reads the style back.
    dialog.gridStyle()->setCurrentIndex(2);
    auto* left = qobject_cast<QValueAxis*>(w.chart()->axes().axis(Chart::Axis::Left));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->gridLinePen().style(), Qt::DotLine);
    dialog.gridStyle()->setCurrentIndex(4);
    EXPECT_EQ(left->gridLinePen().style(), Qt::DashDotDotLine);
    dialog.rightTitle()->setPlainText(QStringLiteral("Categories"));
    EXPECT_EQ(w.chart()->axes().title(Chart::Axis::Right), QStringLiteral("Categories"));
    // A second dialog reads the style back from the axis.
    ChartOptionsDialog again(*w.chart(), int(FrequencyChartKind::VerticalBars), w.settings());
    EXPECT_EQ(again.gridStyle()->currentIndex(), 4);
    EXPECT_EQ(again.rightTitle()->toPlainText(), QStringLiteral("Categories"));
}

TEST(ChartDialogs, SortAndOrder)
{
    QList<ChartPoint> points { { QStringLiteral("apple"), 3 }, { QStringLiteral("zebra"), 1 },
        { QStringLiteral("mango"), 2 } };
    // The first flag chooses labels over values, the second descending over ascending order. The
    // starting list is in neither of the two orders asked for, so a sort that did nothing would
    // fail.
    SortChartPoints(points, true, true);
    EXPECT_EQ(points[0].label, QStringLiteral("zebra")) << "labels descending: z before a";
    EXPECT_EQ(points[2].label, QStringLiteral("apple"));
    SortChartPoints(points, false, false);
    EXPECT_EQ(points[0].value, 1);
    EXPECT_EQ(points[2].value, 3);

    // The sort dialog sorts at each click: a changed choice, or the checked one until the first sort.
    QStringList sorts;
    SortChartDialog sort([&sorts](bool byLabel, bool descending) {
        sorts << QStringLiteral("%1 %2").arg(byLabel ? "labels" : "values", descending ? "down" : "up");
    });
    // The dialog opens with the values checked and has not sorted yet, so the first click counts
    // though it changes no choice. The second click changes nothing and comes after a sort, so it
    // is ignored.
    sort.frequencies()->click();
    sort.frequencies()->click();
    EXPECT_EQ(sorts, QStringList { "values up" }) << "the checked choice sorts once after opening";
    sort.labels()->click();
    sort.descendingButton()->click();
    EXPECT_EQ(sorts, (QStringList { "values up", "labels up", "labels down" }));

    // The order dialog: one series opens on the values with "Series" off; with two series the second of
    // three values moved up is the first in both, and series change places.
    SeriesData one;
    one.labels = { "a", "b", "c" };
    one.series = { { "s", { 1, 2, 3 } } };
    OrderDialog single(one);
    EXPECT_TRUE(single.valuesButton()->isChecked());
    EXPECT_FALSE(single.seriesButton()->isEnabled());
    SeriesData two = one;
    two.series << ChartSeries { "t", { 10, 20, 30 } };
    OrderDialog order(two);
    order.valuesList()->setCurrentRow(1);
    EXPECT_TRUE(order.upButton()->isEnabled());
    // Moving a value up shifts it at the same index in the labels and in every series. With "b"
    // moved, series "s" goes from 1, 2, 3 to 2, 1, 3 and "t" from 10, 20, 30 to 20, 10, 30; were
    // one of them left out, its numbers would stand under the wrong labels.
    order.move(true);
    EXPECT_EQ(order.data().labels, (QStringList { "b", "a", "c" }));
    EXPECT_EQ(order.data().series[0].values, (QList<double> { 2, 1, 3 }));
    EXPECT_EQ(order.data().series[1].values, (QList<double> { 20, 10, 30 }));
    // The selection follows the value that moved, so repeated moves act on the same one. It has
    // now reached row 0, which is why the up button goes off.
    EXPECT_EQ(order.valuesList()->currentRow(), 0);
    EXPECT_FALSE(order.upButton()->isEnabled()) << "nothing moves above the first";
    order.seriesButton()->click();
    // The dialog is not shown in this test, so isVisible would be false for both lists;
    // isVisibleTo asks whether a list would be seen if the dialog were.
    EXPECT_TRUE(order.seriesList()->isVisibleTo(&order));
    EXPECT_FALSE(order.valuesList()->isVisibleTo(&order));
    order.seriesList()->setCurrentRow(0);
    order.move(false);
    EXPECT_EQ(order.data().series[0].title, "t");
    // The series that moved down keeps the value order made earlier: the two reorderings add up,
    // and the second does not start again from the input.
    EXPECT_EQ(order.data().series[1].values, (QList<double> { 2, 1, 3 }));

    // Positions and style numbers agree at 12 and part after it, position 13 being style 14, and
    // BarStyleListPosition goes back the other way. A position of -1, the usual answer for "not
    // found", gives style 0.
    EXPECT_EQ(BarStyleNumber(13), 14);
    EXPECT_EQ(BarStyleNumber(12), 12);
    EXPECT_EQ(BarStyleListPosition(14), 13);
    EXPECT_EQ(BarStyleNumber(-1), 0);

    PaletteDialog palette(21, true, true);
    EXPECT_EQ(palette.palette(), 21);
    EXPECT_EQ(palette.list()->currentItem()->text(), QStringLiteral("Seewash"));
    EXPECT_EQ(palette.preview()->pointCount(0), 12);
}

TEST_F(FrequencyChartTest, TagOptionsSchemesAndSettings)
{
    TagOptionsDialog d(settings);
    // Choosing a scheme sets several controls at once: both gradient colours, the starting place
    // in the middle and the gradient mode.
    d.schemeList()->setCurrentIndex(1); // "Warm"
    EXPECT_EQ(d.endColor(), winColor(255, 0, 0));
    EXPECT_EQ(d.startColor(), winColor(243, 233, 141));
    EXPECT_TRUE(d.middle()->isChecked());
    EXPECT_EQ(d.schemeList()->currentText(), QStringLiteral("Warm"));
    EXPECT_TRUE(d.gradient()->isChecked());
    // Index 0 is the end colour, as the second dialog shows below. Changing one colour by hand
    // means the controls no longer match the named scheme, so the list moves to "Custom", stored
    // as position 4.
    d.setGradientColor(0, winColor(1, 2, 3));
    EXPECT_EQ(d.schemeList()->currentText(), QStringLiteral("Custom"));
    d.rectangular()->setChecked(true);
    d.random()->setChecked(true);
    d.paletteList()->setCurrentRow(20);
    d.writeSettings();
    EXPECT_EQ(settings.readInteger(QStringLiteral("TAG CLOUD"), QStringLiteral("Color Scheme"), -1), 4);

    TagOptionsDialog again(settings);
    EXPECT_EQ(again.schemeList()->currentIndex(), 4);
    EXPECT_EQ(again.endColor(), winColor(1, 2, 3));
    EXPECT_TRUE(again.rectangular()->isChecked()) << "a stored \"Ellipse\" false checks \"Rectangular\"";
    EXPECT_TRUE(again.random()->isChecked());
    EXPECT_TRUE(again.gradient()->isChecked()) << "\"Color Each\" false starts in gradient mode";
    EXPECT_EQ(again.paletteList()->currentRow(), 20);
    {
        // The inner block ends this dialog's life without a call to writeSettings, so the palette
        // row 7 read afterwards can only have been stored by its destruction.
        TagOptionsDialog closing(settings);
        closing.paletteList()->setCurrentRow(7);
    }
    EXPECT_EQ(settings.readInteger(QStringLiteral("TAG CLOUD"), QStringLiteral("Palette"), -1), 7)
        << "the choices are kept when the dialog goes";

    // Applied to a cloud: the shape, start and colouring.
    WordCloud cloud;
    cloud.resize(400, 300);
    cloud.AddWord(QStringLiteral("one"), 5);
    again.setCloud(&cloud);
    again.UpdateWordCloud();
    // Each choice read back from the settings reaches the cloud as a field: "Rectangular" as the
    // shape, the random start as placeWordAtCenter off, and the gradient mode as usePalette off,
    // which leaves the gradient colours in use.
    EXPECT_EQ(cloud.cloudShape, WordCloud::Shape::Rectangle);
    EXPECT_FALSE(cloud.placeWordAtCenter);
    EXPECT_FALSE(cloud.usePalette);
    EXPECT_EQ(cloud.gradient.endColor, winColor(1, 2, 3));
}

// Uses a real panel and host and looks at the pixels, since a chart can hold the right data and
// still draw nothing. No kind is chosen here, and forty rows in the docked window start as the
// cloud.
TEST_F(FrequencyChartTest, DockedInThePanelAndDrawn)
{
    QWidget host;
    TagOptionsDialog tags(settings);
    ChartPanel* panel = nullptr;
    const auto window = dockedInPanel(host, tags, panel);
    FrequencyChartWindow& w = *window;
    EXPECT_EQ(w.host(), panel->bottomPanel());
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible())
        << "the right tool bar is hidden while docked";

    w.GetDataAndChart(ChartSource::WordGrid, wordRows(40), 8);
    EXPECT_EQ(w.kind(), FrequencyChartKind::WordCloud);
    QApplication::processEvents();
    QImage shot = host.grab().toImage();
    shot.save(vxtest::binaryPath(QStringLiteral("frequency-chart-cloud.png")));
    // Counts samples at every second pixel in both directions, so one sample stands for about four
    // pixels. The saturation limit leaves out white and grey and the brightness limit leaves out
    // near black, so axes, text and background do not count as drawn data.
    auto coloured = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                n += c.saturation() > 60 && c.value() > 40;
            }
        return n;
    };
    EXPECT_GT(coloured(shot), 500) << "the words are drawn in colour";

    w.kindButton(FrequencyChartKind::VerticalBars)->click();
    QApplication::processEvents();
    shot = host.grab().toImage();
    shot.save(vxtest::binaryPath(QStringLiteral("frequency-chart-bars.png")));
    EXPECT_GT(coloured(shot), 500) << "the bars are drawn in colour";

    // Detaching makes the window a top-level one. The host is 500 pixels wide, so the minimum of
    // 730 shows that the window got a size of its own and did not keep the docked one.
    w.Detach();
    EXPECT_TRUE(w.isWindow());
    EXPECT_GE(w.width(), 730);
    EXPECT_GE(w.height(), 450);
}

// A run made while the Frequencies page is out of sight (the misspelling search runs one) fills the word
// grid: the panel beside it, hidden then, charts the new rows when the page shows, and the cloud is laid
// out at the size it shows at.
TEST_F(FrequencyChartTest, ARunWhileThePageIsHiddenIsChartedWhenItShows)
{
    QTabWidget pages;
    auto* other = new QWidget;
    auto* frequencies = new QWidget;
    // The tab widget takes ownership of both pages, and the panel and the chart window are
    // children of the second page, so they are made with new and go with the tabs. The grid is a
    // local declared after the tabs and is destroyed before them.
    pages.addTab(other, QStringLiteral("Extraction"));
    pages.addTab(frequencies, QStringLiteral("Frequencies"));
    pages.resize(900, 700);
    WordGrid grid(mainState);
    auto* panel = new ChartPanel(session, frequencies);
    auto* w = new FrequencyChartWindow(session, frequencies);
    TagOptionsDialog tags(settings);
    w->setTagOptions(&tags);
    panel->setBarChart(w);
    panel->setWordGrid(&grid);
    pages.setCurrentWidget(other);
    pages.show();
    panel->Attach(frequencies);
    QApplication::processEvents();
    EXPECT_TRUE(w->wordCloud()->isHidden()) << "nothing to chart yet";

    AnalysisResults& results = session.results();
    results.clear();
    results.TotalTokens = results.TotalWords = 100000;
    results.CasesProcessed = 10;
    FastStringList words;
    // Sixty words, more than the panel charts. The frequencies fall by 7 from 500 to 87, so the
    // rows have a clear order, and the case counts run from 1 to 10, within the ten cases
    // processed.
    for (int i = 0; i < 60; ++i) {
        const int row = words.add(QStringLiteral("WORD%1").arg(i));
        words.SetIntPair(row, 1, 500.0 - 7 * i);
        words.SetIntPair(row, 2, 1 + i % 10);
    }
    grid.wordModel()->fill(words, results, 1);
    QApplication::processEvents();
    // The panel does not chart at once while hidden but notes that new rows wait; the note is
    // cleared when the page shows and the rows are drawn.
    EXPECT_TRUE(panel->wordsPending()) << "the page is out of sight";

    pages.setCurrentWidget(frequencies);
    QApplication::processEvents();
    // A second pass, so that work queued while the page's show event was handled, such as a late
    // layout, is done before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(panel->wordsPending());
    ASSERT_EQ(w->points().size(), 50) << "the grid's first 50 rows";
    EXPECT_EQ(w->kind(), FrequencyChartKind::WordCloud);
    WordCloud& cloud = *w->wordCloud();
    ASSERT_TRUE(cloud.isVisible());
    EXPECT_GT(cloud.width(), 300);
    // Compares the area the layout started from with the area the cloud has now. A layout made
    // while the page was hidden would have used another size, and the two would differ.
    EXPECT_EQ(cloud.startingBounds(), cloud.layoutRect()) << "laid out at the size it shows at";
    EXPECT_GT(cloud.placedCount(), 40);

    // A run that keeps no word (a filter that lets no case through) leaves no word of the last one charted.
    grid.wordModel()->fill(FastStringList(), results, 1);
    QApplication::processEvents();
    EXPECT_FALSE(cloud.isVisible()) << "the words of the run before";
    // Filling the grid again shows that an empty run hides the cloud for as long as there are no
    // words and no longer. It also gives projectClosed something visible to hide.
    grid.wordModel()->fill(words, results, 1);
    QApplication::processEvents();
    ASSERT_TRUE(cloud.isVisible());
    // Closing the project hides every chart of the panel.
    panel->projectClosed();
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_FALSE(panel->chart1()->chart()->isVisible());
    results.clear();
}

// Horizontal bars in a low docked chart (a 1366 x 768 screen leaves it about 210 pixels of plot): the chart
// grows to its rows' need and the window scrolls, so that every item keeps a readable label; other kinds
// fill the window.
TEST_F(FrequencyChartTest, HorizontalBarsKeepEveryLabelReadableInALowWindow)
{
    struct {
        int rows;
        FrequencyChartKind kind;
        bool scrolls;
    } const cases[]
        = { { 50, FrequencyChartKind::HorizontalBars, true }, { 20, FrequencyChartKind::HorizontalBars, true },
              { 50, FrequencyChartKind::VerticalBars, false }, { 50, FrequencyChartKind::Pie, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, kind " << int(c.kind));
        QWidget host;
        // The low host is what forces the choice: 20 or 50 horizontal bars with readable labels do
        // not fit in 300 pixels, so the chart must become taller than the view, while the other
        // kinds shrink into it.
        host.resize(560, 300);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        FrequencyChartWindow w(session, &host);
        w.Attach(&host);
        host.show();
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("BarChartScroll"));
        ASSERT_TRUE(scroll);
        w.GetDataAndChart(ChartSource::WordGrid, wordRows(c.rows), 8);
        w.kindButton(c.kind)->click();
        // Growing the chart changes the scrolled area, which can queue another layout, hence
        // several rounds. Deferred deletions are sent explicitly because processEvents does not
        // carry them out by itself, and objects waiting for deletion could still be found in the
        // chart.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A scroll bar whose maximum is 0 has nowhere to go, so a value above 0 means that the
        // chart is taller than the view it lies in.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
        if (c.kind != FrequencyChartKind::HorizontalBars)
            continue;
        // Both checks are needed: showing all labels in a tiny font, or readable labels for some
        // of the rows, would each meet one of them alone.
        EXPECT_EQ(w.chart()->axes().shownLabelCount(ChartAxis::Left), c.rows) << "every row has its label";
        EXPECT_GE(w.chart()->axes().labelFont(ChartAxis::Left).pointSize(), kReadableLabelPoints);
    }
}

TEST_F(FrequencyChartTest, DockedOnThePhrasePageTheBottomChartsThePhrases)
{
    QWidget host, phrasePage;
    auto* panel = new ChartPanel(session, &host);
    FrequencyChartWindow w(session, &host);
    TagOptionsDialog tags(settings);
    w.setTagOptions(&tags);
    panel->setBarChart(&w);
    int phraseRows = 10;
    int asked = 0;
    // The panel asks for phrases through this callback with the largest number it wants, and the 4
    // is the column count. The counters are captured by reference, so the test can change the
    // number of phrases later and see whether the panel asked at all.
    panel->setPhraseHost(
        &phrasePage,
        [&](int n) {
            ++asked;
            QStringList rows;
            for (int i = 0; i < std::min(n, phraseRows); ++i)
                rows << QStringLiteral("PHRASE %1\t%2\t%3\t%4%").arg(i).arg(100 - i).arg(i + 1).arg(i);
            return rows;
        },
        4);
    panel->Attach(&phrasePage);
    EXPECT_EQ(w.host(), panel->bottomPanel());
    EXPECT_EQ(w.source(), ChartSource::PhraseGrid);
    ASSERT_EQ(w.points().size(), 10);
    EXPECT_EQ(w.points().first().label, QStringLiteral("PHRASE 0"));
    EXPECT_DOUBLE_EQ(w.points().first().value, 100);
    EXPECT_NE(w.kind(), FrequencyChartKind::WordCloud) << "ten phrases draw as bars";

    // A second request at once is ignored; later, above 15 phrases, the cloud is drawn, at most 50.
    phraseRows = 80;
    const int before = asked;
    // Comes right after the request made by Attach. The unchanged counter shows that the phrases
    // were not even fetched, although their number has changed from 10 to 80.
    panel->ShowPhrasesFrequencies();
    EXPECT_EQ(asked, before);
    QElapsedTimer waited;
    waited.start();
    // Waits until the time during which the panel ignores a repeated request has passed. The sleep
    // handles no events, so the new chart comes from the call below and not from something queued.
    while (waited.elapsed() < 320)
        QThread::msleep(10);
    panel->ShowPhrasesFrequencies();
    EXPECT_EQ(w.points().size(), 50);
    EXPECT_EQ(w.kind(), FrequencyChartKind::WordCloud);

    // No phrases: the chart and the cloud are hidden when the panel docks there.
    phraseRows = 0;
    // Makes sure the cloud is on before the empty docking, so the hiding checked below is an
    // effect of that docking. The host is not shown in this test, so isHidden, which reads the
    // widget's own flag, is used; isVisible would be false either way.
    EXPECT_FALSE(w.wordCloud()->isHidden());
    panel->Attach(&phrasePage);
    EXPECT_TRUE(w.chart()->isHidden());
    EXPECT_TRUE(w.wordCloud()->isHidden());
}

TEST_F(FrequencyChartTest, VariableChartBarsHistogramAndBoxPlot)
{
    ScriptedDialogs dialogs;
    // Puts the scripted dialogs in place of the user's for the length of the test, so the refusals
    // further down are recorded as texts and do not open a message box that waits for a click.
    ScopedUserDialogs scoped { dialogs };
    VariableFrequencies input;
    input.name = QStringLiteral("AGE");
    input.rows = { { QStringLiteral("young"), 37 }, { QStringLiteral("old"), 111 } };
    input.nonMissing = 148;
    // Each pair is a value and its number of cases. Both values are 5, so the histogram and the
    // box plot get data without any spread, the case in which a bin width worked out from the
    // range would be zero.
    input.values = { { 5, 37 }, { 5, 111 } };
    VariableChartWindow w(session, input);
    w.ShowBarChart();
    EXPECT_EQ(w.chart()->titleText(), QStringLiteral("Frequency distribution of AGE"));
    w.plot()->setCurrentIndex(1);
    w.ShowBarChart();
    EXPECT_DOUBLE_EQ(w.chart()->seriesData(0).values[0], 25) << "37 of 148 non-missing cases";

    w.button(VariableChartWindow::Kind::HorizontalBars)->click();
    EXPECT_EQ(w.kind(), VariableChartWindow::Kind::HorizontalBars);
    EXPECT_EQ(w.chart()->seriesData(0).kind, QStringLiteral("hbar"));

    // Every value equal: width 0.1 over a range covering 4 to 6, all cases in one bin.
    w.isHistogramClick(true);
    EXPECT_NEAR(w.binRange().width, 0.1, 1e-12);
    EXPECT_LE(w.binRange().lower, 4);
    EXPECT_GE(w.binRange().upper, 6);
    const QList<double> counts = w.chart()->seriesData(0).values;
    // Adding up all bins gives 37 + 111 = 148, so no case falls outside the range or is counted
    // twice at a bin's edge.
    EXPECT_DOUBLE_EQ(std::accumulate(counts.begin(), counts.end(), 0.0), 148);

    // Typed bounds that cannot be used are refused with a message and change nothing.
    const BinRange kept = w.binRange();
    // The fields are lower bound, upper bound and width. The first range has a width of zero and
    // the second has its bounds reversed; each has to give one message and leave the former range
    // in place.
    EXPECT_FALSE(w.setBinRange({ 0, 10, 0 }));
    EXPECT_FALSE(w.setBinRange({ 10, 0, 1 }));
    EXPECT_EQ(dialogs.shownTexts().size(), 2);
    EXPECT_DOUBLE_EQ(w.binRange().width, kept.width);
    EXPECT_TRUE(w.setBinRange({ 0, 10, 2.5 }));
    // From 0 to 10 in steps of 2.5 makes 10 / 2.5 = 4 bins.
    EXPECT_EQ(w.chart()->pointCount(0), 4);

    w.isBoxPlotClick();
    EXPECT_EQ(w.kind(), VariableChartWindow::Kind::BoxPlot);
    EXPECT_EQ(w.chart()->titleText(), QStringLiteral("Box & Whiskers plot of AGE"));
    EXPECT_DOUBLE_EQ(w.boxStatistics().median, 5);

    // In this window the axis ends one whole step above the largest count: 3 + 0.5 = 3.5 and 12 +
    // 1 = 13.
    struct {
        double largest, max, inc;
    } const axes[] = { { 3, 3.5, 0.5 }, { 12, 13, 1 } };
    for (const auto& c : axes) {
        VariableFrequencies one;
        one.name = QStringLiteral("X");
        one.rows = { { QStringLiteral("a"), c.largest } };
        one.nonMissing = c.largest;
        VariableChartWindow v(session, one);
        v.ShowBarChart();
        auto* axis = qobject_cast<QValueAxis*>(v.chart()->axes().axis(Chart::Axis::Left));
        ASSERT_NE(axis, nullptr);
        EXPECT_DOUBLE_EQ(axis->max(), c.max);
        EXPECT_DOUBLE_EQ(axis->tickInterval(), c.inc);
    }
}

// Pins the palettes by number, because other code picks them that way: a palette inserted or moved
// would silently change the colours behind each number after it.
TEST(ChartPalette, NamesSizesAndEnds)
{
    // Each palette by number: its name, its number of colours, its first and last colour (RRGGBB).
    const struct {
        const char* name;
        int size;
        quint32 first, last;
    } palettes[] = { { "Excel", 22, 0x9999FF, 0xFF99CC }, { "Victorian", 11, 0x5DA5A1, 0x016484 },
        { "Pastel", 14, 0xCCFFFF, 0xCCFFCC }, { "Solid", 8, 0x0000FF, 0xFFFFFF }, { "Classic", 12, 0x0000FF, 0x808000 },
        { "Web", 9, 0xFFA500, 0x808040 }, { "Modern", 14, 0xFF9966, 0xCCCCFF }, { "Rainbow", 25, 0x990000, 0xCC00FF },
        { "Windows XP", 13, 0x829BFE, 0x5F717B }, { "Mac OS", 16, 0xFFFFFF, 0x000000 },
        { "Vista", 15, 0x001FD2, 0x9695D9 }, { "Gray Scale", 15, 0xF0F0F0, 0x101010 },
        { "Opera", 12, 0x4466A3, 0xB4B4B4 }, { "Warm", 8, 0xF3EA8D, 0xB3080E }, { "Cool", 8, 0x2B406B, 0x1D7B63 },
        { "BlackOnBlack", 4, 0xC8E65A, 0xE6A00F }, { "Metro", 10, 0xA200FF, 0x339933 },
        { "iOS", 12, 0x48CCFD, 0xB5D197 }, { "Android", 15, 0x33B5E5, 0xFFBBBB }, { "Lookout", 12, 0x7799D6, 0xE7E7E7 },
        { "Seewash", 12, 0xDC5C05, 0xFFF5C3 } };
    // Splits a 24-bit number into its three bytes: 0x9999FF gives red 153, green 153 and blue 255.
    // Both sides are compared as QColor, so the byte order inside WinColor does not matter.
    const auto rgb = [](quint32 v) { return QColor(int(v >> 16), int((v >> 8) & 0xFF), int(v & 0xFF)); };
    // Palette numbers start at 1 and the array at 0, hence the - 1. The table must hold a row for
    // each number up to kChartPaletteCount; a palette added without its row would make the loop
    // read past the end.
    for (int number = 1; number <= kChartPaletteCount; ++number) {
        const auto& p = palettes[number - 1];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(ChartPaletteName(number), QString::fromLatin1(p.name));
        const QList<WinColor> colors = ChartPaletteColors(number);
        // This has to stop the test on failure: first() and last() below must not be called on an
        // empty list.
        ASSERT_EQ(colors.size(), p.size);
        EXPECT_EQ(toQColor(colors.first()), rgb(p.first));
        EXPECT_EQ(toQColor(colors.last()), rgb(p.last));
    }
    // The numbers just outside both ends give an empty list, so a caller has to check for that
    // before it takes a colour.
    EXPECT_TRUE(ChartPaletteColors(0).isEmpty());
    EXPECT_TRUE(ChartPaletteColors(22).isEmpty());

    // The word cloud numbers them from 0: its palette 20 is "Seewash".
    WordCloud cloud;
    cloud.resize(300, 200);
    cloud.palette = 20;
    cloud.usePalette = true;
    cloud.AddWord(QStringLiteral("one"), 5);
    // The words are laid out before they are coloured, and the single word takes the first colour.
    // The cloud's 20 and the chart's 21 must name the same palette; mixing up the two ways of
    // counting would be off by one palette.
    cloud.LayoutWords(true);
    cloud.SetColors();
    ASSERT_EQ(cloud.words().size(), 1u);
    EXPECT_EQ(cloud.words()[0]->textColor, ChartPaletteColors(21)[0]);
}

// A chart with more points than colours starts the palette again from its beginning. With 8
// colours, point 8 has the colour of point 0, and point 29 that of point 5.
TEST(ChartPalette, SlicesAndBarsRepeatThePalette)
{
    Chart chart;
    chart.setPalette(4); // "Solid", 8 colours
    QStringList labels;
    for (int i = 0; i < 30; ++i)
        labels << QString::number(i);
    chart.addPieSeries(QString(), labels, QList<double>(30, 1.0));
    chart.addBarSeries(QString(), labels, QList<double>(30, 1.0), false, true);
    const QList<WinColor> solid = ChartPaletteColors(4);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(chart.pointColor(0, i), toQColor(solid[i % 8])) << i;
        EXPECT_EQ(chart.pointColor(1, i), toQColor(solid[i % 8])) << i;
    }
    chart.setPalette(21);
    // The series were added under the former palette, so this also shows that setPalette recolours
    // what is already in the chart. Point 12 is the thirteenth and takes the first colour again.
    EXPECT_EQ(chart.pointColor(0, 12), toQColor(ChartPaletteColors(21)[0])) << "\"Seewash\" has 12 colours";
}

// "Chart selected rows" of the pair table and of the phrase grid take the chart out of the panel, which
// had hidden its plot while it had nothing to chart: the rows are drawn, as bars or as the cloud.
TEST_F(FrequencyChartTest, SelectedRowsAreDrawnAfterThePanelHidTheEmptyPlot)
{
    const auto pairRows = [](int n) {
        QStringList rows;
        for (int i = 0; i < n; ++i)
            rows << QStringLiteral("LAW\tWORD%1\t%2\t0.5").arg(i).arg(180 - i);
        return rows;
    };
    const auto phraseRows = [](int n) {
        QStringList rows;
        for (int i = 0; i < n; ++i)
            rows << QStringLiteral("PHRASE %1\t%2\t%3\t%4%").arg(i).arg(100 - i).arg(i + 1).arg(i);
        return rows;
    };
    // Six pairs are too few for another kind than vertical bars, while 20 rows keep the kind that
    // was chosen, so both ways of arriving at a kind are drawn.
    const struct {
        ChartSource source;
        int rows;
        FrequencyChartKind kind;
        QString firstLabel;
    } cases[] = {
        { ChartSource::PairGrid, 6, FrequencyChartKind::VerticalBars, QStringLiteral("LAW * WORD0") },
        { ChartSource::PairGrid, 20, FrequencyChartKind::WordCloud, QStringLiteral("LAW * WORD0") },
        { ChartSource::PairGrid, 20, FrequencyChartKind::HorizontalBars, QStringLiteral("LAW * WORD0") },
        { ChartSource::PhraseGrid, 20, FrequencyChartKind::WordCloud, QStringLiteral("PHRASE 0") },
        { ChartSource::PhraseGrid, 20, FrequencyChartKind::VerticalBars, QStringLiteral("PHRASE 0") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.source) << " " << c.rows << " " << int(c.kind));
        QWidget host;
        TagOptionsDialog tags(settings);
        ChartPanel* panel = nullptr;
        const auto window = dockedInPanel(host, tags, panel);
        FrequencyChartWindow& w = *window;
        // The starting point the test depends on: the plot and the cloud are each hidden by their
        // own flag. Showing the window later does not undo such a flag, so the window has to show
        // the right plot itself when it gets rows.
        ASSERT_TRUE(w.chart()->isHidden()) << "no word grid: the panel hides the plot";
        ASSERT_TRUE(w.wordCloud()->isHidden());

        // Follows the order of the command: the kind is chosen, the window is hidden and taken out
        // of the panel, the rows are charted while it is out of sight, and it is shown last.
        w.kindButton(c.kind)->setChecked(true);
        w.hide();
        w.Detach();
        const QStringList rows = c.source == ChartSource::PairGrid ? pairRows(c.rows) : phraseRows(c.rows);
        w.GetDataAndChart(c.source, rows, 4);
        w.show();
        QApplication::processEvents();
        ASSERT_EQ(w.points().size(), c.rows);
        EXPECT_EQ(w.points().first().label, c.firstLabel);
        EXPECT_EQ(w.kind(), c.kind);
        // The cloud and the chart are different widget classes, and the cast gives the conditional
        // expression one common type.
        QWidget* plot = c.kind == FrequencyChartKind::WordCloud ? static_cast<QWidget*>(w.wordCloud()) : w.chart();
        EXPECT_TRUE(plot->isVisible()) << "the plot is shown";
        // Grabs the plot alone and not the whole window, so coloured buttons or icons on the tool
        // bars cannot add to the count.
        const QImage shot = plot->grab().toImage();
        int coloured = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor p = shot.pixelColor(x, y);
                coloured += p.saturation() > 60 && p.value() > 40;
            }
        EXPECT_GT(coloured, 500) << "the bars or the words are drawn in colour";
        if (c.kind == FrequencyChartKind::WordCloud)
            EXPECT_EQ(w.wordCloud()->placedCount(), c.rows);
        if (c.kind != FrequencyChartKind::WordCloud)
            EXPECT_EQ(w.chart()->pointCount(0), c.rows);
        w.hide();
    }
}
