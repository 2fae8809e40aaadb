// Case mappings over UTF-8 through ICU's simple per-character mappings.
#include "textengine/Utf8.h"

#include <unicode/uchar.h>

namespace vx::engine
{

namespace
{
    // Decodes one character at a time, passes it through map and encodes the result again. The
    // byte length may change: a malformed byte comes out as the three bytes of U+FFFD, so the
    // reserve is only a first guess.
    template <class Map> std::string mapUtf8(std::string_view s, Map map)
    {
        std::string out;
        out.reserve(s.size());
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        for (size_t i = 0; i < s.size();) {
            unsigned len;
            const char32_t cp = decodeUtf8(p, i, s.size(), len);
            if (cp < 0x80) {
                out += static_cast<char>(map(cp));
            } else {
                const char32_t m = map(cp);
                // A mapping that changes the UTF-16 length would shift every later position.
                appendUtf8(out, ((m >= 0x10000) == (cp >= 0x10000)) ? m : cp);
            }
            i += len;
        }
        return out;
    }
    char32_t up(char32_t c)
    {
        // ASCII is mapped without a call to ICU: 'a' (97) becomes 'A' (65).
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') ? c - 32 : c;
        return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    }
    char32_t low(char32_t c)
    {
        if (c < 0x80)
            return (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    }
} // namespace

std::string toUpperUtf8(std::string_view s)
{
    return mapUtf8(s, up);
}
std::string toLowerUtf8(std::string_view s)
{
    return mapUtf8(s, low);
}

std::string capitalizeUtf8(std::string_view s)
{
    std::string lower = toLowerUtf8(s);
    // decodeUtf8 reads its first byte unchecked, so an empty string must not reach it.
    if (lower.empty())
        return lower;
    unsigned len;
    // The length is taken from the lowered text, since lowering can change it: the Kelvin sign
    // U+212A has three bytes, its lower case 'k' one.
    decodeUtf8(reinterpret_cast<const unsigned char*>(lower.data()), 0, lower.size(), len);
    return toUpperUtf8(std::string_view(lower).substr(0, len)) + lower.substr(len);
}

// One lower-case letter decides against the string; characters without case are passed over, but
// at least one upper-case letter is needed: "A1" gives true, "12" and "" give false.
bool isAllUpper(std::string_view s)
{
    bool any = false;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        unsigned len;
        const char32_t cp = decodeUtf8(p, i, s.size(), len);
        if (u_islower(static_cast<UChar32>(cp)))
            return false;
        any = any || u_isupper(static_cast<UChar32>(cp));
        i += len;
    }
    return any;
}

bool startsUpper(std::string_view s)
{
    // Keeps the decoder from reading s[0] of an empty view.
    if (s.empty())
        return false;
    unsigned len;
    return u_isupper(
        static_cast<UChar32>(decodeUtf8(reinterpret_cast<const unsigned char*>(s.data()), 0, s.size(), len)));
}

} // namespace vx::engine
