// The crosstab window's "Correspondence plot" and "Clustering and heatmap": each reads the current
// table and opens its window modally.
#pragma once

#include "clustering/CorrespondenceTable.h"
#include "clustering/ui/HeatMapWindow.h"
#include "crosstab/table/CrosstabData.h"

namespace vx
{

class CrosstabWindow;

// The crosstab as the correspondence window reads it: the grid's row labels (table order), the group
// headings and the matrix's values.
CorrespondenceSource CorrespondenceSourceOf(const CrosstabWindow& crosstab);
void ShowCorrespondencePlot(CrosstabWindow& crosstab);

// The heat map's input: row labels, headings, counts, each group's total (its cases with "Case
// Occurrence", the column's sum when the document variables are crossed, else its words), the
// percents and their maximum (raised to the next whole number above 5).
HeatMapInput HeatMapInputOf(const CrosstabWindow& crosstab);
void ShowHeatMap(CrosstabWindow& crosstab);

// One retrieval of selected crosstab cells: the items of one group and the filter that keeps the group's
// cases ("variable TAB value", two such pairs for a combination; empty when the group is no set of
// cases, as a document variable).
struct CrosstabRetrieval {
    QString words; // the items, each between characters 31
    QString filter;
};
// The retrievals of the selected cells (row item, group heading), one per group in the order first met.
// A combination's headings are split by the labels of its columns' values (SplitCombinedHeading).
QList<CrosstabRetrieval> CrosstabSelectionRetrievals(CrossKind kind, const QString& variable, const QString& combinedA,
    const QString& combinedB, const QList<QPair<QString, QString>>& cells, const QStringList& labelsA = {},
    const QStringList& labelsB = {});
// Runs them in documents (0), paragraphs (1) or sentences (2).
void RetrieveCrosstabSelection(const CrosstabWindow& crosstab, const QList<QPair<QString, QString>>& cells, int unit);

} // namespace vx
