// The window's results read back from the work files of a clustering: cluster numbers for a number of
// clusters, the distance and similarity matrices (all items or those drawn), the shift and the boost of
// distances, and the cluster a click on the dendrogram selects.
#include "clustering/Agglomeration.h"
#include "clustering/DendrogramDrawing.h"
#include "clustering/WorkFiles.h"
#include "common/stats/Proximity.h"
#include "cooccurrence/ClusterResults.h"
#include "numeric/matrix/SingleMatrix.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Writes the work files of a clustering of the labels over the symmetric similarities s.
void writeClustering(const QString& folder, const QStringList& labels, const std::vector<std::vector<float>>& s)
{
    const int n = int(labels.size());
    WriteTextLines(WorkFilePath(folder, kItemListFile), ItemListLines(labels));
    ProximityWriter records(WorkFilePath(folder, kProximityFile), n);
    SingleMatrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            records.write(1, s[size_t(i - 1)][size_t(j - 1)]);
            m.PutSingle(i, j, s[size_t(i - 1)][size_t(j - 1)]);
        }
    records.commit();
    const std::vector<ClusterMerge> merges = AgglomerateMatrix(m, n);
    WriteTextLines(WorkFilePath(folder, kClusterFile), ClusterFileLines(labels, ComputeLeafOrder(n, merges), merges));
}

// Four items: 1-3 and 2-4 close, the pairs far apart; merges 1 3, 2 4, 1 2.
const QStringList kLabels { "alpha", "beta", "gamma", "delta" };
const std::vector<std::vector<float>> kSimilarities {
    { 1.0f, 0.1f, 0.9f, 0.1f }, { 0.1f, 1.0f, 0.1f, 0.8f }, { 0.9f, 0.1f, 1.0f, 0.1f }, { 0.1f, 0.8f, 0.1f, 1.0f } };

} // namespace

TEST(ClusterResults, ReadMatrixShiftsDistancesAndKeepsMergeLines)
{
    QTemporaryDir dir;
    writeClustering(dir.path(), kLabels, kSimilarities);
    ClusterResults r;
    r.readMatrix(dir.path(), 2);
    ASSERT_EQ(r.itemCount(), 4);
    EXPECT_EQ(r.itemLabels(), (QStringList { "alpha", "beta", "gamma", "delta", "1 3", "2 4", "1 2" }));
    EXPECT_EQ(r.currentLabels(), kLabels);
    EXPECT_EQ(r.clusterCount(), 2);
    const Matrix2d& d = *r.distanceMatrix();
    const Matrix2d& s = *r.similarityMatrix();
    // Every distance 1 - similarity, raised by a tenth of the largest (0.9).
    EXPECT_NEAR(d.Get(1, 3), 0.1 + 0.09, 1e-6);
    EXPECT_NEAR(d.Get(3, 1), 0.1 + 0.09, 1e-6);
    EXPECT_NEAR(d.Get(1, 2), 0.9 + 0.09, 1e-6);
    EXPECT_EQ(d.Get(2, 2), 0.0);
    EXPECT_NEAR(s.Get(2, 4), 0.8, 1e-6);
    EXPECT_EQ(s.Get(4, 4), 0.0);

    // The matrices of the drawn items only, matched without regard to case, in item order.
    r.readReducedMatrix(dir.path(), { "2", "DELTA", "Alpha", "1 2" });
    EXPECT_EQ(r.currentLabels(), (QStringList { "alpha", "delta" }));
    ASSERT_EQ(r.distanceMatrix()->rows(), 2);
    EXPECT_NEAR(r.distanceMatrix()->Get(1, 2), 0.9 + 0.09, 1e-6);
    EXPECT_NEAR(r.similarityMatrix()->Get(2, 1), 0.1, 1e-6);

    // A missing file leaves the results empty and says which.
    QTemporaryDir empty;
    EXPECT_THROW(r.readMatrix(empty.path(), 1), WorkFileError);
    EXPECT_TRUE(r.isEmpty());
}

TEST(ClusterResults, ShiftDistances)
{
    Matrix2d d(3, 3);
    d.Set(1, 2, 0.8);
    d.Set(1, 3, 0.5);
    d.Set(2, 3, 0.2);
    ShiftDistances(d);
    EXPECT_NEAR(d.Get(1, 2), 0.88, 1e-12);
    EXPECT_NEAR(d.Get(2, 1), 0.88, 1e-12);
    EXPECT_NEAR(d.Get(3, 2), 0.28, 1e-12);
    EXPECT_EQ(d.Get(3, 3), 0.0);
}

TEST(ClusterResults, ClusterNumbersForACount)
{
    QTemporaryDir dir;
    writeClustering(dir.path(), kLabels, kSimilarities);
    ClusterResults r;
    r.readMatrix(dir.path(), 2);
    const QStringList leaves = ParseClusterFile(ReadTextLines(WorkFilePath(dir.path(), kClusterFile))).leafLabels;
    ASSERT_EQ(leaves, (QStringList { "alpha", "gamma", "beta", "delta" }));
    struct Case {
        int k;
        std::vector<int> clusters; // items 1..4
    };
    const Case cases[] = {
        { 1, { 1, 1, 1, 1 } },
        // Merges 1 3 and 2 4: {1, 3} first from the top, {2, 4} second.
        { 2, { 1, 2, 1, 2 } },
        { 3, { 1, 2, 1, 3 } },
        // Every item its own cluster, numbered in leaf order.
        { 4, { 1, 3, 2, 4 } },
        { 9, { 1, 3, 2, 4 } },
    };
    for (const Case& c : cases) {
        r.setMDSColor(leaves, c.k);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(r.itemCluster(i), c.clusters[size_t(i - 1)]) << "k " << c.k << " item " << i;
    }
    r.setMDSColor(dir.path(), 2);
    EXPECT_EQ(r.itemCluster(3), 1);
}

TEST(ClusterResults, BoostRaisesDistancesBetweenClustersOnly)
{
    QTemporaryDir dir;
    writeClustering(dir.path(), kLabels, kSimilarities);
    ClusterResults r;
    r.readMatrix(dir.path(), 2);
    r.setMDSColor(dir.path(), 2);
    const double within = r.distanceMatrix()->Get(1, 3);
    const double between = r.distanceMatrix()->Get(1, 2);
    r.boostBetweenClusters();
    EXPECT_EQ(r.distanceMatrix()->Get(1, 3), within);
    EXPECT_NEAR(r.distanceMatrix()->Get(1, 2), between * 1.075, 1e-12);
    EXPECT_NEAR(r.distanceMatrix()->Get(2, 1), between * 1.075, 1e-12);
    // One cluster: nothing changes.
    r.readMatrix(dir.path(), 1);
    r.setMDSColor(dir.path(), 1);
    const double before = r.distanceMatrix()->Get(1, 2);
    r.boostBetweenClusters();
    EXPECT_EQ(r.distanceMatrix()->Get(1, 2), before);
}

TEST(ClusterResults, AClickSelectsTheRowsCluster)
{
    QTemporaryDir dir;
    writeClustering(dir.path(), kLabels, kSimilarities);
    ClusterResults r;
    r.readMatrix(dir.path(), 2);
    r.setMDSColor(dir.path(), 2);
    const QStringList lines = ReadTextLines(WorkFilePath(dir.path(), kClusterFile));
    const QString sep(kSelectionSeparator);
    // Row 2 shows gamma, in alpha's cluster.
    EXPECT_EQ(r.clusterSelectionAt(lines, 2), sep + "alpha" + sep + "gamma" + sep);
    EXPECT_EQ(r.clusterSelectionAt(lines, 4), sep + "beta" + sep + "delta" + sep);
    // The header row, a merge line and rows beyond the picture select nothing.
    EXPECT_TRUE(r.clusterSelectionAt(lines, 0).isEmpty());
    EXPECT_TRUE(r.clusterSelectionAt(lines, 5).isEmpty());
    EXPECT_TRUE(r.clusterSelectionAt(lines, 40).isEmpty());
}
