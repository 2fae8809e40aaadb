// The crosstab window's "Correspondence plot" and "Clustering and heatmap": each reads the current
// table and opens its window modally.
#pragma once

#include "clustering/CorrespondenceTable.h"
#include "clustering/ui/HeatMapWindow.h"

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

} // namespace vx
