// The crosstab's table of counts: its value columns for the choice of the window, each analysed case's
// column, and the count of every item in every column (total frequency or case occurrence), read from
// the text engine. The statistics and displayed values are computed from it (CrosstabStatistics.h).
#pragma once

#include "crosstab/table/CrosstabData.h"

#include <QString>

#include <functional>
#include <vector>

namespace vx
{

// Records the engine could not give: counted once and reported once for the whole table.
struct CrosstabReadReport {
    int unreadableRecords = 0;
    QString firstFailure; // "Record 12 (item 3, column 2): <reason>"
};

class CrosstabTable
{
public:
    // Fills the columns for the choice, in display order, and maps every analysed case to its column.
    // Counts nothing: the matrix is sized items x columns and zero.
    void buildColumns(const CrosstabRun& run, const CrosstabChoice& choice);

    // Counts every cell. progress(done, total) is called at most every 200 ms and may return false to
    // stop (the cells counted so far stay). Returns false when stopped.
    bool count(const CrosstabRun& run, CrosstabEngine& engine,
        const std::function<bool(int done, int total)>& progress = nullptr);

    CrossKind kind() const { return kind_; }
    CrossWhat what() const { return what_; }
    const std::vector<CrosstabColumn>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return counts_.rowCount(); }
    // Cell (row, column), both from 1 as in the matrix.
    const DoubleMatrix& counts() const { return counts_; }
    DoubleMatrix& counts() { return counts_; }
    // The column (from 0) of each analysed case, in the order of CrosstabRun::cases; -1 for none.
    const std::vector<int>& caseColumns() const { return caseColumn_; }
    const CrosstabReadReport& readReport() const { return report_; }
    bool counted() const { return counted_; }

private:
    void buildVariableColumns(const CrosstabRun& run, const ColumnVariable& variable);
    void buildCombinationColumns(const CrosstabRun& run, const CrosstabChoice& choice);
    void sortColumns(const CrosstabChoice& choice);
    void mapCases(const CrosstabRun& run);
    void noteFailure(int record, int item, int column, const QString& reason);

    CrossKind kind_ = CrossKind::Variable;
    CrossWhat what_ = CrossWhat::TotalFrequency;
    std::vector<CrosstabColumn> columns_;
    std::vector<int> caseColumn_;
    DoubleMatrix counts_;
    CrosstabReadReport report_;
    bool counted_ = false;
};

} // namespace vx
