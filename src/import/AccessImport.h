// Access databases as new projects: the tables and fields of a database (read through mdbtools), the
// project field each Access field becomes, and the import table written from one Access table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vx
{

// A field of an Access table: its name, its type number (1 Boolean, 2 byte, 3 integer, 4 long, 5 currency,
// 6 single, 7 double, 8 date, 9 binary, 10 text, 11 OLE object, 12 memo, 15 GUID, 20 decimal) and, for a
// text, its size.
struct AccessField {
    QString name;
    int type = 0;
    int size = 0;
};

// Where the tables of a database come from. Tests hand their own tables; the program reads the file with
// mdbtools.
struct MdbTools;

class AccessSource
{
public:
    virtual ~AccessSource();
    // The user tables (names beginning with "MSys" are the database's own and left out by the caller).
    virtual bool tables(QStringList& names, QString* error) = 0;
    virtual bool fields(const QString& table, QList<AccessField>& fields, QString* error) = 0;
    // The records in field order, each value as text (dates "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss",
    // Booleans "1"/"0", an empty text for a null), at most `limit` of them when limit >= 0.
    virtual bool records(const QString& table, int limit, QList<QStringList>& rows, QString* error) = 0;
};

// The tables and records of an Access file read by mdb-tables, mdb-schema and mdb-export (the tools'
// programs: each run with an argument vector and the tools' time limit).
std::unique_ptr<AccessSource> OpenMdbFile(const QString& fileName, const MdbTools& tools);

// The fields of mdb-schema's "access" output for one table ("[Name] Text (50)," lines).
QList<AccessField> ParseMdbSchema(const QString& schema);

// The user tables of a list: those beginning with "MSys" go.
QStringList AccessUserTables(const QStringList& names);

// The project field name of an Access field: upper case, cut to 10 characters; while the first character
// is no letter A-Z it moves to the end; every later character other than 0-9 and A-Z becomes "_". A name
// without any letter becomes "F" and its position from 1.
QString AccessProjectFieldName(const QString& name, int position);

// The project field of an Access field: type letter, length and decimals of the table definitions; none
// for OLE objects and GUIDs, and none with *unrecognised set for a type this import does not know.
struct AccessFieldDefinition {
    QString letter;
    int length = 0;
    int decimals = 0;
};
std::optional<AccessFieldDefinition> AccessDefinitionOf(const AccessField& field, bool* unrecognised = nullptr);

// Writes the import table at tableBase (".dbf" and ".STR") from one Access table: the case identifier
// "R3C_N0", then a field per Access field that has one; a field of an unrecognised type is named by
// message(name + "  Data type unrecognized: " + number) and left out. Values that do not fit their
// field are left empty. False with *error when the table cannot be read or written ("Too many variables
// - maximum 2030" when the fields do not fit), with nothing left behind.
bool ImportAccessTable(AccessSource& source, const QString& table, const QString& tableBase, QString* error,
    const std::function<void(const QString&)>& message = {}, const std::function<void(double)>& progress = {});

} // namespace vx
