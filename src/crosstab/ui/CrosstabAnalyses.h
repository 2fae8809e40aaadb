// The crosstab window's "Correspondence plot" and "Clustering and heatmap": each reads the current
// table and opens its window modally.
#pragma once

#include "clustering/CorrespondenceTable.h"

namespace vx
{

class CrosstabWindow;

// The crosstab as the correspondence window reads it: the grid's row labels (table order), the group
// headings and the matrix's values.
CorrespondenceSource CorrespondenceSourceOf(const CrosstabWindow& crosstab);
void ShowCorrespondencePlot(CrosstabWindow& crosstab);

} // namespace vx
