// Clusters leaving the co-occurrence window: keyword clusters as a categorization dictionary (one category
// per cluster, named from its items), the dictionary turned into the engine's lines for a run of its own,
// the chosen cluster's new items for a category, and case clusters as values of a case variable.
#pragma once

#include "common/strings/StringUtils.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// The items of a cluster selection (the character 31 before and after every label): trimmed, sorted.
QStringList ClusterSelectionItems(const QString& selection);

// What the dictionary of the clusters needs besides the clustering.
struct ClusterDictionarySources {
    // The words a category item matched in the last run (empty for an item that is no such category).
    std::function<QStringList(const QString& item)> wordsOf;
    // The name of a cluster of two or more items from its selection text (character 31 around each label).
    std::function<QString(const QString& selection)> nameOf;
    // Called before each cluster c of k.
    std::function<void(int c, int k)> progress;
};

// The dictionary lines of clusters 1..k of at least minItems items: the cluster's name (the item itself
// for a single item; its first item when no name is found) at the top level; under it each item in label
// order, a category item as "TAB item" with its words as "TAB TAB word (1)", any other item as
// "TAB item (1)". The number is the word's weight in the dictionary: every word counts once.
// labels[i - 1] is item i and clusters[i] its cluster (index 0 unused).
QStringList BuildClusterDictionary(const QStringList& labels, const std::vector<int>& clusters, int k, int minItems,
    const ClusterDictionarySources& sources);

// The engine's dictionary lines (category TAB word TAB weight) of such a dictionary: a line without a
// leading TAB names the current category; each line with leading TABs is split at its first " (" into
// the word and the number between the parentheses. A category item's own line (no " (") adds nothing.
QStringList TemporaryDictionaryLines(const QStringList& dictionaryLines);

// "Save Cluster into a Category": the selection's items folded as wordCase says, without those that already
// stand in the dictionary tree (a tree text compared up to its first " (", folded the same way).
QStringList NewCategoryItems(const QString& selection, const QStringList& treeTexts, WordCase wordCase);

// The cluster of each clustered case by its own case number: items[k] is the case number of item k + 1,
// clusters[k + 1] its cluster. Cases that were not clustered are not in the map.
QMap<qint64, int> CaseClusterValues(const QList<QPair<QString, int>>& items, const std::vector<int>& clusters);

} // namespace vx
