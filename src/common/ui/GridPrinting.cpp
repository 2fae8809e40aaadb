// Printing a grid on pages.
#include "common/ui/GridPrinting.h"

#include "common/ui/GridPicture.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/StringGrid.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace vx
{

// Lays a grid out on a paged device: the title in device units, then the headings and as many rows
// as fit, drawn by GridPicture under a scaling transform. PrintTheGrid collects the title and, if
// needed, a printer, and passes both on to this function. A null grid or a device that refuses the
// painter gives 0 pages.
int PrintGridPages(const QString& title, StringGrid* grid, QPagedPaintDevice& device)
{
    if (!grid)
        return 0;
    QPainter p;
    if (!p.begin(&device))
        return 0;
    const QRect page = p.viewport();
    const int margin = std::max(1, page.width() / 50);
    QFont titleFont(QStringLiteral("Arial"), 14, QFont::Bold);
    p.setFont(titleFont);
    const int titleHeight = p.fontMetrics().height() + margin / 2;

    int tableWidth = 0;
    for (int c = 0; c < grid->colCount(); ++c)
        tableWidth += grid->colWidth(c);
    int headingHeight = 0;
    for (int r = 0; r < grid->fixedRows() && r < grid->rowCount(); ++r)
        headingHeight += grid->rowHeight(r);
    // With a page 5000 wide and a margin of 100, a table 1600 wide is scaled by 3; one 600 wide
    // would need 8 and stops at 4.
    const double scale = std::min(4.0, double(page.width() - 2 * margin) / std::max(1, tableWidth));
    // Dividing by the scale turns the free height into grid units, so row heights can be compared
    // with it directly.
    const double usable = (page.height() - 2 * margin - titleHeight) / scale - headingHeight;

    int pages = 0;
    int row = grid->fixedRows();
    // The body runs before the test, so a grid without data rows still prints one page with its
    // title and headings.
    do {
        if (pages > 0)
            device.newPage();
        ++pages;
        // The previous page left its shift and scale on the painter, and the title is placed
        // without them.
        p.resetTransform();
        p.setFont(titleFont);
        p.drawText(
            QRect(page.left(), page.top() + margin, page.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, title);
        int last = row - 1;
        double height = 0;
        // The second condition accepts the first row of a page even if it is too tall, so each
        // page moves forward and the loop ends.
        while (last + 1 < grid->rowCount() && (height + grid->rowHeight(last + 1) <= usable || last < row)) {
            height += grid->rowHeight(last + 1);
            ++last;
        }
        const double left = page.left() + (page.width() - tableWidth * scale) / 2;
        p.translate(left, page.top() + margin + titleHeight);
        p.scale(scale, scale);
        p.setFont(grid->font());
        GridPicture(*grid).paintRowRange(p, row, last);
        row = last + 1;
    } while (row < grid->rowCount());
    p.end();
    return pages;
}

int PrintTheGrid(const QString& title, StringGrid* grid, QPagedPaintDevice* device)
{
    QString text = title;
    if (!ShowMyQuery(QCoreApplication::translate("vx::GridPrinting", "Print title"),
            QCoreApplication::translate("vx::GridPrinting", "Title:"), text))
        return 0;
    if (device)
        return PrintGridPages(text, grid, *device);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, grid ? grid->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return PrintGridPages(text, grid, printer);
}

} // namespace vx
