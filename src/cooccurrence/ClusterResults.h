// The co-occurrence window's results of the last clustering, read from the work files: the item labels
// and merge lines, the distance and similarity matrices the maps and the link diagram use (all items,
// or only those of the drawn dendrogram), one cluster number per item for a chosen number of clusters,
// and the cluster chosen by a click on the dendrogram.
#pragma once

#include "clustering/NumericArrays.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vx
{

class ClusterResults
{
public:
    // n: the number of items of the last clustering.
    int itemCount() const { return itemCount_; }
    // Lines 0 .. n - 1 the labels in item order, then the n - 1 merge lines "i j" of the cluster file.
    const QStringList& itemLabels() const { return itemLabels_; }
    // The labels of the matrices in use (all items, or those of the drawn dendrogram).
    const QStringList& currentLabels() const { return currentLabels_; }
    int currentItemCount() const { return int(currentLabels_.size()); }
    // The cluster number of item i (1..n); 0 outside.
    int itemCluster(int item) const;
    const std::vector<int>& itemClusters() const { return itemClusters_; }
    int clusterCount() const { return clusterCount_; }
    void setClusterCount(int count) { clusterCount_ = count; }
    const Matrix2d* distanceMatrix() const { return distance_.get(); }
    const Matrix2d* similarityMatrix() const { return similarity_.get(); }
    bool isEmpty() const { return itemCount_ == 0; }

    // Reads "CROSSDAT.1", "CROSSDAT.2" and "DATA.CLU" of the work folder: labels, merge lines, and the
    // n x n matrices (distance 1 - similarity, raised by ShiftDistances; similarity 1 - distance);
    // clusterCount := sharedClusterCount. Raises WorkFileError when a file is missing or malformed;
    // the results are then empty.
    void readMatrix(const QString& workFolder, int sharedClusterCount);
    // The matrices of the items of the drawn dendrogram only (the labels of dendrogramLines, matched
    // without regard to case), in item-list order.
    void readReducedMatrix(const QString& workFolder, const QStringList& dendrogramLines);
    // Cluster numbers for k clusters: the first n - k merges joined, numbered 1..k in the order in which
    // the clusters first appear from the top of the dendrogram (every item its own cluster for k >= n).
    void setMDSColor(const QString& workFolder, int k);
    void setMDSColor(const QStringList& leafLabels, int k);
    // Distances between items of different clusters x 1.075 (nothing for one cluster).
    void boostBetweenClusters();
    // Frees the matrices and forgets every result.
    void clear();

    // The selection a click on picture row `row` makes: the character 31, then every label of the
    // clicked item's cluster followed by the character 31; empty for a row that shows no item (row 0, the
    // header, or beyond the last label).
    QString clusterSelectionAt(const QStringList& dendrogramLines, int row) const;

private:
    void relabel(int from, int to);
    // The item (from 1) whose label is exactly the text (the first such item); 0 when none.
    int itemOf(const QString& label) const;

    int itemCount_ = 0;
    QStringList itemLabels_;
    QStringList currentLabels_;
    QHash<QString, int> itemOfLabel_;
    std::vector<int> itemClusters_; // index 0 carries no item
    int clusterCount_ = 0;
    std::unique_ptr<Matrix2d> distance_;
    std::unique_ptr<Matrix2d> similarity_;
};

// Raises every off-diagonal distance by a tenth of the largest distance above the diagonal.
void ShiftDistances(Matrix2d& distance);

} // namespace vx
