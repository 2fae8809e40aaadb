// The layout of a table file (.dbf): header, column descriptors and record layout, and the coding of
// column values in records.
//
// Header (little-endian):
//   0      version: 0x30 for the tables we write (0x31, 0x32 and older FoxPro/dBase versions are read)
//   1-3    date of last update: year - 1900, month, day
//   4-7    number of records
//   8-9    header length: 32 + 32 per column + 1 + 263
//   10-11  record length, the deleted mark included
//   28     table flags: 0x02 a memo file belongs to the table
//   29     code-page mark
//   32...  one 32-byte descriptor per column:
//            0-10 name (zero-padded), 11 type letter, 12-15 offset in the record, 16 length,
//            17 decimals, 18 flags (0x01 hidden system column, 0x02 accepts null, 0x04 binary)
//          then 0x0D and the 263-byte backlink (zeros: a free table).
// Records follow the header; each begins with ' ' or '*' (deleted). The file ends with 0x1A.
// Null marks live in the hidden system column "_NullFlags": one bit per column that accepts null, in
// column order, bit 0 of its first byte first.
#pragma once

#include "data/table/FieldDefinition.h"
#include "data/table/XbaseValue.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace vx
{

class MemoFile;

// Kinds of columns as the rest of the program sees them; the numbers are the data module's type codes.
enum class FieldKind : int {
    None = 0,
    String = 1,
    Integer = 3,
    Logical = 5,
    Float = 6,
    Date = 9,
    DateTime = 11,
    Blob = 15,
    Memo = 16
};

struct TableField : FieldDefinition {
    int offset = 0; // in the record
    int nullBit = -1; // bit in the null flags, -1 when the column does not accept null
    FieldKind kind() const;
    XType exprType() const;
    bool isMemo() const { return type == 'M' || type == 'G' || type == 'P' || type == 'W'; }
};

// Code-page marks. Tables we create hold UTF-8 text, marked 0xF0 (the format has no mark of its own for
// UTF-8; 0xF0 is the one other tools use for it). Readers accept the Windows and DOS marks.
constexpr quint8 kCodePageUtf8 = 0xF0;
constexpr quint8 kCodePageWindows1252 = 0x03;

struct DbfLayout {
    QList<TableField> fields; // the user's columns, without "_NullFlags"
    int nullFlagsOffset = -1;
    int nullFlagsLength = 0;
    int recordLength = 1;
    int headerLength = 0;
    quint8 version = 0x30;
    quint8 codePage = kCodePageUtf8;

    bool hasMemo() const;
    int indexOf(const QString& name) const; // -1 when absent; letter case ignored
    QList<FieldDefinition> definitions() const;

    // Lays out new columns. Throws kBadFieldDefinition for duplicate names or a table too wide.
    static DbfLayout build(const QList<FieldDefinition>& defs, quint8 codePage = kCodePageUtf8);
    QByteArray header(quint32 recordCount) const;
    // Reads the header of an existing file; fileSize bounds every count in it.
    static DbfLayout parse(const QByteArray& head, const QString& path, quint32* recordCount, qint64 fileSize);
    // The header length a file declares (bytes 8-9 of its first 32).
    static int declaredHeaderLength(const QByteArray& first32);

    // Text coding of the table's code page.
    QString decodeText(const QByteArray& bytes) const;
    QByteArray encodeText(const QString& text) const;
};

// Reading and writing column values in a record buffer. Date text is read and written in the date format
// given (the table's).
class RecordCodec
{
public:
    RecordCodec(const DbfLayout* layout, const TableDateFormat* dates)
        : m_layout(layout)
        , m_dates(dates)
    {
    }

    bool isNull(const char* rec, const TableField& f) const;
    void setNullFlag(char* rec, const TableField& f, bool null) const;
    // The memo block a memo column points at (0 for none).
    quint32 memoBlock(const char* rec, const TableField& f) const;
    void setMemoBlock(char* rec, const TableField& f, quint32 block) const;

    // Values: QString for characters and memos, qint64 for integers, double for numbers, bool, QDate,
    // QDateTime (UTC, naive), QByteArray for binary and image columns; an invalid QVariant for null.
    QVariant value(const char* rec, const TableField& f, MemoFile* memo) const;
    XValue exprValue(const char* rec, const TableField& f, MemoFile* memo) const;
    // The value as display text ("" for null; dates in the table's date format).
    QString text(const char* rec, const TableField& f, MemoFile* memo) const;

    // Stores a value converted to the column's type. Memo columns give their bytes back through
    // *memoData (the caller stores them); other columns are written into rec.
    void setValue(char* rec, const TableField& f, const QVariant& v, QByteArray* memoData, bool* memoIsNull) const;
    void setBlank(char* rec, const TableField& f) const;
    // A new record: every nullable column null, the others blank.
    QByteArray blankRecord() const;

private:
    const DbfLayout* m_layout;
    const TableDateFormat* m_dates;
};

QString formatNumber(double v);
// A currency value (a 64-bit count of ten-thousandths) as the shortest exact decimal text, and back:
// digits with at most four decimals after "." or ","; false for any other text or one out of range.
QString formatCurrency(qint64 tenThousandths);
bool parseCurrency(const QString& text, qint64* tenThousandths);

} // namespace vx
