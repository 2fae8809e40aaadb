// A checksum of a text over the characters a caller chooses: the CRC-32 of the reflected polynomial
// 0xEDB88320 (zlib's, computed by zlib) over their UTF-8 bytes, started at 0xFFFFFFFF and not inverted at the end; 0 is
// given as 1, so that 0 can mean "no text". The duplicate-case search and the run's duplicate-text
// filter key documents with it.
#pragma once

#include <QString>

#include <zlib.h>

#include <array>

namespace vx
{

// `keep(char32_t)` chooses the characters; a surrogate pair is one character, a lone half its own.
// zlib's crc32 inverts its register on entry and exit, so it is handed the inverse of ours: its
// starting 0 is our 0xFFFFFFFF, and the inverse of its result is our register without the final
// inversion.
template <typename Keep> quint32 CharacterHash(const QString& text, Keep keep)
{
    std::array<unsigned char, 4096> bytes;
    std::size_t used = 0;
    uLong crc = 0;
    auto flush = [&] {
        crc = crc32(crc, bytes.data(), uInt(used));
        used = 0;
    };
    auto feed = [&](unsigned char b) { bytes[used++] = b; };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        if (!keep(c))
            continue;
        if (used + 4 > bytes.size())
            flush();
        if (c < 0x80) {
            feed((unsigned char)(c));
        } else if (c < 0x800) {
            feed((unsigned char)(0xC0 | (c >> 6)));
            feed((unsigned char)(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            feed((unsigned char)(0xE0 | (c >> 12)));
            feed((unsigned char)(0x80 | ((c >> 6) & 0x3F)));
            feed((unsigned char)(0x80 | (c & 0x3F)));
        } else {
            feed((unsigned char)(0xF0 | (c >> 18)));
            feed((unsigned char)(0x80 | ((c >> 12) & 0x3F)));
            feed((unsigned char)(0x80 | ((c >> 6) & 0x3F)));
            feed((unsigned char)(0x80 | (c & 0x3F)));
        }
    }
    flush();
    const quint32 result = ~quint32(crc);
    return result == 0 ? 1 : result;
}

} // namespace vx
