// The correspondence-analysis window: the analysed table and its removal cascade, the statistics text,
// the group scale, and the 2-D map with its group slider and point menu.
#include "clustering/ui/CorrespondenceWindow.h"
#include "clustering/CorrespondenceTable.h"
#include "clustering/ui/CorrespondenceChartOptions.h"
#include "clustering/ui/ScatterView3D.h"
#include "common/environment/ProgramState.h"
#include "common/settings/Settings.h"
#include "common/ui/ScatterMap.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Builds small word-by-party count tables, runs the correspondence analysis on them and compares
// axes, texts and map positions with expected values. The table tests call compute() directly and
// read the run it returns; a run is a snapshot, so it must be computed again after a removal. The
// window tests drive the widgets through public members and replace hooks such as showError and
// execDialog with lambdas, so that no modal box waits for a user. A test that reads a map first
// shows the window and waits until lastRun() reports the expected number of axes. Tests that touch
// settings point the program folders at a temporary directory first.
CorrespondenceSource source(
    const QStringList& items, const QStringList& groups, const std::vector<std::vector<double>>& v)
{
    CorrespondenceSource s;
    s.items = items;
    s.groups = groups;
    s.values = v;
    return s;
}

// Five words by three parties, with a clear structure on two axes.
CorrespondenceSource parties()
{
    // The smaller side of the table sets the number of axes: min(5, 3) - 1 = 2, so this table
    // fills the 2-D map exactly.
    return source({ "tax", "school", "farm", "war", "health" }, { "LEFT", "CENTRE", "RIGHT" },
        { { 2, 10, 30 }, { 25, 12, 4 }, { 5, 20, 6 }, { 3, 6, 22 }, { 30, 15, 5 } });
}

// Six words by four parties (three axes); "levy" has the profile of "tax", so their points coincide.
CorrespondenceSource fourParties()
{
    // The "levy" row is twice the "tax" row (4, 20, 60, 8 against 2, 10, 30, 4). Only proportions
    // place a point, so the two must stay exact multiples or the spreading test loses its
    // coinciding pair.
    return source({ "tax", "school", "farm", "war", "health", "levy" }, { "LEFT", "CENTRE", "RIGHT", "GREEN" },
        { { 2, 10, 30, 4 }, { 25, 12, 4, 9 }, { 5, 20, 6, 3 }, { 3, 6, 22, 1 }, { 30, 15, 5, 12 }, { 4, 20, 60, 8 } });
}

} // namespace

TEST(CorrespondenceTable, AxesFollowTheTableShape)
{
    const struct {
        int items;
        int groups;
        // Expected axes are min(items, groups) - 1, but at most 3: 5 by 3 gives 2, while 6 by 5
        // would give 4 and is cut to 3.
        int axes;
    } cases[] = { { 5, 2, 1 }, { 2, 4, 1 }, { 5, 3, 2 }, { 6, 5, 3 }, { 3, 6, 2 } };
    for (const auto& c : cases) {
        QStringList items, groups;
        std::vector<std::vector<double>> v;
        for (int i = 0; i < c.items; ++i) {
            items << QStringLiteral("w%1").arg(i);
            std::vector<double> row;
            // The remainder plus 1 keeps each cell between 1 and 11, so no row or column total is
            // 0 and no cell is negative. The i * g term makes the rows differ in shape; item 2 in
            // group 1 gets 1 + 19 % 11 = 9.
            for (int g = 0; g < c.groups; ++g)
                row.push_back(1 + (i * 7 + g * 3 + i * g) % 11);
            v.push_back(row);
        }
        for (int g = 0; g < c.groups; ++g)
            groups << QStringLiteral("g%1").arg(g);
        CorrespondenceTable t(source(items, groups, v));
        const CorrespondenceRun run = t.compute({});
        EXPECT_TRUE(run.ok()) << run.error.toStdString();
        EXPECT_EQ(run.axes, c.axes) << c.items << " items, " << c.groups << " groups";
    }
}

TEST(CorrespondenceTable, RemovalCascadeLeavesNoEmptyTotalAndListsWhatItDropped)
{
    // "war" is only counted by RIGHT; removing RIGHT empties it, and "ghost" and "NONE" hold nothing.
    CorrespondenceTable t(source({ "tax", "school", "war", "ghost" }, { "LEFT", "CENTRE", "RIGHT", "NONE" },
        { { 5, 3, 4, 0 }, { 2, 6, 1, 0 }, { 0, 0.05, 9, 0 }, { 0, 0, 0, 0 } }));
    // The returned list puts the dropped group before the dropped item, and the comparison depends
    // on that order.
    EXPECT_EQ(t.dropEmpty(), (QStringList { "NONE", "ghost" }));
    CorrespondenceRun run = t.compute({});
    ASSERT_TRUE(run.ok()) << run.error.toStdString();
    // Without RIGHT, "war" still holds 0.05 from CENTRE, yet it is expected to go. The cascade
    // must therefore treat a tiny remainder as empty, and not only an exact 0.
    t.removeGroup(QStringLiteral("RIGHT"));
    EXPECT_TRUE(t.removedItems().contains(QStringLiteral("war")));
    // The earlier run still describes the table with RIGHT in it, so the lists in use are checked
    // on a new one.
    run = t.compute({});
    EXPECT_EQ(run.groupsInUse, (QStringList { "LEFT", "CENTRE" }));
    EXPECT_EQ(run.itemsInUse, (QStringList { "tax", "school" }));
    EXPECT_TRUE(run.statistics.contains(QStringLiteral("LEFT OUT (NO COUNT LEFT)")));
    // contains() on a string list matches whole lines, so the three-space indent is part of what
    // is checked.
    EXPECT_TRUE(run.statistics.contains(QStringLiteral("   war")));
}

TEST(CorrespondenceTable, MessagesNameGroupsAndItemsByLabel)
{
    // The only negative cell is -6, in the second row and third column; the message has to name
    // that column's group, not the row's item.
    CorrespondenceTable negative(
        source({ "a", "b", "c" }, { "LEFT", "RIGHT", "ODD" }, { { 1, 2, 3 }, { 4, 5, -6 }, { 7, 8, 9 } }));
    EXPECT_EQ(negative.compute({}).error.toStdString(),
        "A negative data value was found in variable \"ODD\"; this analysis cannot be used with negative data.");
    // Without the cascade a group with no count reaches the analysis: it is named, not numbered.
    CorrespondenceTable empty(
        source({ "a", "b", "c" }, { "LEFT", "EMPTY", "RIGHT" }, { { 1, 0, 3 }, { 4, 0, 6 }, { 7, 0, 2 } }));
    EXPECT_EQ(empty.compute({}).error.toStdString(),
        "Variable \"EMPTY\" has a total of 0; this analysis cannot be computed.");
}

TEST(CorrespondenceTable, StatisticsTextAndGroupScale)
{
    CorrespondenceSource s = parties();
    // The name is longer than the 34-character label column, which makes the cut visible further
    // down.
    s.groups[2] = QStringLiteral("A party whose name is far longer than the column");
    CorrespondenceTable t(s);
    const CorrespondenceRun run = t.compute({});
    ASSERT_TRUE(run.ok());
    const QStringList& x = run.statistics;
    EXPECT_EQ(x[1], "EIGENVALUES");
    EXPECT_EQ(x[3], "   Eigenvalues     Percentages    Cumul. Percent");
    EXPECT_EQ(x[4], "   -----------     -----------    -------------- ");
    // axisSummary is indexed from 1 as (row, axis): row 1 holds the eigenvalue, row 2 its
    // percentage and row 3 the running percentage.
    EXPECT_EQ(x[5],
        QString::asprintf("%12.3f %15.3f %16.3f", run.results.axisSummary(1, 1), run.results.axisSummary(2, 1),
            run.results.axisSummary(3, 1)));
    // With two axes the second is the last, so its cumulative percentage must print as exactly
    // 100.000.
    EXPECT_EQ(x[6],
        QString::asprintf("%12.3f %15.3f %16.3f", run.results.axisSummary(1, 2), run.results.axisSummary(2, 2), 100.0));
    EXPECT_EQ(x[8], "VARIABLES COORDINATES");
    const int firstGroup = 12;
    EXPECT_EQ(x[firstGroup].left(37), "   LEFT                              ");
    EXPECT_EQ(x[firstGroup + 2].mid(3, 34), "A party whose name is far longer t"); // cut at 34
    // A row is a 3-character indent, a 34-character label and one 8-character score for each of
    // the two axes, 53 characters in all.
    EXPECT_EQ(x[firstGroup + 2].size(), 3 + 34 + 2 * 8);
    EXPECT_EQ(x[firstGroup + 4], "WORDS/CATEGORIES COORDINATES");

    // A single space inside a heading is underlined along with its words, two or more spaces break
    // the line, and one space is added at the end. The same trailing space appears in the
    // eigenvalue underline above.
    EXPECT_EQ(UnderlineHeader("  ab cd  e"), "  -----  - ");
    // The largest group score 0 gives scale 1 instead of a division by 0.
    CorrespondenceRun flat = run;
    // Makes each group score zero or negative on both axes, so that none can raise the maximum
    // above 0. The scores are indexed from 1.
    for (int g = 1; g <= 3; ++g)
        for (int k = 1; k <= 2; ++k)
            flat.results.variableScores(g, k) = -std::abs(flat.results.variableScores(g, k));
    EXPECT_EQ(ComputeGroupScale(flat, 2), 1.0);
    EXPECT_GT(run.groupScale2d, 0);
}

TEST(CorrespondenceWindow, MapSliderAndPointMenu)
{
    vx::ProgramSession session;
    // Hook calls and error messages go into one list, so comparing the whole list later also
    // proves that no error was shown.
    QStringList asked;
    CorrespondenceHooks hooks;
    hooks.keywordInContext = [&](const QString& w) { asked << "kwic " + w; };
    hooks.toExclusionList = [&](const QString& w) { asked << "exclude " + w; };
    // "FARMING" is not in the table, so the hook answers false for all of its items.
    hooks.isCategory = [](const QString& w) { return w == "FARMING"; };
    CorrespondenceWindow window(session.projectContext(), parties(), hooks);
    window.showError = [&](const QString& text) { asked << text; };
    window.resize(900, 700);
    window.show();
    // The run is not taken for granted right after show(); the test polls lastRun() and gives up
    // after the time limit.
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 2; }, 5000));
    // With only two axes there is no choice of which to show, so the chooser stays hidden.
    EXPECT_FALSE(window.AxisChooser->isVisible());
    EXPECT_FALSE(window.Memo->toPlainText().isEmpty());

    const CorrespondenceRun& run = window.lastRun();
    // Series 0 holds the items and series 1 the groups. The list is kept by value because the
    // slider is about to move the points.
    const QList<QPointF> at0 = window.mapView2D->points(1);
    ASSERT_EQ(at0.size(), 3);
    EXPECT_NEAR(at0[0].x(), run.results.variableScores(1, 1) * run.groupScale2d, 1e-12);
    // The slider acts as a factor of 1 - value / 100 on the group points: 100 pulls them into the
    // origin, 0 leaves them alone and -100 doubles their distance.
    window.GroupSlider->setValue(100);
    for (const QPointF& p : window.mapView2D->points(1))
        EXPECT_EQ(p, QPointF(0, 0));
    window.GroupSlider->setValue(-100);
    EXPECT_NEAR(window.mapView2D->points(1)[0].x(), 2 * at0[0].x(), 1e-12);
    window.GroupSlider->setValue(0);

    // The menu of the points under the pointer: "war" lies alone at its point.
    const int war = int(window.mapView2D->labels(0).indexOf("war"));
    ASSERT_GE(war, 0);
    // Lets pending layout and paint events run first, since the pixel position asked for next
    // depends on the final size of the view.
    QApplication::processEvents();
    const QPoint at = window.mapView2D->viewPosition(0, war).toPoint();
    QMenu* menu = window.pointMenu(at);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << a->text();
    // The entries are picked by index from here on, so this order is also what makes the later
    // steps hit the right submenu.
    EXPECT_EQ(
        titles, (QStringList { "Remove", "Keyword-In-Context", "Keyword Retrieval", "Plot", "To Exclusion List" }));
    QMenu* kwic = menu->actions()[1]->menu();
    ASSERT_TRUE(kwic->isEnabled());
    EXPECT_TRUE(kwic->actions().first()->text() == "war");
    // A submenu whose hook was never set is present but disabled, which keeps the positions of the
    // other entries stable.
    EXPECT_FALSE(menu->actions()[2]->menu()->isEnabled()); // no retrieval hook
    kwic->actions().first()->trigger();
    EXPECT_EQ(asked, QStringList { "kwic war" });
    // To the exclusion list: the hook, then the word leaves the map.
    menu->actions()[4]->menu()->actions().first()->trigger();
    EXPECT_EQ(asked.last(), "exclude war");
    // The removal has already led to a new run by the time the action returns, as lastRun() is
    // read without waiting.
    EXPECT_FALSE(window.lastRun().itemsInUse.contains("war"));
    // A position outside the map has no points near it; the text still carries both headings, with
    // nothing listed under the first.
    EXPECT_TRUE(window.itemsAtText(QPoint(-50, -50)).startsWith("CLASSES\n\nITEMS"));
    // The caller owns the menu that pointMenu() returns.
    delete menu;
}

TEST(CorrespondenceWindow, TwoGroupsGiveOneTurnedAxis)
{
    vx::ProgramSession session;
    // Two groups leave min(3, 2) - 1 = 1 axis. Its scores are laid along x, so the height of each
    // item is exactly 0.
    CorrespondenceWindow window(
        session.projectContext(), source({ "a", "b", "c" }, { "YES", "NO" }, { { 5, 1 }, { 2, 2 }, { 1, 6 } }), {});
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 1; }, 5000));
    EXPECT_FALSE(window.AxisChooser->isVisible());
    for (const QPointF& p : window.mapView2D->points(0))
        EXPECT_EQ(p.y(), 0.0);
    EXPECT_FALSE(window.Pages->isTabVisible(window.Pages->indexOf(window.Page3D))); // no 3-D page
}

// A table with a single group has nothing to map: its message comes once and the window closes (the
// message came twice, then an empty map stayed open).
TEST(CorrespondenceWindow, NothingToMapShowsItsMessageOnceAndNoWindow)
{
    vx::ProgramSession session;
    CorrespondenceWindow window(session.projectContext(), source({ "a", "b" }, { "ONLY" }, { { 5 }, { 2 } }), {});
    QStringList errors;
    // Set only after construction, so the message is counted only if the constructor leaves it for
    // later.
    window.showError = [&](const QString& e) { errors << e; };
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(5000, &window, &QDialog::reject); // a window left open would end the test here
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    // The fallback timer also ends exec() with Rejected, so only the elapsed time shows that the
    // window closed by itself: it must be under 4000, before the timer's 5000.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(errors.size(), 1) << errors.join('|').toStdString();
}

TEST(CorrespondenceWindow, ThreeDMapItsSwingVideoAndReports)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList reported;
    // Declared after the directory and the list, so the window is destroyed before the things its
    // callbacks and temporary file use.
    CorrespondenceWindow window(session.projectContext(), fourParties(), {});
    window.reportStoreOpen = [] { return true; };
    window.appendToReport = [&](const QString& title, const QImage& picture) {
        reported << title;
        EXPECT_FALSE(picture.isNull());
    };
    // Must be set before recording starts, so that the temporary video is written inside the
    // test's own directory.
    window.videoTempPath = dir.filePath("temp.avi");
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 3; }, 5000));
    EXPECT_TRUE(window.Pages->isTabVisible(window.Pages->indexOf(window.Page3D)));
    EXPECT_TRUE(window.AxisChooser->isVisible());

    // Items, groups and the three axis lines' end points; every point inside the view's cube.
    ASSERT_EQ(window.mapView3D->points().size(), 6u + 4u + 8u);
    ASSERT_EQ(window.mapView3D->links().size(), 3u);
    EXPECT_EQ(window.mapView3D->links()[0].color, QColor(255, 0, 0));
    const CaMap3D& map = window.map3D();
    // toCube() takes the axis, from 0 to 2, and a coordinate, and returns a position in a cube
    // that runs from -100 to 100.
    EXPECT_NEAR(window.mapView3D->points()[0].x, window.toCube(0, map.items[0].x), 1e-9);
    EXPECT_NEAR(window.mapView3D->points()[0].z, window.toCube(2, map.items[0].z), 1e-9);
    // Each axis's range fills the cube.
    EXPECT_NEAR(window.toCube(1, 100 * map.smallest[1]), -100, 1e-9);
    // The stored range is multiplied by 100 before conversion, whereas item coordinates are passed
    // as they are, so they are already on the larger scale.
    EXPECT_NEAR(window.toCube(1, 100 * map.largest[1]), 100, 1e-9);
    // The extra 0.5 allows for points that lie slightly beyond the cube's faces.
    for (const ScatterPoint3D& p : window.mapView3D->points())
        EXPECT_TRUE(std::abs(p.x) <= 100.5 && std::abs(p.y) <= 100.5 && std::abs(p.z) <= 100.5);
    // Without keywords the items are still computed, with blank labels, and not drawn.
    window.ShowKeywords3->setChecked(false);
    EXPECT_EQ(window.map3D().items.size(), 6u);
    EXPECT_EQ(window.map3D().items[0].label, " ");
    EXPECT_EQ(window.mapView3D->points().size(), 4u + 8u);
    window.ShowKeywords3->setChecked(true);

    // The swing starts from a dragged view; its first turn comes at 13, later ones at 25.
    window.mapView3D->setView(100, 20);
    // Recording is only offered while the map is swinging.
    EXPECT_FALSE(window.VideoBtn->isEnabled());
    window.AnimateBtn->setChecked(true);
    EXPECT_TRUE(window.VideoBtn->isEnabled());
    // One tick turns the view by 1, here from 100 to 99.
    window.mapView3D->animationTick();
    EXPECT_EQ(window.mapView3D->rotation(), 99);
    for (int t = 1; t < 13; ++t)
        window.mapView3D->animationTick();
    // Thirteen ticks in all: 100 - 13 = 87. The next tick must already go back, to 88.
    EXPECT_EQ(window.mapView3D->rotation(), 87);
    window.mapView3D->animationTick();
    EXPECT_EQ(window.mapView3D->rotation(), 88);
    // Ends because the swing moves by 1 each tick and so lands exactly on 100 again; a larger step
    // could jump over it and loop for ever.
    while (window.mapView3D->rotation() != 100)
        window.mapView3D->animationTick();
    for (int t = 0; t < 25; ++t)
        window.mapView3D->animationTick();
    // Measured from the starting angle of 100, so a full swing reaches 25 to the other side and
    // the tick after it comes back to 24.
    EXPECT_EQ(std::abs(window.mapView3D->rotation() - 100), 25);
    window.mapView3D->animationTick();
    EXPECT_EQ(std::abs(window.mapView3D->rotation() - 100), 24);
    // The timer's ticks wait while another page is shown.
    const int at = window.mapView3D->rotation();
    window.Pages->setCurrentWidget(window.Page3D);
    window.mapView3D->timerTick();
    EXPECT_NE(window.mapView3D->rotation(), at);
    const int shown = window.mapView3D->rotation();
    // With the 3-D page hidden, the same call that has just moved the view must leave the rotation
    // as it was.
    window.Pages->setCurrentIndex(0);
    window.mapView3D->timerTick();
    EXPECT_EQ(window.mapView3D->rotation(), shown);

    // Reports: each map under its title; the statistics page's button does nothing.
    EXPECT_TRUE(window.Keep2D->isVisible());
    window.Keep2D->click();
    window.Pages->setCurrentWidget(window.Page3D);
    window.Keep3D->click();
    // Clicked last, so an entry from this button would show up as a third title in the list.
    window.KeepStat->click();
    EXPECT_EQ(reported, (QStringList { "2D Correspondence plot", "3D Correspondence plot" }));

    // A recording that the window's closing ends keeps no video and gives the caption back.
    window.VideoBtn->setChecked(true);
    // The file exists as soon as the button is checked, which makes its absence after reject()
    // meaningful.
    ASSERT_TRUE(QFile::exists(window.videoTempPath));
    window.reject();
    EXPECT_FALSE(window.VideoBtn->isChecked());
    EXPECT_FALSE(window.AnimateBtn->isChecked());
    EXPECT_FALSE(QFile::exists(window.videoTempPath));
    EXPECT_EQ(window.windowTitle(), "Correspondence Analysis");
}

TEST(CorrespondenceWindow, SpreadingPartsCoincidingLabelsAndReleasingPutsThemBack)
{
    vx::ProgramSession session;
    CorrespondenceWindow window(session.projectContext(), fourParties(), {});
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 3; }, 5000));
    // The indexes found here are used for the 3-D map too, which keeps the items in the same order
    // at the front of its points.
    const int tax = int(window.mapView2D->labels(0).indexOf("tax"));
    const int levy = int(window.mapView2D->labels(0).indexOf("levy"));
    ASSERT_NEAR(window.mapView2D->points(0)[tax].y(), window.mapView2D->points(0)[levy].y(), 1e-9);
    window.Spread2D->setChecked(true);
    // Compared in view pixels, because labels overlap on screen and not in map units.
    const double apart = window.mapView2D->viewPosition(0, tax).y() - window.mapView2D->viewPosition(0, levy).y();
    EXPECT_GE(std::abs(apart), 8.0); // at least the gap of the label font
    // Spreading moves labels only up and down; a change in x would misplace a word on the first
    // axis.
    EXPECT_NEAR(window.mapView2D->points(0)[tax].x(), window.mapView2D->points(0)[levy].x(), 1e-9);
    window.Spread2D->setChecked(false);
    EXPECT_NEAR(window.mapView2D->points(0)[tax].y(), window.mapView2D->points(0)[levy].y(), 1e-9);

    window.Pages->setCurrentWidget(window.Page3D);
    // Gives the newly shown page its real size before the spreading is worked out from the
    // projection.
    QApplication::processEvents();
    const auto y3 = [&](int i) { return window.mapView3D->points()[size_t(i)].y; };
    ASSERT_NEAR(y3(tax), y3(levy), 1e-9);
    window.Spread3D->setChecked(true);
    const ScatterProjection projection = window.mapView3D->projection();
    // Projects the spread point to the screen, since a gap between two y values in the cube says
    // nothing about the gap in pixels once the view is turned.
    const auto screenY = [&](int i) {
        const ScatterPoint3D& p = window.mapView3D->points()[size_t(i)];
        return projection.project(p.x, p.y, p.z).screen.y();
    };
    EXPECT_GE(std::abs(screenY(tax) - screenY(levy)), 8.0);
    window.Spread3D->setChecked(false);
    EXPECT_NEAR(y3(tax), y3(levy), 1e-9);
}

TEST(CorrespondenceWindow, MapLooksComeFromTheSettingsAndGoBack)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    session.program() = ProgramState {};
    // Comes before any setting is written, so that the test reads and writes only below its
    // temporary directory.
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    Settings& settings = session.settings();
    settings.writeInteger(QStringLiteral("COR3"), QStringLiteral("Point size"), 7);
    settings.writeInteger(QStringLiteral("COR3"), QStringLiteral("Color"), int(winColor(10, 20, 30)));
    settings.writeBool(QStringLiteral("COR3"), QStringLiteral("Wall visible"), false);
    TeeFont big;
    big.size = 15;
    WriteChartFont(settings, QStringLiteral("COR2"), QStringLiteral("Mark font"), big);
    {
        // The inner block matters: the window loads its looks when built and stores them when
        // destroyed, so the checks below need it gone.
        CorrespondenceWindow window(session.projectContext(), fourParties(), {});
        EXPECT_EQ(window.look3D.pointSize, 7);
        EXPECT_EQ(window.mapView3D->background(), QColor(10, 20, 30));
        EXPECT_FALSE(window.mapView3D->wallsVisible());
        EXPECT_FALSE(window.WallsBtn->isChecked());
        EXPECT_EQ(window.mapView2D->labelFont(0).pointSize(), 15);
        EXPECT_TRUE(window.look2D.wallVisible); // an absent key keeps the form's value
        // Changed through the button and not through the look itself, to see that the new state
        // reaches the settings on closing.
        window.WallsBtn->setChecked(true);
    }
    EXPECT_EQ(settings.readInteger(QStringLiteral("COR3"), QStringLiteral("Point size"), -1), 7);
    EXPECT_TRUE(settings.readBool(QStringLiteral("COR3"), QStringLiteral("Wall visible"), false));
    // The key has to match letter by letter, spelling included. The default of -1 tells a missing
    // key from a stored 0.
    EXPECT_EQ(settings.readInteger(QStringLiteral("COR2"), QStringLiteral("Marks Arrow lenghth"), -1), 0);
    EXPECT_EQ(settings.readInteger(QStringLiteral("COR2"), QStringLiteral("Point size"), -1), -1); // 3-D only
    TeeFont read;
    ASSERT_TRUE(ReadChartFont(settings, QStringLiteral("COR2"), QStringLiteral("Mark font"), read));
    EXPECT_EQ(read.size, 15);
    // The directory was declared after the session and is removed first, so the program state is
    // reset before its folders disappear.
    session.program() = ProgramState {};
}

TEST(CorrespondenceWindow, ChartOptionsShowAtOnceAndKeepTheirSection)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    session.program() = ProgramState {};
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    {
        CorrespondenceWindow window(session.projectContext(), fourParties(), {});
        const int groupSize = window.look2D.mark2Font.size;
        // Stands in for running the dialog: the lambda works the controls while EditChart() is
        // still active, then returns the dialog's result.
        window.execDialog = [&](QDialog& d) {
            auto* o = qobject_cast<CorrespondenceChartOptions*>(&d);
            // EXPECT with a plain return is used because the ASSERT macros return nothing and
            // cannot stand in a lambda that returns an int.
            EXPECT_NE(o, nullptr);
            if (!o)
                return 0;
            o->ShowTitle->setChecked(true);
            o->TitleText->setText(QStringLiteral("Parties"));
            // Checked before the dialog ends, so each change must reach the map at once and not on
            // closing.
            EXPECT_EQ(window.mapView2D->chart()->title(), "Parties");
            // A border can only be chosen for labels with a filled box, so the control follows the
            // transparency box.
            EXPECT_FALSE(o->MarkBorder->isEnabled());
            o->MarkTransparent->setChecked(false);
            EXPECT_TRUE(o->MarkBorder->isEnabled());
            o->WallsVisible->setChecked(false);
            EXPECT_FALSE(o->WallTransparent->isEnabled());
            EXPECT_FALSE(o->Dark3D->isEnabled());
            // A cancelled font dialog changes nothing; a chosen font shows on the map.
            o->askFont = [](QFont& f) {
                f.setPointSize(30);
                return false;
            };
            o->Mark2Font->click();
            EXPECT_EQ(window.look2D.mark2Font.size, groupSize);
            o->askFont = [](QFont& f) {
                f.setPointSize(20);
                return true;
            };
            o->MarkFont->click();
            EXPECT_EQ(window.mapView2D->labelFont(0).pointSize(), 20);
            o->SaveSetting->click();
            return 1;
        };
        // The argument chooses the map whose options open: false for the 2-D map, true for the 3-D
        // one.
        window.EditChart(false);
    }
    const Settings& settings = session.settings();
    EXPECT_EQ(settings.readString(QStringLiteral("PCOChart1"), QStringLiteral("Title"), QString()), "Parties");
    EXPECT_TRUE(settings.readBool(QStringLiteral("PCOChart1"), QStringLiteral("Show Title"), false));
    // The default is the opposite of the expected value, so a missing key would fail the check.
    EXPECT_FALSE(settings.readBool(QStringLiteral("PCOChart1"), QStringLiteral("Mark transparent"), true));
    EXPECT_FALSE(settings.readString(QStringLiteral("PCOChart1"), QStringLiteral("Marks font"), QString()).isEmpty());
    // The next window applies both maps' saved settings when its chart options open.
    CorrespondenceWindow next(session.projectContext(), fourParties(), {});
    next.execDialog = [](QDialog&) { return 0; };
    // The saved title is not there yet: building the window does not apply this section, only
    // opening the options does.
    EXPECT_TRUE(next.mapView2D->chart()->title().isEmpty());
    // Opens the 3-D options on purpose, while the checks below look at the 2-D map, to show that
    // both are loaded together.
    next.EditChart(true);
    EXPECT_EQ(next.mapView2D->chart()->title(), "Parties");
    EXPECT_EQ(next.look2D.markFont.size, 20);
    EXPECT_FALSE(next.look2D.wallVisible);
    session.program() = ProgramState {};
}

// The 3-D map draws each kind's labels in its own font and box (groups the second kind), and the walls
// in the chart options' shade; the presentation keys enlarge both kinds and box the groups in yellow.
TEST(CorrespondenceWindow, ThreeDLabelsOfEachKindAndTheWallsFollowTheChartOptions)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    session.program() = ProgramState {};
    vxtest::useProgramFoldersIn(dir.path(), session.program());
    CorrespondenceWindow window(session.projectContext(), fourParties(), {});
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 3; }, 5000));
    const std::vector<ScatterPoint3D>& points = window.mapView3D->points();
    ASSERT_EQ(points.size(), 6u + 4u + 8u);
    EXPECT_EQ(points[0].labelStyle, 0); // an item
    EXPECT_EQ(points[6].labelStyle, 1); // a group
    // Compares against the look in use and not a fixed value, so a different default font does not
    // break the test.
    EXPECT_EQ(window.mapView3D->labelStyle(1).font.bold(), window.look3D.mark2Font.bold);

    window.execDialog = [&](QDialog& d) {
        auto* o = qobject_cast<CorrespondenceChartOptions*>(&d);
        EXPECT_NE(o, nullptr);
        if (!o)
            return 0;
        // Only controls of the second label kind are changed, so the checks on style 0 below show
        // whether a change leaks to the items.
        o->Mark2Transparent->setChecked(false);
        o->Mark2Border->setChecked(true);
        o->askFont = [](QFont& f) {
            f.setPointSize(21);
            return true;
        };
        o->Mark2Font->click();
        o->WallsVisible->setChecked(true);
        o->WallTransparent->setChecked(false);
        o->Dark3D->setChecked(true);
        return 1;
    };
    window.EditChart(true);
    EXPECT_EQ(window.mapView3D->labelStyle(1).font.pointSize(), 21);
    EXPECT_FALSE(window.mapView3D->labelStyle(1).transparent);
    EXPECT_TRUE(window.mapView3D->labelStyle(1).frame);
    EXPECT_NE(window.mapView3D->labelStyle(0).font.pointSize(), 21); // the items keep theirs
    EXPECT_TRUE(window.mapView3D->labelStyle(0).transparent);
    EXPECT_TRUE(window.mapView3D->darkWalls());
    EXPECT_FALSE(window.mapView3D->wallsTransparent());

    window.Pages->setCurrentWidget(window.Page3D);
    QKeyEvent presentation(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // Delivers the key straight to the window and returns once it is handled, so the test needs
    // neither keyboard focus nor an event loop.
    QApplication::sendEvent(&window, &presentation);
    EXPECT_EQ(window.mapView3D->labelStyle(0).font.pointSize(), 18);
    // The size is set and not added to: the groups were at 21 and go to 18, the same as the items.
    EXPECT_EQ(window.mapView3D->labelStyle(1).font.pointSize(), 18);
    EXPECT_EQ(window.mapView3D->labelStyle(1).background, QColor(255, 255, 0));
    // Leaves the swing switched off before the test tears the window down.
    window.AnimateBtn->setChecked(false);
    session.program() = ProgramState {};
}
