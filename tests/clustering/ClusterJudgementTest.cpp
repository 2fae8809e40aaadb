// Agglomeration rows, cophenetic correlation (against scipy) and silhouettes (against numpy and sklearn).
#include "clustering/Agglomeration.h"
#include "clustering/ClusterJudgement.h"
#include "numeric/matrix/SingleMatrix.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// A random symmetric similarity matrix in [0, 1) without ties (n x n, row-major).
std::vector<double> randomSimilarities(int n, quint32 seed)
{
    // Every cell starts at 1.0 and the loop writes only pairs with j < i and their mirror, so the
    // diagonal keeps 1.0: an item is fully similar to itself.
    std::vector<double> s(size_t(n) * size_t(n), 1.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            // Unsigned 32-bit arithmetic wraps by definition, so a seed gives the same table on
            // every platform.
            seed = seed * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so v is k / 2^24 with k below 2^24: at least 0, below 1,
            // and exactly representable as a float. Narrowing these values to float in the tests
            // below therefore loses nothing.
            const double v = double(seed >> 8) / double(1u << 24);
            s[size_t(i) * size_t(n) + size_t(j)] = s[size_t(j) * size_t(n) + size_t(i)] = v;
        }
    return s;
}

// Nested arrays, one per item, so that numpy reads the flat row-major table as an n x n matrix.
// Python's indices start at 0, where item 1 of the C++ side is row 0.
QJsonArray rowsOf(const std::vector<double>& s, int n)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i) {
        QJsonArray row;
        for (int j = 0; j < n; ++j)
            row.append(s[size_t(i) * size_t(n) + size_t(j)]);
        rows.append(row);
    }
    return rows;
}

QStringList labelsOf(int n)
{
    QStringList labels;
    for (int i = 1; i <= n; ++i)
        labels << QStringLiteral("NODE%1").arg(i); // contains "N": must not read as a step reference
    return labels;
}

// Runs the real agglomeration on the table and returns its schedule as text lines. The matrix
// counts from 1 and the vector from 0, hence the i - 1 and j - 1. Merge levels reach the callers
// only through that text.
QStringList scheduleOf(const std::vector<double>& s, int n)
{
    SingleMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.PutSingle(i, j, float(s[size_t(i - 1) * size_t(n) + size_t(j - 1)]));
    return AgglomerationScheduleLines(AgglomerateMatrix(m, n), labelsOf(n), false);
}

} // namespace

TEST(ClusterJudgement, AgglomerationRowsNameEarlierSteps)
{
    // ((A, B), C), then (D, E), then both groups: "Node %d" of the last step naming each group.
    const QStringList labels { "A", "B", "C", "D", "E" };
    // A line holds two labels and a level, separated by tabs. A group already formed goes by the
    // label of one member: "A" in the second line stands for {A, B}, and "A" and "D" in the last
    // for {A, B, C} and {D, E}.
    const QStringList schedule { "A\tB\t0.9000", "A\tC\t0.7000", "D\tE\t0.6000", "A\tD\t0.1000" };
    const std::vector<AgglomerationRow> rows = AgglomerationRows(schedule, labels);
    ASSERT_EQ(rows.size(), 4u);
    // A single item is named by its label after a space, a group by the step that last formed it,
    // counted from 1.
    const char* want[4][2] = { { " A", " B" }, { "Node 1", " C" }, { " D", " E" }, { "Node 2", "Node 3" } };
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(rows[size_t(r)].name[g], QString::fromLatin1(want[r][g])) << "row " << r + 1 << " group " << g + 1;
    // A was last merged in step 2 and D in step 3, so the last row must refer to those steps and
    // not to step 1, where A first appeared.
    EXPECT_EQ(rows[3].step[0], 2);
    EXPECT_EQ(rows[3].step[1], 3);
    // Item numbers are positions in the label list counted from 1: C is 3.
    EXPECT_EQ(rows[1].item[1], 3);
    EXPECT_EQ(rows[3].levelText, QStringLiteral("0.1000"));
    // Three items: two rows (the grid's third row stays empty).
    EXPECT_EQ(AgglomerationRows({ "A\tB\t0.5000", "A\tC\t0.2000" }, { "A", "B", "C" }).size(), 2u);
}

TEST(ClusterJudgement, CopheneticLevels)
{
    // ((1, 2), 3), 4 at 0.8, 0.5, 0.2: a proximity equal to those levels correlates perfectly, one that
    // differs from them for the pair (1, 3) does not. Levels of 0 and beyond 3.2767 count as levels.
    struct Case {
        const char* name;
        // The levels in merge order: 1 with 2, then 3 joining them, then 4 joining all three.
        double levels[3];
    };
    const Case cases[] = { { "0.8 0.5 0.2", { 0.8, 0.5, 0.2 } }, { "5 0 -1", { 5.0, 0.0, -1.0 } } };
    for (const Case& c : cases) {
        const QStringList schedule { QStringLiteral("a\tb\t%1").arg(c.levels[0], 0, 'f', 4),
            QStringLiteral("a\tc\t%1").arg(c.levels[1], 0, 'f', 4), QStringLiteral("a\td\t%1").arg(c.levels[2], 0, 'f', 4) };
        const std::vector<AgglomerationRow> rows = AgglomerationRows(schedule, { "a", "b", "c", "d" });
        // The level at which items i and j first share a cluster. It expects i < j, as only j is
        // tested for item 4: (1, 2) gives levels[0], (1, 3) and (2, 3) levels[1], any pair with 4
        // levels[2].
        auto level = [&c](int i, int j) {
            if (j == 4)
                return c.levels[2];
            return i == 1 && j == 2 ? c.levels[0] : c.levels[1];
        };
        EXPECT_NEAR(CopheneticCorrelation(4, rows, level), 1.0, 1e-12) << c.name;
        // Moving the one pair (1, 3) to the last level lowers the correlation to about 0.878 in
        // the first case but only to about 0.986 in the second, so the 0.99 bound has little room.
        EXPECT_LT(CopheneticCorrelation(4, rows, [&](int i, int j) { return i == 1 && j == 3 ? c.levels[2] : level(i, j); }), 0.99)
            << c.name;
    }
}

TEST(ClusterJudgement, CopheneticRefusesSchedulesThatMergeAClusterTwice)
{
    // A schedule whose steps take the same group on both sides, or an item or step already merged, gives
    // -9 at once: walking it would double the member lists at every step (64 items: 2^63 members).
    struct Case {
        const char* name;
        QStringList schedule;
    };
    QStringList sameTwice, stepTwice;
    // 64 items need 63 merges, so both lists have the length of a full schedule and only their
    // content is wrong.
    for (int l = 0; l < 63; ++l) {
        sameTwice << QStringLiteral("NODE1\tNODE1\t%1").arg(1.0 - l / 100.0, 0, 'f', 4);
        // Step 1 joins NODE1 and NODE2. From the second line on both labels belong to the same
        // group, so both sides lead back to the same earlier step.
        stepTwice << (l == 0 ? QStringLiteral("NODE1\tNODE2\t0.9000") : QStringLiteral("NODE1\tNODE2\t0.5000"));
    }
    const Case cases[] = {
        { "one item on both sides, 63 times", sameTwice },
        { "both sides the previous step, 63 times", stepTwice },
        { "one item on both sides of a later step", { "NODE1\tNODE2\t0.9", "NODE3\tNODE3\t0.5" } },
    };
    const QStringList labels = labelsOf(64);
    for (const Case& c : cases) {
        const std::vector<AgglomerationRow> rows = AgglomerationRows(c.schedule, labels);
        // -9 lies outside the range of a correlation, -1 to 1, so it cannot be mistaken for a
        // result.
        EXPECT_EQ(CopheneticCorrelation(64, rows, [](int i, int j) { return double(i + j); }), -9) << c.name;
    }
    // A valid schedule of the same labels still gives its correlation.
    QStringList chain;
    // NODE1's group takes in one item per step, NODE2 at 0.98 down to NODE64 at 0.36.
    for (int l = 2; l <= 64; ++l)
        chain << QStringLiteral("NODE1\tNODE%1\t%2").arg(l).arg(1.0 - l / 100.0, 0, 'f', 4);
    // With i < j, item j is the later to join, so the pair meets at 1 - j / 100: items 3 and 7 at
    // 0.93. The proximity equals the merge level for every pair, hence a correlation of 1.
    const double r
        = CopheneticCorrelation(64, AgglomerationRows(chain, labels), [](int i, int j) { return 1.0 - j / 100.0; });
    EXPECT_NEAR(r, 1.0, 1e-9);
}

TEST(ClusterJudgement, CopheneticEqualsScipy)
{
    for (int n : { 6, 17, 40 }) {
        const std::vector<double> s = randomSimilarities(n, quint32(n) * 7919u);
        const std::vector<AgglomerationRow> rows = AgglomerationRows(scheduleOf(s, n), labelsOf(n));
        const double ours = CopheneticCorrelation(
            n, rows, [&](int i, int j) { return double(float(s[size_t(i - 1) * size_t(n) + size_t(j - 1)])); });
        // scipy works on distances, 1 - s, and the code under test on similarities. Turning both
        // the proximities and the merge levels round leaves their correlation unchanged, so the
        // two numbers can be compared directly. "average" names the linkage the agglomeration has
        // to match.
        const QString script = QStringLiteral(R"(
import json, sys
import numpy as np
from scipy.cluster.hierarchy import linkage, cophenet
from scipy.spatial.distance import squareform
s = np.array(json.loads(sys.argv[1]), dtype=np.float32).astype(float)
d = 1 - s
np.fill_diagonal(d, 0)
print(cophenet(linkage(squareform(d, checks=False), "average"), squareform(d, checks=False))[0])
)");
        const vxtest::ProcessResult r
            = vxtest::runPython(script, { QString::fromUtf8(QJsonDocument(rowsOf(s, n)).toJson(QJsonDocument::Compact)) });
        // Stop here on a failed script: its empty output would otherwise be read as a correlation
        // of 0.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_NEAR(ours, r.out.trimmed().toDouble(), 1e-3) << "n " << n;
    }
}

TEST(ClusterJudgement, SilhouetteOfTwoClearClusters)
{
    // {1, 2} and {3, 4}: 0.9 within, 0.1 between; every silhouette (0.9 - 0.1) / 0.9. Item 5 alone in
    // cluster 3 takes no part.
    const QStringList labels { "a", "b", "c", "d", "e" };
    // Indexed by item number from 1; the 0 in front only fills the unused first place.
    const std::vector<int> clusters { 0, 1, 1, 2, 2, 3 };
    auto p = [](int i, int j) { return (i <= 2) == (j <= 2) && j <= 4 ? 0.9 : 0.1; };
    const SilhouetteResult r = ComputeSilhouette(labels, clusters, 3, p, 10.0);
    ASSERT_EQ(r.items.size(), 4u);
    for (const SilhouetteItem& item : r.items) {
        EXPECT_NEAR(item.silhouette, 0.8 / 0.9, 1e-12) << item.label.toStdString();
        EXPECT_EQ(item.alternate, item.cluster == 1 ? 2 : 1);
    }
    EXPECT_EQ(r.misclassified, 0);
    EXPECT_EQ(QString::number(r.average, 'f', 3), QStringLiteral("0.889"));
    // Cluster 3 has a single item and so gets no average.
    ASSERT_EQ(r.clusterAverages.size(), 2u);
    EXPECT_EQ(r.summaryLine, QStringLiteral("3\t4\t0\t0.8889\t0.0000\t0.3600\t0.0000"));
    EXPECT_FALSE(r.impossible);
    EXPECT_EQ(FirstClusterItems(r, 2), QStringLiteral("c d "));

    // An item much less similar to its own cluster than to another: below -1, flagged once.
    const SilhouetteResult odd = ComputeSilhouette({ "a", "b", "c", "d" }, { 0, 1, 1, 2, 2 }, 2,
        [](int i, int j) { return i == 1 && j == 2 ? -0.5 : 0.1; }, 1.0);
    EXPECT_TRUE(odd.impossible);
    EXPECT_EQ(odd.misclassified, 2);
}

TEST(ClusterJudgement, SilhouettesEqualNumpyAndShareSklearnSigns)
{
    const int n = 30;
    const std::vector<double> s = randomSimilarities(n, 4242u);
    std::vector<int> clusters(size_t(n) + 1, 0);
    QJsonArray labelsJson;
    for (int i = 1; i <= n; ++i) {
        // Items 1 to 29 fall into clusters of 7, 7, 7 and 8. Item 30 is alone in cluster 5, so 29
        // items are expected back.
        clusters[size_t(i)] = i == n ? 5 : 1 + (i * 7) % 4; // four clusters and one single item
        labelsJson.append(clusters[size_t(i)]);
    }
    auto p = [&](int i, int j) { return s[size_t(i - 1) * size_t(n) + size_t(j - 1)]; };
    const SilhouetteResult r = ComputeSilhouette(labelsOf(n), clusters, 5, p, 1.0);
    // The silhouettes are recomputed on similarities as (a - b) / max(a, b). sklearn takes
    // distances, where the numerator (1 - b) - (1 - a) is again a - b but the divisor differs: the
    // signs must agree, the values need not. Single items are dropped before both computations.
    const QString script = QStringLiteral(R"(
import json, sys
import numpy as np
from sklearn.metrics import silhouette_samples
s = np.array(json.loads(sys.argv[1]))
labels = np.array(json.loads(sys.argv[2]))
keep = np.array([np.sum(labels == l) >= 2 for l in labels])
idx = np.where(keep)[0]
ours = {}
for x in idx:
    own = [y for y in idx if y != x and labels[y] == labels[x]]
    a = s[x, own].mean()
    b = 0.0
    for l in sorted(set(labels[idx])):
        if l == labels[x]:
            continue
        m = s[x, [y for y in idx if labels[y] == l]].mean()
        if m > b:
            b = m
    ours[int(x) + 1] = (a - b) / max(a, b)
d = 1 - s
np.fill_diagonal(d, 0)
sk = silhouette_samples(d[np.ix_(idx, idx)], labels[idx], metric="precomputed")
# The grid's order: 10 x cluster - silhouette in hundredths (round: half to even), equal keys by label.
key = lambda i: (round((10.0 * labels[i - 1] - ours[i]) * 100.0), "NODE%d" % i)
order = sorted(ours, key=key)
exact = sorted(ours, key=lambda i: 10.0 * labels[i - 1] - ours[i])
json.dump({"values": ours, "negative": sorted(int(idx[k]) + 1 for k in range(len(idx)) if sk[k] < 0),
           "order": order, "exactDiffers": order != exact}, sys.stdout)
)");
    const vxtest::ProcessResult out = vxtest::runPython(script,
        { QString::fromUtf8(QJsonDocument(rowsOf(s, n)).toJson(QJsonDocument::Compact)),
            QString::fromUtf8(QJsonDocument(labelsJson).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    const QJsonObject want = QJsonDocument::fromJson(out.out.toUtf8()).object();
    const QJsonObject values = want["values"].toObject();
    // Checked before the values, because an item missing from the JSON object would read as 0
    // rather than fail by itself.
    ASSERT_EQ(int(r.items.size()), values.size());
    std::vector<int> negative;
    for (const SilhouetteItem& item : r.items) {
        EXPECT_NEAR(item.silhouette, values[QString::number(item.item)].toDouble(), 1e-9) << item.item;
        if (item.silhouette < 0)
            negative.push_back(item.item);
    }
    // The result lists items by cluster and silhouette, the script's list by item number, so sort
    // before comparing.
    std::sort(negative.begin(), negative.end());
    std::vector<int> sklearnNegative;
    for (const QJsonValue& v : want["negative"].toArray())
        sklearnNegative.push_back(v.toInt());
    EXPECT_EQ(negative, sklearnNegative);
    EXPECT_FALSE(negative.empty()); // random similarities: some items sit better elsewhere
    EXPECT_EQ(r.misclassified, int(negative.size()));
    // Sorted by cluster, the largest silhouette (in hundredths) first within each, equal ones by label. The
    // random table has silhouettes equal to two decimals whose exact order differs from the labels'.
    std::vector<int> order;
    for (const SilhouetteItem& item : r.items)
        order.push_back(item.item);
    std::vector<int> expectedOrder;
    for (const QJsonValue& v : want["order"].toArray())
        expectedOrder.push_back(v.toInt());
    // In cluster 2, silhouettes of 0.123 and 0.118 give 1987.7 and 1988.2, both rounded to 1988,
    // so the label decides. Labels compare as text: NODE10 comes before NODE9.
    EXPECT_EQ(order, expectedOrder);
    // This depends on the seed, the size and the cluster rule above. After changing one of them, a
    // failure here means the table has lost its near-equal silhouettes, not that the sorting is
    // wrong.
    EXPECT_TRUE(want["exactDiffers"].toBool()) << "the table no longer tests the rounded key";
}
