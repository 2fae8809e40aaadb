// The link diagram's layouts: the circle sweeps (their cost recomputed by numpy), the scaling layout on
// the node distance matrix, the fit, bridge links and mirroring, and the force layout as the window drives
// it (computed twice the first time, Stop, retry after a failure).
#include "cooccurrence/LinkLayouts.h"

#include "clustering/Scaling.h"
#include "data/transform/Formula.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// A diagram of n items whose similarities come from the function, every item a target, linked at the
// threshold.
struct Network {
    Matrix2d matrix;
    LinkDiagram diagram;
    Network(int n, const std::function<double(int, int)>& s, double threshold)
        : matrix(n, n)
    {
        QStringList labels;
        for (int i = 1; i <= n; ++i) {
            labels << QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
            for (int j = 1; j <= n; ++j)
                matrix.Set(i, j, i == j ? 0.0 : s(std::min(i, j), std::max(i, j)));
        }
        diagram.ItemLabels = labels;
        diagram.SimilarityMatrix = &matrix;
        diagram.LinkThreshold = threshold;
        for (const QString& l : labels)
            diagram.TargetItems.add(l);
        diagram.CreateLinks(labels, 0, false, true);
        diagram.GenerateDiagram(0);
    }
};

double randomSimilarity(int i, int j)
{
    QRandomGenerator r(quint32(i * 1000 + j));
    return r.bounded(1.0) < 0.3 ? 0.1 + r.bounded(0.8) : 0.0;
}

} // namespace

TEST(LinkLayouts, CircleSweepsNeverRaiseTheCostAndNumpyAgrees)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed (scripts/setup.sh)";
    Network net(24, randomSimilarity, 0.07);
    LinkDiagram& d = net.diagram;
    PlaceEvenCircle(d, 800, 600);
    // An even circle: every node at the radius 1.5 x 200 around the diagram's centre.
    for (const DiagramNode& n : d.nodes)
        EXPECT_NEAR(std::hypot(n.left - 400.0, n.top - 300.0), 300.0, 1.0);
    // Only tests call CircleLinkCost: the layout's own cost of the places, to check the cost it reports.
    const double before = CircleLinkCost(d);
    std::vector<std::pair<int, int>> places;
    for (const DiagramNode& n : d.nodes)
        places.push_back({ n.left, n.top });
    const CircleResult result = ImproveCircle(d, 3);
    EXPECT_DOUBLE_EQ(result.costBefore, before);
    EXPECT_LE(result.costAfter, result.costBefore);
    EXPECT_GT(result.accepted, 0);
    EXPECT_DOUBLE_EQ(CircleLinkCost(d), result.costAfter);
    // The nodes only exchanged places.
    std::vector<std::pair<int, int>> after;
    for (const DiagramNode& n : d.nodes)
        after.push_back({ n.left, n.top });
    std::sort(places.begin(), places.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(places, after);

    QJsonArray nodes, links;
    for (const DiagramNode& n : d.nodes)
        nodes.append(QJsonArray { n.left, n.top, n.width, n.height });
    for (const DiagramLink& l : d.links)
        links.append(QJsonArray { l.source, l.target, l.text });
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"(
import json, sys
import numpy as np
d = json.loads(sys.argv[1])
b = np.array(d["nodes"], dtype=float)
c = np.stack([b[:, 0] + b[:, 2] / 2, b[:, 1] + b[:, 3] / 2], axis=1)
s = np.array([l[0] for l in d["links"]]); t = np.array([l[1] for l in d["links"]])
v = np.array([float(l[2]) for l in d["links"]])
print(repr(float(((np.abs(c[s] - c[t]).sum(axis=1)) ** 2 * v).sum())))
)"),
        { QString::fromUtf8(
            QJsonDocument(QJsonObject { { "nodes", nodes }, { "links", links } }).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_NEAR(r.out.trimmed().toDouble(), result.costAfter, 1e-6 * result.costAfter);
}

TEST(LinkLayouts, EqualCostExchangesAreKept)
{
    Network net(
        3, [](int, int) { return 0.5; }, 0.07);
    PlaceEvenCircle(net.diagram, 800, 600);
    const CircleResult result = ImproveCircle(net.diagram, 3);
    // n = 3: k = 1 only, three trials a sweep, all of equal cost.
    EXPECT_EQ(result.accepted, 9);
    EXPECT_DOUBLE_EQ(result.costAfter, result.costBefore);
}

TEST(LinkLayouts, ScalingLayoutPlacesTheEngineConfiguration)
{
    Network net(
        8, [](int i, int j) { return 0.9 / (1 + std::abs(i - j)); }, 0.07);
    LinkDiagram& d = net.diagram;
    FormulaRandom random;
    ScalingEngine engine(random);
    ASSERT_TRUE(ScalingLayout(d, engine));
    EXPECT_EQ(d.LayoutKind, 1);
    // The engine ran on the node distance matrix, in 2 dimensions, scaled to 10, from the classical start.
    const ScalingEngine& check = engine;
    EXPECT_EQ(check.configuration.rows(), 8);
    EXPECT_EQ(check.dimensions, 2);
    EXPECT_EQ(check.scale, 10);
    EXPECT_FALSE(check.randomStart);
    EXPECT_GT(check.GetFitCorrelation(d.NodeDistanceMatrix), 0.5);
    double minX = 1e300, minY = 1e300;
    for (int i = 1; i <= 8; ++i) {
        minX = std::min(minX, check.configuration.Get(i, 1));
        minY = std::min(minY, check.configuration.Get(i, 2));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(
            d.nodes[size_t(i)].left, int(std::nearbyint((std::fabs(minX) + check.configuration.Get(i + 1, 1)) * 30)));
        EXPECT_EQ(
            d.nodes[size_t(i)].top, int(std::nearbyint((std::fabs(minY) + check.configuration.Get(i + 1, 2)) * 30)));
    }
    Network four(
        4, [](int, int) { return 0.5; }, 0.07);
    QString message;
    EXPECT_FALSE(ScalingLayout(four.diagram, engine, &message));
    EXPECT_EQ(message, QStringLiteral("Cannot generate MDS with less than 5 words"));
}

TEST(LinkLayouts, FitToCenterMovesRightOnly)
{
    Network net(
        3, [](int, int) { return 0.5; }, 0.07);
    LinkDiagram& d = net.diagram;
    struct Case {
        int lefts[3];
        int viewWidth;
        int shift;
    };
    const Case cases[] = {
        { { 0, 100, 200 }, 1000, 0 }, // fitted with room to spare on the right: x = (1000 / z - 200) / 2 - 15
        { { 500, 600, 700 }, 400, 0 }, // x below 0: never moved left
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            d.nodes[size_t(i)].left = c.lefts[i];
            d.nodes[size_t(i)].top = 0;
        }
        const double zoom = FitToCenter(d, c.viewWidth, 300, 10);
        const double x = (c.viewWidth / zoom * 100 - (c.lefts[0] + c.lefts[2])) / 2.0 - 15;
        const int expected = x > 0 ? int(std::nearbyint(x)) : 0;
        EXPECT_EQ(d.nodes[0].left - c.lefts[0], expected) << c.viewWidth;
        EXPECT_EQ(d.nodes[2].left - c.lefts[2], expected);
    }
    LinkDiagram empty;
    EXPECT_EQ(FitToCenter(empty, 100, 100, 10), 100);
}

TEST(LinkLayouts, BridgeLinksJoinEveryComponentToTheLargest)
{
    // Components {1,2,3}, {4,5}, {6}; the closest pair of {4,5} to the largest is 3-4, of {6} 1-6.
    Network net(
        6,
        [](int i, int j) {
            if (j <= 3)
                return 0.8;
            if (i == 4 && j == 5)
                return 0.8;
            if (i == 3 && j == 4)
                return 0.05;
            if (i == 1 && j == 6)
                return 0.04;
            return 0.01;
        },
        0.5);
    LinkDiagram& d = net.diagram;
    d.AddBlockTag2();
    EXPECT_EQ(d.ComponentSizes, (std::vector<int> { 3, 2, 1 }));
    const size_t before = d.links.size();
    AddRedLink(d);
    ASSERT_EQ(d.links.size(), before + 2);
    const DiagramLink& a = d.links[before];
    const DiagramLink& b = d.links[before + 1];
    EXPECT_EQ(d.nodes[size_t(a.source)].label + d.nodes[size_t(a.target)].label, QStringLiteral("I003I004"));
    EXPECT_EQ(d.nodes[size_t(b.source)].label + d.nodes[size_t(b.target)].label, QStringLiteral("I001I006"));
    EXPECT_EQ(a.penColor, kBridgeColor);
    EXPECT_EQ(a.text, QStringLiteral("0.050"));
    for (const DiagramNode& n : d.nodes)
        EXPECT_EQ(n.tag, 0);
    RemoveBridgeLinks(d);
    EXPECT_EQ(d.links.size(), before);
}

TEST(LinkLayouts, TallPicturesAreMirrored)
{
    Network net(
        3, [](int, int) { return 0.5; }, 0.07);
    LinkDiagram& d = net.diagram;
    const int places[3][2] = { { 0, 0 }, { 50, 300 }, { 100, 10 } };
    for (int i = 0; i < 3; ++i) {
        d.nodes[size_t(i)].left = places[i][0];
        d.nodes[size_t(i)].top = places[i][1];
    }
    EXPECT_TRUE(MirrorWhenTall(d));
    EXPECT_EQ(d.nodes[1].left, 300);
    EXPECT_EQ(d.nodes[1].top, 50);
    EXPECT_FALSE(MirrorWhenTall(d));
}

namespace
{
// A driver on a fake clock that advances a second at every reading, so that every step is accepted.
ForceLayoutDriver testDriver(double& clock)
{
    ForceLayoutDriver driver;
    driver.clock = [&clock] { return clock += 1.0; };
    driver.maxIterations = 60;
    return driver;
}
} // namespace

TEST(LinkLayouts, ForceLayoutComputedTwiceTheFirstTime)
{
    Network net(12, randomSimilarity, 0.07);
    double clock = 0;
    ForceLayoutDriver driver = testDriver(clock);
    int finished = 0;
    driver.finished = [&finished] { ++finished; };
    driver.ApplyForce(net.diagram);
    EXPECT_EQ(driver.simulations, 2);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(net.diagram.LayoutKind, 2);
    EXPECT_FALSE(driver.firstOfRun);
    EXPECT_DOUBLE_EQ(driver.damping, 0.7);
    EXPECT_DOUBLE_EQ(driver.attraction, 0.2);
    driver.ApplyForce(net.diagram);
    EXPECT_EQ(driver.simulations, 3);
    for (const DiagramLink& l : net.diagram.links)
        EXPECT_FALSE(l.bridge);
    // The shared stop flag keeps a new run from starting.
    driver.stopRequested = [] { return true; };
    driver.ApplyForce(net.diagram);
    EXPECT_EQ(driver.simulations, 3);
}

TEST(LinkLayouts, StopKeepsThePositionsAndRemovesTheBridges)
{
    // Two components, so that the run holds a bridge link.
    Network net(
        10, [](int i, int j) { return (i <= 5) == (j <= 5) ? 0.6 : 0.02; }, 0.5);
    LinkDiagram& d = net.diagram;
    const size_t links = d.links.size();
    double clock = 0;
    ForceLayoutDriver driver = testDriver(clock);
    driver.firstOfRun = false;
    driver.maxIterations = 5000;
    driver.displacementThreshold = -1;
    int steps = 0;
    bool bridgeSeen = false;
    std::vector<LayoutBlock> lastStep;
    driver.stepSpy = [&](ForceLayout&, LayoutArea& area) {
        bridgeSeen = bridgeSeen || area.connections.size() > links;
        if (++steps == 5)
            driver.Stop();
        lastStep = area.blocks;
    };
    // Mirroring would move them: keep the picture wide.
    driver.ApplyForce(d);
    EXPECT_EQ(driver.passesOfLast, 5);
    EXPECT_TRUE(bridgeSeen);
    EXPECT_EQ(d.links.size(), links);
    // The last step event saw the positions the nodes keep (or their mirror image).
    ASSERT_EQ(lastStep.size(), d.nodes.size());
    bool same = true, mirrored = true;
    for (size_t i = 0; i < d.nodes.size(); ++i) {
        same = same && d.nodes[i].left == lastStep[i].left && d.nodes[i].top == lastStep[i].top;
        mirrored = mirrored && d.nodes[i].left == lastStep[i].top && d.nodes[i].top == lastStep[i].left;
    }
    EXPECT_TRUE(same || mirrored);
}

TEST(LinkLayouts, AFailedRunIsRetriedWithLowerDamping)
{
    Network net(6, randomSimilarity, 0.07);
    double clock = 0;
    ForceLayoutDriver driver = testDriver(clock);
    driver.firstOfRun = false;
    std::vector<double> startDampings;
    bool first = true;
    driver.stepSpy = [&](ForceLayout& layout, LayoutArea&) {
        if (first) {
            startDampings.push_back(layout.Damping);
            first = false;
        }
        if (layout.Damping > 0.45) {
            first = true;
            throw std::runtime_error("diverged");
        }
    };
    driver.ApplyForce(net.diagram);
    // 0.7 fails, then 0.6, then 0.5; 0.4 runs through.
    ASSERT_EQ(startDampings.size(), size_t(4));
    EXPECT_NEAR(startDampings[0], 0.7, 1e-9);
    EXPECT_NEAR(startDampings[3], 0.4, 1e-9);
    EXPECT_EQ(driver.simulations, 4);
    EXPECT_FALSE(driver.retry);
    EXPECT_DOUBLE_EQ(driver.damping, 0.7);
    EXPECT_EQ(net.diagram.LayoutKind, 2);
}

TEST(LinkLayouts, StepsAreThrottledAndCoolTheDamping)
{
    Network net(6, randomSimilarity, 0.07);
    double clock = 0;
    ForceLayoutDriver driver;
    driver.firstOfRun = false;
    driver.maxIterations = 40;
    driver.displacementThreshold = -1;
    // The clock moves a tenth of a second a reading: one step in five is accepted.
    driver.clock = [&clock] { return clock += 0.1; };
    std::vector<double> dampings;
    int repaints = 0;
    driver.repaint = [&repaints] { ++repaints; };
    driver.stepSpy = [&](ForceLayout& layout, LayoutArea&) { dampings.push_back(layout.Damping); };
    driver.ApplyForce(net.diagram);
    EXPECT_EQ(driver.passesOfLast, 40);
    ASSERT_GE(dampings.size(), size_t(6));
    EXPECT_LE(dampings.size(), size_t(10));
    const double expected[] = { 0.7, 0.6, 0.5, 0.4, 0.3, 0.2 };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(dampings[i], expected[i], 1e-9) << i;
    // Every second accepted step repaints.
    EXPECT_EQ(repaints, int(dampings.size()) / 2);
}

TEST(LinkLayouts, OnlyAForceLayoutLetsAModeZeroBuildJoinItsComponents)
{
    // Two groups of four, strong inside (0.6) and weak across (0.05): the build links the groups apart.
    Network net(
        8, [](int i, int j) { return (i - 1) / 4 == (j - 1) / 4 ? 0.6 : 0.05; }, 0.07);
    const QStringList labels = net.diagram.ItemLabels;
    FormulaRandom random;
    ScalingEngine engine(random);
    struct Case {
        const char* layout;
        std::function<void(LinkDiagram&)> place;
        size_t links;
    };
    const Case cases[] = {
        { "scaling", [&engine](LinkDiagram& d) { ASSERT_TRUE(ScalingLayout(d, engine)); }, 12 },
        { "circle",
            [](LinkDiagram& d) {
                PlaceEvenCircle(d, 800, 600);
                ImproveCircle(d, 3);
            },
            12 },
        // A force layout numbers the components (for its bridge links): the weak pairs then join them.
        { "force", [](LinkDiagram& d) { d.AddBlockTag2(); }, 12 + 16 },
    };
    for (const Case& c : cases) {
        LinkDiagram d;
        d.CreateDiagram(&net.matrix, labels, 0, labels, [&] { c.place(d); });
        EXPECT_EQ(d.SelectionMode, 0) << c.layout;
        EXPECT_EQ(d.links.size(), c.links) << c.layout;
    }
}
