// Writing a dictionary list as a table (".csv", ".tab" or ".xls" by the file's extension) through the
// shared table writers: the substitution list's Export and the list of overlaps' Save. The first row
// is the header.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// False with *error set when the file cannot be written; the file on disk is then as it was.
bool WriteListTable(const QString& fileName, const QList<QStringList>& table, QString* error = nullptr);

} // namespace vx
