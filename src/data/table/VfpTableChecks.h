// What an operation of a table requires before it starts: an open table, one open for writing, a
// current record. Each throws the TableError that names what is missing.
#pragma once

#include "data/table/TableError.h"
#include "data/table/VfpTable.h"

namespace vx
{

inline void requireOpenTable(const VfpTable& t)
{
    if (!t.isOpen())
        throw TableError(kTableFileError, QStringLiteral("The table is not open"));
}

inline void requireWritableTable(const VfpTable& t)
{
    requireOpenTable(t);
    if (t.isReadOnly())
        throw TableError(kReadOnly, QStringLiteral("The table %1 is open for reading only").arg(t.path()));
}

inline void requireCurrentRecord(const VfpTable& t)
{
    requireOpenTable(t);
    if (t.recNo() <= 0)
        throw TableError(kNoCurrentRecord, QStringLiteral("The table %1 has no current record").arg(t.path()));
}

} // namespace vx
