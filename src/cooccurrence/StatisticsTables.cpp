// Statistics tables over the proximity matrix and the network files written from them.
#include "cooccurrence/StatisticsTables.h"

#include "clustering/WorkFiles.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace vx
{

// Loads the whole proximity matrix into memory and serves it as grid models, a list of pair
// frequencies and text lines for network programs. Counts and values lie row after row in flat n x
// n arrays, row numbers from 1 turning into offsets from 0. The grid model keeps a pointer to the
// table and decides which cells are visible and how they read; the network export asks that model,
// so its decimals and its choice of counts or values carry over to the file. Exceptions raised
// while reading pass to the caller.
ProximityTable ReadProximityTable(const QString& workFolder)
{
    ProximityTable table;
    table.labels = ParseItemList(ReadTextLines(WorkFilePath(workFolder, kItemListFile)));
    const int n = table.n();
    table.counts.resize(size_t(n) * size_t(n));
    table.values.resize(size_t(n) * size_t(n));
    ReadProximityRows(WorkFilePath(workFolder, kProximityFile), n,
        [&table, n](int row, const std::vector<std::pair<qint32, float>>& cells) {
            for (int j = 0; j < n; ++j) {
                table.counts[size_t(row - 1) * size_t(n) + size_t(j)] = cells[size_t(j)].first;
                table.values[size_t(row - 1) * size_t(n) + size_t(j)] = cells[size_t(j)].second;
            }
        });
    return table;
}

// ---- ProximityGridModel

ProximityGridModel::ProximityGridModel(Kind kind, QObject* parent)
    : QAbstractTableModel(parent)
    , kind_(kind)
{
}

void ProximityGridModel::setTable(const ProximityTable* table)
{
    beginResetModel();
    // The table is not copied: it must outlive the model or be replaced by another setTable call
    // first. The size is taken now, so a table that changes its item count has to be set again.
    table_ = table;
    size_ = table ? table->n() : 0;
    endResetModel();
}

void ProximityGridModel::setSize(int n)
{
    beginResetModel();
    // Without a table the cells and headers are empty, which leaves a blank grid of n by n.
    table_ = nullptr;
    size_ = std::max(n, 0);
    endResetModel();
}

void ProximityGridModel::setFullMatrix(bool full)
{
    beginResetModel();
    full_ = full;
    endResetModel();
}

void ProximityGridModel::setDecimals(int decimals)
{
    beginResetModel();
    // A value outside 1 to 6 is drawn to the nearer end rather than refused.
    decimals_ = std::clamp(decimals, 1, 6);
    endResetModel();
}

// Row and column count from 1. When false comes back, value is left untouched, so callers must
// test the result.
bool ProximityGridModel::cellValue(int row, int column, double& value) const
{
    if (!table_ || row < 1 || column < 1 || row > size_ || column > size_)
        return false;
    // The diagonal and the lower triangle are visible in either mode; the cells above the diagonal
    // need the full matrix.
    if (column > row && !full_)
        return false;
    // Both triangles read the pair from the upper one, so cells (5, 2) and (2, 5) show the same
    // entry, i = 2 and j = 5.
    const int i = std::min(row, column), j = std::max(row, column);
    value = kind_ == Kind::Counts ? double(table_->count(i, j)) : double(table_->value(i, j));
    return true;
}

QString ProximityGridModel::cellText(int row, int column) const
{
    double v = 0;
    if (!cellValue(row, column, v))
        return {};
    // Display text follows the user's locale. NetworkFileLines therefore formats its numbers
    // itself instead of taking this text.
    return kind_ == Kind::Counts ? QLocale().toString(qint64(v)) : QLocale().toString(v, 'f', decimals_);
}

int ProximityGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : size_;
}
int ProximityGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size_;
}

QVariant ProximityGridModel::data(const QModelIndex& index, int role) const
{
    // Model indexes start at 0, cellText at 1.
    if (role == Qt::DisplayRole)
        return cellText(index.row() + 1, index.column() + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant ProximityGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!table_ || section < 0 || section >= table_->n())
        return {};
    // Column headers carry a leading blank; row headers are the bare label, which is why the
    // network export reads those.
    if (role == Qt::DisplayRole)
        return orientation == Qt::Vertical ? table_->labels[section] : QLatin1Char(' ') + table_->labels[section];
    if (role == Qt::TextAlignmentRole)
        return orientation == Qt::Vertical ? int(Qt::AlignRight | Qt::AlignVCenter)
                                           : int(Qt::AlignHCenter | Qt::AlignBottom);
    return {};
}

// ---- AgglomerationGridModel

void AgglomerationGridModel::fill(const QStringList& scheduleLines, const QStringList& labels)
{
    beginResetModel();
    // The row count comes from the labels, not from the rows built here, so the two can differ;
    // data() covers the difference.
    rows_ = AgglomerationRows(scheduleLines, labels);
    n_ = int(labels.size());
    endResetModel();
}

int AgglomerationGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : n_;
}
int AgglomerationGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant AgglomerationGridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // A grid row beyond the last agglomeration row stays blank instead of reading past the vector.
    if (role != Qt::DisplayRole || size_t(index.row()) >= rows_.size())
        return {};
    const AgglomerationRow& row = rows_[size_t(index.row())];
    switch (index.column()) {
    case 0:
        return QString::number(row.node);
    case 1:
        return row.name[0];
    case 2:
        return row.name[1];
    default:
        return row.levelText;
    }
}

QVariant AgglomerationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const headers[] = { "Node", "Group 1", "Group 2", "Similarity" };
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 4)
        return QString::fromLatin1(headers[section]);
    return {};
}

// ---- Frequency table

std::vector<PairFrequency> PairFrequencies(const ProximityTable& table, int minFrequency)
{
    // The text serves as sort key alone and is dropped when the pairs are moved to the result.
    struct Line {
        PairFrequency pair;
        QString text;
    };
    std::vector<Line> lines;
    const int n = table.n();
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const qint32 count = table.count(i, j);
            if (count < minFrequency)
                continue;
            PairFrequency p { table.labels[i - 1], table.labels[j - 1], count,
                QString::number(double(table.value(i, j)), 'f', 3) };
            // The key is built before p is moved into the line; the other way round it would read
            // emptied strings.
            QString text = p.first + QLatin1Char('\t') + p.second + QLatin1Char('\t') + p.similarity;
            lines.push_back({ std::move(p), std::move(text) });
        }
    // Highest count first, which DropBelowMinimum depends on. Equal counts go by the key, so by
    // first label, then second, with upper and lower case kept apart.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.pair.count != b.pair.count)
            return a.pair.count > b.pair.count;
        return QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    std::vector<PairFrequency> rows;
    rows.reserve(lines.size());
    for (Line& l : lines)
        rows.push_back(std::move(l.pair));
    return rows;
}

// Relies on rows sorted by falling count: it cuts from the end and stops at the first row that
// meets the minimum. It can only narrow the list; a lower minimum needs PairFrequencies again.
void DropBelowMinimum(std::vector<PairFrequency>& rows, int minFrequency)
{
    while (!rows.empty() && rows.back().count < minFrequency)
        rows.pop_back();
}

// ---- Network files

QString NetworkFileName(const QString& chosen, NetworkFormat format)
{
    static const char* const extensions[] = { ".dl", ".net", ".vna", ".ntf" };
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    QString base = chosen;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    // The format's numeric value, counted from 1, picks the extension, so the array must stay in
    // the order of the enum: value 2 turns "map.txt" into "map.net".
    return base + QString::fromLatin1(extensions[int(format) - 1]);
}

QStringList NetworkFileLines(NetworkFormat format, const ProximityGridModel& grid, const QString& title)
{
    const int n = grid.rowCount();
    QStringList labels;
    for (int k = 0; k < n; ++k)
        labels.append(grid.headerData(k, Qt::Vertical, Qt::DisplayRole).toString());
    // Quoted formats end a label at a double quote: an apostrophe stands in.
    auto quoted = [](QString label) {
        // The label comes in by value, so replace() changes a copy and the list keeps its original
        // text.
        return QLatin1Char('"') + label.replace(QLatin1Char('"'), QLatin1Char('\'')) + QLatin1Char('"');
    };
    // Values for machines: the grid's decimals, never the locale's separator.
    struct Edge {
        int r, s;
        QString value;
    };
    std::vector<Edge> edges;
    for (int r = 1; r < n; ++r)
        for (int s = r + 1; s <= n; ++s) {
            double v = 0;
            // Asked as row s, column r, below the diagonal, so the pair is visible whether or not
            // the grid shows the full matrix. For a grid without a table this fails throughout,
            // leaving a file without ties.
            if (!grid.cellValue(s, r, v))
                continue;
            // Counts go out as whole numbers, similarities with the number of decimals set in the
            // grid.
            const QString text
                = grid.isCounts() ? QString::number(qint64(v)) : QString::number(v, 'f', grid.decimals());
            // A pair is a tie when the value as the grid shows it is above 0: a tiny similarity shown as 0.000
            // would reach the network program as a tie of weight 0.
            if (!(text.toDouble() > 0))
                continue;
            edges.push_back({ r, s, text });
        }
    QStringList lines;
    switch (format) {
    case NetworkFormat::Ucinet: {
        lines << QStringLiteral("dl n = %1 format = edgelist1").arg(n) << QStringLiteral("labels:");
        QStringList q;
        for (const QString& l : labels)
            q << quoted(l);
        lines << q.join(QStringLiteral(", ")) << QStringLiteral("data:");
        // Ends are written as item numbers from 1, matching the order of the labels above.
        for (const Edge& e : edges)
            lines << QStringLiteral("%1 %2 %3").arg(e.r).arg(e.s).arg(e.value);
        break;
    }
    case NetworkFormat::Pajek:
        lines << QStringLiteral("*Vertices %1").arg(n);
        // The label goes in with the last arg() call, so a percent sign in it is not taken for a
        // placeholder.
        for (int k = 1; k <= n; ++k)
            lines << QStringLiteral(" %1 %2").arg(k).arg(quoted(labels[k - 1]));
        lines << QStringLiteral("*Arcs");
        for (const Edge& e : edges)
            lines << QStringLiteral(" %1  %2 %3").arg(e.r).arg(e.s).arg(e.value);
        break;
    case NetworkFormat::NetDraw:
        lines << QStringLiteral("*tie data");
        // Ties name their ends by label and there is no node list, so an item without a tie does
        // not appear in the file.
        for (const Edge& e : edges)
            lines << quoted(labels[e.r - 1]) + QLatin1Char(' ') + quoted(labels[e.s - 1]) + QLatin1Char(' ') + e.value;
        break;
    case NetworkFormat::NetMiner: {
        QStringList nodes;
        // Commas separate the names in the node list. A label "a,b" would count as two nodes and
        // shift the numbers used by the ties, so it is written "a b".
        for (QString l : labels)
            nodes << l.replace(QLatin1Char(','), QLatin1Char(' '));
        lines << QStringLiteral("NTF=2.4") << QStringLiteral("TITLE=") + title << QStringLiteral("N=%1").arg(n)
              << QStringLiteral("NODELIST=") + nodes.join(QLatin1Char(',')) << QString() << QStringLiteral("ADJ#=1")
              << QStringLiteral("ADJNAME=Coding") << QString() << QStringLiteral("TYPE=WLIST")
              << QStringLiteral("DIRECTION=NO") << QStringLiteral("WEIGHT=YES") << QString() << QStringLiteral("DATA");
        for (const Edge& e : edges)
            lines << QStringLiteral("%1,%2,%3").arg(e.r).arg(e.s).arg(e.value);
        lines << QString() << QStringLiteral("/DATA");
        break;
    }
    }
    return lines;
}

// The path is used as given; the extension that fits the format comes from NetworkFileName, which
// the caller applies beforehand if wanted.
void WriteNetworkFile(const QString& path, NetworkFormat format, const ProximityGridModel& grid, const QString& title)
{
    WriteTextLines(path, NetworkFileLines(format, grid, title));
}

} // namespace vx
