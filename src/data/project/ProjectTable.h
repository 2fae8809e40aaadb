// The project table behind the data module, for the routines of the data folder that work on the table
// engine itself (conversions of whole columns, duplicates, appending cases, the sort index). Callers
// elsewhere ask the record source (DataModule::Records()) what it offers.
#pragma once

#include "data/project/DataModule.h"
#include "data/table/TableError.h"

namespace vx
{

// The table engine of the data module's record source (open or not); raises TableError when the source
// is no table (a Stata file).
inline VfpTable& projectTable(DataModule& data)
{
    if (VfpTable* table = data.Records().tableEngine())
        return *table;
    throw TableError(kTableFileError, QStringLiteral("The open data file is no project table"));
}

// The project table when the source is a table and it is open, else nullptr (nothing is raised).
inline VfpTable* openProjectTable(DataModule& data)
{
    VfpTable* table = data.Records().tableEngine();
    return table && table->isOpen() ? table : nullptr;
}

} // namespace vx
