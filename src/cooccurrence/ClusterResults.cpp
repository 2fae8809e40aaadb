// Results of the last clustering as the co-occurrence window holds them.
#include "cooccurrence/ClusterResults.h"

#include "clustering/DendrogramDrawing.h"
#include "clustering/WorkFiles.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace vx
{

// Holds the labels, the distance and similarity matrices and the cluster of each item after a
// clustering run. readMatrix loads the full set from the work folder and has to come first;
// setMDSColor then cuts the stored merges into k clusters, which boostBetweenClusters and
// clusterSelectionAt rely on. readReducedMatrix swaps in matrices for the drawn items only, while
// item numbers and clusters go on referring to the full list. Items count from 1, and 0 stands for
// no item or no cluster.
int ClusterResults::itemCluster(int item) const
{
    return item >= 1 && item < int(itemClusters_.size()) ? itemClusters_[size_t(item)] : 0;
}

int ClusterResults::itemOf(const QString& label) const
{
    return itemOfLabel_.value(label, 0);
}

void ClusterResults::clear()
{
    itemCount_ = 0;
    itemOfLabel_.clear();
    itemLabels_.clear();
    currentLabels_.clear();
    itemClusters_.clear();
    distance_.reset();
    similarity_.reset();
}

void ClusterResults::readMatrix(const QString& workFolder, int sharedClusterCount)
{
    // Emptied before any file is read, and the matrices are built in locals, so a read that throws
    // leaves no mixture of old and new results.
    clear();
    const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(workFolder, kItemListFile)));
    const int n = int(labels.size());
    const ClusterFile clusters = ParseClusterFile(ReadTextLines(WorkFilePath(workFolder, kClusterFile)));
    if (clusters.leafLabels.size() != n)
        throw WorkFileError(
            QCoreApplication::translate("ClusterResults", "The cluster file holds %1 items, the item list %2")
                .arg(clusters.leafLabels.size())
                .arg(n)
                .toStdString());
    auto distance = std::make_unique<Matrix2d>(n, n);
    auto similarity = std::make_unique<Matrix2d>(n, n);
    // Only the upper half of the stored matrix is read.
    ReadProximityRows(
        WorkFilePath(workFolder, kProximityFile), n, [&](int i, const std::vector<std::pair<qint32, float>>& cells) {
            double* d = distance->RowPtr(i);
            double* s = similarity->RowPtr(i);
            for (int j = i + 1; j <= n; ++j) {
                // The file holds similarities: a cell of 0.8 becomes distance 0.2. The value is
                // mirrored into the lower half, since the stored lower half is ignored.
                const double value = 1.0 - double(cells[size_t(j - 1)].second);
                d[j - 1] = value;
                s[j - 1] = 1.0 - value;
                distance->Set(j, i, value);
                similarity->Set(j, i, 1.0 - value);
            }
        });
    // Only the distances are shifted; the similarities keep the values derived from the file.
    ShiftDistances(*distance);
    itemCount_ = n;
    itemLabels_ = labels;
    currentLabels_ = labels;
    // Inserted from last to first, so that a label occurring twice leads to its lowest item
    // number.
    for (int i = n; i >= 1; --i)
        itemOfLabel_.insert(labels[i - 1], i);
    // The merges follow the n labels as "left right", so entries from index n on are no labels.
    // setMDSColor reads them back from there.
    for (const auto& [left, right] : clusters.merges)
        itemLabels_.append(QString::number(left) + QLatin1Char(' ') + QString::number(right));
    itemClusters_.assign(size_t(n) + 1, 0);
    clusterCount_ = sharedClusterCount;
    distance_ = std::move(distance);
    similarity_ = std::move(similarity);
}

void ClusterResults::readReducedMatrix(const QString& workFolder, const QStringList& dendrogramLines)
{
    QSet<QString> drawn;
    for (const QString& line : dendrogramLines)
        drawn.insert(line.toCaseFolded());
    const QStringList labels = ParseItemList(ReadTextLines(WorkFilePath(workFolder, kItemListFile)));
    const int n = int(labels.size());
    std::vector<int> kept;
    QStringList keptLabels;
    for (int i = 1; i <= n; ++i)
        if (drawn.contains(labels[i - 1].toCaseFolded())) {
            kept.push_back(i);
            keptLabels.append(labels[i - 1]);
        }
    const int m = int(kept.size());
    // Maps full item numbers to rows of the small matrix: with items 2 and 5 kept, positionOf[2]
    // is 1, positionOf[5] is 2 and the others are 0, meaning not drawn.
    std::vector<int> positionOf(size_t(n) + 1, 0);
    for (int h = 0; h < m; ++h)
        positionOf[size_t(kept[size_t(h)])] = h + 1;
    auto distance = std::make_unique<Matrix2d>(m, m);
    auto similarity = std::make_unique<Matrix2d>(m, m);
    ReadProximityRows(
        WorkFilePath(workFolder, kProximityFile), n, [&](int i, const std::vector<std::pair<qint32, float>>& cells) {
            const int h = positionOf[size_t(i)];
            if (h == 0)
                return;
            for (int j = i + 1; j <= n; ++j) {
                const int u = positionOf[size_t(j)];
                if (u == 0)
                    continue;
                // The absolute value keeps the distance from going negative: a cell of 1.25 gives
                // distance 0.25 and similarity 0.75.
                const double value = std::abs(1.0 - double(cells[size_t(j - 1)].second));
                distance->Set(h, u, value);
                distance->Set(u, h, value);
                similarity->Set(h, u, 1.0 - value);
                similarity->Set(u, h, 1.0 - value);
            }
        });
    ShiftDistances(*distance);
    currentLabels_ = keptLabels;
    distance_ = std::move(distance);
    similarity_ = std::move(similarity);
}

void ShiftDistances(Matrix2d& distance)
{
    const int n = std::min(distance.rows(), distance.columns());
    double largest = 0;
    bool any = false;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!any || distance.Get(i, j) > largest) {
                largest = distance.Get(i, j);
                any = true;
            }
    // A tenth of the largest distance is added to every pair: 0.2, 0.5 and 1.0 become 0.3, 0.6 and
    // 1.1. The order of the distances and the diagonal stay as they are. A second call would shift
    // them again.
    const double shift = largest / 10;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double value = distance.Get(i, j) + shift;
            distance.Set(i, j, value);
            distance.Set(j, i, value);
        }
}

void ClusterResults::relabel(int from, int to)
{
    for (int& c : itemClusters_)
        if (c == from)
            c = to;
}

void ClusterResults::setMDSColor(const QString& workFolder, int k)
{
    // The cluster file is read again only for the order of its leaves; the merges come from the
    // labels readMatrix stored.
    setMDSColor(ParseClusterFile(ReadTextLines(WorkFilePath(workFolder, kClusterFile))).leafLabels, k);
}

void ClusterResults::setMDSColor(const QStringList& leafLabels, int k)
{
    const int n = itemCount_;
    itemClusters_.assign(size_t(n) + 1, 0);
    // For k = 1 all items share cluster 1; otherwise each starts alone and the merges below join
    // them. With k of n or more they stay alone.
    for (int i = 1; i <= n; ++i)
        itemClusters_[size_t(i)] = k == 1 ? 1 : i;
    if (k > 1 && k < n) {
        // Each merge lowers the number of clusters by one, so the first n - k are replayed. With n
        // = 5 and k = 3, the merges "2 4" and "4 5" turn 1 2 3 4 5 into 1 2 3 2 5 and then 1 2 3 2
        // 2.
        for (int line = n; line < n + (n - k) && line < itemLabels_.size(); ++line) {
            const QStringList parts = itemLabels_[line].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 2)
                continue;
            const int i = parts[0].toInt();
            const int j = parts[1].toInt();
            if (i < 1 || j < 1 || i > n || j > n)
                continue;
            const int h = itemClusters_[size_t(i)];
            const int l = itemClusters_[size_t(j)];
            const int low = std::min(h, l);
            const int high = std::max(h, l);
            itemClusters_[size_t(i)] = low;
            itemClusters_[size_t(j)] = low;
            relabel(high, low);
        }
    }
    // Renumbered in leaf order: the cluster of the top leaf is 1, the next cluster met 2, ...
    std::vector<int> renumbered(size_t(n) + 1, 0);
    std::vector<char> done(size_t(n) + 1, 0);
    int next = 0;
    for (const QString& label : leafLabels) {
        const int item = itemOf(label);
        if (item == 0)
            continue;
        if (done[size_t(item)])
            continue;
        const int old = itemClusters_[size_t(item)];
        ++next;
        for (int i = 1; i <= n; ++i)
            if (!done[size_t(i)] && itemClusters_[size_t(i)] == old) {
                renumbered[size_t(i)] = next;
                done[size_t(i)] = 1;
            }
    }
    // Items whose cluster was not reached through any leaf label keep their old number.
    for (int i = 1; i <= n; ++i)
        if (done[size_t(i)])
            itemClusters_[size_t(i)] = renumbered[size_t(i)];
}

void ClusterResults::boostBetweenClusters()
{
    if (clusterCount_ == 1 || !distance_)
        return;
    const int m = std::min(int(currentLabels_.size()), distance_->rows());
    std::vector<int> clusterAt(size_t(m) + 1, 0);
    // Looked up through the label, because after readReducedMatrix a row number is no longer an
    // item number.
    for (int r = 1; r <= m; ++r)
        clusterAt[size_t(r)] = itemCluster(itemOf(currentLabels_[r - 1]));
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= m; ++c)
            if (r != c && clusterAt[size_t(r)] != clusterAt[size_t(c)])
                distance_->Set(r, c, distance_->Get(r, c) * 1.075);
}

QString ClusterResults::clusterSelectionAt(const QStringList& dendrogramLines, int row) const
{
    // The first line holds the number of drawn rows and the labels start at index 1, so row
    // indexes the list directly. A first line that is no number gives 0, and every row is refused.
    const int drawn = dendrogramLines.isEmpty() ? 0 : dendrogramLines.first().toInt();
    if (row < 1 || row > drawn || row >= dendrogramLines.size())
        return QString();
    const int item = itemOf(dendrogramLines[row]);
    if (item == 0)
        return QString();
    const int cluster = itemCluster(item);
    QString selection(kSelectionSeparator);
    // Runs over the full item list, so the selection follows item order and includes members of
    // the cluster that are not drawn.
    for (int i = 1; i <= itemCount_; ++i)
        if (itemClusters_[size_t(i)] == cluster)
            selection += itemLabels_[i - 1] + kSelectionSeparator;
    return selection;
}

} // namespace vx
