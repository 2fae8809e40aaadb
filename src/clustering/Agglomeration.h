// Average-linkage agglomeration of a similarity matrix, most similar clusters first, with the tie-breaks
// the work files and the dendrogram depend on; the left-to-right order of the dendrogram's leaves; and
// the schedule of merges.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vx
{

class SingleMatrix;

// One merge: the representative item numbers (from 1; each a cluster's smallest item number) of the two
// clusters joined, left < right, and their similarity when they were joined.
struct ClusterMerge {
    qint32 left = 0;
    qint32 right = 0;
    float level = 0.0f;
};

// The rows of an n x n single-precision matrix, rows and columns from 1 (row r at rows[r - 1], cell
// (r, c) at rows[r - 1][c - 1]), each cell a float's 4 bytes.
using SimilarityRows = std::vector<quint32*>;

// Clusters the symmetric similarity matrix in place in n - 1 merges. Each step joins the pair of
// clusters with the greatest similarity, among equal values the lowest row and within it the highest
// column; the joined cluster keeps the lower position and id, and its similarity to every other
// cluster becomes the size-weighted average of the two. A row cache keeps each row's best value with a
// later position (exactly -1 = recompute), and an index of live positions stands in for removing rows
// and columns, so a merge touches two rows and one column instead of moving the matrix. The diagonal
// ends holding each cluster's average similarity between distinct members. progress(percent) is
// called for every odd merge. Fewer than two items give no merges.
std::vector<ClusterMerge> AgglomerateMatrix(
    const SimilarityRows& rows, int n, const std::function<void(double percent)>& progress = {});
std::vector<ClusterMerge> AgglomerateMatrix(
    SingleMatrix& s, int n, const std::function<void(double percent)>& progress = {});

// Item numbers from the top leaf to the bottom leaf: each cluster's leaves contiguous, its representative
// first, the left cluster's leaves before the right cluster's.
std::vector<qint32> ComputeLeafOrder(int n, const std::vector<ClusterMerge>& merges);

// The schedule lines: left label, tab, right label, tab, the level with 4 decimals (levels above 1
// written as 1.0000 unless keepLevelsAboveOne, as for the cosine of frequencies). labels holds the
// items in item order.
QStringList AgglomerationScheduleLines(
    const std::vector<ClusterMerge>& merges, const QStringList& labels, bool keepLevelsAboveOne);

// The default number of clusters of n items: n / 3 rounded, halves to the even number.
int DefaultClusterCount(int n);

} // namespace vx
