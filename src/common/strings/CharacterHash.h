// A checksum of a text over the characters a caller chooses: the CRC-32 of the reflected polynomial
// 0xEDB88320 (zlib's) over their UTF-8 bytes, started at 0xFFFFFFFF and not inverted at the end; 0 is
// given as 1, so that 0 can mean "no text". The duplicate-case search and the run's duplicate-text
// filter key documents with it.
#pragma once

#include <QString>

#include <array>

namespace vx
{

inline const std::array<quint32, 256>& Crc32Table()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// `keep(char32_t)` chooses the characters; a surrogate pair is one character, a lone half its own.
template <typename Keep>
quint32 CharacterHash(const QString& text, Keep keep)
{
    const std::array<quint32, 256>& table = Crc32Table();
    quint32 crc = 0xFFFFFFFFu;
    auto feed = [&](quint8 b) { crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8); };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        if (!keep(c))
            continue;
        if (c < 0x80) {
            feed(quint8(c));
        } else if (c < 0x800) {
            feed(quint8(0xC0 | (c >> 6)));
            feed(quint8(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            feed(quint8(0xE0 | (c >> 12)));
            feed(quint8(0x80 | ((c >> 6) & 0x3F)));
            feed(quint8(0x80 | (c & 0x3F)));
        } else {
            feed(quint8(0xF0 | (c >> 18)));
            feed(quint8(0x80 | ((c >> 12) & 0x3F)));
            feed(quint8(0x80 | ((c >> 6) & 0x3F)));
            feed(quint8(0x80 | (c & 0x3F)));
        }
    }
    return crc == 0 ? 1 : crc;
}

} // namespace vx
