// The concept maps' rules: the knob, bubbles, link widths, seeds, and keeping the clustering structure.
#include "cooccurrence/ConceptMaps.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

TEST(ConceptMaps, KnobBubblesLinksAndSeeds)
{
    struct Turn {
        int degrees;
        double x, y, wantX, wantY;
    };
    for (const Turn& t : { Turn { 180, 0.3, -0.7, -0.3, 0.7 }, Turn { 90, 0.3, -0.7, -0.7, -0.3 }, Turn { 0, 0.3, -0.7, 0.3, -0.7 } }) {
        const QPointF p = TurnedPoint(t.x, t.y, t.degrees);
        EXPECT_NEAR(p.x(), t.wantX, 1e-12) << t.degrees;
        EXPECT_NEAR(p.y(), t.wantY, 1e-12) << t.degrees;
    }
    EXPECT_NEAR(BubbleRadius(25, 100), 0.1, 1e-12);
    EXPECT_NEAR(BubbleRadius(0.1, 40), std::sqrt(0.1 / 40) * 0.2, 1e-12); // an item missing from the list
    EXPECT_EQ(BubbleRadius(5, 0), 0.0);

    struct Link {
        double s;
        int bar;
        bool thin;
        int width;
    };
    const Link links[] = { { 1.0, 50, false, 6 }, { 0.1, 50, false, 0 }, { 0.1001, 50, false, 1 }, { 1.0, 50, true, 1 },
        { 0.55, 50, false, 3 }, { 0.3, 0, false, 3 }, { 1.0, 500, false, 0 } };
    for (const Link& l : links)
        EXPECT_EQ(LinkLineWidth(l.s, l.bar, l.thin), l.width) << l.s << " at " << l.bar;

    EXPECT_EQ(SeedOfHistoryEntry(QStringLiteral("2D - Stress: 0.12345678  Seed: 4711")), QStringLiteral("4711"));
    EXPECT_EQ(SeedOfHistoryEntry(QStringLiteral("3D - Stress: 0.2   Seed: -5")), QStringLiteral("-5"));
    EXPECT_EQ(SeedOfField(QStringLiteral("4711")), 4711);
    EXPECT_EQ(SeedOfField(QStringLiteral("12a")), 0);
    EXPECT_EQ(SeedOfField(QString()), 0);
}

TEST(ConceptMaps, KeepingTheClusteringStructure)
{
    // Two tight clusters of four, and cluster 1 with one member far away: that cluster is pulled in.
    const int m = 11;
    const double xy[m][2] = { { 0.1, 0.1 }, { 0.12, 0.1 }, { -0.5, 0.5 }, { -0.52, 0.5 }, { 0.9, -0.9 }, { -0.5, 0.52 },
        { -0.52, 0.52 }, { 0.5, 0.5 }, { 0.52, 0.5 }, { 0.5, 0.52 }, { 0.52, 0.52 } };
    Matrix2d c(m, 2);
    for (int r = 0; r < m; ++r)
        for (int l = 0; l < 2; ++l)
            c.Set(r + 1, l + 1, xy[r][l]);
    const std::vector<int> clusters { 1, 1, 2, 2, 1, 2, 2, 3, 3, 3, 3 };
    auto spread = [&c](int p, int q) { return std::hypot(c.Get(p, 1) - c.Get(q, 1), c.Get(p, 2) - c.Get(q, 2)); };
    const double before = spread(1, 5);
    int redraws = 0;
    EXPECT_TRUE(KeepClusteringStructure(c, clusters, {}, [&redraws] { ++redraws; }));
    EXPECT_GE(redraws, 1);
    EXPECT_LT(spread(1, 5), before / 2);
    // The last collapse put the first member on the centroid (sum / 3), the others along the line to the
    // origin (sum / 4, sum / 5).
    for (int l = 1; l <= 2; ++l) {
        EXPECT_NEAR(c.Get(2, l), c.Get(1, l) * 3 / 4, 1e-12);
        EXPECT_NEAR(c.Get(5, l), c.Get(1, l) * 3 / 5, 1e-12);
    }
    // Cluster 2 was not scattered: untouched.
    EXPECT_EQ(c.Get(3, 1), -0.5);

    // No two items in one cluster: nothing changes.
    Matrix2d lone(3, 3);
    lone.Set(1, 1, 0.5);
    lone.Set(2, 2, -0.5);
    lone.Set(3, 3, 0.7);
    EXPECT_FALSE(KeepClusteringStructure(lone, { 1, 2, 3 }));
    EXPECT_EQ(lone.Get(1, 1), 0.5);
    EXPECT_EQ(lone.Get(3, 3), 0.7);

    // Stopped before the first pass: nothing moves.
    Matrix2d stopped(m, 2);
    for (int r = 0; r < m; ++r)
        for (int l = 0; l < 2; ++l)
            stopped.Set(r + 1, l + 1, xy[r][l]);
    KeepClusteringStructure(stopped, clusters, [] { return true; });
    EXPECT_EQ(stopped.Get(5, 1), 0.9);
}
