// A Stata data file (.dta, releases 8 to 15) as the import table of a new project: one field per
// variable, the value labels in the ".VLB" and the variable labels in the ".STR" beside it.
#pragma once

#include <QString>

namespace vx
{

// Writes tableBase + ".dbf", ".VLB" and ".STR". False, with *error (the reader's "Invalid file or
// version." for unsupported releases), when the file cannot be read or the table not written; nothing
// is left behind then. What the reader told of a file it could read all the same (value labels cut
// short by the file's end) goes to *warning.
bool ImportStataFile(const QString& path, const QString& tableBase, QString* error, QString* warning = nullptr);

} // namespace vx
