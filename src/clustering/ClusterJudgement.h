// How good a clustering is: the agglomeration steps as the statistics grid lists them (each group named
// by its item or by the earlier step that formed it), the cophenetic correlation between the proximities
// and the levels at which the dendrogram joins each pair, and the silhouette of every item against the
// best other cluster.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// One merge of the schedule ("VERBARIX.CL3"): each group is an item (item, from 1) or a group formed by
// an earlier step (step, from 1); the name is " " + the label or "Node %d".
struct AgglomerationRow {
    int node = 0; // 1..n - 1
    QString name[2];
    int item[2] = { 0, 0 };
    int step[2] = { 0, 0 };
    QString levelText; // as written in the schedule
    double level = 0;
    bool hasLevel = false;
};

// The rows of the agglomeration grid from the schedule lines of n items (at most n - 1 rows). A group
// label that an earlier line already named (as its first or second group) refers to the last such line.
// labels: the items in item order, to number the items.
std::vector<AgglomerationRow> AgglomerationRows(const QStringList& scheduleLines, const QStringList& labels);

// Pearson correlation (running means) of the cophenetic levels and the proximities over every pair
// i < j of the n items; the first step joining two items fixes their level. proximity(i, j) with
// 1 <= i < j <= n. -9 when either series does not vary or when a step takes an item or an earlier step
// that is already merged (no valid schedule); 0 for fewer than two items.
double CopheneticCorrelation(int n, const std::vector<AgglomerationRow>& rows,
    const std::function<double(int, int)>& proximity);

struct SilhouetteItem {
    int item = 0; // from 1
    QString label;
    int cluster = 0;
    double silhouette = 0;
    int alternate = 0; // the best other cluster; 0 for none
};

struct SilhouetteResult {
    // Clusters ascending, within a cluster the largest silhouette first; items alone in their cluster are
    // left out.
    std::vector<SilhouetteItem> items;
    std::vector<std::pair<int, double>> clusterAverages; // (cluster, average) in the order of items
    double average = 0;
    int misclassified = 0; // items with a negative silhouette
    double withinTotal = 0; // sum over the scored items of their within-cluster similarity sum
    // A silhouette outside -1..1 was met ("Pas possible" is shown once per computation).
    bool impossible = false;
    // The report line: k, scored items, misclassified, average (4 decimals), 0.0000, within total /
    // overall distance (4 decimals), 0.0000, tab-separated.
    QString summaryLine;
};

// The silhouettes of the n items (labels in item order; clusters[i] the cluster of item i from 1, index 0
// unused) on the similarities proximity(i, j), i < j: a = the mean similarity to the other members of
// the own cluster, b = the greatest mean similarity to another cluster (from 0), s = (a - b) / max(a, b)
// (1 when that cannot be computed). overallDistance: 2 x the sum of every pair's proximity.
SilhouetteResult ComputeSilhouette(const QStringList& labels, const std::vector<int>& clusters, int k,
    const std::function<double(int, int)>& proximity, double overallDistance);

// The first five labels of a cluster in the result, each followed by a blank (the alternate items).
QString FirstClusterItems(const SilhouetteResult& result, int cluster);

} // namespace vx
