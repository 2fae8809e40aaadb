// The tables of the "Statistics " page as models over the clustering's matrix (no cell strings): the
// co-occurrence counts and the similarity values of every pair (half or full matrix), the agglomeration
// steps, and the frequency table of item pairs; and the network files written from them.
#pragma once

#include "clustering/ClusterJudgement.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace vx
{

// The items and the proximity matrix of the last clustering ("CROSSDAT.1", "CROSSDAT.2").
struct ProximityTable {
    QStringList labels;
    std::vector<qint32> counts; // n x n, row-major from (1, 1)
    std::vector<float> values;
    int n() const { return int(labels.size()); }
    qint32 count(int i, int j) const { return counts[size_t(i - 1) * size_t(n()) + size_t(j - 1)]; }
    float value(int i, int j) const { return values[size_t(i - 1) * size_t(n()) + size_t(j - 1)]; }
};
// Raises WorkFileError when a file is missing or malformed.
ProximityTable ReadProximityTable(const QString& workFolder);

// "Cooccurrences" (counts) or "Similarity" (values with `decimals` decimals, the reader's locale): one
// row and one column per item; the pair (i, j), i <= j, stands in column i, row j, and also in column j,
// row i with the full matrix.
class ProximityGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind { Counts, Similarity };
    ProximityGridModel(Kind kind, QObject* parent = nullptr);
    void setTable(const ProximityTable* table); // not owned; nullptr clears (the grid keeps no values)
    void setSize(int n); // case clustering: the count grid keeps its size and no values
    void setFullMatrix(bool full);
    bool fullMatrix() const { return full_; }
    void setDecimals(int decimals); // kept within 1..6
    int decimals() const { return decimals_; }
    bool isCounts() const { return kind_ == Kind::Counts; }
    // The cell's value and whether the cell shows one (row and column from 1).
    bool cellValue(int row, int column, double& value) const;
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Kind kind_;
    const ProximityTable* table_ = nullptr;
    int size_ = 0;
    bool full_ = false;
    int decimals_ = 3;
};

// "Agglomeration": "Node", "Group 1", "Group 2", "Similarity"; n rows, the last empty.
class AgglomerationGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // FillAgglomerationGrid: the schedule lines of n items.
    void fill(const QStringList& scheduleLines, const QStringList& labels);
    const std::vector<AgglomerationRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<AgglomerationRow> rows_;
    int n_ = 0;
};

// One line of the co-occurrence frequency table.
struct PairFrequency {
    QString first, second;
    qint32 count = 0;
    QString similarity; // 3 decimals
};
// Every pair i < j whose count is at least minFrequency, by count descending, ties by the line text
// (first TAB second TAB similarity) in ordinal order.
std::vector<PairFrequency> PairFrequencies(const ProximityTable& table, int minFrequency);
// MinFreqChange: the rows below the new minimum go (from the bottom).
void DropBelowMinimum(std::vector<PairFrequency>& rows, int minFrequency);

enum class NetworkFormat { Ucinet = 1, Pajek = 2, NetDraw = 3, NetMiner = 4 };
// The chosen name with the format's extension: ".dl", ".net", ".vna" or ".ntf".
QString NetworkFileName(const QString& chosen, NetworkFormat format);
// The lines of a network file over the grid: an edge for every pair r < s whose value (column r, row s)
// is above 0. Counts are written as integers, similarities with `decimals` decimals and always a ".";
// a double quote in a label becomes an apostrophe in the quoted formats. title: the NetMiner title.
QStringList NetworkFileLines(NetworkFormat format, const ProximityGridModel& grid, const QString& title);
// Writes them (UTF-8, CR LF) to a new file renamed into place; raises WorkFileError on failure.
void WriteNetworkFile(const QString& path, NetworkFormat format, const ProximityGridModel& grid, const QString& title);

} // namespace vx
