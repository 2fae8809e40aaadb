// The correspondence-analysis window: the analysed table and its removal cascade, the statistics text,
// the group scale, and the 2-D map with its group slider and point menu.
#include "clustering/ui/CorrespondenceWindow.h"
#include "clustering/CorrespondenceTable.h"
#include "common/ui/ScatterMap.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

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
    return source({ "tax", "school", "farm", "war", "health" }, { "LEFT", "CENTRE", "RIGHT" },
        { { 2, 10, 30 }, { 25, 12, 4 }, { 5, 20, 6 }, { 3, 6, 22 }, { 30, 15, 5 } });
}

} // namespace

TEST(CorrespondenceTable, AxesFollowTheTableShape)
{
    const struct {
        int items;
        int groups;
        int axes;
    } cases[] = { { 5, 2, 1 }, { 2, 4, 1 }, { 5, 3, 2 }, { 6, 5, 3 }, { 3, 6, 2 } };
    for (const auto& c : cases) {
        QStringList items, groups;
        std::vector<std::vector<double>> v;
        for (int i = 0; i < c.items; ++i) {
            items << QStringLiteral("w%1").arg(i);
            std::vector<double> row;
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
    EXPECT_EQ(t.dropEmpty(), (QStringList { "NONE", "ghost" }));
    CorrespondenceRun run = t.compute({});
    ASSERT_TRUE(run.ok()) << run.error.toStdString();
    t.removeGroup(QStringLiteral("RIGHT"));
    EXPECT_TRUE(t.removedItems().contains(QStringLiteral("war")));
    run = t.compute({});
    EXPECT_EQ(run.groupsInUse, (QStringList { "LEFT", "CENTRE" }));
    EXPECT_EQ(run.itemsInUse, (QStringList { "tax", "school" }));
    EXPECT_TRUE(run.statistics.contains(QStringLiteral("LEFT OUT (NO COUNT LEFT)")));
    EXPECT_TRUE(run.statistics.contains(QStringLiteral("   war")));
}

TEST(CorrespondenceTable, MessagesNameGroupsAndItemsByLabel)
{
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
    s.groups[2] = QStringLiteral("A party whose name is far longer than the column");
    CorrespondenceTable t(s);
    const CorrespondenceRun run = t.compute({});
    ASSERT_TRUE(run.ok());
    const QStringList& x = run.statistics;
    EXPECT_EQ(x[1], "EIGENVALUES");
    EXPECT_EQ(x[3], "   Eigenvalues     Percentages    Cumul. Percent");
    EXPECT_EQ(x[4], "   -----------     -----------    -------------- ");
    EXPECT_EQ(x[5],
        QString::asprintf("%12.3f %15.3f %16.3f", run.results.axisSummary(1, 1), run.results.axisSummary(2, 1),
            run.results.axisSummary(3, 1)));
    EXPECT_EQ(x[6],
        QString::asprintf("%12.3f %15.3f %16.3f", run.results.axisSummary(1, 2), run.results.axisSummary(2, 2), 100.0));
    EXPECT_EQ(x[8], "VARIABLES COORDINATES");
    const int firstGroup = 12;
    EXPECT_EQ(x[firstGroup].left(37), "   LEFT                              ");
    EXPECT_EQ(x[firstGroup + 2].mid(3, 34), "A party whose name is far longer t"); // cut at 34
    EXPECT_EQ(x[firstGroup + 2].size(), 3 + 34 + 2 * 8);
    EXPECT_EQ(x[firstGroup + 4], "WORDS/CATEGORIES COORDINATES");

    EXPECT_EQ(UnderlineHeader("  ab cd  e"), "  -----  - ");
    // The largest group score 0 gives scale 1 instead of a division by 0.
    CorrespondenceRun flat = run;
    for (int g = 1; g <= 3; ++g)
        for (int k = 1; k <= 2; ++k)
            flat.results.variableScores(g, k) = -std::abs(flat.results.variableScores(g, k));
    EXPECT_EQ(ComputeGroupScale(flat, 2), 1.0);
    EXPECT_GT(run.groupScale2d, 0);
}

TEST(CorrespondenceWindow, MapSliderAndPointMenu)
{
    QStringList asked;
    CorrespondenceHooks hooks;
    hooks.keywordInContext = [&](const QString& w) { asked << "kwic " + w; };
    hooks.toExclusionList = [&](const QString& w) { asked << "exclude " + w; };
    hooks.isCategory = [](const QString& w) { return w == "FARMING"; };
    CorrespondenceWindow window(parties(), hooks);
    window.showError = [&](const QString& text) { asked << text; };
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 2; }, 5000));
    EXPECT_FALSE(window.AxisChooser->isVisible());
    EXPECT_FALSE(window.Memo->toPlainText().isEmpty());

    const CorrespondenceRun& run = window.lastRun();
    const QList<QPointF> at0 = window.Chart1->points(1);
    ASSERT_EQ(at0.size(), 3);
    EXPECT_NEAR(at0[0].x(), run.results.variableScores(1, 1) * run.groupScale2d, 1e-12);
    window.GroupSlider->setValue(100);
    for (const QPointF& p : window.Chart1->points(1))
        EXPECT_EQ(p, QPointF(0, 0));
    window.GroupSlider->setValue(-100);
    EXPECT_NEAR(window.Chart1->points(1)[0].x(), 2 * at0[0].x(), 1e-12);
    window.GroupSlider->setValue(0);

    // The menu of the points under the pointer: "war" lies alone at its point.
    const int war = int(window.Chart1->labels(0).indexOf("war"));
    ASSERT_GE(war, 0);
    QApplication::processEvents();
    const QPoint at = window.Chart1->viewPosition(0, war).toPoint();
    QMenu* menu = window.pointMenu(at);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << a->text();
    EXPECT_EQ(
        titles, (QStringList { "Remove", "Keyword-in-context", "Keyword Retrieval", "Plot", "To Exclusion List" }));
    QMenu* kwic = menu->actions()[1]->menu();
    ASSERT_TRUE(kwic->isEnabled());
    EXPECT_TRUE(kwic->actions().first()->text() == "war");
    EXPECT_FALSE(menu->actions()[2]->menu()->isEnabled()); // no retrieval hook
    kwic->actions().first()->trigger();
    EXPECT_EQ(asked, QStringList { "kwic war" });
    // To the exclusion list: the hook, then the word leaves the map.
    menu->actions()[4]->menu()->actions().first()->trigger();
    EXPECT_EQ(asked.last(), "exclude war");
    EXPECT_FALSE(window.lastRun().itemsInUse.contains("war"));
    EXPECT_TRUE(window.itemsAtText(QPoint(-50, -50)).startsWith("CLASSES\n\nITEMS"));
    delete menu;
}

TEST(CorrespondenceWindow, TwoGroupsGiveOneTurnedAxis)
{
    CorrespondenceWindow window(source({ "a", "b", "c" }, { "YES", "NO" }, { { 5, 1 }, { 2, 2 }, { 1, 6 } }), {});
    window.show();
    ASSERT_TRUE(vxtest::waitUntil([&] { return window.lastRun().axes == 1; }, 5000));
    EXPECT_FALSE(window.AxisChooser->isVisible());
    for (const QPointF& p : window.Chart1->points(0))
        EXPECT_EQ(p.y(), 0.0);
    EXPECT_EQ(window.Pages->count(), 2); // no 3-D page
}
