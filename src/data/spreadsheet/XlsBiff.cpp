// The BIFF5/7 and BIFF8 records of an ".xls" workbook: the global records, and the cell records of a
// worksheet written as texts.
#include "data/spreadsheet/XlsBiff.h"

#include "common/TextCodec.h"
#include "data/spreadsheet/ByteReads.h"
#include "data/spreadsheet/CompoundFile.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vx
{

namespace
{
    using namespace xlsbytes;

    double f64At(const QByteArray& b, qint64 at)
    {
        const quint64 bits = quint64(u32At(b, at)) | (quint64(u32At(b, at + 4)) << 32);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    // `count` bytes at `at`, cut at `end` (the end of their record).
    QByteArray bytesAt(const QByteArray& b, qint64 at, qint64 count, qint64 end)
    {
        count = std::min(count, end - at);
        return count > 0 && at >= 0 ? b.mid(at, count) : QByteArray();
    }

    // BIFF record types read here.
    enum : quint32 {
        kFormula = 0x0006,
        kEof = 0x000A,
        kDateMode = 0x0022,
        kFilePass = 0x002F,
        kContinue = 0x003C,
        kCodePage = 0x0042,
        kBoundSheet = 0x0085,
        kMulRk = 0x00BD,
        kRString = 0x00D6,
        kXf = 0x00E0,
        kSst = 0x00FC,
        kLabelSst = 0x00FD,
        kNumber = 0x0203,
        kLabel = 0x0204,
        kBoolErr = 0x0205,
        kString = 0x0207,
        kRk = 0x027E,
        kFormat = 0x041E,
        kBof = 0x0809,
    };

    // A BIFF8 sheet's bounds; BIFF5 sheets have fewer rows, and a row number is 16 bits wide in both.
    constexpr quint32 kColumns = 256;
    // A workbook's sheets are numbered in 16 bits wherever formulas refer to them.
    constexpr qsizetype kMostSheets = 65535;

    // A record: a 16-bit type, a 16-bit length and that many bytes of data.
    struct Record {
        quint32 type = 0;
        qint64 data = 0; // offset of the record's data in the stream
        qint64 length = 0;
        qint64 end() const { return data + length; }
    };

    // The record at `at`, or one of type 0 when it does not fit in the stream.
    Record recordAt(const QByteArray& s, qint64 at)
    {
        if (at < 0 || at + 4 > s.size())
            return {};
        const Record r { u16At(s, at), at + 4, u16At(s, at + 2) };
        return r.end() > s.size() ? Record {} : r;
    }

    // A record and the CONTINUE records after it, read as one: records hold at most 8,224 bytes, and what
    // is longer goes on in CONTINUE records. Plain bytes (counts, rich-text runs, extended data) run on
    // across a join; the characters of a string do too, but each CONTINUE that goes on with them starts
    // with a new option byte (bit 0: two bytes a character), as a string may change its width there.
    class ContinuedRecord
    {
    public:
        ContinuedRecord(const QByteArray& s, const Record& first, qint64 from)
            : m_s(s)
            , m_at(from)
        {
            m_parts << first;
            for (Record r = recordAt(s, first.end()); r.type == kContinue; r = recordAt(s, r.end()))
                m_parts << r;
        }

        bool ok() const { return m_ok; }

        quint32 u8()
        {
            if (!toData())
                return 0;
            return u8At(m_s, m_at++);
        }
        quint32 u16()
        {
            const quint32 lo = u8();
            return lo | (u8() << 8);
        }
        quint32 u32()
        {
            const quint32 lo = u16();
            return lo | (u16() << 16);
        }
        void skip(qint64 n)
        {
            while (n > 0 && toData()) {
                const qint64 take = std::min(n, m_parts[m_part].end() - m_at);
                m_at += take;
                n -= take;
            }
        }

        // `count` characters, 8-bit (Latin-1: UTF-16 with the high byte left out) or 16-bit as `wide`
        // says; fewer when the records end first.
        QString chars(quint32 count, bool wide)
        {
            QString out;
            out.reserve(qsizetype(std::min<qint64>(count, m_s.size())));
            while (quint32(out.size()) < count) {
                if (m_at >= m_parts[m_part].end()) {
                    if (m_part + 1 >= m_parts.size()) {
                        m_ok = false;
                        break;
                    }
                    m_at = m_parts[++m_part].data;
                    if (m_at < m_parts[m_part].end())
                        wide = u8At(m_s, m_at++) & 1;
                    continue;
                }
                if (!wide) {
                    out += QChar(char16_t(u8At(m_s, m_at++)));
                } else if (m_at + 2 <= m_parts[m_part].end()) {
                    out += QChar(char16_t(u16At(m_s, m_at)));
                    m_at += 2;
                } else { // half a character before a join: a damaged string ends here
                    m_ok = false;
                    break;
                }
            }
            return out;
        }

    private:
        // Moves past the joins at the current position; false (and not ok) at the end of the records.
        bool toData()
        {
            while (m_at >= m_parts[m_part].end()) {
                if (m_part + 1 >= m_parts.size()) {
                    m_ok = false;
                    return false;
                }
                m_at = m_parts[++m_part].data;
            }
            return m_ok;
        }

        const QByteArray& m_s;
        QList<Record> m_parts;
        qsizetype m_part = 0;
        qint64 m_at = 0;
        bool m_ok = true;
    };

    // A BIFF8 string whose 16-bit character count starts at `from` in `r`: count, option byte (bit 0:
    // 16-bit characters, bit 2: extended data, bit 3: rich-text runs), run count, extended size, characters.
    QString biff8String(const QByteArray& s, const Record& r, qint64 from, bool shortCount)
    {
        ContinuedRecord in(s, r, from);
        const quint32 count = shortCount ? in.u8() : in.u16();
        const quint32 options = in.u8();
        if (options & 8)
            in.u16();
        if (options & 4)
            in.u32();
        return in.ok() ? in.chars(count, options & 1) : QString();
    }

    // The number an RK value holds: bit 0 set, divided by 100; bit 1 set, a 30-bit signed integer in the
    // bits 2-31; clear, the high 30 bits of a double (its low 34 bits zero).
    double rkValue(quint32 rk)
    {
        double v = 0;
        if (rk & 2) {
            v = double(qint32(rk) >> 2);
        } else {
            const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&v, &bits, sizeof v);
        }
        return (rk & 1) ? v / 100 : v;
    }

    // The parts of a moment that the built-in number formats show; a workbook refers to these by number
    // without a FORMAT record: 14-17 dates, 18-21 times, 22 both, 45-47 minutes and seconds, and the
    // East Asian dates (27-31, 36, 50-54, 57, 58) and times (32-35, 55, 56).
    DateFormatKind builtInDateKind(quint32 id)
    {
        if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57
            || id == 58)
            return DateFormatKind::Date;
        if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
            return DateFormatKind::Time;
        return id == 22 ? DateFormatKind::DateTime : DateFormatKind::None;
    }

    // A date or time text of a serial number: days since the workbook's epoch, the fraction the time of
    // day. In the 1900 system day 1 is 1900-01-01 and day 60 the 29 February 1900 that the spreadsheet
    // program counts (a day that never was: written as it shows it); day 0 is written 1900-01-01. In the
    // 1904 system day 0 is 1904-01-01. Seconds are rounded, half a second up; false for a negative number
    // or one past the year 9999, written as a number.
    bool dateText(double v, DateFormatKind kind, bool date1904, QString& out)
    {
        if (!std::isfinite(v) || v < 0)
            return false;
        double days = std::floor(v);
        qint64 seconds = qint64(std::floor((v - days) * 86400.0 + 0.5));
        if (seconds >= 86400) {
            seconds -= 86400;
            days += 1;
        }
        if (days + (date1904 ? 1462 : 0) > 2958465) // 9999-12-31
            return false;
        const qint64 d = qint64(days);
        QString day;
        if (date1904)
            day = QDate(1904, 1, 1).addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
        else if (d == 60)
            day = QStringLiteral("1900-02-29");
        else if (d < 60)
            day = QDate(1899, 12, 31).addDays(std::max<qint64>(d, 1)).toString(QStringLiteral("yyyy-MM-dd"));
        else
            day = QDate(1899, 12, 30).addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        switch (kind) {
        case DateFormatKind::Date:
            out = day;
            return true;
        case DateFormatKind::Time:
            out = time;
            return true;
        case DateFormatKind::DateTime:
            out = day + QLatin1Char(' ') + time;
            return true;
        case DateFormatKind::None:
            break;
        }
        return false;
    }

} // namespace

QString XlsNumberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QLocale::c().toString(v, 'g', 15);
}

XlsBiffBook::Status XlsBiffBook::read(const QByteArray& file)
{
    *this = XlsBiffBook();
    CompoundFile container(file);
    if (!container.open())
        return Status::NotWorkbook;
    m_stream = container.stream(QStringLiteral("Workbook"));
    bool workbookStream = true;
    if (m_stream.isEmpty()) {
        m_stream = container.stream(QStringLiteral("Book"));
        workbookStream = false;
    }
    // BOF: version (0: 0x0600 BIFF8, 0x0500 BIFF5/7), kind (2: 5 the workbook's globals).
    const Record bof = recordAt(m_stream, 0);
    if (bof.type != kBof)
        return Status::NotWorkbook;
    const quint32 version = u16At(m_stream, bof.data);
    m_biff8 = version == 0x0600 || (version != 0x0500 && workbookStream);
    readGlobals(bof.end());
    if (m_encrypted)
        return Status::Encrypted;
    return m_sheetNames.isEmpty() ? Status::NoWorksheet : Status::Read;
}

QString XlsBiffBook::text8(const QByteArray& bytes) const
{
    // 367 is ASCII, 1200 UTF-16 (the BIFF8 mark; its 8-bit strings are Latin-1 and not read here),
    // 32768 Mac Roman and 32769 Windows-1252 as old versions wrote them.
    const QByteArray name = codePageName(m_codePage);
    if (name == "windows-1252" || m_codePage == 1200)
        return decodeWindows1252(bytes);
    return decodeCodePage(bytes, name.constData());
}

void XlsBiffBook::readGlobals(qint64 from)
{
    const QByteArray& s = m_stream;
    QHash<quint32, QString> formats;
    QList<quint32> xfFormats;
    for (Record r = recordAt(s, from); r.type != 0 && r.type != kEof; r = recordAt(s, r.end())) {
        switch (r.type) {
        case kFilePass: // encrypted: the records after it cannot be read
            m_encrypted = true;
            return;
        case kCodePage:
            m_codePage = int(u16At(s, r.data));
            break;
        case kDateMode: // 1: the 1904 date system
            m_date1904 = u16At(s, r.data) != 0;
            break;
        case kFormat: // number (0), code: BIFF8 a 16-bit count, options and characters; BIFF5 an 8-bit count
            formats.insert(u16At(s, r.data),
                m_biff8 ? biff8String(s, r, r.data + 2, false)
                        : text8(bytesAt(s, r.data + 3, u8At(s, r.data + 2), r.end())));
            break;
        case kXf: // font (0), number format (2), ...
            xfFormats << u16At(s, r.data + 2);
            break;
        case kSst: {
            // Total references (0), unique strings (4), then the strings, each as biff8String reads one.
            ContinuedRecord in(s, r, r.data + 8);
            const quint32 unique = u32At(s, r.data + 4);
            for (quint32 i = 0; i < unique && in.ok(); ++i) {
                const quint32 count = in.u16();
                const quint32 options = in.u8();
                const quint32 runs = (options & 8) ? in.u16() : 0;
                const quint32 extended = (options & 4) ? in.u32() : 0;
                if (!in.ok())
                    break;
                m_sharedStrings << in.chars(count, options & 1);
                in.skip(4 * qint64(runs));
                in.skip(extended);
            }
            break;
        }
        case kBoundSheet: {
            // Offset of the sheet's BOF in the stream (0), visibility (4), kind (5: 0 a worksheet), name (6:
            // an 8-bit count, then in BIFF8 an option byte and the characters).
            if (r.length < 7 || u8At(s, r.data + 5) != 0 || m_sheetNames.size() >= kMostSheets)
                break;
            m_sheetNames << (m_biff8 ? biff8String(s, r, r.data + 6, true)
                                     : text8(bytesAt(s, r.data + 7, u8At(s, r.data + 6), r.end())));
            m_sheetOffsets << u32At(s, r.data);
            break;
        }
        default:
            break;
        }
    }
    m_xfDates.reserve(xfFormats.size());
    for (const quint32 id : xfFormats) {
        const auto code = formats.constFind(id);
        m_xfDates << (code != formats.cend() ? DateFormatCodeKind(*code) : builtInDateKind(id));
    }
}

QString XlsBiffBook::cellNumber(double v, quint32 xf) const
{
    if (!std::isfinite(v))
        return {};
    QString date;
    if (xf < quint32(m_xfDates.size()) && dateText(v, m_xfDates[xf], m_date1904, date))
        return date;
    return XlsNumberText(v);
}

XlsSheetCells XlsBiffBook::sheet(int index) const
{
    XlsSheetCells out;
    if (index < 0 || index >= m_sheetOffsets.size())
        return out;
    const QByteArray& s = m_stream;
    const Record bof = recordAt(s, m_sheetOffsets[index]);
    if (bof.type != kBof)
        return out;
    auto put = [&](quint32 row, quint32 column, const QString& text) {
        if (column >= kColumns)
            return;
        if (text.isEmpty())
            out.texts.remove(XlsCellKey(row, column));
        else
            out.texts.insert(XlsCellKey(row, column), text);
    };
    // Every cell record starts with its row (0), column (2) and XF index (4).
    int depth = 1; // charts embedded in the sheet bring their own BOF ... EOF
    bool stringPending = false; // a formula's text result comes in the STRING record after it
    quint32 pendingRow = 0;
    quint32 pendingColumn = 0;
    for (Record r = recordAt(s, bof.end()); r.type != 0; r = recordAt(s, r.end())) {
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof) {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth != 1)
            continue;
        const quint32 row = u16At(s, r.data);
        const quint32 column = u16At(s, r.data + 2);
        const quint32 xf = u16At(s, r.data + 4);
        switch (r.type) {
        case kNumber: // the double (6)
            if (r.length >= 14)
                put(row, column, cellNumber(f64At(s, r.data + 6), xf));
            break;
        case kRk: // the RK value (6)
            if (r.length >= 10)
                put(row, column, cellNumber(rkValue(u32At(s, r.data + 6)), xf));
            break;
        case kMulRk: // row (0), first column (2), an XF and RK value for each column (4, 6 bytes each), last column
            for (qint64 at = r.data + 4, c = column; at + 6 + 2 <= r.end(); at += 6, ++c)
                put(row, quint32(c), cellNumber(rkValue(u32At(s, at + 2)), u16At(s, at)));
            break;
        case kLabelSst: // index in the shared strings (6)
            if (r.length >= 10)
                put(row, column, m_sharedStrings.value(qsizetype(u32At(s, r.data + 6))));
            break;
        case kLabel:
        case kRString: // the text (6): BIFF8 a string as biff8String reads it, BIFF5 a 16-bit count and bytes
            put(row, column,
                m_biff8 ? biff8String(s, r, r.data + 6, false)
                        : text8(bytesAt(s, r.data + 8, u16At(s, r.data + 6), r.end())));
            break;
        case kBoolErr: // value (6), 1 when it is an error code (7)
            if (r.length >= 8)
                put(row, column,
                    u8At(s, r.data + 7) ? QString()
                                        : (u8At(s, r.data + 6) ? QStringLiteral("1") : QStringLiteral("0")));
            break;
        case kFormula: {
            // The result (6, 8 bytes), options (14), the formula. A result whose last two bytes are FF FF is
            // not a number: its first byte says what it is.
            if (r.length < 20)
                break;
            stringPending = false;
            if (u16At(s, r.data + 12) != 0xFFFF) {
                put(row, column, cellNumber(f64At(s, r.data + 6), xf));
                break;
            }
            switch (u8At(s, r.data + 6)) {
            case 0: // text, in the STRING record that follows
                stringPending = true;
                pendingRow = row;
                pendingColumn = column;
                break;
            case 1: // true or false (8)
                put(row, column, u8At(s, r.data + 8) ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            default: // an error value (#DIV/0!, #REF!...) or an empty text: an empty cell
                put(row, column, QString());
                break;
            }
            break;
        }
        case kString: // the text of the formula before: BIFF8 as biff8String reads it, BIFF5 a count and bytes
            if (stringPending)
                put(pendingRow, pendingColumn,
                    m_biff8 ? biff8String(s, r, r.data, false)
                            : text8(bytesAt(s, r.data + 2, u16At(s, r.data), r.end())));
            stringPending = false;
            break;
        default:
            break;
        }
    }
    for (auto it = out.texts.cbegin(); it != out.texts.cend(); ++it) {
        out.rows = std::max(out.rows, int(it.key() >> 8) + 1);
        out.columns = std::max(out.columns, int(it.key() & 0xFFu) + 1);
    }
    return out;
}

} // namespace vx
