// Reading the cells of an Excel 97-2003 workbook (".xls", BIFF) through libfreexl: the first
// worksheet as rows of cell texts. Numbers are written without the locale, dates as "yyyy-MM-dd".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// The rows of the workbook's first worksheet, each with one text per column (empty cells empty).
// False with *error set when the file cannot be opened or is not a workbook.
bool ReadXlsRows(const QString& fileName, QList<QStringList>& rows, QString* error = nullptr);

} // namespace vx
