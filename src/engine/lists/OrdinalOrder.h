// The ordinal text order of the word lists: code point order, optionally with the ASCII letters
// folded, and the 64-bit text prefixes that agree with it.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace vx
{

// Ordinal comparison in code point order (the order of the texts' UTF-8 bytes), folding only the
// ASCII letters a-z to A-Z when asked; other letters keep their case, as in the older lists whose
// order stored files and users rely on. Returns <0, 0 or >0.
inline int compareOrdinal(QStringView a, QStringView b, bool foldAsciiCase)
{
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i];
        char16_t cb = pb[i];
        if (ca == cb)
            continue;
        if (foldAsciiCase) {
            if (unsigned(ca - u'a') < 26u)
                ca -= 32;
            if (unsigned(cb - u'a') < 26u)
                cb -= 32;
            if (ca == cb)
                continue;
        }
        // UTF-16 code units sort surrogates (U+D800..DFFF) below U+E000..FFFF although they
        // stand for code points above them; shift both ranges so the order is by code point.
        if (ca >= 0xD800 && cb >= 0xD800) {
            ca = ca >= 0xE000 ? char16_t(ca - 0x800) : char16_t(ca + 0x2000);
            cb = cb >= 0xE000 ? char16_t(cb - 0x800) : char16_t(cb + 0x2000);
        }
        return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The first four UTF-16 units in the order of compareOrdinal, packed most significant first.
inline quint64 ordinalPrefix(QStringView text, bool foldAsciiCase)
{
    // Units are mapped exactly as compareOrdinal compares them; a missing unit counts as 0,
    // below every unit, as a shorter text sorts before a longer one that begins with it.
    quint64 key = 0;
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < 4; ++i) {
        char16_t c = i < n ? p[i] : 0;
        if (foldAsciiCase && unsigned(c - u'a') < 26u)
            c -= 32;
        if (c >= 0xD800)
            c = c >= 0xE000 ? char16_t(c - 0x800) : char16_t(c + 0x2000);
        key = (key << 16) | c;
    }
    return key;
}

} // namespace vx
