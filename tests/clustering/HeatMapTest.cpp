// The heat map's clustering against scipy, its colour schemes, legend and cell colours, cluster numbers
// at a cut and the node names of its statistics.
#include "clustering/HeatMap.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

using namespace vx;

namespace
{

std::vector<std::vector<int>> memberSets(const std::vector<ClusterMerge>& merges, int n)
{
    std::map<int, std::vector<int>> members;
    for (int i = 1; i <= n; ++i)
        members[i] = { i };
    std::vector<std::vector<int>> out;
    for (const ClusterMerge& m : merges) {
        std::vector<int>& left = members[m.left];
        const std::vector<int>& right = members[m.right];
        left.insert(left.end(), right.begin(), right.end());
        std::sort(left.begin(), left.end());
        out.push_back(left);
    }
    return out;
}

QStringList names(const QString& prefix, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << prefix + QString::number(i);
    return out;
}

} // namespace

TEST(HeatMap, RowAndColumnMergesEqualScipysAverageLinkageOnCosine)
{
    const vxtest::ProcessResult r = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/clustering/heatmap_linkage.py")))));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject c = QJsonDocument::fromJson(r.out.toUtf8()).object();
    HeatTable table;
    table.rows = c["rows"].toInt();
    table.columns = c["cols"].toInt();
    for (const QJsonValue& v : c["cells"].toArray())
        table.cells.push_back(v.toDouble());
    std::vector<double> totals;
    for (const QJsonValue& v : c["totals"].toArray())
        totals.push_back(v.toDouble());
    NormaliseHeatColumns(table, totals);
    for (const bool byRows : { true, false }) {
        const int n = byRows ? table.rows : table.columns;
        const HeatClustering h = ClusterHeatTable(table, byRows, names(QStringLiteral("L"), n));
        ASSERT_EQ(int(h.merges.size()), n - 1);
        const auto sets = memberSets(h.merges, n);
        const QJsonArray expected = c[byRows ? "rowMerges" : "colMerges"].toArray();
        const QJsonArray heights = c[byRows ? "rowHeights" : "colHeights"].toArray();
        for (int k = 0; k < n - 1; ++k) {
            std::vector<int> want;
            for (const QJsonValue& m : expected[k].toArray())
                want.push_back(m.toInt());
            EXPECT_EQ(sets[size_t(k)], want) << (byRows ? "rows" : "columns") << " merge " << k + 1;
            EXPECT_NEAR(h.merges[size_t(k)].level, 1.0 - heights[k].toDouble(), 1e-5);
        }
        // The tree lines: n, the labels in leaf order, one line per merge; the schedule has 3 decimals.
        EXPECT_EQ(h.treeLines.size(), 1 + n + (n - 1));
        EXPECT_EQ(h.treeLines[0], QString::number(n));
        EXPECT_EQ(h.schedule.size(), n - 1);
        EXPECT_EQ(h.schedule[0].section(QLatin1Char('\t'), 2).section(QLatin1Char('.'), 1).size(), 3);
    }
}

TEST(HeatMap, CosineOfARowOfZerosAndUntouchedZeroTotal)
{
    HeatTable t { 3, 2, { 2, 4, 0, 0, 1, 2 } };
    NormaliseHeatColumns(t, { 0, 2 }); // the first group's total is 0: that column stays as it is
    EXPECT_EQ(t.at(0, 0), 2);
    EXPECT_EQ(t.at(0, 1), 2);
    const HeatClustering h = ClusterHeatTable(t, true, { "a", "b", "c" });
    EXPECT_EQ(h.similarity[0], 1.0f);
    EXPECT_EQ(h.similarity[1 * 3 + 1], 1.0f); // itself
    EXPECT_EQ(h.similarity[1 * 3 + 0], 0.0f); // a row of zeros with every other row
    EXPECT_EQ(h.similarity[1 * 3 + 2], 0.0f);
}

TEST(HeatMap, SchemeTable)
{
    const struct {
        HeatScheme scheme;
        QColor at[5]; // p = 0, 25, 50, 75, 100
    } cases[] = {
        // 5.1 x 25 is just below 127.5 in binary, so Multicolor (2) rounds it down.
        { HeatScheme::Monochrome1, { { 0, 0, 0 }, { 64, 64, 0 }, { 128, 128, 0 }, { 191, 191, 0 }, { 255, 255, 0 } } },
        { HeatScheme::Monochrome2,
            { { 0, 0, 0 }, { 128, 128, 0 }, { 255, 255, 0 }, { 255, 255, 128 }, { 255, 255, 255 } } },
        { HeatScheme::Multicolor1, { { 0, 0, 0 }, { 0, 0, 255 }, { 255, 255, 255 }, { 255, 255, 0 }, { 255, 0, 0 } } },
        { HeatScheme::Multicolor2,
            { { 0, 0, 255 }, { 0, 127, 128 }, { 255, 255, 0 }, { 255, 128, 0 }, { 255, 0, 0 } } },
        { HeatScheme::Multicolor3, { { 0, 255, 0 }, { 0, 127, 0 }, { 0, 0, 0 }, { 128, 0, 0 }, { 255, 0, 0 } } },
        { HeatScheme::GrayScale,
            { { 0, 0, 0 }, { 64, 64, 64 }, { 128, 128, 128 }, { 191, 191, 191 }, { 255, 255, 255 } } },
    };
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(HeatColor(c.scheme, i * 25.0), c.at[i]) << "scheme " << int(c.scheme) << " p " << i * 25;
    EXPECT_EQ(HeatSchemeNames().size(), 6);
}

TEST(HeatMap, LegendLimitsAndCellColours)
{
    // Default sliders: lo to hi in 11 steps of a tenth; 2 decimals when a step is below 0.6.
    HeatLegend three = ComputeHeatLegend(0, 3, 0, 100, HeatScheme::GrayScale);
    EXPECT_EQ(three.decimals, 2);
    EXPECT_EQ(three.labels[1], "0.30%");
    EXPECT_EQ(three.labels[10], "3.00%");
    HeatLegend twenty = ComputeHeatLegend(0, 20, 0, 100, HeatScheme::GrayScale);
    EXPECT_EQ(twenty.decimals, 1);
    EXPECT_EQ(twenty.labels[1], "2.0%");
    EXPECT_EQ(twenty.colors[10], QColor(255, 255, 255));

    // Limits 10 and 20: scale and legend run from 10 to 20; beyond the ends the end colours.
    HeatLegend limits = ComputeHeatLegend(10, 20, 0, 100, HeatScheme::GrayScale);
    EXPECT_EQ(limits.labels.first(), "10.0%");
    EXPECT_EQ(limits.labels.last(), "20.0%");
    const struct {
        QString cell;
        std::optional<QColor> colour;
    } cells[] = {
        { "10", QColor(0, 0, 0) },
        { "15", QColor(128, 128, 128) },
        { "20", QColor(255, 255, 255) },
        { "3", QColor(0, 0, 0) },
        { "95.5", QColor(255, 255, 255) },
        { "x", std::nullopt }, // no number: painted empty, no message
        { "", std::nullopt },
    };
    for (const auto& c : cells)
        EXPECT_EQ(HeatCellColor(c.cell, limits, HeatScheme::GrayScale), c.colour) << c.cell.toStdString();
    // hi equal to lo: every cell takes the colour of 0.
    HeatLegend flat = ComputeHeatLegend(0, 0, 0, 100, HeatScheme::Monochrome2);
    EXPECT_EQ(HeatCellColor("0", flat, HeatScheme::Monochrome2), QColor(0, 0, 0));
    EXPECT_EQ(HeatCellColor("7", flat, HeatScheme::Monochrome2), QColor(0, 0, 0));
}

TEST(HeatMap, ClusterNumbersAtACutAndNodeNames)
{
    // Two clear pairs and one odd item: b~d, a~c.
    HeatTable t { 5, 3, { 9, 1, 0, 0, 1, 9, 8, 2, 0, 0, 2, 8, 3, 3, 3 } };
    const HeatClustering h = ClusterHeatTable(t, true, { "a", "b", "c", "d", "e" });
    const auto cut = [&](int k) {
        QMap<QString, int> m;
        for (const auto& [label, number] : SetClusterColor(h, k))
            m.insert(label, number);
        return m;
    };
    EXPECT_EQ(cut(1), (QMap<QString, int> { { "a", 1 }, { "b", 1 }, { "c", 1 }, { "d", 1 }, { "e", 1 } }));
    EXPECT_EQ(cut(5), (QMap<QString, int> { { "a", 1 }, { "b", 2 }, { "c", 3 }, { "d", 4 }, { "e", 5 } }));
    EXPECT_EQ(cut(3), (QMap<QString, int> { { "a", 1 }, { "b", 2 }, { "c", 1 }, { "d", 2 }, { "e", 5 } }));

    // A row order of the table does not change the cluster numbers (they follow the sorted labels).
    HeatTable swapped { 5, 3, { 0, 1, 9, 9, 1, 0, 3, 3, 3, 0, 2, 8, 8, 2, 0 } };
    const HeatClustering h2 = ClusterHeatTable(swapped, true, { "b", "a", "e", "d", "c" });
    QMap<QString, int> m2;
    for (const auto& [label, number] : SetClusterColor(h2, 3))
        m2.insert(label, number);
    EXPECT_EQ(m2, cut(3));

    const QStringList schedule { "a\tc\t0.990", "b\td\t0.980", "a\tb\t0.400", "a\te\t0.300" };
    // Only this test calls NodeLabel: it is the one-merge definition the one-pass NodeLabels must agree with.
    EXPECT_EQ(NodeLabel(schedule, 1, "a"), " a");
    EXPECT_EQ(NodeLabel(schedule, 3, "a"), " Node 1");
    EXPECT_EQ(NodeLabel(schedule, 3, "b"), " Node 2");
    EXPECT_EQ(NodeLabel(schedule, 4, "a"), " Node 3");
    EXPECT_EQ(NodeLabel(schedule, 4, "e"), " e");
    const QList<QPair<QString, QString>> all = NodeLabels(schedule);
    ASSERT_EQ(all.size(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(all[k - 1].first, NodeLabel(schedule, k, schedule[k - 1].section('\t', 0, 0)));
        EXPECT_EQ(all[k - 1].second, NodeLabel(schedule, k, schedule[k - 1].section('\t', 1, 1)));
    }
}
