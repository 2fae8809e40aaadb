// A hidden helper that copies a grid's selected block together with the header rows and columns
// that belong to it.
#pragma once

#include <QString>

namespace vx
{

class StringGrid;

class GridBlockCopier
{
public:
    // The block as a grid with the fixed rows and columns of the source: the headers of the selected
    // columns on top and of the selected rows on the left. Also put on the clipboard.
    static QString CopySelectionWithHeaders(StringGrid* grid);
};

} // namespace vx
