// The link diagram's network without a window: neighbours and their caps, the level styles, direct links,
// components (checked against networkx), the slider, "Update display", "Add more links" and the
// thresholds and counts of the selection dialog.
#include "cooccurrence/LinkDiagram.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace vx;

namespace
{

// A symmetric similarity matrix with 0 on the diagonal, from a function of the two labels' positions.
Matrix2d makeMatrix(int n, const std::function<double(int, int)>& s)
{
    Matrix2d m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.Set(i, j, i == j ? 0.0 : s(std::min(i, j), std::max(i, j)));
    return m;
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << prefix + QString::number(i).rightJustified(2, QLatin1Char('0'));
    return out;
}

// Three targets and 30 neighbours of different strength; the neighbours are weakly tied to each other.
struct ThirtyNeighbours {
    QStringList labels = QStringList { "T1", "T2", "T3" } + numbered(QStringLiteral("N"), 30);
    Matrix2d matrix = makeMatrix(33, [](int i, int j) {
        if (i <= 3 && j <= 3)
            return 0.5;
        if (i <= 3)
            return 0.1 + 0.02 * (j - 3) + 0.001 * i; // neighbour j - 3 grows stronger
        return 0.01;
    });
};

} // namespace

TEST(LinkDiagram, LabelListSortsWithoutCaseAndIgnoresDuplicates)
{
    LabelList list;
    EXPECT_TRUE(list.add(QStringLiteral("pear"), 2));
    EXPECT_TRUE(list.add(QStringLiteral("Apple"), 1));
    EXPECT_FALSE(list.add(QStringLiteral("PEAR"), 9));
    EXPECT_EQ(list.labels(), (QStringList { "Apple", "pear" }));
    EXPECT_EQ(list.value(list.indexOf(QStringLiteral("Pear"))), 2);
    EXPECT_TRUE(list.remove(QStringLiteral("APPLE")));
    EXPECT_EQ(list.count(), 1);
}

TEST(LinkDiagram, ControlNamesUseTheFixedAlphabet)
{
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        const QString name = NewControlName(random);
        ASSERT_EQ(name.size(), 11);
        EXPECT_EQ(name.at(0), QLatin1Char('L'));
        EXPECT_FALSE(name.mid(1).contains(QLatin1Char('W'))) << name.toStdString();
    }
    EXPECT_EQ(ShapeCode(0), 1);
    EXPECT_EQ(ShapeCode(3), 5);
    const int codes[][2] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 3 } };
    for (const auto& c : codes)
        EXPECT_EQ(ShapeIndex(c[0]), c[1]) << c[0];
}

TEST(LinkDiagram, CreateDiagramCases)
{
    ThirtyNeighbours net;
    struct Case {
        const char* name;
        QStringList targets;
        int mode;
        int selectionMode;
        int nodes;
    };
    const Case cases[] = {
        { "one target in mode 0 becomes mode 1", { "T1" }, 0, 1, 21 },
        { "no target: no node", {}, 0, 1, 0 },
        { "three targets with 30 neighbours: the 20 strongest and the targets", { "T1", "T2", "T3" }, 1, 1, 23 },
        { "targets only", { "T1", "T2", "T3" }, 0, 0, 3 },
    };
    for (const Case& c : cases) {
        LinkDiagram d;
        int layouts = 0;
        d.CreateDiagram(&net.matrix, net.labels, c.mode, c.targets, [&layouts] { ++layouts; });
        EXPECT_EQ(d.SelectionMode, c.selectionMode) << c.name;
        EXPECT_EQ(int(d.nodes.size()), c.nodes) << c.name;
        EXPECT_EQ(d.NodeDistanceMatrix.rows(), c.nodes) << c.name;
        EXPECT_EQ(layouts, 1) << c.name;
        for (const QString& t : c.targets)
            EXPECT_TRUE(d.NodeItems.contains(t)) << c.name << " keeps target " << t.toStdString();
    }
    // The 20 kept are the strongest (N11..N30), never a target cut.
    LinkDiagram d;
    d.CreateDiagram(&net.matrix, net.labels, 1, { "T1", "T2", "T3" });
    for (int i = 11; i <= 30; ++i)
        EXPECT_TRUE(d.FirstLevelItems.contains(QStringLiteral("N%1").arg(i))) << i;
    EXPECT_FALSE(d.NodeItems.contains(QStringLiteral("N10")));
}

TEST(LinkDiagram, ThresholdOfZeroBecomesOneThousandth)
{
    // Three targets that share nothing: the smallest of their best similarities is 0.
    const QStringList labels { "A", "B", "C", "D" };
    const Matrix2d m = makeMatrix(4, [](int i, int j) { return i == 4 || j == 4 ? 0.3 : 0.0; });
    LinkDiagram d;
    d.CreateDiagram(&m, labels, 0, { "A", "B", "C" });
    EXPECT_DOUBLE_EQ(d.LinkThreshold, 0.001);
    EXPECT_DOUBLE_EQ(d.NeighbourThreshold, 0.001);
    EXPECT_TRUE(d.links.empty());
}

TEST(LinkDiagram, NeighbourKeepsTheValueOfTheFirstTargetThatFoundIt)
{
    // Target A finds 20 neighbours between 0.5 and 0.7 and X at 0.1; B finds X at 0.99. X keeps 0.1 and is
    // the one cut by the cap of 20.
    QStringList labels { "A", "B", "X" };
    labels += numbered(QStringLiteral("N"), 20);
    const Matrix2d m = makeMatrix(int(labels.size()), [](int i, int j) {
        if (i == 1 && j == 3)
            return 0.1;
        if (i == 2 && j == 3)
            return 0.99;
        if (i == 1 && j > 3)
            return 0.5 + 0.01 * (j - 3);
        return 0.0;
    });
    LinkDiagram d;
    d.NeighbourThreshold = 0.07;
    d.TargetItems.add(QStringLiteral("A"));
    d.TargetItems.add(QStringLiteral("B"));
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.CreateLinks({ "A", "B" }, 1, true, true);
    EXPECT_FALSE(d.NodeItems.contains(QStringLiteral("X")));
    EXPECT_EQ(d.NodeItems.count(), 22);
    d.CreateLinks({ "A", "B" }, 1, false, true);
    EXPECT_TRUE(d.NodeItems.contains(QStringLiteral("X")));
}

TEST(LinkDiagram, LevelStylesAndDirectLinks)
{
    // T1, T2 targets; F1, F2 their first-level neighbours; S1 a neighbour of F1 only.
    const QStringList labels { "T1", "T2", "F1", "F2", "S1" };
    const Matrix2d m = makeMatrix(5, [](int i, int j) {
        if (j == 5)
            return i == 3 ? 0.4 : 0.0;
        return 0.3 + 0.01 * (i + j);
    });
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.TargetItems.add(QStringLiteral("T1"));
    d.TargetItems.add(QStringLiteral("T2"));
    d.NeighbourThreshold = d.LinkThreshold = 0.07;
    d.CreateLinks({ "T1", "T2" }, 2, false, true);
    ASSERT_EQ(d.NodeItems.labels(), (QStringList { "F1", "F2", "S1", "T1", "T2" }));
    d.GenerateDiagram(2);
    QSet<QString> pairs;
    for (const DiagramLink& l : d.links)
        pairs.insert(d.nodes[size_t(l.source)].label + "-" + d.nodes[size_t(l.target)].label);
    EXPECT_FALSE(pairs.contains("F1-F2") || pairs.contains("F2-F1"));
    EXPECT_TRUE(pairs.contains("T1-T2"));
    EXPECT_TRUE(pairs.contains("F1-S1"));
    EXPECT_TRUE(pairs.contains("F1-T1") && pairs.contains("F2-T2"));
    for (const DiagramLink& l : d.links)
        EXPECT_NE(d.nodes[size_t(l.source)].label, QStringLiteral("S1")) << "a second-level node starts no link";
    EXPECT_EQ(pairs.size(), 6); // F1-{S1,T1,T2}, F2-{T1,T2}, T1-T2; F2-S1 is 0
    EXPECT_FALSE(pairs.contains("F2-S1"));

    // Styles: targets red when there are first-level items, first level blue, second level green.
    for (const DiagramNode& n : d.nodes) {
        const StoredColor expected = n.label.startsWith('T') ? 255u : n.label.startsWith('F') ? 14325852u : 12639424u;
        EXPECT_EQ(n.gradientColor, expected) << n.label.toStdString();
        EXPECT_EQ(n.width, 30);
        EXPECT_EQ(n.shape, 2);
        EXPECT_GE(n.left, 0);
        EXPECT_LT(n.left, 500);
    }
    // Every pair in mode "all links".
    d.GenerateDiagram(0);
    EXPECT_EQ(d.links.size(), size_t(7)); // every pair but the three of S1 at 0
    // Pen widths: Round(0.4 x v x 10 x (1 - threshold)), silver with width 1 when 0.
    d.LinkThreshold = 0.9;
    EXPECT_EQ(d.GetEdgeSize(0.3), 0);
    d.LinkThreshold = 0.07;
    EXPECT_EQ(d.GetEdgeSize(0.5), 2);
    EXPECT_EQ(d.GetEdgeSize(0.2), 1);
}

TEST(LinkDiagram, TargetsAloneTakeTheFirstLevelColour)
{
    const QStringList labels { "A", "B", "C" };
    const Matrix2d m = makeMatrix(3, [](int, int) { return 0.5; });
    LinkDiagram d;
    d.CreateDiagram(&m, labels, 0, labels);
    ASSERT_EQ(d.nodes.size(), size_t(3));
    for (const DiagramNode& n : d.nodes)
        EXPECT_EQ(n.gradientColor, 14325852u);
    EXPECT_EQ(d.links.size(), size_t(3));
    EXPECT_EQ(d.links.front().text, QStringLiteral("0.500"));
}

TEST(LinkDiagram, SliderHidesTheWeakestLinkAndUpdateDisplayRemovesItsNode)
{
    // A star around HUB, and LEAF tied to HUB alone by the weakest link.
    const QStringList labels { "HUB", "A", "B", "C", "LEAF" };
    const Matrix2d m = makeMatrix(5, [](int i, int j) {
        if (i == 1)
            return j == 5 ? 0.21 : 0.6 + 0.05 * j;
        if (j == 5)
            return 0.0;
        return 0.3;
    });
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.LinkThreshold = 0.2;
    for (const QString& l : labels)
        d.TargetItems.add(l);
    d.CreateLinks(labels, 0, false, true);
    d.GenerateDiagram(0);
    ASSERT_EQ(d.links.size(), size_t(7));
    EXPECT_EQ(d.sliderMaximum, 7);
    EXPECT_NEAR(d.LinkValues.front().value, 0.21, 1e-12);
    d.SetSliderPosition(6);
    int hidden = 0;
    for (const DiagramLink& l : d.links)
        if (!l.visible) {
            ++hidden;
            EXPECT_EQ(l.text, QStringLiteral("0.210"));
        }
    EXPECT_EQ(hidden, 1);
    EXPECT_DOUBLE_EQ(d.LinkThreshold, 0.21);
    d.SetSliderPosition(7);
    for (const DiagramLink& l : d.links)
        EXPECT_TRUE(l.visible);
    d.SetSliderPosition(6);
    d.UpdateDisplay();
    EXPECT_EQ(d.links.size(), size_t(6));
    EXPECT_EQ(d.LinkValues.size(), size_t(6));
    EXPECT_EQ(d.nodes.size(), size_t(4));
    EXPECT_FALSE(d.NodeItems.contains(QStringLiteral("LEAF")));
    EXPECT_FALSE(d.TargetItems.contains(QStringLiteral("LEAF")));
    EXPECT_EQ(d.NodeDistanceMatrix.rows(), 4);
    EXPECT_EQ(d.sliderMaximum, 6);
    EXPECT_EQ(d.sliderPosition, 6);
    for (const DiagramLink& l : d.links) {
        ASSERT_LT(l.source, 4);
        EXPECT_EQ(d.nodes[size_t(l.source)].label, d.NodeItems.label(l.source));
    }
}

TEST(LinkDiagram, ComponentsEqualNetworkx)
{
    if (!vxtest::pythonHasModule(QStringLiteral("networkx")))
        GTEST_SKIP() << "python3-networkx is not installed (scripts/setup.sh)";
    QRandomGenerator random(43);
    const int n = 40;
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
    std::vector<double> cells(size_t(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            cells[size_t(i * n + j)] = cells[size_t(j * n + i)] = random.bounded(1.0) < 0.06 ? 0.5 : 0.01;
    const Matrix2d m = makeMatrix(n, [&](int i, int j) { return cells[size_t((i - 1) * n + j - 1)]; });
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.LinkThreshold = 0.3;
    for (const QString& l : labels)
        d.TargetItems.add(l);
    d.CreateLinks(labels, 0, false, true);
    d.GenerateDiagram(0);
    d.AddBlockTag2();
    ASSERT_GT(d.ComponentSizes.size(), size_t(3));

    QJsonArray edges;
    for (const DiagramLink& l : d.links)
        edges.append(QJsonArray { d.nodes[size_t(l.source)].label, d.nodes[size_t(l.target)].label });
    QJsonArray nodes;
    for (const DiagramNode& node : d.nodes)
        nodes.append(node.label);
    const QString json
        = QString::fromUtf8(QJsonDocument(QJsonObject { { "nodes", nodes }, { "edges", edges } }).toJson());
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"(
import json, sys
import networkx as nx
data = json.loads(sys.argv[1])
g = nx.Graph()
g.add_nodes_from(data["nodes"])
g.add_edges_from(data["edges"])
print(json.dumps(sorted(sorted(c) for c in nx.connected_components(g))))
)"),
        { json });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(r.out.toUtf8()).array();

    QMap<int, QStringList> ours;
    for (const DiagramNode& node : d.nodes)
        ours[node.tag] << node.label;
    QList<QStringList> sortedOurs;
    for (auto it = ours.begin(); it != ours.end(); ++it) {
        QStringList c = it.value();
        c.sort();
        EXPECT_EQ(int(c.size()), d.ComponentSizes[size_t(it.key() - 1)]);
        sortedOurs << c;
    }
    std::sort(sortedOurs.begin(), sortedOurs.end());
    ASSERT_EQ(sortedOurs.size(), expected.size());
    for (int i = 0; i < int(expected.size()); ++i) {
        QStringList c;
        for (const auto& v : expected[i].toArray())
            c << v.toString();
        EXPECT_EQ(sortedOurs[i], c);
    }
    // Components with links come first, in the order of their first link; single nodes after them.
    bool single = false;
    for (int size : d.ComponentSizes) {
        if (size == 1)
            single = true;
        else
            EXPECT_FALSE(single) << "a component with links after a single node";
    }
    EXPECT_EQ(d.nodes[size_t(d.links.front().source)].tag, 1);
}

TEST(LinkDiagram, AddLinksUntilOneCluster)
{
    // Two groups tied to each other at 0.05 (below the threshold), and a third group with only negative
    // similarities to the others.
    const QStringList labels { "A1", "A2", "B1", "B2", "C1", "C2" };
    const auto group = [](int i) { return (i - 1) / 2; };
    const auto similarityOf = [&](int i, int j) {
        if (group(i) == group(j))
            return 0.6;
        if (group(i) == 2 || group(j) == 2)
            return -0.4;
        return 0.05;
    };
    const Matrix2d m = makeMatrix(6, similarityOf);
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.LinkThreshold = 0.5;
    for (const QString& l : labels)
        d.TargetItems.add(l);
    d.CreateLinks(labels, 0, false, true);
    d.GenerateDiagram(0);
    EXPECT_EQ(d.links.size(), size_t(3));
    // Right after a build the components are not counted: nothing is added.
    d.AddLinksUntilOneCluster();
    EXPECT_EQ(d.links.size(), size_t(3));
    // Counted (as after a force layout): A and B join at 0.05; C cannot be joined, and the loop ends.
    d.AddBlockTag2();
    EXPECT_EQ(d.ComponentSizes.size(), size_t(3));
    d.AddLinksUntilOneCluster();
    EXPECT_EQ(d.ComponentSizes.size(), size_t(2));
    EXPECT_EQ(d.links.size(), size_t(3 + 4));
    EXPECT_DOUBLE_EQ(d.LinkThreshold, 0.0);
    // Stop ends it too.
    LinkDiagram e;
    e.ItemLabels = labels;
    e.SimilarityMatrix = &m;
    e.LinkThreshold = 0.5;
    e.CreateLinks(labels, 0, false, true);
    e.GenerateDiagram(0);
    e.AddBlockTag2();
    e.AddLinksUntilOneCluster([] { return true; });
    EXPECT_EQ(e.links.size(), size_t(3));
}

TEST(LinkDiagram, AddMoreLinksTakesTheNextLowerSimilarity)
{
    const QStringList labels { "A", "B", "C", "D" };
    const Matrix2d m = makeMatrix(4, [](int i, int j) { return 0.1 * (i + j); });
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.LinkThreshold = 0.55;
    d.CreateLinks(labels, 0, false, true);
    d.GenerateDiagram(0);
    EXPECT_EQ(d.links.size(), size_t(2)); // B-D 0.6, C-D 0.7
    EXPECT_EQ(d.AddMoreLinks(), 2); // A-D and B-C at 0.5
    EXPECT_DOUBLE_EQ(d.LinkThreshold, 0.5);
    EXPECT_EQ(d.links.size(), size_t(4));
    EXPECT_NEAR(d.LinkValues.front().value, 0.5, 1e-12);
}

TEST(LinkDiagram, PercentThresholdReadsTheTargetsSimilaritiesToTheNodes)
{
    // The first items of the label list are not neighbours of T: the threshold comes from T's
    // similarities to its nodes, not to those first items.
    const QStringList labels { "Z1", "Z2", "Z3", "T", "N1", "N2" };
    const Matrix2d m = makeMatrix(6, [](int i, int j) {
        if (i == 4 || j == 4) {
            const int other = i == 4 ? j : i;
            return other >= 5 ? 0.4 + 0.1 * (other - 5) : -0.2;
        }
        return 0.0;
    });
    LinkDiagram d;
    d.ItemLabels = labels;
    d.SimilarityMatrix = &m;
    d.TargetItems.add(QStringLiteral("T"));
    // Nodes: T, N1, N2; values to the nodes other than T: 0.4, 0.5 -> p 50: position Round(1) - 1 = 0.
    EXPECT_DOUBLE_EQ(d.GetPctTargetSimilarity(50, 1), 0.4);
    EXPECT_DOUBLE_EQ(d.GetPctTargetSimilarity(100, 1), 1.0); // position -1
    EXPECT_DOUBLE_EQ(d.GetPctTargetSimilarity(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(d.GetPctTargetSimilarity(1, 1), 0.5);
}

TEST(LinkDiagram, BisectionFindsTheNodeCountOrEndsAtZero)
{
    ThirtyNeighbours net;
    LinkDiagram d;
    d.ItemLabels = net.labels;
    d.SimilarityMatrix = &net.matrix;
    const QStringList items { "T1" };
    for (int wanted : { 11, 21, 6 }) {
        const double t = d.GetSimBlockValues(wanted, items, 1);
        EXPECT_EQ(d.SelectBlocks(items, 1, t), wanted) << wanted;
    }
    EXPECT_DOUBLE_EQ(d.GetSimBlockValues(200, items, 1), 0.0);
    // Links among three targets: all three pairs at 0.5, so one link cannot be asked for; 3 can.
    const QStringList targets { "T1", "T2", "T3" };
    const double u = d.GetSimLinkValues(3, targets, 0, 0.07);
    EXPECT_EQ(d.SelectLinks(targets, 0, false, 0.07, u), 3);
    EXPECT_EQ(d.SelectLinks(targets, 0, true, 0.07, u), 0);
    // Direct links: target pairs, plus first-level nodes to the targets (not to each other).
    // (N20..N30 reach 0.5: eleven first-level nodes, each linked to the three targets.)
    EXPECT_EQ(d.SelectLinks(targets, 1, true, 0.5, 0.2), 3 + 11 * 3);
}
