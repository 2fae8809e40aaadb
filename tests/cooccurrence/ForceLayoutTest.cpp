// The force layout on small layout areas: rest lengths, coincident nodes, the stop rules, the step event,
// the write-back and the failure message; numpy runs the same passes independently.
#include "cooccurrence/ForceLayout.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace vx;

// Small areas, written by hand or drawn from fixed seeds, go through ForceLayout::execute, and the
// checks look at the block places it writes back, the pass count and the summed displacement. The
// step event is the way into a running layout: tests use it to record sums, lower the pass limit
// or throw. Because execute overwrites the blocks' left and top, a test that needs the starting
// places again must copy them first. The last two tests compare whole runs, one with a separate
// script and one between the layout's own two ways of computing.
TEST(ForceLayout, RestLengths)
{
    struct Case {
        int w1, h1, w2, h2, length;
    };
    // The rest length is the larger of the default 300 and the sum of each block's longer side. In
    // the last case 250 + 260 = 510; in the first 30 + 30 = 60, so 300 holds.
    const Case cases[] = {
        { 30, 30, 30, 30, 300 }, // the default dominates
        { 200, 30, 200, 30, 400 },
        { 30, 200, 100, 20, 300 },
        { 250, 10, 40, 260, 510 },
    };
    for (const Case& c : cases) {
        LayoutArea area;
        area.blocks = { { 0, 0, c.w1, c.h1 }, { 500, 0, c.w2, c.h2 } };
        area.connections = { { 0, 1 } };
        ForceLayout layout;
        // The lengths depend only on the block sizes, so one pass is enough.
        layout.MaxIterations = 1;
        layout.execute(area);
        ASSERT_EQ(layout.springs().size(), size_t(1));
        EXPECT_EQ(layout.springs()[0].length, c.length) << c.w1 << " " << c.w2;
    }
}

TEST(ForceLayout, CoincidentNodesFeelNoRepulsion)
{
    // Two nodes on one place: no force, so the first pass moves nothing and the run stops.
    LayoutArea area;
    area.blocks = { { 100, 100, 30, 30 }, { 100, 100, 30, 30 } };
    ForceLayout layout;
    layout.execute(area);
    EXPECT_EQ(layout.passes(), 1);
    EXPECT_EQ(layout.lastDisplacement(), 0.0);
    // Written back as left and top: the centre (115, 115), so every block shifted by half its size.
    for (const LayoutBlock& b : area.blocks) {
        EXPECT_EQ(b.left, 115);
        EXPECT_EQ(b.top, 115);
    }
    // A third node pushes both away along the same line; they stay together.
    area.blocks = { { 100, 100, 30, 30 }, { 100, 100, 30, 30 }, { 400, 100, 30, 30 } };
    ForceLayout three;
    three.execute(area);
    EXPECT_GT(three.passes(), 1);
    // All three centres lie at y = 115, so no force has a vertical part and the tops stay equal.
    EXPECT_EQ(area.blocks[0].top, area.blocks[1].top);
    // The bounds are the starting centres, 100 + 15 and 400 + 15, because left receives the centre
    // and not the block's edge.
    EXPECT_LT(area.blocks[0].left, 115);
    EXPECT_GT(area.blocks[2].left, 415);
}

TEST(ForceLayout, StopsAtTheFirstSlowPassOrAfterMaxIterations)
{
    // Without connections the nodes spread by repulsion until the summed speed falls below 10.
    LayoutArea area;
    QRandomGenerator random(5);
    for (int i = 0; i < 12; ++i)
        area.blocks.push_back({ int(random.bounded(200)), int(random.bounded(200)), 30, 30 });
    ForceLayout layout;
    std::vector<double> sums;
    layout.step = [&sums](DiagramLayout& sender, LayoutArea&) {
        // The event passes the base class; the cast holds because the sender is the ForceLayout
        // being executed.
        sums.push_back(static_cast<ForceLayout&>(sender).lastDisplacement());
    };
    layout.execute(area);
    // One step event per pass, and one more after the write-back.
    ASSERT_EQ(int(sums.size()), layout.passes() + 1);
    // Fewer than the 500 passes of the default limit, so it was the slow pass that ended the run.
    ASSERT_LT(layout.passes(), 500);
    // With 4 passes there are 5 sums: 0 to 2 must be at least 10, sum 3 below 10, and sum 4 comes
    // from the event after the write-back.
    for (int i = 0; i + 1 < layout.passes(); ++i)
        EXPECT_GE(sums[size_t(i)], 10.0) << "pass " << i;
    EXPECT_LT(sums[size_t(layout.passes() - 1)], 10.0);

    // A threshold no pass reaches: 500 passes.
    ForceLayout slow;
    // A sum of speeds is never negative, so it cannot fall below -1 and only MaxIterations can end
    // the run.
    slow.DisplacementThreshold = -1;
    slow.execute(area);
    EXPECT_EQ(slow.passes(), 500);
}

TEST(ForceLayout, MaxIterationsOneFromTheStepEventEndsAfterThePass)
{
    LayoutArea area;
    for (int i = 0; i < 6; ++i)
        area.blocks.push_back({ 10 * i, 5 * i, 30, 30 });
    area.connections = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 } };
    ForceLayout layout;
    layout.DisplacementThreshold = -1;
    int events = 0;
    layout.step = [&events](DiagramLayout& sender, LayoutArea&) {
        // The limit is compared after the event, and as "at least", not "equal": at the third
        // event it drops to 1, the pass count becomes 3, and 3 >= 1 ends the run. The event after
        // the write-back is the fourth and changes nothing.
        if (++events == 3)
            static_cast<ForceLayout&>(sender).MaxIterations = 1;
    };
    layout.execute(area);
    EXPECT_EQ(layout.passes(), 3);
}

TEST(ForceLayout, AFailureIsReportedAndTheBlocksKeepTheLastStep)
{
    LayoutArea area;
    area.blocks = { { 0, 0, 30, 30 }, { 50, 0, 30, 30 }, { 0, 60, 30, 30 } };
    ForceLayout layout;
    layout.DisplacementThreshold = -1;
    std::vector<LayoutBlock> written;
    int events = 0;
    layout.step = [&](DiagramLayout&, LayoutArea& a) {
        if (++events == 4)
            throw std::runtime_error("no memory left");
        // Not reached in the fourth event, so this keeps the blocks as they were at the third.
        written = a.blocks;
    };
    try {
        layout.execute(area);
        FAIL() << "no exception";
    } catch (const ForceLayoutError& e) {
        EXPECT_STREQ(e.what(), "Could not layout diagram. \r\nno memory left");
    }
    // A pass is counted only after its event returns, so the fourth, whose event threw, is not
    // included.
    EXPECT_EQ(layout.passes(), 3);
    // The fourth write happened before the event failed; nothing after it.
    ASSERT_EQ(written.size(), size_t(3));
    EXPECT_NE(area.blocks[0].left, 0);
}

TEST(ForceLayout, ADivergingRunFailsBeforeWritingInfinitePlaces)
{
    LayoutArea area;
    area.blocks = { { 0, 0, 30, 30 }, { 1, 0, 30, 30 }, { 0, 2, 30, 30 } };
    ForceLayout layout;
    // A double ends near 1.8e308. With centres only 1 to about 2.2 apart the forces come close to
    // that, and squaring a displacement of such a size overflows to infinity.
    layout.RepulsionConstant = 1e308;
    EXPECT_THROW(layout.execute(area), ForceLayoutError);
    for (const LayoutBlock& b : area.blocks) {
        // Converting an infinite or far too large double to int is undefined in C++, so the
        // failure has to come before the write-back; these bounds would expose a garbage place.
        EXPECT_GT(b.left, -1000000);
        EXPECT_LT(b.left, 1000000);
    }
}

TEST(ForceLayout, PassesEqualAnIndependentNumpyRun)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed (scripts/setup.sh)";
    LayoutArea area;
    QRandomGenerator random(11);
    QJsonArray blocks, connections;
    for (int i = 0; i < 15; ++i) {
        // Braces evaluate their values from left to right, so the seed gives the same blocks with
        // every compiler. Heights reach 319, so a pair's longer sides can exceed the default
        // length of 200 set below.
        const LayoutBlock b { int(random.bounded(600)), int(random.bounded(400)), 20 + int(random.bounded(40)),
            20 + int(random.bounded(300)) };
        area.blocks.push_back(b);
        // Copied before execute, which replaces left and top in the area.
        blocks.append(QJsonArray { b.left, b.top, b.width, b.height });
    }
    for (int i = 0; i < 25; ++i) {
        // Source and target may be the same node, and a pair may come twice. In the script a node
        // linked to itself gets no force from that link, and a repeated link pulls twice.
        const LayoutConnection c { int(random.bounded(15)), int(random.bounded(15)) };
        area.connections.push_back(c);
        connections.append(QJsonArray { c.source, c.target });
    }
    ForceLayout layout;
    // These five values are repeated in the script and must change together with it. The script's
    // repulsion of 100000 has no line here: it relies on the default RepulsionConstant.
    layout.Damping = 0.7;
    layout.AttractionConstant = 0.2;
    layout.DefaultSpringLength = 200;
    layout.DisplacementThreshold = 2;
    layout.MaxIterations = 300;
    layout.execute(area);
    const QJsonObject input { { "blocks", blocks }, { "connections", connections } };
    // Each node moves as soon as its force is known, so later nodes in the same pass already see
    // its new place; moving all nodes at the end of a pass would give other results. A spring adds
    // (length - r) * 0.2 along the line: at r = 250 and length 200 that is -10, a pull together. A
    // distance of 0 is replaced by 1, which avoids dividing by zero while the zero difference
    // still gives no force.
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"(
import json, sys
import numpy as np
d = json.loads(sys.argv[1])
b = np.array(d["blocks"], dtype=np.int64)
pos = np.stack([b[:, 0] + b[:, 2] // 2, b[:, 1] + b[:, 3] // 2], axis=1).astype(float)
vel = np.zeros_like(pos)
springs = [(s, t, max(200, max(b[s, 2], b[s, 3]) + max(b[t, 2], b[t, 3]))) for s, t in d["connections"]]
damping, attraction, repulsion = 0.7, 0.2, 100000.0
passes = 0
while True:
    total = 0.0
    for p in range(len(pos)):
        f = np.zeros(2)
        for q in range(len(pos)):
            if q == p:
                continue
            dv = pos[p] - pos[q]
            r = np.sqrt(dv[0] * dv[0] + dv[1] * dv[1]) or 1.0
            f += dv / r * repulsion / r ** 2
        for s, t, length in springs:
            if s == p:
                other = t
            elif t == p:
                other = s
            else:
                continue
            dv = pos[p] - pos[other]
            r = np.sqrt(dv[0] * dv[0] + dv[1] * dv[1]) or 1.0
            f += dv / r * (length - r) * attraction
        vel[p] = (vel[p] + f) * damping
        pos[p] = pos[p] + vel[p]
        total += np.sqrt(vel[p][0] * vel[p][0] + vel[p][1] * vel[p][1])
    passes += 1
    if total < 2 or passes >= 300:
        break
print(json.dumps({"passes": passes, "left": np.rint(pos[:, 0]).astype(int).tolist(), "top": np.rint(pos[:, 1]).astype(int).tolist()}))
)"),
        { QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact)) });
    // Checked first, because output that is not JSON would parse to an empty object and every
    // expected number would read as 0.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(layout.passes(), expected["passes"].toInt());
    for (int i = 0; i < 15; ++i) {
        // One unit of tolerance: a tiny floating-point difference beside a half can round to the
        // neighbouring integer.
        EXPECT_NEAR(area.blocks[size_t(i)].left, expected["left"].toArray()[i].toInt(), 1) << i;
        EXPECT_NEAR(area.blocks[size_t(i)].top, expected["top"].toArray()[i].toInt(), 1) << i;
    }
}

// Four pairs at a time or one at a time: the same positions to the last bit, coincident nodes included
// (23 nodes: full groups of four and a rest, the node itself in either).
TEST(ForceLayout, VectorizedPassesGiveTheSameBits)
{
    LayoutArea area;
    QRandomGenerator random(29);
    for (int i = 0; i < 23; ++i)
        area.blocks.push_back({ int(random.bounded(900)), int(random.bounded(700)), 30, 30 });
    area.blocks[7] = area.blocks[3];
    for (int i = 0; i < 60; ++i)
        area.connections.push_back({ int(random.bounded(23)), int(random.bounded(23)) });
    std::vector<std::vector<ForceLayout::Node>> runs;
    for (bool vectorized : { true, false }) {
        // A fresh copy for each run, as the write-back would otherwise give the second run other
        // starting places.
        LayoutArea a = area;
        ForceLayout layout;
        layout.vectorized = vectorized;
        // Both runs make exactly 40 passes, so a difference in the last bit has time to grow and
        // show.
        layout.DisplacementThreshold = -1;
        layout.MaxIterations = 40;
        layout.execute(a);
        // The nodes keep their positions as doubles; the blocks hold rounded integers, which would
        // hide small differences.
        runs.push_back(layout.nodes());
    }
    for (size_t i = 0; i < runs[0].size(); ++i) {
        // EXPECT_EQ compares doubles exactly, with no tolerance; runs[0] is the vectorized run and
        // runs[1] the one that takes single pairs.
        EXPECT_EQ(runs[0][i].position.x, runs[1][i].position.x) << i;
        EXPECT_EQ(runs[0][i].position.y, runs[1][i].position.y) << i;
        EXPECT_EQ(runs[0][i].velocity.x, runs[1][i].velocity.x) << i;
    }
}
