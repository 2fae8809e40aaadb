// Reads the exported functions of a shared library from its section headers: the dynamic symbol
// section (SHT_DYNSYM) and the string section it links to. Every offset and size is checked against
// the image before it is used, so a damaged or hostile file gives fewer names, never a wrong read.
#include "engine/preprocess/ElfSymbols.h"

#include <QFile>
#include <QSet>

#include <elf.h>

#include <cstdint>
#include <cstring>

namespace vx
{

namespace
{

    // Files larger than this are not read (no shared library a routine calls comes near it).
    constexpr qint64 kMaxImageSize = qint64(512) << 20;

    class Image
    {
    public:
        Image(const QByteArray& bytes, bool bigEndian)
            : m_data(reinterpret_cast<const unsigned char*>(bytes.constData()))
            , m_size(quint64(bytes.size()))
            , m_big(bigEndian)
        {
        }
        quint64 size() const { return m_size; }
        bool contains(quint64 offset, quint64 length) const
        {
            return offset <= m_size && length <= m_size - offset;
        }
        // Reads an unsigned integer of `width` bytes at offset; the caller checked the range.
        quint64 read(quint64 offset, int width) const
        {
            quint64 value = 0;
            for (int i = 0; i < width; ++i) {
                const quint64 byte = m_data[offset + quint64(m_big ? i : width - 1 - i)];
                value = (value << 8) | byte;
            }
            return value;
        }
        const char* at(quint64 offset) const { return reinterpret_cast<const char*>(m_data + offset); }

    private:
        const unsigned char* m_data;
        quint64 m_size;
        bool m_big;
    };

    // Field offsets and widths of the two ELF classes.
    struct Layout {
        int addressWidth; // 4 or 8
        quint64 shoffAt, shentsizeAt, shnumAt, shstrndxAt; // in the file header
        quint64 shType, shOffset, shSize, shLink, shEntsize; // in a section header
        quint64 symSize; // of a symbol entry
        quint64 stName, stInfo, stShndx; // in a symbol entry
    };

    constexpr Layout kElf32 { 4, 32, 46, 48, 50, 4, 16, 20, 24, 36, sizeof(Elf32_Sym), 0, 12, 14 };
    constexpr Layout kElf64 { 8, 40, 58, 60, 62, 4, 24, 32, 40, 56, sizeof(Elf64_Sym), 0, 4, 6 };

    QStringList readFunctions(const QByteArray& bytes)
    {
        QStringList names;
        if (bytes.size() < EI_NIDENT || std::memcmp(bytes.constData(), ELFMAG, SELFMAG) != 0)
            return names;
        const unsigned char elfClass = uchar(bytes.at(EI_CLASS));
        const unsigned char encoding = uchar(bytes.at(EI_DATA));
        if ((elfClass != ELFCLASS32 && elfClass != ELFCLASS64) || (encoding != ELFDATA2LSB && encoding != ELFDATA2MSB))
            return names;
        const Layout& l = elfClass == ELFCLASS64 ? kElf64 : kElf32;
        const Image img(bytes, encoding == ELFDATA2MSB);
        if (!img.contains(0, l.shstrndxAt + 2))
            return names;
        if (img.read(16, 2) != ET_DYN)
            return names;
        const quint64 shoff = img.read(l.shoffAt, l.addressWidth);
        const quint64 shentsize = img.read(l.shentsizeAt, 2);
        const quint64 shnum = img.read(l.shnumAt, 2);
        if (shoff == 0 || shnum == 0 || shentsize < l.shEntsize + quint64(l.addressWidth))
            return names;
        if (shnum > img.size() / shentsize || !img.contains(shoff, shnum * shentsize))
            return names;
        auto section = [&](quint64 index) { return shoff + index * shentsize; };
        QSet<QString> seen;
        for (quint64 s = 0; s < shnum; ++s) {
            const quint64 header = section(s);
            if (img.read(header + l.shType, 4) != SHT_DYNSYM)
                continue;
            const quint64 symOffset = img.read(header + l.shOffset, l.addressWidth);
            const quint64 symBytes = img.read(header + l.shSize, l.addressWidth);
            const quint64 link = img.read(header + l.shLink, 4);
            quint64 entsize = img.read(header + l.shEntsize, l.addressWidth);
            if (entsize == 0)
                entsize = l.symSize;
            if (entsize < l.symSize || link >= shnum || !img.contains(symOffset, symBytes))
                continue;
            const quint64 strHeader = section(link);
            if (img.read(strHeader + l.shType, 4) != SHT_STRTAB)
                continue;
            const quint64 strOffset = img.read(strHeader + l.shOffset, l.addressWidth);
            const quint64 strBytes = img.read(strHeader + l.shSize, l.addressWidth);
            if (!img.contains(strOffset, strBytes))
                continue;
            for (quint64 sym = symOffset; sym + entsize <= symOffset + symBytes; sym += entsize) {
                const quint64 info = img.read(sym + l.stInfo, 1);
                const quint64 shndx = img.read(sym + l.stShndx, 2);
                const quint64 type = info & 0xf;
                const quint64 binding = info >> 4;
                if (shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC)
                    || (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE))
                    continue;
                const quint64 nameAt = img.read(sym + l.stName, 4);
                if (nameAt >= strBytes)
                    continue;
                const char* start = img.at(strOffset + nameAt);
                const void* end = std::memchr(start, 0, size_t(strBytes - nameAt));
                if (!end)
                    continue; // a name that runs past its table
                const QString name = QString::fromUtf8(start, static_cast<const char*>(end) - start);
                if (!name.isEmpty() && !seen.contains(name)) {
                    seen.insert(name);
                    names << name;
                }
            }
        }
        return names;
    }

} // namespace

QStringList ElfExportedFunctions(const QByteArray& image)
{
    return readFunctions(image);
}

QStringList LibraryExportedFunctions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxImageSize)
        return {};
    return ElfExportedFunctions(file.readAll());
}

QStringList RoutineFunctions(const QString& libraryPath)
{
    QStringList result;
    for (const QString& name : LibraryExportedFunctions(libraryPath))
        if (name.startsWith(QLatin1String("VX")))
            result << name;
    return result;
}

} // namespace vx
