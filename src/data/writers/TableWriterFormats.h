// The writers of the spreadsheet formats, made by makeTableWriter (private to this folder).
#pragma once

#include "data/writers/TableWriter.h"

namespace vx::tablewriters
{

std::unique_ptr<TableWriter> makeXlsxWriter(const QString& path, const TableWriteOptions& options);
std::unique_ptr<TableWriter> makeXlsWriter(const QString& path, const TableWriteOptions& options);
std::unique_ptr<TableWriter> makeOdsWriter(const QString& path, const TableWriteOptions& options);

// A new name beside the target for a file that is renamed into place when complete.
QString partialPath(const QString& target, const QString& suffix = QString());
// Renames the complete file over the target and flushes the folder; false with *error on failure.
bool renameIntoPlace(const QString& from, const QString& target, QString* error);

// Excel's longest cell text.
constexpr int kSpreadsheetTextLimit = 32767;

} // namespace vx::tablewriters
