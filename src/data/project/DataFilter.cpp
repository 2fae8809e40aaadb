// The data module's case filter, set on its record source.
#include "data/project/DataFilter.h"

#include "data/project/DataModule.h"
#include "data/project/RecordSource.h"

namespace vx
{

// Hands the filter calls to the module's current record source and keeps no filter state of its
// own.
RecordSource& DataFilter::records()
{
    return m_module.Records();
}

void DataFilter::SetFilterText(const QString& expression)
{
    records().setFilterText(expression);
}

void DataFilter::ApplyFilterText(const QString& expression)
{
    records().applyFilterText(expression);
}

void DataFilter::SetFiltered(bool& on)
{
    // Passed on by reference, so a change the source makes to on reaches the caller.
    records().setFiltered(on);
}

bool DataFilter::IsFiltered()
{
    return records().isFiltered();
}

qint64 DataFilter::FilteredRecordCount()
{
    return records().filteredRecordCount();
}

} // namespace vx
