// Sizing grid columns and rows to their texts.
#pragma once

#include <QString>

namespace vx
{

class StringGrid;

// Sets one column's width to its text (limit 0 means 2000); see the .cpp for the arithmetic.
void FitGridColumn(StringGrid* grid, int col, int margin, int limit);
// FitGridColumn for every column, or for every non-fixed column.
void FitGridColumns(StringGrid* grid, int margin, int limit, bool includeFixed);
// Row heights from the wrapped text of one column (rich text read as plain text).
void FitGridRowHeights(StringGrid* grid, int col, bool onlyGrow, int firstRow, int heightLimit);
// Column widths from the first `rows` rows, with the shared progress window for large grids.
void FitGridColumnsWithProgress(StringGrid* grid, int rows, int limit);

// Converts rich text to plain text for row fitting; the rich-text routines install theirs.
using RichTextToPlain = bool (*)(const QString& maybeRtf, QString& plain);
void setRichTextToPlain(RichTextToPlain converter);

} // namespace vx
