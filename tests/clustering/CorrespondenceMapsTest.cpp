// The correspondence maps without a window: the 3-D points, the spreading of overlapping labels and the
// depth colours.
#include "clustering/CorrespondenceMaps.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

CorrespondenceRun fourGroups()
{
    CorrespondenceSource s;
    s.items = QStringList { "tax", "school", "farm", "war", "health", "road" };
    s.groups = QStringList { "LEFT", "CENTRE", "RIGHT", "GREEN" };
    s.values = { { 2, 10, 30, 4 }, { 25, 12, 4, 9 }, { 5, 20, 6, 3 }, { 3, 6, 22, 1 }, { 30, 15, 5, 12 },
        { 4, 4, 4, 20 } };
    return CorrespondenceTable(s).compute({});
}

} // namespace

TEST(CorrespondenceMap3D, PointsOrderOriginAndSlider)
{
    const CorrespondenceRun run = fourGroups();
    ASSERT_TRUE(run.ok()) << run.error.toStdString();
    ASSERT_EQ(run.axes, 3);
    const ca::CaResults& r = run.results;
    const CaMap3D map = BuildCorrespondenceMap3D(run, 0, true);
    ASSERT_EQ(map.items.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(map.items[size_t(i - 1)].x, std::lround(100 * r.caseScores(1, i)));
        EXPECT_EQ(map.items[size_t(i - 1)].z, std::lround(100 * r.caseScores(3, i)));
        EXPECT_EQ(map.items[size_t(i - 1)].label, run.itemsInUse[i - 1]);
    }
    // Groups by their third score, largest first.
    ASSERT_EQ(map.groups.size(), 4u);
    for (size_t k = 1; k < map.groups.size(); ++k)
        EXPECT_GE(map.groups[k - 1].z, map.groups[k].z);
    for (const CaMapPoint3D& g : map.groups) {
        const int n = int(run.groupsInUse.indexOf(g.label)) + 1;
        ASSERT_GT(n, 0);
        EXPECT_EQ(g.y, std::lround(100 * r.variableScores(n, 2) * run.groupScale3d));
    }
    // The axis lines run over the ranges, which hold 0.
    ASSERT_EQ(map.origin.size(), 8u);
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(map.smallest[a], 0);
        EXPECT_GE(map.largest[a], 0);
    }
    EXPECT_EQ(map.origin[0].x, std::lround(100 * map.smallest[0]));
    EXPECT_EQ(map.origin[4].y, std::lround(100 * map.largest[1]));
    EXPECT_EQ(map.origin[7].z, std::lround(100 * map.largest[2]));
    EXPECT_EQ(map.origin[2].x, 0);

    // Slider 100: every group at the origin; -100: twice as far. Without keywords the items stay,
    // labelled blank.
    for (const CaMapPoint3D& g : BuildCorrespondenceMap3D(run, 100, true).groups)
        EXPECT_TRUE(g.x == 0 && g.y == 0 && g.z == 0);
    const CaMap3D doubled = BuildCorrespondenceMap3D(run, -100, false);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(doubled.groups[k].x, 2 * map.groups[k].x, 1.0);
    ASSERT_EQ(doubled.items.size(), 6u);
    EXPECT_EQ(doubled.items[0].label, " ");
    // Fewer than 3 axes: no 3-D map.
    CorrespondenceRun two = run;
    two.axes = 2;
    EXPECT_TRUE(BuildCorrespondenceMap3D(two, 0, true).items.empty());
}

TEST(LabelSpreading, GapAndWindowFollowTheFont)
{
    const SpreadSettings items = SpreadSettingsFor(14, false, 520);
    EXPECT_EQ(items.gap, 9); // round(14 / 1.7) + 1
    EXPECT_EQ(items.window, 45);
    EXPECT_EQ(items.maxDrift, 50); // (520 - 20) div 10
    const SpreadSettings groups = SpreadSettingsFor(14, true, 520);
    EXPECT_EQ(groups.gap, 15); // round(9 x 1.7)
    EXPECT_EQ(groups.window, 63); // round(45 x 1.4)
}

TEST(LabelSpreading, MovesFromTheMostImportantLabelDownToTheNearerFreePlace)
{
    SpreadSettings s;
    s.gap = 10;
    s.window = 50;
    s.maxDrift = 40;
    const struct {
        const char* what;
        std::vector<SpreadLabel> labels;
        std::vector<double> expected;
    } cases[] = {
        // The most important label goes first; both places are 10 away and the upward one wins a tie.
        { "tie goes up", { { 100, 100, 0, 900 }, { 105, 100, 0, 100 } }, { 90, 100 } },
        // The other label sits just above: going down (to 106) is nearer than going up (to 86).
        { "nearer place", { { 100, 100, 0, 900 }, { 105, 96, 0, 100 } }, { 106, 96 } },
        // Far apart sideways: nothing moves.
        { "apart", { { 100, 100, 0, 900 }, { 200, 100, 0, 100 } }, { 100, 100 } },
        // Both first places are taken: each candidate steps past the label there, and the tie goes up.
        { "steps past", { { 100, 100, 0, 900 }, { 100, 100, 0, 100 }, { 100, 110, 0, 50 }, { 100, 90, 0, 40 } },
            { 80, 100, 110, 90 } },
        // Stacks above and below: every free place lies 40 or more away, so the labels stay.
        { "drift limit",
            { { 100, 100, 0, 900 }, { 100, 100, 0, 800 }, { 100, 110, 0, 70 }, { 100, 120, 0, 60 },
                { 100, 130, 0, 50 }, { 100, 140, 0, 40 }, { 100, 90, 0, 30 }, { 100, 80, 0, 20 }, { 100, 70, 0, 10 },
                { 100, 60, 0, 5 } },
            { 100, 100, 110, 120, 130, 140, 90, 80, 70, 60 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadOverlappingLabels(c.labels, s), c.expected) << c.what;

    // Far apart in depth on the 3-D map: not near, nothing moves; within the tolerance they part.
    SpreadSettings deep = s;
    deep.depthTolerance = 5;
    const std::vector<SpreadLabel> twoDepths { { 100, 100, 0, 900 }, { 105, 100, 20, 100 } };
    EXPECT_EQ(SpreadOverlappingLabels(twoDepths, deep), (std::vector<double> { 100, 100 }));
    deep.depthTolerance = 30;
    EXPECT_EQ(SpreadOverlappingLabels(twoDepths, deep), (std::vector<double> { 90, 100 }));
}

TEST(LabelSpreading, NoSecondPassAfterAPassThatEndsPastTheTimeLimit)
{
    SpreadSettings s;
    s.gap = 10;
    s.window = 50;
    s.maxDrift = 100;
    const std::vector<SpreadLabel> labels { { 100, 100, 0, 900 }, { 101, 100, 0, 100 }, { 102, 100, 0, 50 } };
    struct {
        qint64 step; // ms the clock moves at each reading
        int passes;
    } const cases[] = { { 10, 2 }, { 2600, 2 }, { 5001, 1 } };
    for (const auto& c : cases) {
        qint64 t = 0;
        s.clock = [&t, &c] { return t += c.step; };
        int passes = 0;
        SpreadOverlappingLabels(labels, s, &passes);
        EXPECT_EQ(passes, c.passes) << c.step;
    }
}

TEST(DepthColour, BlendsByTheDistanceFromZero)
{
    EXPECT_EQ(BlendColor(QColor(0, 0, 0), QColor(200, 100, 50), 50), QColor(100, 50, 25));
    EXPECT_EQ(BlendColor(QColor(255, 150, 150), QColor(187, 0, 0), 95), QColor(191, 8, 8)); // div truncates
    const struct {
        double value;
        QColor colour;
    } cases[] = {
        { 0, QColor(255, 150, 150) },
        { 10, QColor(191, 8, 8) }, // p = round(10 / 10.5 x 100) = 95
        { -10, QColor(8, 8, 135) },
        { -5, QColor(78, 78, 195) }, // p = 48
    };
    for (const auto& c : cases)
        EXPECT_EQ(DepthColor(c.value, 10), c.colour) << c.value;
}
