// Field-definition texts ("AGE,INTEGER,4,NULL", "R3C_N0,C,12,(1)") and the restructure lists built
// from them: parsing into the column descriptions the table files are made of.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct FieldDefinition {
    QString name; // upper case, at most 10 characters
    char type = 'C'; // table type letter: C I B N F Y D T L M G P
    int length = 0; // bytes in the record
    int decimals = 0;
    bool nullable = false;
    bool binary = false; // character or memo stored without code-page translation
    int position = 0; // wanted 1-based column position in a restructure; 0 keeps the order
    bool keepDefinition = false; // a change entry that only renames or moves the column

    // The text that parses back into this definition ("PRICE,DOUBLE,8,2,NULL").
    QString toText() const;
};

// One definition: name, a type word (CHAR, INTEGER, DOUBLE, NUMERIC, FLOAT, CURRENCY, DATE, TIMESTAMP,
// LOGICAL, MEMO, BINARY, IMAGE, in any letter case) or a table type letter, then the length, the decimals,
// "NULL" and a position "(n)" as far as present. Throws TableError kBadFieldDefinition.
FieldDefinition parseFieldDefinition(const QString& text);
// Definitions joined by ";" (empty entries are skipped).
QList<FieldDefinition> parseFieldDefinitionList(const QString& list);

// A change entry: old name, new name, then the definition without a name (or nothing but a position).
struct FieldChange {
    QString oldName;
    FieldDefinition field;
};
QList<FieldChange> parseFieldChangeList(const QString& list);
// A drop list: names separated by ";" or ",".
QStringList parseFieldNameList(const QString& list);

// Field names of a table: a letter or "_" first, then letters, digits and "_", at most 10 characters.
bool isValidFieldName(const QString& name);

} // namespace vx
