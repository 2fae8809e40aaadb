// Table file layout and the coding of column values.
#include "data/table/DbfLayout.h"

#include "common/TextCodec.h"
#include "data/table/MemoFile.h"
#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace vx
{

namespace
{

    // Column descriptors start at byte 32 of the header and follow each other in steps of this
    // size, both when header() writes them and when parse() reads them.
    constexpr int kDescriptorSize = 32;
    // Bytes that build() reserves behind the descriptor terminator. header() leaves them zero, and
    // parse() does not ask for them, so tables with a shorter header load too.
    constexpr int kBacklinkSize = 263;
    // Limit for tables laid out by build(). parse() does not apply it and accepts whatever the
    // 16-bit record length of an existing file says.
    constexpr int kMaxRecordLength = 65500;
    // Days from the start of the Julian day count to 30 December 1899, the origin of the program's date numbers.
    constexpr qint64 kSerialOrigin = 2415019;

    // Tells whether a length is allowed for a column type, for new layouts as well as for files
    // read from disk. value() later reads 4 or 8 bytes at the column's offset without looking at
    // the length, so a wrong length must be refused here. The memo types have two widths, matching
    // the binary and the text form in memoBlock(). Types outside the cases, such as C and N, need
    // just a positive length.
    bool isFixedSize(char type, int length)
    {
        switch (type) {
        case 'I':
            return length == 4;
        case 'B':
        case 'Y':
        case 'T':
            return length == 8;
        case 'D':
            return length == 8;
        case 'L':
            return length == 1;
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return length == 4 || length == 10;
        default:
            return length > 0;
        }
    }

    // Code pages of the marks we read. Windows-1252 and UTF-8 are the common ones; the rest go through ICU.
    const char* codePageForMark(quint8 mark)
    {
        switch (mark) {
        case 0x01:
            return "ibm-437";
        case 0x02:
            return "ibm-850";
        case 0x64:
            return "ibm-852";
        case 0x65:
            return "ibm-866";
        case 0x66:
            return "ibm-865";
        case 0x67:
            return "ibm-861";
        case 0x6A:
            return "ibm-737";
        case 0x6B:
            return "ibm-857";
        case 0x7C:
            return "windows-874";
        case 0x7D:
            return "windows-1255";
        case 0x7E:
            return "windows-1256";
        case 0xC8:
            return "windows-1250";
        case 0xC9:
            return "windows-1251";
        case 0xCA:
            return "windows-1254";
        case 0xCB:
            return "windows-1253";
        case 0xCC:
            return "windows-1257";
        case 0x13:
            return "windows-932";
        case 0x4D:
            return "windows-936";
        case 0x4E:
            return "windows-949";
        case 0x4F:
            return "windows-950";
        }
        // A null result makes decodeText() and encodeText() use their default coding, so an
        // unknown mark does not stop a table from being read.
        return nullptr;
    }

    bool isWindows1252Mark(quint8 mark)
    {
        return mark == 0x03 || mark == 0x57 || mark == 0x58 || mark == 0x59;
    }

    // Drops blanks and zero bytes from the end and keeps leading ones. A column that is entirely
    // blank gives an empty array.
    QByteArray rtrimBlanks(const char* p, int len)
    {
        while (len > 0 && (p[len - 1] == ' ' || p[len - 1] == '\0'))
            --len;
        return QByteArray(p, len);
    }

    // Parses a number as stored in numeric columns or typed by a user: blanks around it, "." or "," as the
    // decimal point. Empty text is "no value".
    bool parseNumber(const QString& text, double* out, bool* empty)
    {
        // The flag is set before the first return, so a caller that gets false can tell missing
        // text from text that is no number.
        QString t = text.trimmed();
        *empty = t.isEmpty();
        if (*empty)
            return false;
        if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        *out = v;
        return true;
    }

    // The one text form of a value, used for display, for error messages and as the first step
    // when a value of another type goes into a column. Integers take the default branch.
    QString variantText(const QVariant& v, const TableDateFormat& dates)
    {
        switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return formatNumber(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return dates.formatDate(dateToJulian(v.toDate()));
        case QMetaType::QDateTime:
            return dates.formatDateTime(dateTimeToMs(v.toDateTime()));
        case QMetaType::QByteArray:
            return decode8Bit(v.toByteArray());
        default:
            return v.toString();
        }
    }

    // Bool is left out on purpose of the list: logicalOf() and numberOf() test for it before they
    // ask here.
    bool isNumberVariant(const QVariant& v)
    {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::Short:
            return true;
        default:
            return false;
        }
    }

    // Being noreturn, it can end a function that returns a value, as in logicalOf(), with no
    // return statement after it.
    [[noreturn]] void badValue(const TableField& f, const QVariant& v, const TableDateFormat& dates)
    {
        throw TableError(kBadValue,
            QStringLiteral("The value \"%1\" does not fit the column %2").arg(variantText(v, dates), f.name));
    }

} // namespace

// Works on integers throughout, so no digit is lost. For example, -12345 has the magnitude 12345,
// which splits into 1 and 2345 and gives "-1.2345"; 50000 gives "5".
QString formatCurrency(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const quint64 m = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    QString out = QString::number(m / 10000);
    // The fraction is padded to four digits before its end zeros go. 10500 leaves 500, which
    // becomes "0500" and then "05", so the result is "1.05" and not "1.5".
    if (const quint64 frac = m % 10000) {
        QString digits = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + out : out;
}

// Reads an amount exactly, without going through a double. "2,5" gives whole 2 and fraction "5",
// padded on the right to "5000", so the result is 25000. More than four decimals, or no digit
// before the point, is refused, and the output is then left untouched.
bool parseCurrency(const QString& text, qint64* tenThousandths)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+)(?:[.,](\\d{0,4}))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 whole = m.captured(2).toLongLong(&ok);
    // Bounding the whole part first keeps the multiplication by 10000 from overflowing. The added
    // fraction can still pass the limit, which the later comparison catches.
    if (!ok || whole > std::numeric_limits<qint64>::max() / 10000)
        return false;
    const bool negative = m.captured(1) == QLatin1String("-");
    const quint64 magnitude = quint64(whole) * 10000 + m.captured(3).leftJustified(4, QLatin1Char('0')).toULongLong();
    // The negative range reaches one step further: 922337203685477.5807 is the largest amount,
    // while -922337203685477.5808 is still accepted.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return false;
    *tenThousandths = negative ? qint64(quint64(0) - magnitude) : qint64(magnitude);
    return true;
}

QString formatNumber(double v)
{
    // Negative zero compares equal to 0 as well, so it is shown without a sign.
    if (v == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 shows as 0.3.
    return QString::number(v, 'g', 15);
}

FieldKind TableField::kind() const
{
    switch (type) {
    case 'C':
        return FieldKind::String;
    case 'I':
        return FieldKind::Integer;
    case 'L':
        return FieldKind::Logical;
    case 'N':
    case 'F':
    case 'B':
    case 'Y':
        return FieldKind::Float;
    case 'D':
        return FieldKind::Date;
    case 'T':
        return FieldKind::DateTime;
    case 'M':
        return FieldKind::Memo;
    case 'G':
    case 'P':
    case 'W':
        return FieldKind::Blob;
    }
    return FieldKind::None;
}

// Memo and blob columns count as character in expressions, which is why exprValue() has to turn
// byte arrays into text.
XType TableField::exprType() const
{
    switch (kind()) {
    case FieldKind::Integer:
    case FieldKind::Float:
        return XType::Numeric;
    case FieldKind::Logical:
        return XType::Logical;
    case FieldKind::Date:
        return XType::Date;
    case FieldKind::DateTime:
        return XType::DateTime;
    default:
        return XType::Character;
    }
}

bool DbfLayout::hasMemo() const
{
    for (const auto& f : fields)
        if (f.isMemo())
            return true;
    return false;
}

// Ignores case and returns -1 if there is no such column. build() relies on this to refuse "Name"
// next to "NAME".
int DbfLayout::indexOf(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Copies just the FieldDefinition part of each column, so what TableField adds stays behind and
// build() can lay the columns out afresh from the result.
QList<FieldDefinition> DbfLayout::definitions() const
{
    QList<FieldDefinition> out;
    for (const auto& f : fields) {
        FieldDefinition d = f;
        d.position = 0;
        d.keepDefinition = false;
        out.append(d);
    }
    return out;
}

// Places the columns one after the other and the null flags behind the last one. A C column of 10
// and an N column of 8, both nullable, get offsets 1 and 11; one flag byte follows at 19, making
// the record 20 bytes long. With the hidden flag column the header has three descriptors: 32 + 96
// + 1 + 263 = 392 bytes.
DbfLayout DbfLayout::build(const QList<FieldDefinition>& defs, quint8 codePage)
{
    DbfLayout l;
    l.codePage = codePage;
    // Byte 0 of a record is the deletion mark of the dBASE format, so the first column begins at
    // 1.
    int offset = 1;
    int bits = 0;
    for (const FieldDefinition& d : defs) {
        if (!isValidFieldName(d.name))
            throw TableError(kBadFieldDefinition, QStringLiteral("\"%1\" is not a valid field name").arg(d.name));
        if (l.indexOf(d.name) >= 0)
            throw TableError(kBadFieldDefinition,
                QCoreApplication::translate("vx::DbfLayout", "The field %1 is defined twice").arg(d.name));
        TableField f;
        static_cast<FieldDefinition&>(f) = d;
        f.name = d.name.toUpper();
        f.position = 0;
        f.keepDefinition = false;
        // The descriptor has a single byte for the length, so longer columns could not be written
        // to the header.
        if (!isFixedSize(f.type, f.length) || f.length > 254)
            throw TableError(kBadFieldDefinition,
                QCoreApplication::translate("vx::DbfLayout", "Invalid length %1 for the field %2")
                    .arg(f.length)
                    .arg(f.name));
        f.offset = offset;
        offset += f.length;
        // Bits go to the nullable columns alone, in column order. parse() numbers them the same
        // way, so both must change together or existing null flags would belong to other columns.
        f.nullBit = f.nullable ? bits++ : -1;
        l.fields.append(f);
    }
    if (bits > 0) {
        l.nullFlagsOffset = offset;
        // Rounded up to whole bytes: eight nullable columns need one byte, nine need two.
        l.nullFlagsLength = (bits + 7) / 8;
        offset += l.nullFlagsLength;
    }
    l.recordLength = offset;
    const int descriptors = int(l.fields.size()) + (bits > 0 ? 1 : 0);
    const qint64 headerLength = 32 + qint64(kDescriptorSize) * descriptors + 1 + kBacklinkSize;
    // The header stores both lengths as 16-bit numbers. The header length is worked out in 64 bits
    // first, so that the comparison sees the true size.
    if (l.recordLength > kMaxRecordLength || headerLength > 65535)
        throw TableError(kBadFieldDefinition,
            QCoreApplication::translate("vx::DbfLayout", "Too many fields for one table (%1 fields, %2 bytes a record)")
                .arg(l.fields.size())
                .arg(l.recordLength));
    l.headerLength = int(headerLength);
    return l;
}

// Writes the complete header for a record count, stamped with today's date. The buffer starts as
// zeros, so any byte not set below, including the reserved end, stays zero.
QByteArray DbfLayout::header(quint32 recordCount) const
{
    QByteArray h(headerLength, '\0');
    char* p = h.data();
    p[0] = char(version);
    const QDate today = QDate::currentDate();
    // The year is a single byte counted from 1900, so 2024 is stored as 124.
    p[1] = char(today.year() - 1900);
    p[2] = char(today.month());
    p[3] = char(today.day());
    qToLittleEndian<quint32>(recordCount, p + 4);
    qToLittleEndian<quint16>(quint16(headerLength), p + 8);
    qToLittleEndian<quint16>(quint16(recordLength), p + 10);
    p[28] = hasMemo() ? 0x02 : 0x00;
    p[29] = char(codePage);
    int pos = 32;
    auto descriptor = [&](const QByteArray& name, char type, int offset, int length, int decimals, int flags) {
        // At most 10 of the 11 name bytes are filled; the last stays zero and ends the name.
        memcpy(p + pos, name.constData(), size_t(qMin<qsizetype>(name.size(), 10)));
        p[pos + 11] = type;
        qToLittleEndian<quint32>(quint32(offset), p + pos + 12);
        p[pos + 16] = char(length);
        p[pos + 17] = char(decimals);
        p[pos + 18] = char(flags);
        pos += kDescriptorSize;
    };
    for (const auto& f : fields) {
        int flags = 0;
        // Nullability is taken from the assigned bit, so a column is marked nullable exactly when
        // there is a flag to hold its null.
        if (f.nullBit >= 0)
            flags |= 0x02;
        if (f.binary)
            flags |= 0x04;
        descriptor(f.name.toLatin1(), f.type, f.offset, f.length, f.decimals, flags);
    }
    // The flag bytes are described as a hidden last column. parse() recognises it by the type '0',
    // not by its name or flags.
    if (nullFlagsLength > 0)
        descriptor("_NullFlags", '0', nullFlagsOffset, nullFlagsLength, 0, 0x05);
    // This byte stops the descriptor loop in parse().
    p[pos] = 0x0D;
    return h;
}

int DbfLayout::declaredHeaderLength(const QByteArray& first32)
{
    // The length sits in bytes 8 and 9, so ten bytes are enough. A caller can learn from it how
    // much to read before parse(), which needs the whole header; 0 means too few bytes.
    return first32.size() >= 10 ? qFromLittleEndian<quint16>(first32.constData() + 8) : 0;
}

// Rebuilds a layout from a header and throws kTableDamaged when its figures contradict each other
// or the file size. The record count is handed out only after every check has passed. Column
// offsets are summed up from the lengths; the offsets stored in the descriptors are not used.
DbfLayout DbfLayout::parse(const QByteArray& head, const QString& path, quint32* recordCount, qint64 fileSize)
{
    auto damaged = [&](const QString& why) {
        return TableError(kTableDamaged, QStringLiteral("%1 is not a readable table: %2").arg(path, why));
    };
    if (head.size() < 32)
        throw damaged(QCoreApplication::translate("vx::DbfLayout", "the file is shorter than a table header"));
    const char* p = head.constData();
    DbfLayout l;
    l.version = quint8(p[0]);
    l.codePage = quint8(p[29]);
    l.headerLength = qFromLittleEndian<quint16>(p + 8);
    l.recordLength = qFromLittleEndian<quint16>(p + 10);
    const quint32 count = qFromLittleEndian<quint32>(p + 4);
    // 33 is the fixed part of 32 bytes plus the terminator. The upper bound keeps the descriptor
    // loop inside the bytes that were passed in.
    if (l.headerLength < 33 || l.headerLength > head.size())
        throw damaged(QCoreApplication::translate("vx::DbfLayout", "header length %1").arg(l.headerLength));
    if (l.recordLength < 1)
        throw damaged(QCoreApplication::translate("vx::DbfLayout", "record length 0"));
    int offset = 1;
    int bits = 0;
    for (int pos = 32; pos < l.headerLength && p[pos] != 0x0D; pos += kDescriptorSize) {
        // With a header length of 80, a second descriptor at 64 would end at 96 and is refused,
        // unless byte 64 is the terminator.
        if (pos + kDescriptorSize > l.headerLength)
            throw damaged(QCoreApplication::translate("vx::DbfLayout", "a column descriptor is cut off"));
        const char* d = p + pos;
        // A name may fill all 11 bytes with no zero at the end, so the search for its end has to
        // be bounded.
        const QByteArray rawName(d, int(qstrnlen(d, 11)));
        TableField f;
        f.name = QString::fromLatin1(rawName).trimmed().toUpper();
        f.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.length = quint8(d[16]);
        f.decimals = quint8(d[17]);
        const int flags = quint8(d[18]);
        // The null flags take up room in the record but are no column for the user. They move the
        // offset on and are not added to the fields.
        if (f.type == '0') {
            l.nullFlagsOffset = offset;
            l.nullFlagsLength = f.length;
            offset += f.length;
            continue;
        }
        if (!QByteArrayView("CNFIBYDTLMGPW").contains(f.type))
            throw damaged(
                QStringLiteral("column %1 has the unsupported type \"%2\"").arg(f.name, QChar::fromLatin1(d[11])));
        if (!isFixedSize(f.type, f.length))
            throw damaged(QCoreApplication::translate("vx::DbfLayout", "column %1 has the invalid length %2")
                              .arg(f.name)
                              .arg(f.length));
        f.nullable = (flags & 0x02) != 0;
        // These three types hold raw bytes whatever their flag says.
        f.binary = (flags & 0x04) != 0 || f.type == 'G' || f.type == 'P' || f.type == 'W';
        f.offset = offset;
        offset += f.length;
        if (f.nullable)
            f.nullBit = bits++;
        l.fields.append(f);
    }
    // A record may be longer than its columns need; the spare bytes at its end are accepted.
    if (offset > l.recordLength)
        throw damaged(QCoreApplication::translate("vx::DbfLayout", "the columns need %1 bytes but a record has %2")
                          .arg(offset)
                          .arg(l.recordLength));
    // Nine nullable columns with one flag byte are refused, as the ninth bit would lie outside the
    // flags.
    if (bits > 0 && bits > l.nullFlagsLength * 8) {
        if (l.nullFlagsLength > 0)
            throw damaged(QCoreApplication::translate("vx::DbfLayout", "the null flags are too short"));
        // No null flags at all: the columns cannot hold null after all.
        for (auto& f : l.fields) {
            f.nullable = false;
            f.nullBit = -1;
        }
    }
    // Calculated in 64 bits, because a 32-bit count times the record length can exceed 32 bits.
    // Extra bytes after the last record are allowed.
    const qint64 need = qint64(l.headerLength) + qint64(count) * l.recordLength;
    if (need > fileSize)
        throw damaged(QCoreApplication::translate("vx::DbfLayout", "it should hold %1 records but the file ends early")
                          .arg(count));
    *recordCount = count;
    return l;
}

QString DbfLayout::decodeText(const QByteArray& bytes) const
{
    // The branches here and in encodeText() must stay in step, or text would be written in one
    // coding and read back in another. Mark 0 is handled like UTF-8.
    if (codePage == kCodePageUtf8 || codePage == 0)
        return decode8Bit(bytes);
    if (isWindows1252Mark(codePage))
        return decodeWindows1252(bytes);
    if (const char* cp = codePageForMark(codePage))
        return decodeCodePage(bytes, cp);
    return decode8Bit(bytes);
}

QByteArray DbfLayout::encodeText(const QString& text) const
{
    if (codePage == kCodePageUtf8 || codePage == 0)
        return text.toUtf8();
    if (isWindows1252Mark(codePage))
        return encodeWindows1252(text);
    if (const char* cp = codePageForMark(codePage))
        return encodeCodePage(text, cp);
    return text.toUtf8();
}

// ---- RecordCodec ----

bool RecordCodec::isNull(const char* rec, const TableField& f) const
{
    if (f.nullBit < 0)
        return false;
    // Bit 10, for example, is bit 2 of the second flag byte.
    return (quint8(rec[m_layout->nullFlagsOffset + f.nullBit / 8]) >> (f.nullBit % 8)) & 1;
}

void RecordCodec::setNullFlag(char* rec, const TableField& f, bool null) const
{
    // A column without a flag cannot record a null, so what remains of one there is the blank
    // value from setBlank().
    if (f.nullBit < 0)
        return;
    char& byte = rec[m_layout->nullFlagsOffset + f.nullBit / 8];
    const int mask = 1 << (f.nullBit % 8);
    byte = char(null ? (quint8(byte) | mask) : (quint8(byte) & ~mask));
}

quint32 RecordCodec::memoBlock(const char* rec, const TableField& f) const
{
    const char* p = rec + f.offset;
    if (f.length == 4)
        return qFromLittleEndian<quint32>(p);
    // Older tables keep the block number as text.
    bool ok = false;
    // A blank or unreadable number gives block 0, the same value setBlank() stores for a column
    // without a memo.
    const quint32 b = QByteArray(p, f.length).trimmed().toUInt(&ok);
    return ok ? b : 0;
}

void RecordCodec::setMemoBlock(char* rec, const TableField& f, quint32 block) const
{
    char* p = rec + f.offset;
    if (f.length == 4) {
        qToLittleEndian<quint32>(block, p);
        return;
    }
    // Block 0 is written as blanks, which memoBlock() reads back as 0. The largest 32-bit number
    // has ten digits, just the width of the text form.
    const QByteArray t = block ? QByteArray::number(block).rightJustified(f.length, ' ') : QByteArray(f.length, ' ');
    memcpy(p, t.constData(), size_t(f.length));
}

// Reads one column of a record. An invalid QVariant means null, and it is also returned for
// content that stands for no value, such as a blank number or an impossible date, so a column
// without a null flag can yield it too. exprValue() and text() build on this.
QVariant RecordCodec::value(const char* rec, const TableField& f, MemoFile* memo) const
{
    if (isNull(rec, f))
        return {};
    const char* p = rec + f.offset;
    switch (f.type) {
    case 'C':
        return m_layout->decodeText(rtrimBlanks(p, f.length));
    case 'N':
    case 'F': {
        double v;
        bool empty;
        // Blank and unreadable numbers both come out as null; the difference noted in the empty
        // flag is not used here.
        if (!parseNumber(QString::fromLatin1(p, f.length), &v, &empty))
            return {};
        return v;
    }
    case 'I':
        return qint64(qFromLittleEndian<qint32>(p));
    case 'B':
        return qFromLittleEndian<double>(p);
    case 'Y':
        return double(qFromLittleEndian<qint64>(p)) / 10000.0;
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(p, 8), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'T': {
        const qint32 jd = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        // Day 0 is what setBlank() leaves in a date-time column, so it reads as null. Milliseconds
        // outside the day are clamped, which keeps the result on the stored day.
        if (jd <= 0)
            return {};
        return msToDateTime(qint64(jd) * kMsPerDay + qBound(0, ms, int(kMsPerDay - 1)));
    }
    case 'L':
        switch (p[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        }
        return {};
    case 'M': {
        // Without a memo file the column reads as empty text, not as null.
        if (!memo)
            return QString();
        quint32 type;
        const QByteArray bytes = memo->read(memoBlock(rec, f), &type);
        return f.binary ? decode8Bit(bytes) : m_layout->decodeText(bytes);
    }
    case 'G':
    case 'P':
    case 'W':
        return memo ? memo->read(memoBlock(rec, f)) : QByteArray();
    }
    return {};
}

XValue RecordCodec::exprValue(const char* rec, const TableField& f, MemoFile* memo) const
{
    const QVariant v = value(rec, f, memo);
    const XType t = f.exprType();
    // The null keeps the column's type, so an expression can still tell a missing number from a
    // missing text.
    if (!v.isValid())
        return XValue::nullOf(t);
    switch (t) {
    case XType::Numeric:
        return XValue::numeric(v.toDouble());
    case XType::Logical:
        return XValue::logical(v.toBool());
    case XType::Date:
        return XValue::date(dateToJulian(v.toDate()));
    case XType::DateTime:
        return XValue::dateTime(dateTimeToMs(v.toDateTime()));
    case XType::Character:
        if (v.typeId() == QMetaType::QByteArray)
            return XValue::character(decode8Bit(v.toByteArray()));
        return XValue::character(v.toString());
    }
    return XValue::nullOf(t);
}

QString RecordCodec::text(const char* rec, const TableField& f, MemoFile* memo) const
{
    const QVariant v = value(rec, f, memo);
    if (!v.isValid())
        return {};
    if (f.type == 'I')
        return QString::number(v.toLongLong());
    if (f.type == 'Y') // the stored integer of ten-thousandths, exactly: a double loses digits beyond 9 x 10^11
        return formatCurrency(qFromLittleEndian<qint64>(rec + f.offset));
    return variantText(v, *m_dates);
}

// Fills the column's bytes without touching its null flag, which is up to the caller. Types kept
// as text get blanks, the binary ones zeros.
void RecordCodec::setBlank(char* rec, const TableField& f) const
{
    char* p = rec + f.offset;
    switch (f.type) {
    case 'C':
    case 'N':
    case 'F':
    case 'D':
    case 'L':
        memset(p, ' ', size_t(f.length));
        break;
    case 'M':
    case 'G':
    case 'P':
    case 'W':
        setMemoBlock(rec, f, 0);
        break;
    // Zero bytes read back as 0 from I, B and Y columns, but as null from a T column, where day 0
    // is no date.
    default:
        memset(p, 0, size_t(f.length));
        break;
    }
}

QByteArray RecordCodec::blankRecord() const
{
    QByteArray rec(m_layout->recordLength, ' ');
    // The buffer was filled with blanks, and a blank has one bit set. Setting single flags would
    // leave that bit standing in the unused positions, so the flag bytes are cleared first.
    if (m_layout->nullFlagsOffset > 0)
        memset(rec.data() + m_layout->nullFlagsOffset, 0, size_t(m_layout->nullFlagsLength));
    for (const auto& f : m_layout->fields) {
        setBlank(rec.data(), f);
        // Nullable columns of a new record start out as null.
        setNullFlag(rec.data(), f, f.nullBit >= 0);
    }
    return rec;
}

namespace
{

    // A text in a character column: cut to the column's width (never inside a UTF-8 sequence) and padded
    // with blanks.
    void storeCharacters(char* p, const TableField& f, QByteArray bytes, quint8 codePage)
    {
        // The width counts encoded bytes, not characters: "ééé" takes six bytes in UTF-8, so a
        // column of 3 keeps one "é" and a blank.
        if (bytes.size() > f.length)
            bytes = (codePage == kCodePageUtf8 || codePage == 0) ? truncateUtf8(bytes, f.length) : bytes.left(f.length);
        memset(p, ' ', size_t(f.length));
        memcpy(p, bytes.constData(), size_t(bytes.size()));
    }

    // The truth a value stands for; nothing for a blank text (stored as null). Throws kBadValue for a
    // text that is neither true nor false.
    std::optional<bool> logicalOf(const TableField& f, const QVariant& v, const TableDateFormat& dates)
    {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        if (isNumberVariant(v))
            return v.toDouble() != 0;
        // Points are removed so that ".T." and ".F." are understood like T and F.
        const QString t = variantText(v, dates).trimmed().toUpper().remove(QLatin1Char('.'));
        if (t.isEmpty())
            return std::nullopt;
        if (t == QLatin1String("T") || t == QLatin1String("Y") || t == QLatin1String("TRUE")
            || t == QLatin1String("YES") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("FALSE")
            || t == QLatin1String("NO") || t == QLatin1String("0"))
            return false;
        badValue(f, v, dates);
    }

    // A date text in the table's date format, else ISO 8601 or yyyyMMdd, as milliseconds of the engine's clock.
    qint64 msOfDateText(const TableField& f, const QVariant& v, const QString& t, const TableDateFormat& dates)
    {
        // A result of 0 counts as not recognised and lets the other formats have their turn.
        const qint64 ms = dates.parseDateTime(t);
        if (ms != 0)
            return ms;
        QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
        if (!iso.isValid())
            iso = QDateTime(QDate::fromString(t, QStringLiteral("yyyyMMdd")), QTime(0, 0), Qt::UTC);
        if (!iso.isValid())
            badValue(f, v, dates);
        // This relabels the time without converting it: 10:00+02:00 stays 10:00, as the table
        // keeps the clock reading and no time zone.
        iso.setTimeSpec(Qt::UTC);
        return dateTimeToMs(iso);
    }

    // The moment a value stands for, in milliseconds of the engine's clock; nothing for a blank text
    // (stored as null). Throws kBadValue for a value that is no date or lies outside years 1 to 9999.
    std::optional<qint64> msOfDateValue(const TableField& f, const QVariant& v, const TableDateFormat& dates)
    {
        qint64 ms = 0;
        switch (v.typeId()) {
        case QMetaType::QDate:
            ms = dateToJulian(v.toDate()) * kMsPerDay;
            break;
        case QMetaType::QDateTime:
            ms = dateTimeToMs(v.toDateTime());
            break;
        default:
            if (isNumberVariant(v)) {
                // Numbers are the program's date numbers: days since 30 December 1899, time as the fraction.
                const double serial = v.toDouble();
                // A coarse bound that keeps the multiplication and rounding below within 64 bits.
                // The last day allowed is 2958465, so the final check still has to sort out what
                // lies between.
                if (!std::isfinite(serial) || std::fabs(serial) > 3e6)
                    badValue(f, v, dates);
                // For 1.5 the sum is 2415020.5, which is noon on 31 December 1899. Rounding to the
                // millisecond removes the small error of the binary fraction.
                ms = qint64(std::llround((serial + kSerialOrigin) * kMsPerDay));
            } else {
                const QString t = variantText(v, dates).trimmed();
                if (t.isEmpty())
                    return std::nullopt;
                ms = msOfDateText(f, v, t, dates);
            }
        }
        if (ms <= 0 || ms / kMsPerDay > 5373484) // beyond 31 December 9999
            badValue(f, v, dates);
        return ms;
    }

    // A date column holds yyyyMMdd as text; a date-time column the day (4 bytes) and the milliseconds of
    // the day (4 bytes), low byte first.
    void storeMoment(char* p, const TableField& f, qint64 ms)
    {
        if (f.type == 'D') {
            const QDate d = julianToDate(ms / kMsPerDay);
            // Exactly eight bytes are copied, so a shorter text is filled up with zeros on the
            // left. The time of day is dropped in a D column.
            memcpy(p, d.toString(QStringLiteral("yyyyMMdd")).toLatin1().rightJustified(8, '0').constData(), 8);
        } else {
            // msOfDateValue() has ensured a positive moment within year 9999, so day and remainder
            // are not negative and fit 32 bits.
            qToLittleEndian<qint32>(qint32(ms / kMsPerDay), p);
            qToLittleEndian<qint32>(qint32(ms % kMsPerDay), p + 4);
        }
    }

    // The number a value stands for; nothing for a blank text (stored as null). Throws kBadValue for a
    // date or a text that is no number.
    std::optional<double> numberOf(const TableField& f, const QVariant& v, const TableDateFormat& dates)
    {
        double num = 0;
        if (v.typeId() == QMetaType::Bool) {
            num = v.toBool() ? 1 : 0;
        } else if (isNumberVariant(v)) {
            num = v.toDouble();
        } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            // Dates are refused outright instead of being turned into text and parsed.
            badValue(f, v, dates);
        } else {
            bool empty = false;
            if (!parseNumber(variantText(v, dates), &num, &empty)) {
                const bool emptyText = v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
                if (empty || emptyText)
                    return std::nullopt;
                badValue(f, v, dates);
            }
        }
        // Infinity and NaN can still arrive here in a double; parseNumber() has stopped them in
        // text.
        if (!std::isfinite(num))
            badValue(f, v, dates);
        return num;
    }

    // A number in a numeric column: integer (4 bytes), double (8), currency (8, ten-thousandths) or
    // text of the column's width and decimals. Throws kBadValue for a number the column cannot hold.
    void storeNumber(char* p, const TableField& f, double num, const QVariant& v, const TableDateFormat& dates)
    {
        switch (f.type) {
        case 'I': {
            // Integers take the nearest whole number, halves to the even neighbour.
            const double r = std::nearbyint(num);
            // Checked after rounding, so 2147483647.4 is accepted and stored as 2147483647.
            if (r < -2147483648.0 || r > 2147483647.0)
                badValue(f, v, dates);
            qToLittleEndian<qint32>(qint32(r), p);
            return;
        }
        case 'B':
            qToLittleEndian<double>(num, p);
            return;
        case 'Y': {
            qint64 exact = 0;
            // Text goes through parseCurrency() to keep all its digits: "922337203685477.5807" has
            // more than a double can hold. Numbers, and text with more than four decimals, take
            // the rounded way below.
            if (!isNumberVariant(v) && parseCurrency(variantText(v, dates), &exact)) {
                qToLittleEndian<qint64>(exact, p);
                return;
            }
            const double scaled = std::nearbyint(num * 10000.0);
            // The bound lies a little under 2^63, so the conversion to a 64-bit integer cannot
            // overflow.
            if (std::fabs(scaled) > 9.2e18)
                badValue(f, v, dates);
            qToLittleEndian<qint64>(qint64(scaled), p);
            return;
        }
        case 'N':
        case 'F': {
            QByteArray t = QByteArray::number(num, 'f', f.decimals);
            // Surplus decimals are rounded away silently, but a number too wide is an error and is
            // not cut. With two decimals, -3.14159 becomes "-3.14", which needs a width of 5.
            if (t.size() > f.length)
                badValue(f, v, dates);
            t = t.rightJustified(f.length, ' ');
            memcpy(p, t.constData(), size_t(f.length));
            return;
        }
        }
    }

} // namespace

// Converts a value and stores it in the record. For M, G, P and W columns the bytes go to
// memoData, which must then not be null, and the block number in the record stays as it is; the
// caller has to write the memo and call setMemoBlock(). Throws kBadValue for a value the column
// cannot take.
void RecordCodec::setValue(
    char* rec, const TableField& f, const QVariant& v, QByteArray* memoData, bool* memoIsNull) const
{
    char* p = rec + f.offset;
    // memoIsNull reports true only if the column has a flag to keep the null; otherwise the memo
    // is merely empty.
    auto storeNull = [&]() {
        setBlank(rec, f);
        setNullFlag(rec, f, true);
        if (memoData)
            memoData->clear();
        if (memoIsNull)
            *memoIsNull = f.nullBit >= 0;
    };
    if (!v.isValid() || v.isNull()) {
        storeNull();
        return;
    }
    // The record may have held a null here before. A blank text for a logical, date or number
    // column sets the flag again through storeNull(), while an empty text in a C column remains a
    // value.
    setNullFlag(rec, f, false);
    if (memoIsNull)
        *memoIsNull = false;
    switch (f.type) {
    case 'C':
        storeCharacters(p, f, m_layout->encodeText(variantText(v, *m_dates)), m_layout->codePage);
        return;
    case 'M':
        *memoData = f.binary && v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                    : m_layout->encodeText(variantText(v, *m_dates));
        return;
    // Text put into these columns is stored as UTF-8, whatever the table's code page.
    case 'G':
    case 'P':
    case 'W':
        *memoData = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : variantText(v, *m_dates).toUtf8();
        return;
    case 'L': {
        const std::optional<bool> b = logicalOf(f, v, *m_dates);
        if (!b)
            return storeNull();
        p[0] = *b ? 'T' : 'F';
        return;
    }
    case 'D':
    case 'T': {
        const std::optional<qint64> ms = msOfDateValue(f, v, *m_dates);
        if (!ms)
            return storeNull();
        storeMoment(p, f, *ms);
        return;
    }
    default:
        break;
    }
    const std::optional<double> num = numberOf(f, v, *m_dates);
    if (!num)
        return storeNull();
    // The original value is passed along with the number because a currency column prefers the
    // exact text.
    storeNumber(p, f, *num, v, *m_dates);
}

} // namespace vx
