// A MyISAM table read from its two files, without a database server: the field list of the table
// definition (".frm") and the records of the dynamic-row data file (".myd"). Reference libraries keep
// their tables this way.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vx
{

struct MyIsamField {
    int type = 0; // the column type code of the definition (1 tiny, 2 short, 3 long, 249/250 texts...)
    QByteArray name; // as stored (UTF-8)
    bool numeric() const { return type <= 14; }
};

// The fields of a table definition, in table order. False with *error when the bytes are no
// definition this reader understands.
bool ReadMyIsamDefinition(const QByteArray& frm, QList<MyIsamField>& fields, QString* error);

// The value text of a field without value (and of an empty one) in a record text.
inline constexpr char kMyIsamNull[] = "null";
// Between two values of a record text.
inline constexpr char kMyIsamFieldSeparator[] = "\x1d\x1e\x1f";

// The records of a dynamic-row data file, read over bytes the caller keeps alive.
class MyIsamRecords
{
public:
    MyIsamRecords(const QList<MyIsamField>& fields, const char* data, qint64 size);

    // Finds the blocks that start a record (the record positions), from the start of the file to its end.
    void index();
    qint64 count() const { return positions_.size(); }

    // The record's values, "null" for a field without value or with an empty one; empty when the
    // record cannot be read. longest, when given, keeps each field's longest value length (in bytes,
    // "null" not counted).
    QList<QByteArray> values(qint64 record, QList<int>* longest = nullptr) const;
    // The values joined by the field separator.
    QByteArray text(qint64 record, QList<int>* longest = nullptr) const;

private:
    QList<MyIsamField> fields_;
    const char* data_;
    qint64 size_;
    QList<qint64> positions_;
};

} // namespace vx
