// Drawing a string grid's cells, its whole table or its headings with a range of rows.
#include "common/ui/GridPicture.h"

#include "common/look/Colors.h"
#include "common/ui/StringGrid.h"

#include <QLinearGradient>
#include <QPainter>

namespace vx
{

// Paints a grid cell by cell onto whatever painter it is given, taking texts and sizes from the
// grid and colours from its model and look. Two cell painters do the drawing, one for the fixed
// rows and one for the rows beneath; the whole-grid and row-range walks work out the rectangles
// and choose between them, and the picture is the whole-grid walk run on an image. Both walks
// start at the painter's origin, so a caller places or scales the output through the painter's
// transform beforehand. The painter's pen and font are left changed.
void GridPicture::paintFixedCell(QPainter& p, const QRect& rect, int col, int row) const
{
    // A column set to no width shows nothing: its heading's text and lines would spill onto its neighbour.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const StringGridModel* model = grid_.gridModel();
    const GridLook& look = grid_.look();
    const CellLook cellLook = model->cellLook(col, row);
    if (cellLook.background.isValid()) {
        p.fillRect(rect, cellLook.background);
    } else {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, look.fixedFrom);
        gradient.setColorAt(1, look.fixedTo);
        p.fillRect(rect, gradient);
    }
    p.setPen(look.gridLines ? look.gridLine : look.fixedTo.darker(115));
    // An outline drawn by QPainter reaches one pixel beyond the rectangle's size to the right and
    // below, so it is shrunk by one to stay inside the cell.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    QFont f = grid_.font();
    f.setBold(cellLook.bold);
    f.setItalic(cellLook.italic);
    p.setFont(f);
    // A foreground set on the cell wins; otherwise the text colour is picked against the cell's
    // own background, or against the gradient's starting colour when it has none.
    p.setPen(cellLook.foreground.isValid()
            ? cellLook.foreground
            : readableTextOn(cellLook.background.isValid() ? cellLook.background : look.fixedFrom,
                grid_.palette().color(QPalette::Text)));
    const CellSpan* span = model->mergeAt(col, row);
    // Merged header cells are centred over the columns they join; others follow their column.
    const Qt::Alignment align
        = span ? Qt::AlignCenter : (model->colAlignment(col) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const int fixedRows = grid_.fixedRows();
    // Only the last fixed row is turned, and only right of the fixed columns. A negative
    // rotatedLast sets no upper bound; with 5, column 6 and later stay upright.
    if (look.rotated && row == fixedRows - 1 && col >= grid_.fixedCols()
        && (look.rotatedLast < 0 || col <= look.rotatedLast)) {
        // Turned a quarter to the left: the text runs from the bottom of the cell upwards.
        p.save();
        p.translate(rect.left(), rect.bottom());
        p.rotate(-90);
        // After the turn x runs up the cell and y runs across it, so width and height change
        // places: a cell 20 wide and 100 high gives a text box of 94 by 18.
        p.drawText(QRect(3, 1, rect.height() - 6, rect.width() - 2), int(Qt::AlignLeft | Qt::AlignVCenter),
            grid_.cell(col, row));
        p.restore();
    } else {
        p.drawText(rect.adjusted(3, 1, -3, -1), int(align), grid_.cell(col, row));
    }
    if (grid_.sortIndicatorShown() && col == grid_.sortColumn() && row == fixedRows - 1) {
        const QRect r(rect.right() - 12, rect.center().y() - 3, 8, 6);
        QPolygon tri;
        if (grid_.sortAscending())
            tri << QPoint(r.left(), r.bottom()) << QPoint(r.right(), r.bottom()) << QPoint(r.center().x(), r.top());
        else
            tri << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top()) << QPoint(r.center().x(), r.bottom());
        p.setBrush(grid_.palette().color(QPalette::Text));
        p.drawPolygon(tri);
        // The next heading's outline is drawn with the current brush, so a brush left set here
        // would fill that cell over its background.
        p.setBrush(Qt::NoBrush);
    }
}

void GridPicture::paintDataCell(QPainter& p, const QRect& rect, int col, int row) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const StringGridModel* model = grid_.gridModel();
    const GridLook& look = grid_.look();
    const CellLook cellLook = model->cellLook(col, row);
    QColor background = cellLook.background;
    // Fixed columns fall back to the header colour, the others to the palette's base. The resolved
    // colour is kept because the text colour below is chosen against it.
    if (!background.isValid())
        background = col < grid_.fixedCols() ? look.fixedFrom : grid_.palette().color(QPalette::Base);
    p.fillRect(rect, background);
    if (look.gridLines) {
        p.setPen(look.gridLine);
        // Only the right and bottom edges are drawn; the neighbours to the left and above supply
        // the other two, so no line is doubled.
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    QFont f = grid_.font();
    f.setBold(cellLook.bold);
    f.setItalic(cellLook.italic);
    p.setFont(f);
    p.setPen(cellLook.foreground.isValid() ? cellLook.foreground
                                           : readableTextOn(background, grid_.palette().color(QPalette::Text)));
    int flags = int(model->colAlignment(col));
    if (grid_.wordWrap())
        flags |= Qt::TextWordWrap;
    p.drawText(rect.adjusted(3, 1, -3, -1), flags, grid_.cell(col, row));
}

void GridPicture::paintWhole(QPainter& p) const
{
    const StringGridModel* model = grid_.gridModel();
    const int colCount = grid_.colCount();
    const int rowCount = grid_.rowCount();
    // Holds the left edge of each column, with the total width as an extra last entry: widths 40,
    // 60 and 30 give 0, 40, 100, 130.
    QVector<int> x(colCount + 1, 0);
    for (int c = 0; c < colCount; ++c)
        x[c + 1] = x[c] + grid_.colWidth(c);
    int y = 0;
    for (int row = 0; row < rowCount; ++row) {
        const int h = grid_.rowHeight(row);
        for (int col = 0; col < colCount; ++col) {
            const CellSpan* span = model->mergeAt(col, row);
            // A merged area is painted once, from its top left cell. Its other cells are skipped,
            // as they would paint over the joined text.
            if (span && (span->col != col || span->row != row))
                continue;
            int height = h;
            int right = x[col + 1];
            if (span) {
                // A span may reach past the last column or row, so both its right edge and its
                // height stop at the grid's end.
                right = x[std::min(colCount, span->col + span->cols)];
                height = 0;
                for (int r = row; r < row + span->rows && r < rowCount; ++r)
                    height += grid_.rowHeight(r);
            }
            const QRect rect(x[col], y, right - x[col], height);
            if (row < grid_.fixedRows())
                paintFixedCell(p, rect, col, row);
            else
                paintDataCell(p, rect, col, row);
        }
        y += h;
    }
}

int GridPicture::paintRowRange(QPainter& p, int first, int last) const
{
    int y = 0;
    const auto paintRow = [&](int row) {
        int x = 0;
        const int h = grid_.rowHeight(row);
        for (int col = 0; col < grid_.colCount(); ++col) {
            const QRect rect(x, y, grid_.colWidth(col), h);
            if (row < grid_.fixedRows())
                paintFixedCell(p, rect, col, row);
            else
                paintDataCell(p, rect, col, row);
            x += grid_.colWidth(col);
        }
        y += h;
    };
    for (int row = 0; row < grid_.fixedRows() && row < grid_.rowCount(); ++row)
        paintRow(row);
    // Starting no earlier than the first data row keeps a low first from drawing the headings a
    // second time.
    for (int row = std::max(first, grid_.fixedRows()); row <= last && row < grid_.rowCount(); ++row)
        paintRow(row);
    return y;
}

QImage GridPicture::renderWhole() const
{
    int width = 0, height = 0;
    for (int c = 0; c < grid_.colCount(); ++c)
        width += grid_.colWidth(c);
    for (int r = 0; r < grid_.rowCount(); ++r)
        height += grid_.rowHeight(r);
    // Checked before the image is created, so an oversized grid costs no memory. The extra pixel
    // counts too: a grid 32766 wide still passes, one of 32767 does not.
    if (width + 1 > kMaxPictureSide || height + 1 > kMaxPictureSide)
        return QImage();
    QImage image(width + 1, height + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintWhole(p);
    return image;
}

} // namespace vx
