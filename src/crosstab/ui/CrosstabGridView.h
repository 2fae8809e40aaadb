// Writes the crosstab into the window's grid: the counts, the statistic and probability columns, the
// displayed values (percentages, rates, residuals), the column headings, the column widths and the
// grid's look (guidelines, dictionary categories in bold).
#pragma once

#include "crosstab/table/CrosstabData.h"

#include <QHash>
#include <QString>

namespace vx
{

class CrosstabTable;
struct CrosstabControls;
struct RowStatistic;
class Session;

class CrosstabGridView
{
public:
    // Acts on the grid and the look buttons of controls (made later than the view) with the session's
    // options.
    CrosstabGridView(const CrosstabControls& controls, Session& session);

    QString columnHeading(int column) const;
    // Vertical headings start with a space: the grid turns those.
    void setHeading(int column, const QString& text);
    // The counts of the table in cells (1, 1) on.
    void writeCounts(const CrosstabTable& table);
    // The statistic and its probability in the two columns after the table's.
    void showStatistics(StatisticKind s, bool oneTail, const CrosstabTable& table, const CrosstabRun& run,
        const QHash<QString, RowStatistic>& results);
    // The counts replaced by what "Display:" shows (nothing to do for counts).
    void showDisplayedValues(DisplayKind d, const CrosstabTable& table, const CrosstabRun& run);
    // The item column as wide as its widest item (at most 300 pixels or half the grid), every other as
    // wide as its heading and widest value.
    void layoutColumns(int tableColumns);
    // Turns the headings of the table's columns upright or back, as "Vertical" says.
    void turnHeadings(int tableColumns);
    // Guidelines on every other row, as "Guidelines" says; dictionary categories in bold.
    void applyLook();

private:
    QString percentFormat(double v) const;
    QString countFormat(double v) const;

    const CrosstabControls& controls_;
    Session& session_;
};

} // namespace vx
