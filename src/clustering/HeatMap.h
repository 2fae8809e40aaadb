// The computing side of the crosstab's heat map: the six colour schemes, the legend and the colour of a
// cell, and the clustering of the table's rows and columns by the cosine of their profiles (average
// linkage, in memory, 32-bit item numbers) with its schedule, tree lines, cluster numbers at a cut and
// the node names of the statistics.
#pragma once

#include "clustering/Agglomeration.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vx
{

enum class HeatScheme { Monochrome1 = 0, Monochrome2, Multicolor1, Multicolor2, Multicolor3, GrayScale };

// The scheme list's items, in order.
QStringList HeatSchemeNames();

// The colour of p (0 to 100) in the scheme.
QColor HeatColor(HeatScheme scheme, double p);

struct HeatLegend {
    double low = 0; // L
    double high = 0; // H
    double factor = 0; // F = 100 / (H - L); 0 when H equals L
    int decimals = 1;
    QStringList labels; // "R1" .. "R11"
    QList<QColor> colors; // "S1" .. "S11"
};

// The legend for the data limits lo, hi and the slider positions a (minimum) and b (maximum).
HeatLegend ComputeHeatLegend(double lo, double hi, int a, int b, HeatScheme scheme);

// The colour of a cell's text: nullopt when it is no number (the cell is painted empty). Beyond the ends
// a cell takes the colour of 0 or 100; with H equal to L every cell takes the colour of 0.
std::optional<QColor> HeatCellColor(const QString& cell, const HeatLegend& legend, HeatScheme scheme);

// A table's rows (items) by columns (groups), row-major.
struct HeatTable {
    int rows = 0;
    int columns = 0;
    std::vector<double> cells;
    double& at(int r, int c) { return cells[size_t(r) * size_t(columns) + size_t(c)]; }
    double at(int r, int c) const { return cells[size_t(r) * size_t(columns) + size_t(c)]; }
};

// Each column divided by its group's total; a total of 0 leaves the column as it is.
void NormaliseHeatColumns(HeatTable& table, const std::vector<double>& totals);

// One direction's clustering.
struct HeatClustering {
    QStringList labels; // in matrix order
    std::vector<float> similarity; // n x n cosines, row-major
    std::vector<ClusterMerge> merges;
    std::vector<qint32> leafOrder; // item numbers from 1
    QStringList schedule; // left label TAB right label TAB level (3 decimals)
    QStringList treeLines; // n, the labels in leaf order, then "left right" per merge
    int size() const { return int(labels.size()); }
    // Each label's position (from 0) in the leaf order.
    QHash<QString, int> leafPositions() const;
};

// The steps of a clustering, as its window names them.
enum class HeatStep { Similarity, Merging, Ordering };

// Clusters the rows (byRows) or the columns of the table by the cosine of their profiles. progress gets
// percents: the similarities fill the first half of the bar, the merges the second; stepStarted is told
// when each step begins.
HeatClustering ClusterHeatTable(const HeatTable& table, bool byRows, const QStringList& labels,
    const std::function<void(double percent)>& progress = {},
    const std::function<void(HeatStep step)>& stepStarted = {});

// The cluster number of every label at k clusters: the labels sorted (case-sensitive for rows,
// case-insensitive for columns), numbered by their sorted position, then the first n - k merges join
// numbers (each cluster keeps its smallest). k 1 gives every label 1.
QList<QPair<QString, int>> SetClusterColor(const HeatClustering& clustering, int k, bool caseSensitive = true);

// The selection of the cluster a label belongs to: character 31, then every label of the cluster list
// with the same number (in the list's order), each followed by character 31; empty when the label is not
// in the list.
QString ClusterSelectionOf(const QList<QPair<QString, int>>& clusterList, const QString& label);

// The statistics' name of a merged label at merge k (from 1): " Node %d" with the latest earlier merge
// whose schedule line holds the label, else a blank and the label.
QString NodeLabel(const QStringList& schedule, int k, const QString& label);
// The two names of every merge, as NodeLabel gives them, in one pass.
QList<QPair<QString, QString>> NodeLabels(const QStringList& schedule);

} // namespace vx
