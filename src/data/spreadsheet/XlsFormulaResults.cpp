// Formula results of ".xls" workbooks: the compound-file container is opened, its "Workbook" (BIFF8) or
// "Book" (BIFF5) stream read, and the FORMULA records of each worksheet collected with their cached values.
#include "data/spreadsheet/XlsFormulaResults.h"

#include "common/TextCodec.h"

#include <QList>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace vx
{

namespace
{
    // Little-endian reads that answer 0 past the end: every offset below comes from the file.
    quint32 u8At(const QByteArray& b, qint64 at)
    {
        return at >= 0 && at < b.size() ? quint32(quint8(b[at])) : 0u;
    }
    quint32 u16At(const QByteArray& b, qint64 at)
    {
        return u8At(b, at) | (u8At(b, at + 1) << 8);
    }
    quint32 u32At(const QByteArray& b, qint64 at)
    {
        return u16At(b, at) | (u16At(b, at + 2) << 16);
    }

    // Sector numbers at and above this mark end a chain or flag a sector (free, FAT, DIFAT).
    constexpr quint32 kLastSector = 0xFFFFFFFAu;

    // The compound-file container ("structured storage"). Layout of the 512-byte header:
    //   0x00 signature D0 CF 11 E0 A1 B1 1A E1      0x1E sector shift (9: 512 bytes, 12: 4096)
    //   0x20 mini-sector shift (6: 64 bytes)        0x2C number of FAT sectors
    //   0x30 first directory sector                 0x38 mini-stream cutoff (4096)
    //   0x3C first mini-FAT sector                  0x40 number of mini-FAT sectors
    //   0x44 first DIFAT sector                     0x48 number of DIFAT sectors
    //   0x4C the first 109 FAT sector numbers
    // Sector n starts at (n + 1) * sector size. A directory entry is 128 bytes: its name in UTF-16
    // (0x00, 64 bytes), the name's length in bytes with its terminator (0x40), its type (0x42: 1 storage,
    // 2 stream, 5 root), its first sector (0x74) and its size (0x78). Streams below the cutoff live in the
    // mini stream (the root entry's chain) in 64-byte mini sectors chained by the mini FAT.
    class CompoundFile
    {
    public:
        explicit CompoundFile(const QByteArray& file)
            : m_file(file)
        {
        }

        bool open()
        {
            static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
            if (m_file.size() < 512 || std::memcmp(m_file.constData(), signature, 8) != 0)
                return false;
            const quint32 shift = u16At(m_file, 0x1E);
            const quint32 miniShift = u16At(m_file, 0x20);
            if ((shift != 9 && shift != 12) || miniShift != 6)
                return false;
            m_sectorSize = 1 << shift;
            m_miniSize = 1 << miniShift;
            m_cutoff = u32At(m_file, 0x38);
            const qint64 sectorsInFile = m_file.size() / m_sectorSize;

            // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
            const quint32 fatSectors = u32At(m_file, 0x2C);
            if (qint64(fatSectors) > sectorsInFile)
                return false;
            QList<quint32> fatAt;
            for (int i = 0; i < 109 && quint32(fatAt.size()) < fatSectors; ++i)
                fatAt << u32At(m_file, 0x4C + 4 * i);
            quint32 difat = u32At(m_file, 0x44);
            for (qint64 hops = 0; difat < kLastSector && quint32(fatAt.size()) < fatSectors; ++hops) {
                if (hops > sectorsInFile)
                    return false;
                const qint64 base = offsetOf(difat);
                const int perSector = m_sectorSize / 4 - 1;
                for (int i = 0; i < perSector && quint32(fatAt.size()) < fatSectors; ++i)
                    fatAt << u32At(m_file, base + 4 * i);
                difat = u32At(m_file, base + 4 * perSector);
            }
            m_fat.reserve(qsizetype(fatAt.size()) * (m_sectorSize / 4));
            for (const quint32 s : fatAt) {
                if (s >= kLastSector || offsetOf(s) >= m_file.size())
                    return false;
                for (int i = 0; i < m_sectorSize / 4; ++i)
                    m_fat << u32At(m_file, offsetOf(s) + 4 * i);
            }

            const QByteArray directory
                = chain(u32At(m_file, 0x30), std::numeric_limits<qint64>::max(), m_fat, m_sectorSize, &m_file, true);
            for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
                Entry e;
                // A name is at most 32 characters with its terminator, and an entry is unused (0), a
                // storage (1), a stream (2) or the root (5): anything else is a damaged directory, which
                // some readers follow past the entry.
                const quint32 nameBytes = u16At(directory, at + 0x40);
                const quint32 type = u8At(directory, at + 0x42);
                if (nameBytes > 64 || nameBytes % 2 != 0 || (type != 0 && type != 1 && type != 2 && type != 5))
                    return false;
                for (quint32 i = 0; i + 1 < nameBytes; i += 2)
                    if (const quint32 c = u16At(directory, at + i))
                        e.name += QChar(char16_t(c));
                e.type = int(type);
                e.start = u32At(directory, at + 0x74);
                e.size = u32At(directory, at + 0x78);
                if (m_sectorSize > 512)
                    e.size |= qint64(u32At(directory, at + 0x7C)) << 32;
                m_entries << e;
            }
            if (m_entries.isEmpty() || m_entries.first().type != 5)
                return false;
            m_miniStream = chain(m_entries.first().start, m_entries.first().size, m_fat, m_sectorSize, &m_file, true);
            const QByteArray miniFat = chain(
                u32At(m_file, 0x3C), qint64(u32At(m_file, 0x40)) * m_sectorSize, m_fat, m_sectorSize, &m_file, true);
            for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4)
                m_miniFat << u32At(miniFat, at);
            return true;
        }

        // The stream of that name at any level (names compared without case), or an empty array.
        QByteArray stream(const QString& name) const
        {
            for (const Entry& e : m_entries) {
                if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (e.size < m_cutoff)
                    return chain(e.start, e.size, m_miniFat, m_miniSize, &m_miniStream, false);
                return chain(e.start, e.size, m_fat, m_sectorSize, &m_file, true);
            }
            return {};
        }

    private:
        struct Entry {
            QString name;
            int type = 0;
            quint32 start = 0;
            qint64 size = 0;
        };

        qint64 offsetOf(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }

        // The sectors of a chain joined, cut at `size` bytes. A chain that loops, leaves its table or runs
        // past the data ends there.
        static QByteArray chain(
            quint32 start, qint64 size, const QList<quint32>& table, int unit, const QByteArray* data, bool header)
        {
            QByteArray out;
            quint32 s = start;
            for (qsizetype hops = 0; s < kLastSector && out.size() < size; ++hops) {
                if (hops > table.size())
                    break;
                const qint64 at = (header ? qint64(s) + 1 : qint64(s)) * unit;
                if (at >= data->size())
                    break;
                out.append(data->constData() + at, int(std::min<qint64>(unit, data->size() - at)));
                if (s >= quint32(table.size()))
                    break;
                s = table[s];
            }
            if (out.size() > size)
                out.truncate(qsizetype(size));
            return out;
        }

        const QByteArray& m_file;
        int m_sectorSize = 512;
        int m_miniSize = 64;
        quint32 m_cutoff = 4096;
        QList<quint32> m_fat;
        QList<quint32> m_miniFat;
        QByteArray m_miniStream;
        QList<Entry> m_entries;
    };

    // BIFF record types read here.
    enum : quint32 {
        kFormula = 0x0006,
        kEof = 0x000A,
        kFilePass = 0x002F,
        kContinue = 0x003C,
        kBoundSheet = 0x0085,
        kString = 0x0207,
        kBof = 0x0809,
    };

    struct Record {
        quint32 type = 0;
        qint64 data = 0; // offset of the record's data in the stream
        qint64 length = 0;
    };

    // The record at `at`, or one of type 0 past the stream's end.
    Record recordAt(const QByteArray& s, qint64 at)
    {
        if (at < 0 || at + 4 > s.size())
            return {};
        Record r { u16At(s, at), at + 4, u16At(s, at + 2) };
        if (r.data + r.length > s.size())
            return {};
        return r;
    }

    // Characters of a BIFF8 string: each run starts with its option byte (bit 0: two bytes a character),
    // and a string longer than its record goes on in CONTINUE records, each beginning with a new option byte.
    QString biff8Chars(const QByteArray& s, Record r, qint64 at, quint32 count, quint32 options)
    {
        QString out;
        bool wide = options & 1;
        while (quint32(out.size()) < count) {
            const qint64 end = r.data + r.length;
            if (at >= end) {
                const Record next = recordAt(s, end);
                if (next.type != kContinue || next.length == 0)
                    break;
                r = next;
                wide = u8At(s, r.data) & 1;
                at = r.data + 1;
                continue;
            }
            if (wide) {
                if (at + 2 > end)
                    break;
                out += QChar(char16_t(u16At(s, at)));
                at += 2;
            } else {
                out += QChar(char16_t(u8At(s, at)));
                at += 1;
            }
        }
        return out;
    }

    // The value of a STRING record (the text a formula gave).
    QString stringRecord(const QByteArray& s, const Record& r, bool biff8)
    {
        const quint32 count = u16At(s, r.data);
        if (biff8)
            return biff8Chars(s, r, r.data + 3, count, u8At(s, r.data + 2));
        return decodeWindows1252(s.mid(r.data + 2, std::min<qint64>(count, r.length - 2)));
    }

    // The formula results of one worksheet whose BOF record is at `at`. `budget` bounds the bytes read
    // for all sheets together, so that sheets a damaged file places inside one another are not read over
    // and over.
    XlsFormulaCells sheetResults(const QByteArray& s, qint64 at, bool biff8, qint64& budget)
    {
        XlsFormulaCells cells;
        const Record bof = recordAt(s, at);
        if (bof.type != kBof)
            return cells;
        bool pending = false; // the last FORMULA's text comes in the next STRING record
        quint32 pendingKey = 0;
        for (Record r = recordAt(s, bof.data + bof.length); r.type != 0 && r.type != kEof;
             r = recordAt(s, r.data + r.length)) {
            budget -= 4 + r.length;
            if (budget < 0 || r.type == kBof) // an embedded chart's substream ends the worksheet's cells
                return cells;
            if (r.type == kString && pending) {
                cells.insert(pendingKey, stringRecord(s, r, biff8));
                pending = false;
                continue;
            }
            if (r.type != kFormula || r.length < 20)
                continue;
            // FORMULA: row (0), column (2), format (4), the result (6, 8 bytes), options (14), the formula.
            // A result whose last two bytes are FF FF is not a number: its first byte says what it is.
            const quint32 key = XlsCellKey(u16At(s, r.data), u16At(s, r.data + 2));
            const qint64 v = r.data + 6;
            pending = false;
            if (u16At(s, v + 6) == 0xFFFF) {
                switch (u8At(s, v)) {
                case 0: // text, in the STRING record that follows
                    pending = true;
                    pendingKey = key;
                    break;
                case 1: // true or false
                    cells.insert(key, u8At(s, v + 2) ? QStringLiteral("1") : QStringLiteral("0"));
                    break;
                case 3: // empty text
                    cells.insert(key, QString());
                    break;
                default: // an error value (#DIV/0!, #REF!...), read as an empty cell
                    break;
                }
                continue;
            }
            double number = 0;
            const QByteArray bytes = s.mid(v, 8);
            quint64 bits = 0;
            for (int i = 7; i >= 0; --i)
                bits = (bits << 8) | quint8(bytes[i]);
            std::memcpy(&number, &bits, sizeof number);
            if (std::isfinite(number))
                cells.insert(key, XlsNumberText(number));
        }
        return cells;
    }

} // namespace

QString XlsNumberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QLocale::c().toString(v, 'g', 15);
}

bool XlsContainerIsSound(const QByteArray& file)
{
    return CompoundFile(file).open();
}

QHash<QString, XlsFormulaCells> ReadXlsFormulaResults(const QByteArray& file)
{
    QHash<QString, XlsFormulaCells> sheets;
    CompoundFile container(file);
    if (!container.open())
        return sheets;
    QByteArray s = container.stream(QStringLiteral("Workbook"));
    if (s.isEmpty())
        s = container.stream(QStringLiteral("Book"));
    const Record bof = recordAt(s, 0);
    if (bof.type != kBof)
        return sheets;
    const bool biff8 = u16At(s, bof.data) >= 0x0600;
    qint64 budget = 2 * s.size() + 4096;
    // The workbook's global records: BOUNDSHEET gives each sheet's name, kind (0: worksheet) and the
    // offset of its BOF in the stream: offset (0), visibility (4), kind (5), name (6: a count byte, then
    // in BIFF8 an option byte and the characters).
    for (Record r = recordAt(s, bof.data + bof.length); r.type != 0 && r.type != kEof;
         r = recordAt(s, r.data + r.length)) {
        if (r.type == kFilePass) // encrypted: its records cannot be read
            return {};
        if (r.type != kBoundSheet || r.length < 8 || u8At(s, r.data + 5) != 0)
            continue;
        const quint32 count = u8At(s, r.data + 6);
        const QString name = biff8 ? biff8Chars(s, r, r.data + 8, count, u8At(s, r.data + 7))
                                   : decodeWindows1252(s.mid(r.data + 7, std::min<qint64>(count, r.length - 7)));
        if (!sheets.contains(name))
            sheets.insert(name, sheetResults(s, u32At(s, r.data), biff8, budget));
    }
    return sheets;
}

} // namespace vx
