// The dendrogram drawing: single-item clusters left out at the cut, the similarity scale and its ticks,
// the rank layout, colours by cluster from the top, bars, and a tall tree shrinking its font.
#include "clustering/Agglomeration.h"
#include "clustering/DendrogramDrawing.h"
#include "clustering/WorkFiles.h"
#include "numeric/matrix/SingleMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

struct Tree {
    QStringList labels;
    QStringList clusterLines;
    QStringList scheduleLines;
};

// A clustering of the labels over a matrix given by its upper-triangle cells (others fill).
Tree clustered(const QStringList& labels, const std::vector<std::tuple<int, int, float>>& cells, float fill)
{
    const int n = int(labels.size());
    SingleMatrix s(n, n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            s.PutSingle(r, c, r == c ? 1.0f : fill);
    for (const auto& [r, c, v] : cells) {
        s.PutSingle(r, c, v);
        s.PutSingle(c, r, v);
    }
    const std::vector<ClusterMerge> merges = AgglomerateMatrix(s, n);
    return { labels, ClusterFileLines(labels, ComputeLeafOrder(n, merges), merges),
        AgglomerationScheduleLines(merges, labels, true) };
}

QColor colourNumber(int n)
{
    return QColor::fromHsv((n * 47) % 360, 200, 180);
}

DendrogramInput inputFor(const Tree& t, const std::vector<int>& clusters, int k)
{
    DendrogramInput in;
    in.clusterLines = t.clusterLines;
    in.scheduleLines = t.scheduleLines;
    for (int i = 0; i < t.labels.size(); ++i)
        in.itemClusters.append({ t.labels[i], clusters[size_t(i)] });
    in.clusterCount = k;
    in.pictureWidth = 700;
    in.clusterColor = colourNumber;
    in.title = QStringLiteral("AGGLOMERATION ORDER: JACCARD'S COEFFICIENT (OCCURRENCE)");
    return in;
}

} // namespace

TEST(DendrogramDrawing, SinglesLeftOutAtTheCut)
{
    // A-B 0.9, C-D 0.8, the pairs 0.5 apart, E far from all: at three clusters E stands alone.
    const Tree t = clustered({ "A", "B", "C", "D", "E" },
        { { 1, 2, 0.9f }, { 3, 4, 0.8f }, { 1, 3, 0.5f }, { 1, 4, 0.5f }, { 2, 3, 0.5f }, { 2, 4, 0.5f } }, 0.1f);
    ASSERT_EQ(t.clusterLines, (QStringList { "5", "A", "B", "C", "D", "E", "1 2", "3 4", "1 3", "1 5" }));
    DendrogramInput in = inputFor(t, { 1, 1, 2, 2, 3 }, 3);
    in.removeSingles = true;
    const DendrogramPicture p = DrawDendrogram(in);
    EXPECT_EQ(p.lines, (QStringList { "4", "A", "B", "C", "D", "1 2", "3 4", "1 3" }));
    EXPECT_EQ(p.removedItems, 1);
    EXPECT_EQ(p.mergeX.size(), 2); // the merges above the cut are gone with the schedule lines
    EXPECT_EQ(p.image.height(), (4 + 4) * p.lineHeight);

    // One cluster: with singles removed nothing goes; without, nothing is dotted (all merges drawn).
    DendrogramInput one = inputFor(t, { 1, 1, 1, 1, 1 }, 1);
    one.removeSingles = true;
    const DendrogramPicture all = DrawDendrogram(one);
    EXPECT_EQ(all.lines, t.clusterLines);
    EXPECT_EQ(all.removedItems, 0);
    EXPECT_EQ(all.mergeX.size(), 4);

    // The rank layout: merge i at i / (schedule lines) of the drawing width.
    DendrogramInput ranks = inputFor(t, { 1, 1, 2, 2, 3 }, 3);
    const DendrogramPicture r = DrawDendrogram(ranks);
    ASSERT_EQ(r.mergeX.size(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(r.mergeX[i - 1], int(std::lround(double(i) * r.drawingWidth / 4)) + r.labelRight);
    EXPECT_TRUE(r.tickX.isEmpty());
}

TEST(DendrogramDrawing, SimilarityScaleAndTicks)
{
    struct Case {
        float firstLevel;
        QStringList ticks;
    };
    const Case cases[] = {
        { 0.6f, { "1.0", "0.8", "0.6", "0.4", "0.2", "0.0" } },
        { 1.4f, { "1.4", "1.1", "0.8", "0.6", "0.3", "0.0" } },
    };
    for (const Case& c : cases) {
        const Tree t = clustered({ "one", "two", "three" }, { { 1, 2, c.firstLevel }, { 1, 3, 0.0f }, { 2, 3, 0.0f } }, 0);
        DendrogramInput in = inputFor(t, { 1, 1, 2 }, 2);
        in.similarityScale = true;
        const DendrogramPicture p = DrawDendrogram(in);
        EXPECT_EQ(p.tickLabels, c.ticks);
        ASSERT_EQ(p.tickX.size(), 6);
        for (int k = 0; k <= 5; ++k)
            EXPECT_EQ(p.tickX[k], p.labelRight + int(std::lround(p.drawingWidth / 5.0 * k)));
        ASSERT_EQ(p.mergeX.size(), 2);
        const double top = std::max(1.0, double(c.firstLevel));
        // A merge at level 0 stands at 50/51 of the width (the scale runs from top down to -top / 50).
        EXPECT_EQ(p.mergeX[1], int(std::lround(p.drawingWidth * 50.0 / 51.0)) + p.labelRight + 5);
        const double bottom = -top / 50;
        EXPECT_EQ(p.mergeX[0],
            int(std::lround(p.drawingWidth * (1 - (double(c.firstLevel) - bottom) / (top - bottom)))) + p.labelRight + 5);
    }
}

TEST(DendrogramDrawing, ColoursFollowTheClustersFromTheTopAndBarsTheFrequencies)
{
    // Leaves A, B (cluster 2) then C (cluster 1) then D, E (cluster 3): colours 1, 1, 2, 3, 3 whatever
    // the cluster numbers.
    const Tree t = clustered({ "A", "B", "C", "D", "E" },
        { { 1, 2, 0.9f }, { 4, 5, 0.8f }, { 1, 3, 0.5f }, { 2, 3, 0.5f } }, 0.1f);
    DendrogramInput in = inputFor(t, { 2, 2, 1, 3, 3 }, 3);
    in.bars = true;
    in.frequency = [](const QString& label) { return label == "A" ? 10.0 : label == "E" ? 5.0 : -1.0; };
    in.maxFrequency = 10;
    const DendrogramPicture p = DrawDendrogram(in);
    ASSERT_EQ(p.lines.mid(1, 5), (QStringList { "A", "B", "C", "D", "E" }));
    EXPECT_EQ(p.leafColors,
        (QList<QColor> { colourNumber(1), colourNumber(1), colourNumber(2), colourNumber(3), colourNumber(3) }));
    // The bar of A runs the full 200 pixels left of x = 202, E's half of it; C has none.
    const QColor a = p.image.pixelColor(5, 1 * p.lineHeight);
    const QColor e = p.image.pixelColor(150, 5 * p.lineHeight);
    const QColor eLeft = p.image.pixelColor(90, 5 * p.lineHeight);
    const QColor c = p.image.pixelColor(150, 3 * p.lineHeight);
    EXPECT_LT(std::abs(a.hue() - colourNumber(1).hue()), 4);
    EXPECT_LT(std::abs(e.hue() - colourNumber(3).hue()), 4);
    EXPECT_EQ(eLeft, QColor(Qt::white));
    EXPECT_EQ(c, QColor(Qt::white));
    EXPECT_GT(p.labelRight, 202);
}

TEST(DendrogramDrawing, ATallTreeShrinksItsFont)
{
    // 5,000 items: the font shrinks until 4,999 rows fit in 55,000 pixels, to the largest size that fits.
    // A balanced tree: neighbours join first, then neighbouring pairs, and so on.
    const int n = 5000;
    DendrogramInput in;
    in.clusterLines.append(QString::number(n));
    for (int i = 1; i <= n; ++i) {
        in.clusterLines.append(QStringLiteral("w%1").arg(i));
        in.itemClusters.append({ QStringLiteral("w%1").arg(i), 1 });
    }
    double level = 1.0;
    for (int step = 1; step < n; step *= 2)
        for (int i = 1; i + step <= n; i += 2 * step) {
            in.clusterLines.append(QStringLiteral("%1 %2").arg(i).arg(i + step));
            in.scheduleLines.append(QStringLiteral("w%1\tw%2\t%3").arg(i).arg(i + step).arg(QString::number(level, 'f', 4)));
            level -= 0.0001;
        }
    in.clusterCount = 1;
    in.fontSize = 11;
    in.pictureWidth = 600;
    const DendrogramPicture p = DrawDendrogram(in);
    EXPECT_LT(p.fontSize, 11);
    EXPECT_LE(qint64(n - 1) * p.lineHeight, kMaxTreeHeight);
    in.fontSize = p.fontSize + 1;
    EXPECT_EQ(DrawDendrogram(in).fontSize, p.fontSize);
    EXPECT_EQ(p.image.height(), (n + 4) * p.lineHeight);
    EXPECT_EQ(p.mergeX.size(), n - 1);
}

TEST(DendrogramDrawing, ClickRows)
{
    DendrogramPicture p;
    p.lineHeight = 14;
    EXPECT_EQ(DendrogramRowAt(p, 0), 0);
    EXPECT_EQ(DendrogramRowAt(p, 6), 0);
    EXPECT_EQ(DendrogramRowAt(p, 7), 1);
    EXPECT_EQ(DendrogramRowAt(p, 14 * 3), 3);
}
