// The deviation table's lists: for every value column of a crosstab, the items whose adjusted residual
// lies beyond 1.96 above (More) or below (Less) expectation.
#pragma once

#include <QList>

namespace vx
{

class DoubleMatrix;

// A crosstab row (from 1) and its residual x 1000, rounded, as a positive number.
struct DeviationEntry {
    int row = 0;
    int score = 0;
    bool operator==(const DeviationEntry&) const = default;
};

struct DeviationLists {
    static constexpr int kKept = 50;
    static constexpr int kThreshold = 1960;
    // One list per value column (index 0 is the crosstab's column 1), largest score first, ties by the
    // row number's text; at most kKept entries each.
    QList<QList<DeviationEntry>> more, less;
    // The longest lists over all columns, counted before the cut.
    int longestMore = 0, longestLess = 0;
};

// Lists of a matrix of adjusted residuals (rows the items, columns the values). The residuals are taken
// as computed, not as a grid shows them rounded: 1.961 is listed whatever the number of decimals shown,
// 1.960 never. Cells that are no number are left out.
DeviationLists BuildDeviationLists(const DoubleMatrix& residuals);
// Removes a crosstab row from every list.
void RemoveDeviationRow(DeviationLists& lists, int row);

} // namespace vx
