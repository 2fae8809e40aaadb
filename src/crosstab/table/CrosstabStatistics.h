// The statistic of each crosstab row with its probability, and the displayed values of the cells.
// Chi-square and the likelihood ratio come from the table; the F test, the rank measures and the two
// correlations from the individual cases (the crossed variable's value against the item's count in
// each case); target specificity from one column against the rest.
#pragma once

#include "numeric/stats/CaseStatistics.h"
#include "crosstab/table/CrosstabTable.h"

#include <optional>
#include <utility>
#include <vector>

namespace vx
{

struct RowStatistic {
    double value = SystemMissing;
    // One-tailed as computed (for statistics with tails); SystemMissing when undefined.
    double probability = SystemMissing;
    bool defined() const { return !isSystemMissing(value); }
};

// The row total the statistics read: the item's frequency (total frequency) or its number of cases.
double RowTotal(const CrosstabRun& run, int row, CrossWhat what);

// Chi-square or likelihood ratio of one row (0-based) with its probability. Case occurrence: the
// present and absent cells of each column against the column's share of the cases; total frequency:
// the counts against the columns' shares of the tokens. A column without cases or tokens adds nothing
// and leaves the degrees of freedom (k - 1, k the columns that count); an absent cell whose expected
// count is 0 (the item is in every case) adds nothing. Undefined when the row total is 0.
RowStatistic TableStatistic(StatisticKind kind, const CrosstabTable& table, const CrosstabRun& run, int row);

// Target specificity of one row for a column (0-based): the rate inside the column over the sum of
// the rates inside and outside it.
RowStatistic TargetSpecificity(const CrosstabTable& table, const CrosstabRun& run, int row, int targetColumn);

// The hits of every item per analysed case: for item i, (case position, summed weight) of the cases
// in which it occurs, read from the engine's record frequencies in one pass.
using ItemCaseHits = std::vector<std::vector<std::pair<int, double>>>;
ItemCaseHits ReadItemCaseHits(const CrosstabRun& run, CrosstabEngine& engine, CrosstabReadReport* report = nullptr);

// The case-level statistics of one crossed variable. Cases whose value is missing are left out:
// n is the number of cases used.
class CaseLevelStatistics
{
public:
    // crossedValues: the crossed variable's value of every analysed case (run order), nullopt when
    // missing. relative: total frequency as the share of the case's words.
    CaseLevelStatistics(
        const CrosstabRun& run, const std::vector<std::optional<double>>& crossedValues, CrossWhat what, bool relative);

    // The statistic (F test to Pearson's R) of an item from its hits.
    RowStatistic compute(StatisticKind kind, const std::vector<std::pair<int, double>>& hits);
    int casesUsed() const { return int(x_.size()); }
    // The item column of the last compute, for the cases used (tests compare it with other tools).
    const std::vector<double>& lastItemColumn() const { return y_; }
    const std::vector<double>& crossedColumn() const { return x_; }

private:
    std::vector<int> slot_; // case position -> index of the used case, or -1
    std::vector<double> x_;
    std::vector<double> words_;
    std::vector<double> y_;
    std::vector<double> xRanks_;
    bool occurrence_ = false;
    bool relative_ = false;
};

// The value shown in every cell for a display (rows x columns, from 1 as the counts); NaN where the
// value cannot be computed (the caller then keeps the count for percentages and empties the cell for
// residuals). Count gives the counts.
DoubleMatrix ComputeDisplayedValues(DisplayKind display, const CrosstabTable& table, const CrosstabRun& run);

} // namespace vx
