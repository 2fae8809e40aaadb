// Deviation lists.
#include "crosstab/table/DeviationLists.h"

#include "numeric/matrix/DoubleMatrix.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    void order(QList<DeviationEntry>& list)
    {
        // Ties compare the row numbers as text, so row 10 comes before row 9 at equal scores. The
        // cut to kKept follows this order, which therefore also decides which of several tied rows
        // stay.
        std::stable_sort(list.begin(), list.end(), [](const DeviationEntry& a, const DeviationEntry& b) {
            if (a.score != b.score)
                return a.score > b.score;
            return QString::number(a.row) < QString::number(b.row);
        });
    }
} // namespace

DeviationLists BuildDeviationLists(const DoubleMatrix& residuals)
{
    DeviationLists lists;
    for (int c = 1; c <= residuals.columnCount(); ++c) {
        QList<DeviationEntry> more, less;
        for (int r = 1; r <= residuals.rowCount(); ++r) {
            const double v = residuals.Get(r, c);
            if (!std::isfinite(v))
                continue;
            // Rounding comes before the comparison: 1.9604 gives 1960 and is left out, 1.961 gives
            // 1961 and is listed.
            const double d = std::round(v * 1000);
            // A finite residual can still be huge, so the score is capped at 2.0e9, which fits an
            // int.
            if (d > DeviationLists::kThreshold)
                more.append({ r, int(std::min(d, 2.0e9)) });
            else if (-d > DeviationLists::kThreshold)
                less.append({ r, int(std::min(-d, 2.0e9)) });
        }
        order(more);
        order(less);
        // Must run before the resize below: 73 entries count as 73 here although 50 stay.
        lists.longestMore = std::max(lists.longestMore, int(more.size()));
        lists.longestLess = std::max(lists.longestLess, int(less.size()));
        if (more.size() > DeviationLists::kKept)
            more.resize(DeviationLists::kKept);
        if (less.size() > DeviationLists::kKept)
            less.resize(DeviationLists::kKept);
        lists.more.append(more);
        lists.less.append(less);
    }
    return lists;
}

void RemoveDeviationRow(DeviationLists& lists, int row)
{
    // Entries lost to the cut do not move up, and longestMore and longestLess keep their values.
    for (QList<QList<DeviationEntry>>* side : { &lists.more, &lists.less })
        for (QList<DeviationEntry>& list : *side)
            list.removeIf([row](const DeviationEntry& e) { return e.row == row; });
}

} // namespace vx
