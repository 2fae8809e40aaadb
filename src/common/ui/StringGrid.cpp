// String grid view, its fixed-row header and whole-grid drawing.
#include "common/ui/StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLinearGradient>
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

    QSize sizeHint() const override { return QSize(QHeaderView::sizeHint().width(), totalHeight()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        const StringGridModel* m = grid_->gridModel();
        for (int row = 0; row < m->fixedRows(); ++row) {
            for (int col = 0; col < m->colCount(); ++col) {
                const CellSpan* span = m->mergeAt(col, row);
                if (span && (span->col != col || span->row != row))
                    continue;
                const int cols = span ? span->cols : 1, rows = span ? span->rows : 1;
                int width = 0;
                for (int c = col; c < col + cols && c < m->colCount(); ++c)
                    width += sectionSize(c);
                int height = 0;
                for (int r = row; r < row + rows; ++r)
                    height += fixedRowHeight(r);
                const QRect rect(sectionViewportPosition(col), fixedRowTop(row), width, height);
                if (rect.right() < 0 || rect.left() > viewport()->width())
                    continue;
                grid_->paintFixedCell(p, rect, col, row);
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
    setDefaultRowHeight(fontMetrics().height() + 8);
    horizontalHeader()->setDefaultSectionSize(64);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(model_, &StringGridModel::mergesChanged, this, &StringGrid::applySpans);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applySpans();
        header_->setVisible(model_->fixedRows() > 0);
        header_->updateGeometry();
        updateGeometries();
    });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int col) {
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
    for (int c = 0; c < colCount(); ++c) {
        int w = 0;
        for (int r = 0; r < rowCount(); ++r)
            w = std::max(w, textWidth(cell(c, r)));
        setColWidth(c, w + extra);
    }
}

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
    fixedFrom_ = from;
    fixedTo_ = to;
    model_->setFixedColumnColor(from);
    header_->viewport()->update();
    viewport()->update();
}

void StringGrid::setSelectionColor(const QColor& color)
{
    selectionColor_ = color;
    applyPalette();
}

void StringGrid::setGridLines(bool shown, int width, const QColor& color)
{
    gridLines_ = shown && width > 0;
    gridLineColor_ = color;
    setShowGrid(gridLines_);
    applyPalette();
}

void StringGrid::setActiveRowHighlight(bool on)
{
    activeRow_ = on;
    applyPalette();
}

void StringGrid::applyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, activeRow_ ? selectionColor_ : pal.color(QPalette::Base));
    pal.setColor(QPalette::HighlightedText, activeRow_ ? Qt::white : pal.color(QPalette::Text));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(gridLineColor_.name()));
    viewport()->update();
}

void StringGrid::applySpans()
{
    clearSpans();
    for (const CellSpan& span : model_->merges())
        if (span.row >= fixedRows())
            setSpan(span.row - fixedRows(), span.col, span.rows, span.cols);
    header_->viewport()->update();
}

namespace
{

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
    if (colCount() == 0 || rowCount() == 0)
        return QString();
    return blockToText(QRect(0, 0, colCount(), rowCount()));
}

void StringGrid::paintFixedCell(QPainter& p, const QRect& rect, int col, int row) const
{
    const CellLook look = model_->cellLook(col, row);
    if (look.background.isValid()) {
        p.fillRect(rect, look.background);
    } else {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, fixedFrom_);
        gradient.setColorAt(1, fixedTo_);
        p.fillRect(rect, gradient);
    }
    p.setPen(gridLines_ ? gridLineColor_ : fixedTo_.darker(115));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(look.bold);
    f.setItalic(look.italic);
    p.setFont(f);
    p.setPen(look.foreground.isValid() ? look.foreground : palette().color(QPalette::Text));
    const CellSpan* span = model_->mergeAt(col, row);
    // Merged header cells are centred over the columns they join; others follow their column.
    const Qt::Alignment align
        = span ? Qt::AlignCenter : (model_->colAlignment(col) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    if (rotated_ && row == fixedRows() - 1 && col >= fixedCols() && (rotatedLast_ < 0 || col <= rotatedLast_)) {
        // Turned a quarter to the left: the text runs from the bottom of the cell upwards.
        p.save();
        p.translate(rect.left(), rect.bottom());
        p.rotate(-90);
        p.drawText(
            QRect(3, 1, rect.height() - 6, rect.width() - 2), int(Qt::AlignLeft | Qt::AlignVCenter), cell(col, row));
        p.restore();
    } else {
        p.drawText(rect.adjusted(3, 1, -3, -1), int(align), cell(col, row));
    }
    if (sortIndicator_ && col == sortColumn_ && row == fixedRows() - 1) {
        const QRect r(rect.right() - 12, rect.center().y() - 3, 8, 6);
        QPolygon tri;
        if (sortAscending_)
            tri << QPoint(r.left(), r.bottom()) << QPoint(r.right(), r.bottom()) << QPoint(r.center().x(), r.top());
        else
            tri << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top()) << QPoint(r.center().x(), r.bottom());
        p.setBrush(palette().color(QPalette::Text));
        p.drawPolygon(tri);
        p.setBrush(Qt::NoBrush);
    }
}

void StringGrid::paintDataCell(QPainter& p, const QRect& rect, int col, int row) const
{
    const CellLook look = model_->cellLook(col, row);
    QColor background = look.background;
    if (!background.isValid())
        background = col < fixedCols() ? fixedFrom_ : palette().color(QPalette::Base);
    p.fillRect(rect, background);
    if (gridLines_) {
        p.setPen(gridLineColor_);
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    QFont f = font();
    f.setBold(look.bold);
    f.setItalic(look.italic);
    p.setFont(f);
    p.setPen(look.foreground.isValid() ? look.foreground : palette().color(QPalette::Text));
    int flags = int(model_->colAlignment(col));
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    p.drawText(rect.adjusted(3, 1, -3, -1), flags, cell(col, row));
}

void StringGrid::paintWhole(QPainter& p) const
{
    QVector<int> x(colCount() + 1, 0);
    for (int c = 0; c < colCount(); ++c)
        x[c + 1] = x[c] + colWidth(c);
    int y = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const int h = rowHeight(row);
        for (int col = 0; col < colCount(); ++col) {
            const CellSpan* span = model_->mergeAt(col, row);
            if (span && (span->col != col || span->row != row))
                continue;
            int height = h;
            int right = x[col + 1];
            if (span) {
                right = x[std::min(colCount(), span->col + span->cols)];
                height = 0;
                for (int r = row; r < row + span->rows && r < rowCount(); ++r)
                    height += rowHeight(r);
            }
            const QRect rect(x[col], y, right - x[col], height);
            if (row < fixedRows())
                paintFixedCell(p, rect, col, row);
            else
                paintDataCell(p, rect, col, row);
        }
        y += h;
    }
}

int StringGrid::paintRowRange(QPainter& p, int first, int last) const
{
    int y = 0;
    const auto paintRow = [&](int row) {
        int x = 0;
        const int h = rowHeight(row);
        for (int col = 0; col < colCount(); ++col) {
            const QRect rect(x, y, colWidth(col), h);
            if (row < fixedRows())
                paintFixedCell(p, rect, col, row);
            else
                paintDataCell(p, rect, col, row);
            x += colWidth(col);
        }
        y += h;
    };
    for (int row = 0; row < fixedRows() && row < rowCount(); ++row)
        paintRow(row);
    for (int row = std::max(first, fixedRows()); row <= last && row < rowCount(); ++row)
        paintRow(row);
    return y;
}

void StringGrid::setRotatedHeadings(bool on, int lastColumn)
{
    rotated_ = on;
    rotatedLast_ = lastColumn;
    header_->viewport()->update();
}

void StringGrid::fitRotatedHeadingRow(int maxHeight)
{
    if (fixedRows() < 1)
        return;
    const int row = fixedRows() - 1;
    if (!rotated_) {
        setRowHeight(row, defaultRowHeight_);
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = defaultRowHeight_;
    for (int c = fixedCols(); c < colCount() && (rotatedLast_ < 0 || c <= rotatedLast_); ++c)
        widest = std::max(widest, fm.horizontalAdvance(cell(c, row)) + 12);
    setRowHeight(row, std::min(widest, std::max(maxHeight, defaultRowHeight_)));
}

QImage StringGrid::renderWhole() const
{
    int width = 0, height = 0;
    for (int c = 0; c < colCount(); ++c)
        width += colWidth(c);
    for (int r = 0; r < rowCount(); ++r)
        height += rowHeight(r);
    if (width + 1 > kMaxPictureSide || height + 1 > kMaxPictureSide)
        return QImage();
    QImage image(width + 1, height + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintWhole(p);
    return image;
}

} // namespace vx
