// The cells of a string grid, addressed by column and row as the windows address them (row 0 is the
// first fixed row). The table model exposes only the rows below the fixed ones; the fixed rows are
// drawn by the grid's header. Rows are plain vectors of texts, so word lists of 100,000 entries cost
// one small vector per row and no widget at all.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <functional>
#include <vector>

namespace vx
{

struct CellLook {
    QColor background; // invalid: the grid's own colour
    QColor foreground;
    bool bold = false;
    bool italic = false;
};

struct CellSpan {
    int col = 0;
    int row = 0;
    int cols = 1;
    int rows = 1;
    bool contains(int c, int r) const { return c >= col && c < col + cols && r >= row && r < row + rows; }
};

class StringGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Lets a window colour cells as they are drawn (after the colours set per cell).
    using CellLookHandler = std::function<void(int col, int row, CellLook& look)>;

    explicit StringGridModel(QObject* parent = nullptr);

    int colCount() const { return colCount_; }
    int gridRowCount() const { return int(rows_.size()); }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setColCount(int count);
    void setGridRowCount(int count);
    void setFixedRows(int count);
    void setFixedCols(int count);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Sets a whole row from its first column; extra texts are ignored.
    void setRowTexts(int row, const QStringList& texts);
    QStringList rowTexts(int row) const;

    void setCellLook(int col, int row, const CellLook& look);
    CellLook cellLook(int col, int row) const;
    void setCellLookHandler(CellLookHandler handler) { lookHandler_ = std::move(handler); }

    // Background of the fixed columns below the fixed rows.
    void setFixedColumnColor(const QColor& color);

    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int col) const;

    // Merges a block of cells; the text of its top-left cell is drawn over the whole block.
    void mergeCells(int col, int row, int cols, int rows);
    void clearMerges();
    const QVector<CellSpan>& merges() const { return merges_; }
    // The merge covering the cell, or nullptr.
    const CellSpan* mergeAt(int col, int row) const;

    // Sorts the rows below the fixed ones by one column: numbers by value, before texts, texts without
    // regard to case. The sort is stable, and cell colours travel with their rows.
    void sortRows(int col, bool ascending);
    // A column with a sort key sorts by the numbers its cells give (stable); the others as above.
    using SortKey = std::function<double(const QString& cell)>;
    void setColumnSortKey(int col, SortKey key) { sortKeys_.insert(col, std::move(key)); }
    void clearColumnSortKeys() { sortKeys_.clear(); }
    // Rows at the bottom the sort leaves where they are (a totals row).
    void setPinnedBottomRows(int count) { pinnedBottom_ = std::max(0, count); }
    int pinnedBottomRows() const { return pinnedBottom_; }

    // Between begin and end, changes send no per-cell signals; the end resets the views once.
    void beginUpdate();
    void endUpdate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void mergesChanged();

private:
    struct Row {
        QVector<QString> cells;
        QHash<int, CellLook> looks;
    };
    void resetIfNotUpdating();

    std::vector<Row> rows_;
    int colCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    QVector<Qt::Alignment> alignments_;
    QVector<CellSpan> merges_;
    CellLookHandler lookHandler_;
    QColor fixedColumnColor_;
    int updating_ = 0;
    QHash<int, SortKey> sortKeys_;
    int pinnedBottom_ = 0;
};

} // namespace vx
