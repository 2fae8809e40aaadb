// The variables of the data module's records: their number, names, types and display alignment, asked
// of the record source of the data mode (indexes from 0 in column order).
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
class RecordSource;

class DataFields
{
public:
    explicit DataFields(DataModule& module)
        : m_module(module)
    {
    }

    int DataFieldCount();
    // The facade's type code of a field (RecordSource.h); 0 for a name that is absent.
    int GetFieldType(int index);
    int GetFieldTypeByName(const QString& name);
    QString GetFieldName(int index);
    // -1 when absent.
    int GetFieldIndex(const QString& name);
    bool FieldExists(const QString& name);
    void GetFieldNames(QStringList& names);
    int GetFieldAlignment(const QString& name);
    void SetFieldAlignment(const QString& name, int alignment);

private:
    RecordSource& records();

    DataModule& m_module;
};

} // namespace vx
