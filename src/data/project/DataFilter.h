// The case filter of the data module's records: its expression, whether it is on, and the cases that
// pass it, set on and asked of the record source of the data mode.
#pragma once

#include <QString>

namespace vx
{

class DataModule;
class RecordSource;

class DataFilter
{
public:
    explicit DataFilter(DataModule& module)
        : m_module(module)
    {
    }

    // Sets the filter expression; one the source cannot use is shown to the user.
    void SetFilterText(const QString& expression);
    // Sets the filter expression, raising TableError 3109 when it cannot be used (the open command
    // reports it in its own words).
    void ApplyFilterText(const QString& expression);
    // Switches the filter on or off; when it cannot be switched on, it is off and on becomes false.
    void SetFiltered(bool& on);
    bool IsFiltered();
    // The cases that pass the filter while it is on, else every case.
    qint64 FilteredRecordCount();

private:
    RecordSource& records();

    DataModule& m_module;
};

} // namespace vx
