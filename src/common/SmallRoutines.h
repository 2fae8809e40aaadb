// Small shared routines without a window: spreadsheet cell ranges, the bracket options of the
// analysis, file version numbers and the check for the sibling program before tagging.
#pragma once

#include "common/text/BracketOptions.h"

#include <QString>

namespace vx
{

class WorkReporter;

// Removes the parts of the text that the bracket options exclude.
void RemoveIgnoredText(QString& text, const BracketOptions& brackets);

// A range of cells, 0-based (the import has its own CellRange, 1-based, for the workbook readers).
struct CellBounds {
    int firstRow = 0;
    int firstCol = 0;
    int lastCol = 0;
    int lastRow = 0;
    bool valid = false;
};
// A range in spreadsheet form ("B2:AD10"): rows and columns 0-based; columns of up to three letters,
// the last column below 256.
CellBounds ParseCellRange(const QString& text);

// major * 10 + minor + release / 100 from the fixed version information of a program file;
// 0 when the file is missing or has none.
double GetFileVersionNumber(const QString& fileName);
// The same from the bytes of such a file.
double fileVersionNumberFromBytes(const QByteArray& bytes);

// True when "Marrowby.exe" lies in the program folder given; otherwise asks the reporter whether to tag
// anyway.
bool CheckMarrowbyForTags(const QString& programFolder, WorkReporter& reporter);

} // namespace vx
