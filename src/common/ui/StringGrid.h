// The string grid every result window uses: cells by column and row, fixed rows drawn as a header that
// stays in place while scrolling (with merged header cells), fixed columns in the header colour,
// column widths and alignments, cell colours, sorting, copy as text and drawing the whole grid into a
// picture. Built on StringGridModel, so large word lists stay cheap.
#pragma once

#include "common/grid/StringGridModel.h"

#include <QImage>
#include <QTableView>

namespace vx
{

class GridHeaderView;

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
    void setSortOnHeaderClick(bool on) { sortOnClick_ = on; }
    void setSortIndicatorShown(bool shown);
    bool sortIndicatorShown() const { return sortIndicator_; }

    // Look: colours of fixed cells (a vertical gradient), selection, grid lines, flat or raised.
    void setFixedColors(const QColor& from, const QColor& to);
    QColor fixedColor() const { return fixedFrom_; }
    void setSelectionColor(const QColor& color);
    QColor selectionColor() const { return selectionColor_; }
    void setGridLines(bool shown, int width, const QColor& color);
    bool gridLinesShown() const { return gridLines_; }
    QColor gridLineColor() const { return gridLineColor_; }
    void setFlat(bool flat) { flat_ = flat; }
    bool isFlat() const { return flat_; }
    void setActiveRowHighlight(bool on);
    bool activeRowHighlight() const { return activeRow_; }
    // Set while CopyGridToClipboard copies the grid: a cell-colour handler (the crosstab grid's) skips
    // its own colouring meanwhile.
    void setCopyInProgress(bool on) { copyInProgress_ = on; }
    bool copyInProgress() const { return copyInProgress_; }

    // Every cell as text: cells separated by tabs, rows by line breaks; a cell holding a tab, a line
    // break or a double quote is quoted the way spreadsheets paste it.
    QString toText() const;
    QString blockToText(const QRect& block) const;

    // The whole grid drawn as a picture (every column and row, fixed cells included); a null image when
    // the grid is too large for one picture.
    QImage renderWhole() const;
    // Draws the whole grid into the painter at 0, 0.
    void paintWhole(QPainter& painter) const;
    // Draws the fixed rows, then the rows first..last below them, into the painter at 0, 0 (a printed
    // page repeats the headings). Returns the height drawn.
    int paintRowRange(QPainter& painter, int first, int last) const;

    // Headings turned 90 degrees (read from the bottom up) in the last fixed row, for the columns after
    // the fixed ones up to lastColumn (-1: all); the heading row then needs the height of the longest.
    void setRotatedHeadings(bool on, int lastColumn = -1);
    bool rotatedHeadings() const { return rotated_; }
    // Sets the last fixed row's height to the longest rotated heading (at most maxHeight pixels), or back
    // to the data rows' height when the headings are not rotated.
    void fitRotatedHeadingRow(int maxHeight);

    static constexpr int kMaxPictureSide = 32767;

signals:
    void sortChanged(int col, bool ascending);

private:
    void paintFixedCell(QPainter& p, const QRect& rect, int col, int row) const;
    void paintDataCell(QPainter& p, const QRect& rect, int col, int row) const;
    void applySpans();
    void applyPalette();
    friend class GridHeaderView;

    StringGridModel* model_;
    GridHeaderView* header_;
    int tag_ = 0;
    int defaultRowHeight_ = 24;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool sortOnClick_ = false;
    bool sortIndicator_ = false;
    QColor fixedFrom_ { 0xE3, 0xEF, 0xFF };
    QColor fixedTo_ { 0xE3, 0xEF, 0xFF };
    QColor selectionColor_ { 114, 151, 214 };
    QColor gridLineColor_ { 192, 192, 192 };
    bool gridLines_ = true;
    bool flat_ = false;
    bool activeRow_ = true;
    bool copyInProgress_ = false;
    bool rotated_ = false;
    int rotatedLast_ = -1;
};

} // namespace vx
