// Column and row fitting of string grids.
#include "common/ui/GridFitting.h"

#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <cmath>

namespace vx
{

namespace
{

    // Measures cell texts and sets column widths and row heights from them, either over all rows
    // or, for large grids, over a sample with progress shown. The converter held here is shared by
    // the whole program and starts out null; only row fitting reads it, so it has to be installed
    // before rows with rich text are fitted.
    RichTextToPlain gRichText = nullptr;

    QString plainCellText(const QString& text)
    {
        QString plain;
        // The tests run in this order so that the converter sees only text with an RTF opening;
        // text it refuses is measured as it stands.
        if (gRichText && text.startsWith(QLatin1String("{\\rtf")) && gRichText(text, plain))
            return plain;
        return text;
    }

} // namespace

void setRichTextToPlain(RichTextToPlain converter)
{
    gRichText = converter;
}

void FitGridColumn(StringGrid* grid, int col, int margin, int limit)
{
    if (!grid || col < 0 || col >= grid->colCount())
        return;
    if (limit == 0)
        limit = 2000;
    // A column sized by its header carries the margin and 3 pixels twice, one sized by a cell once,
    // and one with a cell wider than the limit gets margin + limit + 3: the widths the windows were
    // laid out with.
    int width = grid->tag() == -9 ? 10 : int(std::lround(1.2 * grid->textWidth(grid->cell(col, 0)))) + margin + 3;
    for (int row = 1; row < grid->rowCount(); ++row) {
        const int w = grid->textWidth(grid->cell(col, row));
        if (w > width) {
            width = w;
            if (w > limit)
                break;
        }
    }
    // A header 50 wide with margin 4 starts as 60 + 4 + 3 = 67 and ends as 4 + 67 + 3 = 74; a cell
    // 80 wide beats the 67 and gives 87.
    grid->setColWidth(col, margin + std::min(limit, width) + 3);
}

void FitGridColumns(StringGrid* grid, int margin, int limit, bool includeFixed)
{
    if (!grid)
        return;
    for (int col = includeFixed ? 0 : grid->fixedCols(); col < grid->colCount(); ++col)
        FitGridColumn(grid, col, margin, limit);
}

void FitGridRowHeights(StringGrid* grid, int col, bool onlyGrow, int firstRow, int heightLimit)
{
    if (!grid)
        return;
    // Without wrapping, onlyGrow, firstRow and heightLimit play no part: the rows go back to the
    // default height.
    if (!grid->wordWrap()) {
        for (int row = 1; row < grid->rowCount(); ++row)
            grid->setRowHeight(row, grid->defaultRowHeight());
        return;
    }
    const int h = grid->fontMetrics().height();
    // A column of no width would otherwise divide by zero below.
    const int cw = std::max(1, grid->colWidth(col));
    for (int row = std::max(0, firstRow); row < grid->rowCount(); ++row) {
        const QString text = plainCellText(grid->cell(col, row));
        // The line count is estimated from the unwrapped width: 250 pixels of text in a 100 wide
        // column count as 3 lines, and with a font height of 16 that makes 52 + 7 = 59.
        const int lines = grid->textWidth(text) / cw + 1;
        int height = int(std::lround(lines * h * 1.08)) + 7;
        if (height > heightLimit)
            height = heightLimit;
        else if (height < grid->defaultRowHeight())
            height = grid->defaultRowHeight();
        if (!onlyGrow || grid->rowHeight(row) < height)
            grid->setRowHeight(row, height);
    }
}

void FitGridColumnsWithProgress(StringGrid* grid, int rows, int limit)
{
    if (!grid)
        return;
    if (grid->rowCount() - grid->fixedRows() < rows) {
        grid->autoSizeColumns(4);
        for (int col = 0; col < grid->colCount(); ++col)
            if (grid->colWidth(col) > limit)
                grid->setColWidth(col, limit);
        return;
    }
    ProgressThrottle throttle(250);
    const int cols = grid->colCount();
    for (int col = 0; col < cols; ++col) {
        int width = int(std::lround(1.2 * grid->textWidth(grid->cell(col, 0))));
        for (int row = 0; row < rows && row < grid->rowCount(); ++row) {
            width = std::max(width, grid->textWidth(grid->cell(col, row)));
            // The 8 pixels of padding added below already bring this width to the limit, so
            // further rows cannot change the result.
            if (width >= limit - 8)
                break;
        }
        grid->setColWidth(col, width + 8 < limit ? width + 8 : limit);
        if (throttle.due())
            ShowProgress(QCoreApplication::translate("vx::GridFitting", "Sorting & Resizing Grid"), false,
                100.0 * (col + 1) / cols);
    }
    ShowProgress(QString(), false, 0);
}

} // namespace vx
