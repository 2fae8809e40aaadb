// The string grid every result window uses: cells by column and row, fixed rows drawn as a header that
// stays in place while scrolling (with merged header cells), fixed columns in the header colour,
// column widths and alignments, cell colours, sorting and copy as text (GridPicture draws it into a
// picture). Built on StringGridModel, so large word lists stay cheap.
#pragma once

#include "common/grid/StringGridModel.h"

#include <QColor>
#include <QTableView>

namespace vx
{

class GridHeaderView;

// How a grid is drawn: the colours of fixed cells (a vertical gradient), of the selection and of the
// grid lines, flat or raised, the active row highlighted or not, and headings turned 90 degrees (read
// from the bottom up) in the last fixed row, for the columns after the fixed ones up to rotatedLast
// (-1: all).
struct GridLook {
    QColor fixedFrom { 0xE3, 0xEF, 0xFF };
    QColor fixedTo { 0xE3, 0xEF, 0xFF };
    QColor selection { 114, 151, 214 };
    QColor gridLine { 192, 192, 192 };
    bool gridLines = true;
    bool flat = false;
    bool activeRow = true;
    bool rotated = false;
    int rotatedLast = -1;
};

class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    StringGridModel* gridModel() const { return model_; }

    int colCount() const { return model_->colCount(); }
    int rowCount() const { return model_->gridRowCount(); }
    int fixedRows() const { return model_->fixedRows(); }
    int fixedCols() const { return model_->fixedCols(); }
    void setColCount(int count);
    void setRowCount(int count);
    void setFixedRows(int count);
    void setFixedCols(int count);

    QString cell(int col, int row) const { return model_->cell(col, row); }
    void setCell(int col, int row, const QString& text) { model_->setCell(col, row, text); }
    void beginUpdate() { model_->beginUpdate(); }
    void endUpdate() { model_->endUpdate(); }

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    int defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int height);
    void setColAlignment(int col, Qt::Alignment alignment) { model_->setColAlignment(col, alignment); }
    void setCellColors(int col, int row, const QColor& background, const QColor& foreground = QColor());
    void mergeCells(int col, int row, int cols, int rows) { model_->mergeCells(col, row, cols, rows); }

    // A window-defined number; a Tag of -9 means the columns have no header width.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Text width in the grid's font.
    int textWidth(const QString& text) const;
    // Lets the grid size all its columns to their contents, with `extra` pixels added.
    void autoSizeColumns(int extra);

    // The selected block in grid coordinates (columns and rows counted from the fixed ones); an empty
    // rectangle when nothing is selected.
    QRect selectedBlock() const;
    void selectBlock(const QRect& block);
    QList<int> selectedRows() const;
    // Selects the whole row (grid coordinates) and makes it current, keeping other selected rows unless
    // `only`; a fixed row or one outside the grid does nothing.
    void selectGridRow(int row, bool only = true);
    // The current row in grid coordinates; -1 when no cell is current.
    int currentGridRow() const;

    void sortByColumn(int col, bool ascending);
    int sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return sortAscending_; }
    void setSortOnHeaderClick(bool on) { sortOnClick_ = on; }
    void setSortIndicatorShown(bool shown);
    bool sortIndicatorShown() const { return sortIndicator_; }

    // Look: colours of fixed cells, selection, grid lines, flat or raised, the active row, turned
    // headings.
    const GridLook& look() const { return look_; }
    void setFixedColors(const QColor& from, const QColor& to);
    void setSelectionColor(const QColor& color);
    void setGridLines(bool shown, int width, const QColor& color);
    void setFlat(bool flat) { look_.flat = flat; }
    void setActiveRowHighlight(bool on);
    // Set while CopyGridToClipboard copies the grid: a cell-colour handler (the crosstab grid's) skips
    // its own colouring meanwhile.
    void setCopyInProgress(bool on) { copyInProgress_ = on; }
    bool copyInProgress() const { return copyInProgress_; }

    // Every cell as text: cells separated by tabs, rows by line breaks; a cell holding a tab, a line
    // break or a double quote is quoted the way spreadsheets paste it.
    QString toText() const;
    QString blockToText(const QRect& block) const;

    // Headings turned 90 degrees (read from the bottom up) in the last fixed row, for the columns after
    // the fixed ones up to lastColumn (-1: all); the heading row then needs the height of the longest.
    void setRotatedHeadings(bool on, int lastColumn = -1);
    // Sets the last fixed row's height to the longest rotated heading (at most maxHeight pixels), or back
    // to the data rows' height when the headings are not rotated.
    void fitRotatedHeadingRow(int maxHeight);

signals:
    void sortChanged(int col, bool ascending);

private:
    void applySpans();
    void applyPalette();

    StringGridModel* model_;
    GridHeaderView* header_;
    int tag_ = 0;
    int defaultRowHeight_ = 24;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool sortOnClick_ = false;
    bool sortIndicator_ = false;
    GridLook look_;
    bool copyInProgress_ = false;
};

} // namespace vx
