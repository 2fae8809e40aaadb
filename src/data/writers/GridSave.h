// Saving a result grid (row 0 the column titles, every cell a text) in the formats of the save-table
// command: the format follows the chosen type or the typed extension, the size limits are tested before
// anything is written, and the spreadsheet, xBase and Stata files go through the table writers with
// column types inferred from the cells.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The save dialog's file types, in order (filter index 1 to 17).
enum class GridFormat : int {
    Txt = 1,
    Tab,
    Csv,
    Doc,
    Htm,
    Xml,
    Json,
    Xls,
    Xlsx,
    Ods,
    Dbf,
    Sav,
    Stata8,
    Stata13,
    Stata14,
    Bmp,
    Png
};
// The save dialog's filter items, in order; the picture formats only when offered.
QStringList gridFilterTexts(bool pictures);
// The format index that the typed extension gives, the chosen index when the extension says nothing
// (".dta" keeps a chosen Stata release and is Stata 8 to 12 with any other type).
int gridFormatForName(const QString& name, int chosenIndex);
// The name as typed when its extension is one of the format's (either case), else the name with the
// format's extension added after it.
QString gridFileName(const QString& name, int formatIndex);
// False when the grid (columns, rows with the header row) is too big for the format.
bool gridFits(int formatIndex, int columns, qint64 rows);
// Whether the user is offered to open the file of this format afterwards.
bool gridOffersToOpen(int formatIndex);

// The element name of a column in the XML file: "#" becomes "no", "%" "PCT", other characters than
// letters, digits, "-", ".", ":" and "_" become "_", "__" becomes "_", an empty name "COL" and the
// column number (from 1), a name not starting with a letter gets "D" in front.
QString MakeXmlColumnName(int column, const QString& header);

// How far a long save got, in percent; false when the user stopped it. -1 comes once before a last step
// that cannot be stopped (a spreadsheet's compression).
using GridSaveProgress = std::function<bool(double percent)>;

// Writes the grid in the format; false with *error when nothing was written (the old file stays).
// *notes tells what the user should know (texts cut to fit). spssTextColumns (from 1) are the columns
// an SPSS file keeps as texts rather than recoding them (the keyword column of a KWIC list). progress
// hears how far the rows of the delimited, spreadsheet, xBase and SPSS files got; when it answers false
// nothing is written and the result is false with an empty *error.
bool SaveGrid(const QList<QStringList>& grid, const QString& path, int formatIndex, QString* error,
    QStringList* notes = nullptr, const QList<int>& spssTextColumns = {}, const GridSaveProgress& progress = {});

} // namespace vx
