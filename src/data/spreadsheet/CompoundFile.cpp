// The compound-file container: header, FAT with its DIFAT chain, mini stream and directory.
#include "data/spreadsheet/CompoundFile.h"

#include "data/spreadsheet/ByteReads.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vx
{

namespace
{
    using namespace xlsbytes;

    // Sector numbers at and above this mark end a chain or flag a sector (free, FAT, DIFAT).
    constexpr quint32 kLastSector = 0xFFFFFFFAu;
} // namespace

// Layout of the 512-byte header:
//   0x00 signature D0 CF 11 E0 A1 B1 1A E1      0x1E sector shift (9: 512 bytes, 12: 4096)
//   0x20 mini-sector shift (6: 64 bytes)        0x2C number of FAT sectors
//   0x30 first directory sector                 0x38 mini-stream cutoff (4096)
//   0x3C first mini-FAT sector                  0x40 number of mini-FAT sectors
//   0x44 first DIFAT sector                     0x48 number of DIFAT sectors
//   0x4C the first 109 FAT sector numbers
// Sector n starts at (n + 1) * sector size. A directory entry is 128 bytes: its name in UTF-16
// (0x00, 64 bytes), the name's length in bytes with its terminator (0x40), its type (0x42: 1 storage,
// 2 stream, 5 root), its first sector (0x74) and its size (0x78, 64 bits wide in 4096-byte files). Streams
// below the cutoff live in the mini stream (the root entry's chain) in 64-byte mini sectors chained by the
// mini FAT.
bool CompoundFile::open()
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
        = chain(u32At(m_file, 0x30), std::numeric_limits<qint64>::max(), m_fat, m_sectorSize, m_file, true);
    for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
        Entry e;
        // A name is at most 32 characters with its terminator, and an entry is unused (0), a storage (1),
        // a stream (2) or the root (5): anything else is a damaged directory.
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
    m_miniStream = chain(m_entries.first().start, m_entries.first().size, m_fat, m_sectorSize, m_file, true);
    const QByteArray miniFat
        = chain(u32At(m_file, 0x3C), qint64(u32At(m_file, 0x40)) * m_sectorSize, m_fat, m_sectorSize, m_file, true);
    m_miniFat.reserve(miniFat.size() / 4);
    for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4)
        m_miniFat << u32At(miniFat, at);
    return true;
}

QByteArray CompoundFile::stream(const QString& name) const
{
    for (const Entry& e : m_entries) {
        if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (e.size < m_cutoff)
            return chain(e.start, e.size, m_miniFat, m_miniSize, m_miniStream, false);
        return chain(e.start, e.size, m_fat, m_sectorSize, m_file, true);
    }
    return {};
}

// The units of a chain joined, cut at `size` bytes. Each unit is taken at most once, so that a chain that
// loops gives no more than the data holds; a chain that leaves its table or the data ends there.
QByteArray CompoundFile::chain(
    quint32 start, qint64 size, const QList<quint32>& table, int unit, const QByteArray& data, bool afterHeader) const
{
    QByteArray out;
    QList<bool> taken(table.size(), false);
    for (quint32 s = start; s < kLastSector && out.size() < size;) {
        const qint64 at = (afterHeader ? qint64(s) + 1 : qint64(s)) * unit;
        if (at >= data.size() || s >= quint32(table.size()) || taken[s])
            break;
        taken[s] = true;
        out.append(data.constData() + at, qsizetype(std::min<qint64>(unit, data.size() - at)));
        s = table[s];
    }
    if (out.size() > size)
        out.truncate(qsizetype(size));
    return out;
}

} // namespace vx
