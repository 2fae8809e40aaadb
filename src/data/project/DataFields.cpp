// The data module's variables, asked of its record source.
#include "data/project/DataFields.h"

#include "data/project/DataModule.h"
#include "data/project/RecordSource.h"

namespace vx
{

// Passes each question about the variables to the module's current record source. The source is
// fetched anew through records() on each call and never stored, so a change of data mode takes
// effect at once.
RecordSource& DataFields::records()
{
    return m_module.Records();
}

int DataFields::DataFieldCount()
{
    return records().fieldCount();
}

int DataFields::GetFieldType(int index)
{
    return records().fieldType(index);
}

int DataFields::GetFieldTypeByName(const QString& name)
{
    return records().fieldTypeByName(name);
}

QString DataFields::GetFieldName(int index)
{
    return records().fieldName(index);
}

int DataFields::GetFieldIndex(const QString& name)
{
    return records().fieldIndex(name);
}

bool DataFields::FieldExists(const QString& name)
{
    // Counts on the source giving a negative index for an absent name; index 0 is a real field.
    return GetFieldIndex(name) >= 0;
}

void DataFields::GetFieldNames(QStringList& names)
{
    names = records().fieldNames();
}

int DataFields::GetFieldAlignment(const QString& name)
{
    return records().fieldAlignment(name);
}

void DataFields::SetFieldAlignment(const QString& name, int alignment)
{
    records().setFieldAlignment(name, alignment);
}

} // namespace vx
