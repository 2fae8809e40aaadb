// String grid view and its fixed-row header.
#include "common/ui/StringGrid.h"

#include "common/look/Colors.h"
#include "common/ui/GridPicture.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSet>
#include <QStyleOptionHeader>

namespace vx
{

// Draws the fixed rows of the grid above the scrolling cells, with merged cells across columns and
// rows, and reports clicks for sorting.
class GridHeaderView : public QHeaderView
{
public:
    explicit GridHeaderView(StringGrid* grid)
        : QHeaderView(Qt::Horizontal, grid)
        , grid_(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive);
        setMinimumSectionSize(0);
    }

    // A stored height of 0 means none was set, so the row takes the default height; rows past the
    // end of the list do too. With heights 0 and 40 and a default of 24, rows 0 and 1 are 24 and
    // 40 high and row 2 starts at 64.
    int fixedRowHeight(int row) const
    {
        return row < heights_.size() && heights_[row] > 0 ? heights_[row] : defaultHeight_;
    }
    void setFixedRowHeight(int row, int height)
    {
        if (heights_.size() <= row)
            heights_.resize(row + 1, 0);
        heights_[row] = height;
        updateGeometries();
        viewport()->update();
    }
    void setDefaultHeight(int height) { defaultHeight_ = height; }
    int fixedRowTop(int row) const
    {
        int y = 0;
        for (int r = 0; r < row; ++r)
            y += fixedRowHeight(r);
        return y;
    }
    int totalHeight() const { return fixedRowTop(grid_->fixedRows()); }

    // The table view takes the header's height from this hint, so it must cover all fixed rows,
    // not the single line of a plain header.
    QSize sizeHint() const override { return QSize(QHeaderView::sizeHint().width(), totalHeight()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        const StringGridModel* m = grid_->gridModel();
        const GridPicture picture(*grid_);
        for (int row = 0; row < m->fixedRows(); ++row) {
            for (int col = 0; col < m->colCount(); ++col) {
                const CellSpan* span = m->mergeAt(col, row);
                // A merged cell is painted once, from its top left cell over the whole span; the
                // cells it covers are skipped, or they would paint over it.
                if (span && (span->col != col || span->row != row))
                    continue;
                const int cols = span ? span->cols : 1, rows = span ? span->rows : 1;
                int width = 0;
                for (int c = col; c < col + cols && c < m->colCount(); ++c)
                    width += sectionSize(c);
                int height = 0;
                for (int r = row; r < row + rows; ++r)
                    height += fixedRowHeight(r);
                // The section position already includes horizontal scrolling, so it can be
                // negative; a span that starts left of the view is still painted while part of it
                // reaches in.
                const QRect rect(sectionViewportPosition(col), fixedRowTop(row), width, height);
                if (rect.right() < 0 || rect.left() > viewport()->width())
                    continue;
                picture.paintFixedCell(p, rect, col, row);
            }
        }
    }

private:
    StringGrid* grid_;
    QVector<int> heights_;
    int defaultHeight_ = 24;
};

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new StringGridModel(this))
{
    setModel(model_);
    header_ = new GridHeaderView(this);
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setMinimumSectionSize(0);
    // Needs header_, since the default height is passed to the fixed rows as well.
    setDefaultRowHeight(fontMetrics().height() + 8);
    horizontalHeader()->setDefaultSectionSize(64);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(model_, &StringGridModel::mergesChanged, this, &StringGrid::applySpans);
    // A reset can change the number of fixed rows, which shifts the data rows' indexes in the
    // view, so the spans are built again and the header is shown only when it has rows.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applySpans();
        header_->setVisible(model_->fixedRows() > 0);
        header_->updateGeometry();
        updateGeometries();
    });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int col) {
        // A second click on the sorted column turns the direction round; another column starts
        // ascending, as does the first click, since sortColumn_ begins at -1.
        if (sortOnClick_)
            sortByColumn(col, col == sortColumn_ ? !sortAscending_ : true);
    });
    applyPalette();
}

void StringGrid::setColCount(int count)
{
    model_->setColCount(count);
}
void StringGrid::setRowCount(int count)
{
    model_->setGridRowCount(count);
}
void StringGrid::setFixedRows(int count)
{
    model_->setFixedRows(count);
}
void StringGrid::setFixedCols(int count)
{
    model_->setFixedCols(count);
}

int StringGrid::colWidth(int col) const
{
    return horizontalHeader()->sectionSize(col);
}

void StringGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col < colCount())
        horizontalHeader()->resizeSection(col, std::max(0, width));
}

// Grid rows count the fixed ones, while the vertical header holds data rows only: with 2 fixed
// rows, grid row 5 is section 3. Hence the fixedRows() added or subtracted wherever grid rows meet
// view rows.
int StringGrid::rowHeight(int row) const
{
    if (row < fixedRows())
        return header_->fixedRowHeight(row);
    return verticalHeader()->sectionSize(row - fixedRows());
}

void StringGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    if (row < fixedRows())
        header_->setFixedRowHeight(row, height);
    else
        verticalHeader()->resizeSection(row - fixedRows(), std::max(0, height));
}

void StringGrid::setDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    header_->setDefaultHeight(height);
    header_->updateGeometry();
    updateGeometries();
}

void StringGrid::setCellColors(int col, int row, const QColor& background, const QColor& foreground)
{
    CellLook look = model_->cellLook(col, row);
    look.background = background;
    look.foreground = foreground;
    model_->setCellLook(col, row, look);
}

int StringGrid::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

void StringGrid::autoSizeColumns(int extra)
{
    // A cell is measured on its first thousand characters, wider than any screen already: a column of
    // whole documents measured every letter of every one (most of a minute for a few thousand).
    constexpr qsizetype kMeasured = 1000;
    for (int c = 0; c < colCount(); ++c) {
        int w = 0;
        for (int r = 0; r < rowCount(); ++r) {
            const QString text = cell(c, r);
            w = std::max(w, textWidth(text.size() > kMeasured ? text.left(kMeasured) : text));
        }
        setColWidth(c, w + extra);
    }
}

// The smallest rectangle around all selected cells, so separate selections also take in the cells
// between them. With 1 fixed row, view cells at column 1, row 0 and column 3, row 2 give columns 1
// to 3 and grid rows 1 to 3.
QRect StringGrid::selectedBlock() const
{
    const QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty())
        return QRect();
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (const QModelIndex& i : indexes) {
        left = std::min(left, i.column());
        right = std::max(right, i.column());
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
    }
    return QRect(QPoint(left, top + fixedRows()), QPoint(right, bottom + fixedRows()));
}

void StringGrid::selectBlock(const QRect& block)
{
    if (!selectionModel())
        return;
    const QModelIndex tl = model_->index(block.top() - fixedRows(), block.left());
    const QModelIndex br = model_->index(block.bottom() - fixedRows(), block.right());
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::selectGridRow(int row, bool only)
{
    if (!selectionModel() || row < fixedRows() || row >= rowCount())
        return;
    const QModelIndex i = model_->index(row - fixedRows(), 0);
    // One call both selects and makes current; the Rows flag widens the index in column 0 to the
    // whole row.
    selectionModel()->setCurrentIndex(i,
        (only ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) | QItemSelectionModel::Rows);
}

int StringGrid::currentGridRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + fixedRows() : -1;
}

QList<int> StringGrid::selectedRows() const
{
    // Each selected cell has its own index, so the set reduces a row to one entry; it has no
    // order, hence the sort.
    QSet<int> rows;
    if (selectionModel())
        for (const QModelIndex& i : selectionModel()->selectedIndexes())
            rows.insert(i.row() + fixedRows());
    QList<int> out(rows.begin(), rows.end());
    std::sort(out.begin(), out.end());
    return out;
}

void StringGrid::sortByColumn(int col, bool ascending)
{
    if (col < 0 || col >= colCount())
        return;
    model_->sortRows(col, ascending);
    // Stored before the signal goes out, so a slot that asks sortColumn() or sortAscending() gets
    // the new state.
    sortColumn_ = col;
    sortAscending_ = ascending;
    header_->viewport()->update();
    emit sortChanged(col, ascending);
}

void StringGrid::setSortIndicatorShown(bool shown)
{
    sortIndicator_ = shown;
    header_->viewport()->update();
}

void StringGrid::setFixedColors(const QColor& from, const QColor& to)
{
    look_.fixedFrom = from;
    look_.fixedTo = to;
    model_->setFixedColumnColor(from);
    header_->viewport()->update();
    viewport()->update();
}

void StringGrid::setSelectionColor(const QColor& color)
{
    look_.selection = color;
    applyPalette();
}

void StringGrid::setGridLines(bool shown, int width, const QColor& color)
{
    look_.gridLines = shown && width > 0;
    look_.gridLine = color;
    setShowGrid(look_.gridLines);
    applyPalette();
}

void StringGrid::setActiveRowHighlight(bool on)
{
    look_.activeRow = on;
    applyPalette();
}

void StringGrid::applyPalette()
{
    QPalette pal = palette();
    // With the highlight off, selected cells take the ordinary base and text colours and look
    // unselected. Base and Text are not changed here, so switching it on again brings the
    // selection colour back.
    pal.setColor(QPalette::Highlight, look_.activeRow ? look_.selection : pal.color(QPalette::Base));
    // The active row's text in white while it stands out from the selection colour.
    pal.setColor(QPalette::HighlightedText,
        look_.activeRow ? readableTextOn(look_.selection, Qt::white) : pal.color(QPalette::Text));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(look_.gridLine.name()));
    viewport()->update();
}

void StringGrid::applySpans()
{
    // setSpan() only adds, so spans of dropped merges have to go first. Merges that begin in a
    // fixed row are left to the header's painting; with 1 fixed row, one at grid row 3 becomes a
    // span at view row 2.
    clearSpans();
    for (const CellSpan& span : model_->merges())
        if (span.row >= fixedRows())
            setSpan(span.row - fixedRows(), span.col, span.rows, span.cols);
    header_->viewport()->update();
}

namespace
{

    // Text without a tab, line break or double quote is returned as it is. Otherwise inner quotes
    // are doubled before the outer pair is added, so that pair stays single: a"b becomes "a""b".
    QString quoteForCopy(const QString& text)
    {
        if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
            && !text.contains(QLatin1Char('"')))
            return text;
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }

} // namespace

// Both edges are included, and each row ends in a line break, the last one too. The empty
// rectangle that selectedBlock() gives for no selection yields empty text, because its bottom lies
// above its top.
QString StringGrid::blockToText(const QRect& block) const
{
    QString out;
    for (int r = block.top(); r <= block.bottom(); ++r) {
        for (int c = block.left(); c <= block.right(); ++c) {
            if (c > block.left())
                out += QLatin1Char('\t');
            out += quoteForCopy(cell(c, r));
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QString StringGrid::toText() const
{
    // Without this test a grid with rows but no columns would give a run of bare line breaks.
    if (colCount() == 0 || rowCount() == 0)
        return QString();
    return blockToText(QRect(0, 0, colCount(), rowCount()));
}

void StringGrid::setRotatedHeadings(bool on, int lastColumn)
{
    look_.rotated = on;
    look_.rotatedLast = lastColumn;
    header_->viewport()->update();
}

// Turned text needs its width as height, so the longest heading in bold plus 12 pixels sets the
// row. The result does not fall below the default height, even if maxHeight does: with a default
// of 24, a heading 150 wide wants 162; a maxHeight of 120 gives 120, and one of 10 gives 24.
void StringGrid::fitRotatedHeadingRow(int maxHeight)
{
    if (fixedRows() < 1)
        return;
    const int row = fixedRows() - 1;
    if (!look_.rotated) {
        setRowHeight(row, defaultRowHeight_);
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = defaultRowHeight_;
    for (int c = fixedCols(); c < colCount() && (look_.rotatedLast < 0 || c <= look_.rotatedLast); ++c)
        widest = std::max(widest, fm.horizontalAdvance(cell(c, row)) + 12);
    setRowHeight(row, std::min(widest, std::max(maxHeight, defaultRowHeight_)));
}

} // namespace vx
