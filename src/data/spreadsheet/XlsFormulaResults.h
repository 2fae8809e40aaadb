// The values last computed for the formula cells of an Excel 97-2003 workbook (".xls"). libfreexl reads
// such cells as empty; the workbook keeps each formula's result beside it, and that is what a user sees
// in the sheet, so the reader takes it from here.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vx
{

// The results of one worksheet, keyed by (row << 16) | column, both from 0. A formula whose result is
// an error has no entry; a true or false result is "1" or "0"; numbers are written as the cell reader
// writes them (without the locale).
using XlsFormulaCells = QHash<quint32, QString>;

// The formula results of every worksheet of the workbook held in `file` (the whole file), keyed by the
// worksheet's name. Reading is bounded by the file's size: a damaged or encrypted workbook, or one that
// is not in the compound-file container, gives what could be read (often nothing), never an error.
QHash<QString, XlsFormulaCells> ReadXlsFormulaResults(const QByteArray& file);

// Whether `file` is a compound-file container whose header, sector tables and directory hold together
// (the checks libfreexl lacks: it reads past a directory entry whose name length is out of range).
bool XlsContainerIsSound(const QByteArray& file);

// A number of a cell as the workbook readers write it: integral values without a decimal part, others
// with 15 significant digits, never in the locale's form.
QString XlsNumberText(double v);

// The key of a cell in XlsFormulaCells.
inline quint32 XlsCellKey(quint32 row, quint32 column)
{
    return (row << 16) | (column & 0xFFFFu);
}

} // namespace vx
