// Cells, colours, merges and sorting of a string grid.
#include "common/grid/StringGridModel.h"

#include <QCollator>
#include <algorithm>

namespace vx
{

// Five empty rows match the default of five columns; with one fixed row, views see four.
StringGridModel::StringGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    rows_.resize(5);
}

// The setters call this after storing their value. Inside an update it does nothing, because the
// outermost endUpdate resets the views anyway.
void StringGridModel::resetIfNotUpdating()
{
    if (updating_ == 0) {
        beginResetModel();
        endResetModel();
    }
}

// Texts to the right of a smaller count stay stored in their rows: cell still returns them, and
// they show again when the count grows.
void StringGridModel::setColCount(int count)
{
    colCount_ = std::max(0, count);
    resetIfNotUpdating();
}

// Shrinking drops rows from the bottom together with their texts and looks; added rows start
// empty.
void StringGridModel::setGridRowCount(int count)
{
    rows_.resize(size_t(std::max(0, count)));
    resetIfNotUpdating();
}

void StringGridModel::setFixedRows(int count)
{
    fixedRows_ = std::max(0, count);
    resetIfNotUpdating();
}

void StringGridModel::setFixedCols(int count)
{
    fixedCols_ = std::max(0, count);
    resetIfNotUpdating();
}

// A row's vector reaches only to the last column written, so a column beyond it reads as empty,
// just like a position outside the grid.
QString StringGridModel::cell(int col, int row) const
{
    if (row < 0 || row >= gridRowCount() || col < 0)
        return QString();
    const Row& r = rows_[size_t(row)];
    return col < r.cells.size() ? r.cells[col] : QString();
}

void StringGridModel::setCell(int col, int row, const QString& text)
{
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= colCount_)
        return;
    Row& r = rows_[size_t(row)];
    if (r.cells.size() <= col)
        r.cells.resize(col + 1);
    r.cells[col] = text;
    // Views count rows from below the fixed ones: with one fixed row, grid row 3 is model row 2. A
    // fixed row has no model index, so its change is announced as a header change.
    if (updating_ == 0 && row >= fixedRows_) {
        const QModelIndex i = index(row - fixedRows_, col);
        emit dataChanged(i, i);
    } else if (updating_ == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    }
}

// Wrapped in an update so the row costs one reset instead of a signal per cell. When texts is
// shorter than the row, the remaining cells keep their text.
void StringGridModel::setRowTexts(int row, const QStringList& texts)
{
    beginUpdate();
    for (int c = 0; c < texts.size() && c < colCount_; ++c)
        setCell(c, row, texts[c]);
    endUpdate();
}

QStringList StringGridModel::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < colCount_; ++c)
        out.append(cell(c, row));
    return out;
}

void StringGridModel::setCellLook(int col, int row, const CellLook& look)
{
    if (row < 0 || row >= gridRowCount() || col < 0)
        return;
    rows_[size_t(row)].looks.insert(col, look);
    if (updating_ == 0 && row >= fixedRows_) {
        const QModelIndex i = index(row - fixedRows_, col);
        emit dataChanged(i, i);
    }
}

// The handler runs last and may override the stored look. It is called for every request,
// including background and foreground separately in data, so it should be quick.
CellLook StringGridModel::cellLook(int col, int row) const
{
    CellLook look;
    if (row >= 0 && row < gridRowCount())
        look = rows_[size_t(row)].looks.value(col);
    if (lookHandler_)
        lookHandler_(col, row, look);
    return look;
}

void StringGridModel::setFixedColumnColor(const QColor& color)
{
    fixedColumnColor_ = color;
    if (updating_ == 0 && fixedCols_ > 0 && rowCount() > 0)
        emit dataChanged(
            index(0, 0), index(rowCount() - 1, std::min(fixedCols_, colCount_) - 1), { Qt::BackgroundRole });
}

// Columns skipped when the list grows get the same left, vertically centred value that
// colAlignment returns for columns never set.
void StringGridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0)
        return;
    if (alignments_.size() <= col)
        alignments_.resize(col + 1, Qt::AlignLeft | Qt::AlignVCenter);
    alignments_[col] = alignment;
    resetIfNotUpdating();
}

Qt::Alignment StringGridModel::colAlignment(int col) const
{
    return col >= 0 && col < alignments_.size() ? alignments_[col] : (Qt::AlignLeft | Qt::AlignVCenter);
}

// The block is cut with the fixed row count of this moment, so set that count first: with one
// fixed row, a block of three rows from row 0 becomes one row. Overlaps are not checked; mergeAt
// returns the merge added first.
void StringGridModel::mergeCells(int col, int row, int cols, int rows)
{
    if (cols < 1 || rows < 1 || (cols == 1 && rows == 1))
        return;
    // A merge stays on one side of the line between fixed and ordinary rows.
    if (row < fixedRows_ && row + rows > fixedRows_)
        rows = fixedRows_ - row;
    merges_.append({ col, row, cols, rows });
    emit mergesChanged();
}

void StringGridModel::clearMerges()
{
    merges_.clear();
    emit mergesChanged();
}

// The pointer leads into the list of merges, so use it before the next mergeCells or clearMerges.
const CellSpan* StringGridModel::mergeAt(int col, int row) const
{
    for (const CellSpan& span : merges_)
        if (span.contains(col, row))
            return &span;
    return nullptr;
}

// Moves whole rows, so texts and looks stay together. Merges are kept by grid position and do not
// follow the rows.
void StringGridModel::sortRows(int col, bool ascending)
{
    if (fixedRows_ >= gridRowCount())
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Compares digits inside texts by value, so "item2" comes before "item10".
    collator.setNumericMode(true);
    const SortKey sortKey = sortKeys_.value(col);
    auto key = [col](const Row& r) { return col < r.cells.size() ? r.cells[col] : QString(); };
    auto less = [&](const Row& a, const Row& b) {
        const QString ka = key(a), kb = key(b);
        if (sortKey)
            return sortKey(ka) < sortKey(kb);
        // Cells count as numbers only when the whole trimmed text parses, so 9 comes before 10,
        // while an empty cell sorts among the texts.
        bool okA = false, okB = false;
        const double na = ka.trimmed().toDouble(&okA), nb = kb.trimmed().toDouble(&okB);
        if (okA && okB)
            return na < nb;
        if (okA != okB)
            return okA; // numbers before texts
        return collator.compare(ka, kb) < 0;
    };
    beginResetModel();
    auto first = rows_.begin() + fixedRows_;
    // The pinned count is capped at the rows below the fixed ones. With ten rows, one fixed and
    // two pinned, rows 1 to 7 are sorted.
    const auto last = rows_.end() - std::min<std::ptrdiff_t>(pinnedBottom_, rows_.end() - first);
    if (ascending)
        std::stable_sort(first, last, less);
    else
        std::stable_sort(first, last, [&](const Row& a, const Row& b) { return less(b, a); });
    endResetModel();
}

void StringGridModel::beginUpdate()
{
    ++updating_;
}

// Updates nest, and only the outermost end resets the views. An end without a begin is ignored, so
// the counter cannot fall below zero.
void StringGridModel::endUpdate()
{
    if (updating_ > 0 && --updating_ == 0) {
        beginResetModel();
        endResetModel();
    }
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, gridRowCount() - fixedRows_);
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // From here on rows are grid rows, as cell and cellLook expect them.
    const int col = index.column(), row = index.row() + fixedRows_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(col, row);
    case Qt::TextAlignmentRole:
        return int(colAlignment(col));
    case Qt::BackgroundRole: {
        const CellLook look = cellLook(col, row);
        // A cell's own background wins over the colour of the fixed columns.
        if (look.background.isValid())
            return look.background;
        return col < fixedCols_ && fixedColumnColor_.isValid() ? QVariant(fixedColumnColor_) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellLook look = cellLook(col, row);
        return look.foreground.isValid() ? QVariant(look.foreground) : QVariant();
    }
    default:
        return QVariant();
    }
}

// Only the lowest fixed row supplies the header text: with two fixed rows that is grid row 1.
// Without fixed rows the base class answers.
QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && fixedRows_ > 0)
        return cell(section, fixedRows_ - 1);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vx
