// Reading the table a categorization dictionary is imported from: delimited text (".tab", ".tsv",
// ".csv"), an Excel 97-2003 workbook (".xls"), a flat XML table (".xml") or a table of an Access
// database (".mdb", through the mdbtools programs). ".xlsx" workbooks go through the sheet dialog.
#pragma once

#include "common/files/ReadLimits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The mdbtools programs and how long each may run (tests put stand-ins); the readers below are given
// them.
struct MdbTools {
    QString tablesProgram = QStringLiteral("mdb-tables");
    QString exportProgram = QStringLiteral("mdb-export");
    QString schemaProgram = QStringLiteral("mdb-schema");
    int timeoutMs = 60000;
};
// Runs one of the tools with an argument vector within the time limit: its output, or false with *error.
bool RunMdbTool(
    const QString& program, const QStringList& arguments, int timeoutMs, QByteArray& out, QString* error = nullptr);

// The user tables of an Access database, one name each. False with *error set when the tool fails.
bool ListMdbTables(const MdbTools& tools, const QString& fileName, QStringList& tables, QString* error = nullptr);
// The rows of one table (the header first), read by mdb-export with the name as its own argument.
bool ReadMdbTable(const MdbTools& tools, const QString& fileName, const QString& table, QList<QStringList>& rows,
    QString* error = nullptr);

// Delimited text bytes (UTF-8, else Windows-1252; a byte-order mark dropped) as rows.
QList<QStringList> DictionaryRowsFromText(const QByteArray& bytes, QChar separator);

// Reads the source by its extension (an Access database with the tools). chooseTable picks one of an Access database's
// tables (empty: cancelled). False with *error set when the file cannot be read or its kind is not a table kind
// (".xlsx" included: the caller's sheet dialog reads those); false with an empty error when cancelled.
// A text or XML file larger than largestFile is refused with *error naming it.
bool ReadDictionarySource(const QString& fileName, QList<QStringList>& rows, QString* error, const MdbTools& tools,
    const std::function<QString(const QStringList& tables)>& chooseTable = {},
    qint64 largestFile = ReadLimits().fileBytes);

} // namespace vx
