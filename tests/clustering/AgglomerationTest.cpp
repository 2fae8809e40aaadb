// Average linkage against scipy on random matrices, against an exhaustive search on matrices full of
// ties, and the tie-breaks, leaf order, schedule and cluster-file lines of small cases.
#include "clustering/Agglomeration.h"
#include "clustering/WorkFiles.h"
#include "numeric/matrix/SingleMatrix.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace vx;

namespace
{

// Cells come row by row from index 0, while PutSingle counts rows and columns from 1. With n = 3,
// cell (2, 3) is read from index (2 - 1) * 3 + (3 - 1) = 5. The vector must hold n * n values.
SingleMatrix matrixOf(const std::vector<float>& cells, int n)
{
    SingleMatrix s(n, n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            s.PutSingle(r, c, cells[size_t((r - 1) * n + (c - 1))]);
    return s;
}

// Each call builds its own matrix, so the caller's cells stay as they were and the same vector can
// be handed to exhaustive() afterwards.
std::vector<ClusterMerge> cluster(const std::vector<float>& cells, int n)
{
    SingleMatrix s = matrixOf(cells, n);
    return AgglomerateMatrix(s, n);
}

// The same agglomeration by an exhaustive search of the upper triangle at every step: the greatest
// similarity, among equal values the lowest row and within it the highest column.
std::vector<ClusterMerge> exhaustive(std::vector<float> s, int n)
{
    // Row and column here are the items' original indices from 0. The matrix never shrinks; a
    // merged item only disappears from live.
    const auto at = [&](int r, int c) -> float& { return s[size_t(r * n + c)]; };
    // live lists the original indices of the remaining representatives in ascending order, and
    // size holds the item count of the cluster at the same position. Both must lose the same
    // position at each merge.
    std::vector<int> live(static_cast<size_t>(n));
    std::vector<int> size(static_cast<size_t>(n), 1);
    for (int i = 0; i < n; ++i)
        live[size_t(i)] = i;
    std::vector<ClusterMerge> merges;
    // The loop runs n - 1 times, and not at all for fewer than two items, so live[0] and live[1]
    // exist whenever they are read.
    while (live.size() > 1) {
        const int m = int(live.size());
        int a = 0;
        int b = 1;
        float best = at(live[0], live[1]);
        for (int i = 0; i < m; ++i)
            for (int j = i + 1; j < m; ++j) {
                const float v = at(live[size_t(i)], live[size_t(j)]);
                // A strictly greater value moves to a new pair. An equal one is taken only in the
                // row already chosen and further right, so an equal value in a later row changes
                // nothing. With 0.9 at (1, 4), (1, 7) and (5, 6), the scan ends on (1, 7).
                if (v > best || (v == best && i == a && j > b)) {
                    best = v;
                    a = i;
                    b = j;
                }
            }
        const int ra = live[size_t(a)];
        const int rb = live[size_t(b)];
        // Both sizes are read before the left one grows below; the average needs the counts from
        // before the merge.
        const double na = size[size_t(a)];
        const double nb = size[size_t(b)];
        for (int p = 0; p < m; ++p) {
            const int rp = live[size_t(p)];
            // The mean is weighted by cluster size, taken in double and rounded to float once per
            // step. For sizes 2 and 1 with similarities 0.6 and 0.3 it is (0.6 * 2 + 0.3) / 3 =
            // 0.5. The passes where p is a or b touch only the diagonal and the cells between the
            // merged pair, which no later search reads.
            const float v = float((double(at(rp, ra)) * na + double(at(rp, rb)) * nb) / (na + nb));
            at(rp, ra) = v;
            at(ra, rp) = v;
        }
        // The merge names its clusters by representatives counted from 1. As live is ascending and
        // a < b, left is the lower number, and the merged cluster keeps it.
        merges.push_back({ ra + 1, rb + 1, best });
        size[size_t(a)] += size[size_t(b)];
        live.erase(live.begin() + b);
        size.erase(size.begin() + b);
    }
    return merges;
}

// The members of each merged cluster, from the representatives the merges name.
std::vector<std::vector<int>> memberSets(const std::vector<ClusterMerge>& merges, int n)
{
    // A std::map keeps references to its elements valid when others are inserted, so left and
    // right below can be held together.
    std::map<int, std::vector<int>> members;
    for (int i = 1; i <= n; ++i)
        members[i] = { i };
    std::vector<std::vector<int>> out;
    for (const ClusterMerge& m : merges) {
        // The left entry gathers the members because later merges name the cluster by its left
        // item. Merges (2, 3) and (1, 2) give {2, 3} and then {1, 2, 3}. Sorting makes the sets
        // comparable as plain vectors.
        std::vector<int>& left = members[m.left];
        const std::vector<int>& right = members[m.right];
        left.insert(left.end(), right.begin(), right.end());
        std::sort(left.begin(), left.end());
        out.push_back(left);
    }
    return out;
}

// Six possible values over up to 300 pairs make ties frequent, and all six are exact in binary, so
// the ties are exact too. Each value is written to both halves to keep the matrix symmetric.
std::vector<float> randomTies(QRandomGenerator& rng, int n)
{
    const float values[] = { -1.0f, -0.5f, 0.0f, 0.25f, 0.5f, 1.0f };
    std::vector<float> s(size_t(n * n), 1.0f);
    for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < n; ++c)
            s[size_t(r * n + c)] = s[size_t(c * n + r)] = values[rng.bounded(6)];
    return s;
}

} // namespace

TEST(Agglomeration, AverageLinkageEqualsScipyOnRandomMatrices)
{
    const vxtest::ProcessResult r = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/clustering/linkage_cases.py")))), {},
        300000);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Output that is not a JSON array parses to an empty one, which the size check below then
    // rejects.
    const QJsonArray cases = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(cases.size(), 7);
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        const int n = c["n"].toInt();
        std::vector<float> s;
        for (const QJsonValue& x : c["s"].toArray())
            s.push_back(float(x.toDouble()));
        const std::vector<ClusterMerge> merges = cluster(s, n);
        ASSERT_EQ(int(merges.size()), n - 1);
        // Comparing member sets makes the test independent of how a cluster is named. The expected
        // lists must therefore be ascending and count items from 1.
        const std::vector<std::vector<int>> sets = memberSets(merges, n);
        const QJsonArray expected = c["merges"].toArray();
        const QJsonArray heights = c["heights"].toArray();
        for (int k = 0; k < n - 1; ++k) {
            std::vector<int> want;
            for (const QJsonValue& m : expected[k].toArray())
                want.push_back(m.toInt());
            EXPECT_EQ(sets[size_t(k)], want) << "n " << n << " merge " << k + 1;
            // The heights are distances and the levels similarities: a height of 0.25 stands
            // against a level of 0.75. The tolerance absorbs the rounding of the float levels.
            EXPECT_NEAR(merges[size_t(k)].level, 1.0 - heights[k].toDouble(), 1e-6) << "n " << n << " merge " << k + 1;
            EXPECT_LT(merges[size_t(k)].left, merges[size_t(k)].right);
        }
    }
}

TEST(Agglomeration, RowCacheGivesTheExhaustiveSearchsPairsAmongTies)
{
    // The fixed seed gives the same matrices on every run, so a failing round can be repeated.
    QRandomGenerator rng(20261212);
    for (int round = 0; round < 40; ++round) {
        // bounded(24) yields 0 to 23, so n runs from 2 to 25.
        const int n = 2 + int(rng.bounded(24));
        const std::vector<float> s = randomTies(rng, n);
        const std::vector<ClusterMerge> got = cluster(s, n);
        const std::vector<ClusterMerge> want = exhaustive(s, n);
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].left, want[k].left) << "round " << round << " merge " << k + 1;
            EXPECT_EQ(got[k].right, want[k].right) << "round " << round << " merge " << k + 1;
            // Levels are compared without tolerance: a difference in the last bit could make or
            // break a tie and so change later pairs. Both sides must round in the same way at
            // every step.
            EXPECT_EQ(got[k].level, want[k].level) << "round " << round << " merge " << k + 1;
        }
    }
}

TEST(Agglomeration, TieBreaksAndRepresentatives)
{
    struct Case {
        const char* name;
        int n;
        std::vector<std::tuple<int, int, float>> cells; // off-diagonal cells; the rest 0, diagonal 1
        // Value of each off-diagonal cell that is not listed in cells.
        float fill;
        // May be shorter than the n - 1 merges; only the merges listed are compared.
        std::vector<std::pair<int, int>> firstMerges;
    };
    // In the "negative" case, (3, 4) merges first at -0.25. Every similarity left is then -1, so
    // row 1 takes its highest column, 3, and item 2 comes last.
    const std::vector<Case> cases {
        // Equal maxima in rows 2 and 5: row 2's pair is merged first.
        { "rows", 6, { { 2, 3, 0.9f }, { 5, 6, 0.9f } }, 0.1f, { { 2, 3 }, { 5, 6 } } },
        // Equal maxima in columns 4 and 7 of the chosen row: column 7 is taken.
        { "columns", 7, { { 1, 4, 0.9f }, { 1, 7, 0.9f } }, 0.1f, { { 1, 7 } } },
        // All equal: item 1 absorbs the others from the last backwards.
        { "equal", 5, {}, 0.5f, { { 1, 5 }, { 1, 4 }, { 1, 3 }, { 1, 2 } } },
        // Negative values (phi): the best of a row may be exactly -1 and is recomputed every step.
        { "negative", 4, { { 1, 2, -1.0f }, { 3, 4, -0.25f } }, -1.0f, { { 3, 4 }, { 1, 3 }, { 1, 2 } } },
        // After item 1 absorbs item 4, the cluster is still named by item 1.
        { "representative", 4, { { 1, 4, 0.9f }, { 2, 3, 0.8f }, { 1, 2, 0.5f }, { 2, 4, 0.5f }, { 1, 3, 0.5f },
                                   { 3, 4, 0.5f } },
            0.0f, { { 1, 4 }, { 2, 3 }, { 1, 2 } } },
    };
    for (const Case& c : cases) {
        std::vector<float> s(size_t(c.n * c.n), c.fill);
        // The diagonal is set after the fill, and the listed cells are then written to both
        // halves.
        for (int i = 0; i < c.n; ++i)
            s[size_t(i * c.n + i)] = 1.0f;
        for (const auto& [r, col, v] : c.cells)
            s[size_t((r - 1) * c.n + (col - 1))] = s[size_t((col - 1) * c.n + (r - 1))] = v;
        const std::vector<ClusterMerge> merges = cluster(s, c.n);
        ASSERT_EQ(int(merges.size()), c.n - 1) << c.name;
        for (size_t k = 0; k < c.firstMerges.size(); ++k) {
            EXPECT_EQ(merges[k].left, c.firstMerges[k].first) << c.name << " merge " << k + 1;
            EXPECT_EQ(merges[k].right, c.firstMerges[k].second) << c.name << " merge " << k + 1;
        }
        // Averages of equal values stay exactly 0.5, so the levels can be compared for equality.
        if (std::string(c.name) == "equal")
            for (const ClusterMerge& m : merges)
                EXPECT_EQ(m.level, 0.5f);
        if (std::string(c.name) == "negative") {
            EXPECT_EQ(merges[0].level, -0.25f);
            EXPECT_TRUE(AgglomerationScheduleLines(merges, { "a", "b", "c", "d" }, false)[0].endsWith("\t-0.2500"));
        }
    }
}

TEST(Agglomeration, FewerThanTwoItemsGiveNoMerge)
{
    // A single item has no pair to merge, and with n = 0 matrixOf() never reads the empty vector.
    EXPECT_TRUE(cluster({ 1.0f }, 1).empty());
    EXPECT_TRUE(cluster({}, 0).empty());
}

TEST(Agglomeration, LeafOrderScheduleAndClusterFile)
{
    // Two items: one merge at S(1, 2); the cluster file has 1 + 2 + 1 lines.
    {
        const std::vector<ClusterMerge> merges = cluster({ 1.0f, 0.3f, 0.3f, 1.0f }, 2);
        ASSERT_EQ(merges.size(), 1u);
        // A first merge carries the cell's own value, not yet averaged, so it is exact.
        EXPECT_EQ(merges[0].level, 0.3f);
        const std::vector<qint32> leaves = ComputeLeafOrder(2, merges);
        EXPECT_EQ(leaves, (std::vector<qint32> { 1, 2 }));
        EXPECT_EQ(ClusterFileLines({ "x", "y" }, leaves, merges), (QStringList { "2", "x", "y", "1 2" }));
    }
    // Three items, first (2, 3) then (1, 2): leaf order 1, 2, 3 and the merge lines as merged.
    {
        const std::vector<ClusterMerge> merges = cluster({ 1, 0.1f, 0.2f, 0.1f, 1, 0.8f, 0.2f, 0.8f, 1 }, 3);
        ASSERT_EQ(merges.size(), 2u);
        EXPECT_EQ(merges[0].left, 2);
        EXPECT_EQ(merges[1].left, 1);
        EXPECT_EQ(merges[1].right, 2);
        // After 2 absorbs 3, the similarity to item 1 is (0.1 + 0.2) / 2 = 0.15.
        EXPECT_EQ(merges[1].level, 0.15f);
        EXPECT_EQ(ComputeLeafOrder(3, merges), (std::vector<qint32> { 1, 2, 3 }));
        // For n items the file has 2n lines: the count, n labels and n - 1 merges, here six.
        EXPECT_EQ(ClusterFileLines({ "a", "b", "c" }, ComputeLeafOrder(3, merges), merges),
            (QStringList { "3", "a", "b", "c", "2 3", "1 2" }));
    }
    // Each cluster's leaves are contiguous, its representative first, the left cluster's before the right's.
    {
        const std::vector<ClusterMerge> merges { { 1, 3, 0.9f }, { 2, 4, 0.8f }, { 1, 2, 0.1f } };
        EXPECT_EQ(ComputeLeafOrder(4, merges), (std::vector<qint32> { 1, 3, 2, 4 }));
        // The clusters grow as 3 5, then 1 4, then 1 4 3 5, and item 2 is appended last. The
        // leaves follow the merges and not the item numbers.
        const std::vector<ClusterMerge> nested { { 3, 5, 0.9f }, { 1, 4, 0.8f }, { 1, 3, 0.7f }, { 1, 2, 0.1f } };
        EXPECT_EQ(ComputeLeafOrder(5, nested), (std::vector<qint32> { 1, 4, 3, 5, 2 }));
    }
    // Levels above 1 are written as 1.0000 except under the cosine of frequencies.
    {
        const std::vector<ClusterMerge> merges { { 1, 2, 1.2f }, { 1, 3, 0.4375f } };
        const QStringList labels { "alpha", "beta", "gamma" };
        EXPECT_EQ(AgglomerationScheduleLines(merges, labels, false),
            (QStringList { "alpha\tbeta\t1.0000", "alpha\tgamma\t0.4375" }));
        // The last argument turns the limit off, so 1.2 is written in full.
        EXPECT_EQ(AgglomerationScheduleLines(merges, labels, true)[0], "alpha\tbeta\t1.2000");
    }
    // The default goes from 3 to 4 between ten and eleven items, and two items give a single
    // cluster.
    EXPECT_EQ(DefaultClusterCount(10), 3);
    EXPECT_EQ(DefaultClusterCount(11), 4);
    EXPECT_EQ(DefaultClusterCount(2), 1);
}
