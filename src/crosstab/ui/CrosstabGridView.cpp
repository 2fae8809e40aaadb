// Writes the crosstab into the window's grid.
#include "crosstab/ui/CrosstabGridView.h"

#include "common/ui/StringGrid.h"
#include "numeric/stats/StatFormat.h"
#include "crosstab/table/CrosstabStatistics.h"
#include "crosstab/table/CrosstabTable.h"
#include "crosstab/ui/CrosstabControls.h"
#include "engine/run/Session.h"

#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vx
{

// Figures reach the user through the grid's own cells, so the calls build on one another.
// writeCounts fills the cells, showDisplayedValues then overwrites them and reads which ones were
// left blank, and layoutColumns measures whatever text is there, so it belongs after the writing.
// The grid is addressed by column and then row, with headings in row 0 and items in column 0,
// while the matrices take the row first and count from 1. The controls and the options are read
// again on each call.
CrosstabGridView::CrosstabGridView(const CrosstabControls& controls, Session& session)
    : controls_(controls)
    , session_(session)
{
}

namespace
{
    // The user's decimal mark without groups of thousands: "1672,5" under a decimal comma, never "1.672,5",
    // so that a saved table reads its figures back for what they are ("1.672" would be one and a bit).
    QString shownNumber(double v, int decimals)
    {
        QLocale shown;
        shown.setNumberOptions(QLocale::OmitGroupSeparator);
        return shown.toString(v, 'f', decimals);
    }
} // namespace

QString CrosstabGridView::percentFormat(double v) const
{
    // The value is taken as a percentage already, not a fraction: with 1 decimal, 12.34 is written
    // as 12.3 and the sign. The clamp turns a stored 7 into 3 decimals.
    const int d = std::clamp(session_.optionStore().intValue(QStringLiteral("PctDecimals")), 0, 3);
    return shownNumber(v, d) + QLatin1Char('%');
}

QString CrosstabGridView::countFormat(double v) const
{
    // Rates and residuals share the decimals of the percentages. Plain counts do not pass through
    // here, as writeCounts writes them without decimals.
    const int d = std::clamp(session_.optionStore().intValue(QStringLiteral("PctDecimals")), 0, 3);
    return shownNumber(v, d);
}

QString CrosstabGridView::columnHeading(int column) const
{
    // Trimming drops the space that marks an upright heading, so callers get the same text in both
    // layouts.
    return controls_.CrossGrid->cell(column, 0).trimmed();
}

void CrosstabGridView::setHeading(int column, const QString& text)
{
    StringGrid* grid = controls_.CrossGrid;
    if (controls_.isVertical->isChecked()) {
        grid->setCell(column, 0, QLatin1Char(' ') + text.trimmed());
        // The tag belongs to the whole grid, not to this column, and is set together with the
        // leading space.
        grid->setTag(-9);
    } else {
        grid->setCell(column, 0, text);
        grid->setTag(0);
    }
}

void CrosstabGridView::writeCounts(const CrosstabTable& table)
{
    const bool clearZeros = session_.optionStore().boolValue(QStringLiteral("ZeroCells"));
    const DoubleMatrix& m = table.counts();
    for (int r = 1; r <= m.rowCount(); ++r)
        for (int c = 1; c <= m.columnCount(); ++c) {
            // The test for zero looks at the count before rounding: with ZeroCells on, 0 leaves
            // the cell empty, but a weighted 0.3 still shows as 0.
            const double v = m.Get(r, c);
            // Weighted counts show as the nearest integer (halves to even).
            controls_.CrossGrid->setCell(
                c, r, v == 0 && clearZeros ? QString() : QString::number(std::nearbyint(v), 'f', 0));
        }
}

void CrosstabGridView::layoutColumns(int tableColumns)
{
    StringGrid* grid = controls_.CrossGrid;
    const int k = tableColumns;
    int widest = grid->textWidth(grid->cell(0, 0)) + 8;
    for (int r = 1; r < grid->rowCount(); ++r)
        widest = std::max(widest, grid->textWidth(grid->cell(0, r)) + 8);
    // Two caps in turn: a widest item of 420 pixels in a viewport of 500 goes to 300 and then to
    // 250. A viewport without a width yet is passed over, as half of it would hide the items.
    widest = std::min(widest, 300);
    if (grid->viewport()->width() > 0 && widest > grid->viewport()->width() / 2)
        widest = grid->viewport()->width() / 2;
    grid->setColWidth(0, widest);
    const bool vertical = controls_.isVertical->isChecked();
    // Every column is as wide as its widest value too: a percentage or a rate is longer than the count
    // it replaces, and the grid would cut it to "1...".
    const auto widestValue = [grid](int c) {
        int w = 0;
        for (int r = 1; r < grid->rowCount(); ++r)
            w = std::max(w, grid->textWidth(grid->cell(c, r)));
        return w + 12;
    };
    for (int c = 1; c <= k && c < grid->colCount(); ++c) {
        // An upright heading needs only the height of the font across. With a height of 16 that is
        // 28, so the floor of 50 decides unless a value is wider than 38 pixels.
        const int w = vertical ? grid->fontMetrics().height() + 12 : grid->textWidth(grid->cell(c, 0)) + 4 + 8;
        grid->setColWidth(c, std::max({ 50, w, widestValue(c) }));
    }
    // The columns after the table's keep level headings even in the vertical layout, so their text
    // width counts.
    for (int c = k + 1; c < grid->colCount(); ++c)
        grid->setColWidth(c, std::max({ 70, grid->textWidth(grid->cell(c, 0)) + 12, widestValue(c) }));
}

void CrosstabGridView::showStatistics(StatisticKind s, bool oneTail, const CrosstabTable& table, const CrosstabRun& run,
    const QHash<QString, RowStatistic>& results)
{
    StringGrid* grid = controls_.CrossGrid;
    const int k = table.columnCount();
    const StatFormat format { false, QLocale().decimalPoint().at(0) };
    for (int i = 0; i < table.rowCount(); ++i) {
        // Results are found by the item's text, not by its row, so rows with the same text show
        // the same result.
        const auto it = results.constFind(run.items[size_t(i)].text);
        QString value, probability;
        if (it != results.cend() && it->defined()) {
            value = FormatStatValue(9, 3, it->value, format).trimmed();
            if (s != StatisticKind::TargetSpecificity && !isSystemMissing(it->probability)) {
                // The stored probability is for one tail: 0.02 shows as 0.04 when two tails are
                // asked for and the statistic has tails.
                const double p = it->probability * (hasTails(s) && !oneTail ? 2 : 1);
                probability = FormatStatValue(9, 3, p, format).trimmed();
            }
        }
        // Empty strings are written as well, which clears what an earlier statistic left in the
        // row.
        grid->setCell(k + 1, i + 1, value);
        grid->setCell(k + 2, i + 1, probability);
    }
}

void CrosstabGridView::showDisplayedValues(DisplayKind d, const CrosstabTable& table, const CrosstabRun& run)
{
    StringGrid* grid = controls_.CrossGrid;
    if (d == DisplayKind::Count || table.rowCount() == 0)
        return;
    const DoubleMatrix values = ComputeDisplayedValues(d, table, run);
    const bool residual = d == DisplayKind::StandardizedResidual || d == DisplayKind::AdjustedResidual;
    // For total frequencies this display is a rate, so it is written without the percent sign.
    const bool rate = d == DisplayKind::PercentOfCasesOrRate && table.what() == vx::CrossWhat::TotalFrequency;
    for (int r = 1; r <= values.rowCount(); ++r)
        for (int c = 1; c <= values.columnCount(); ++c) {
            const double v = values.Get(r, c);
            // Residuals are written into blank cells too, since a count of zero still has a
            // residual.
            if (residual) {
                grid->setCell(c, r, std::isnan(v) ? QString() : countFormat(v));
                continue;
            }
            // A cell that writeCounts blanked for a zero count stays blank instead of showing a
            // zero percentage.
            if (grid->cell(c, r).isEmpty() || std::isnan(v))
                continue;
            grid->setCell(c, r, rate ? countFormat(v) : percentFormat(v));
        }
}

void CrosstabGridView::turnHeadings(int tableColumns)
{
    StringGrid* grid = controls_.CrossGrid;
    const bool vertical = controls_.isVertical->isChecked();
    for (int c = 1; c < grid->colCount(); ++c) {
        // Trimmed before the space is put back, so repeated turning does not pile up spaces.
        const QString text = grid->cell(c, 0).trimmed();
        grid->setCell(c, 0, vertical && c <= tableColumns ? QLatin1Char(' ') + text : text);
    }
    grid->setTag(vertical ? -9 : 0);
    grid->setRotatedHeadings(vertical, tableColumns);
    grid->fitRotatedHeadingRow(300);
}

void CrosstabGridView::applyLook()
{
    StringGrid* grid = controls_.CrossGrid;
    const bool guidelines = controls_.CGrid->isChecked();
    // The state of the button is captured by value, so a change shows only after another call of
    // applyLook. The dictionary index is read through the session at each painting. The handler
    // also holds this view and the grid, which must both outlive it.
    grid->gridModel()->setCellLookHandler([this, grid, guidelines](int col, int row, CellLook& look) {
        if (row < 1 || grid->copyInProgress())
            return;
        // Row 1 is white and row 2 grey; the item column keeps its own background.
        if (guidelines && col > 0)
            look.background = row % 2 == 1 ? QColor(Qt::white) : QColor(235, 235, 235);
        if (col == 0) {
            const bool category = session_.results().DictionaryCategoryIndex.IndexOf(grid->cell(0, row)) >= 0;
            look.bold = category;
        }
    });
    grid->viewport()->update();
}

} // namespace vx
