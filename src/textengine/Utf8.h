// UTF-8 decoding and encoding with the positions the program uses: every character advances the
// position by its length in UTF-16 code units (2 for characters above U+FFFF), so that hit positions
// index the program's own strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx::engine
{

// Decodes one character at s[i] (i < n); sets len to the bytes used. A malformed byte decodes to
// U+FFFD with length 1, which is what the program's UTF-8 decoder shows for it too.
inline char32_t decodeUtf8(const unsigned char* s, size_t i, size_t n, unsigned& len)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        len = 1;
        return c;
    }
    auto cont = [&](size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
        len = 2;
        return ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
    }
    if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
        const char32_t cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            len = 3;
            return cp;
        }
    }
    if (c >= 0xF0 && c < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        const char32_t cp
            = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            len = 4;
            return cp;
        }
    }
    len = 1;
    return 0xFFFD;
}

inline void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Simple (one character to one character) case mappings, so that a folded word keeps its length.
std::string toUpperUtf8(std::string_view s);
std::string toLowerUtf8(std::string_view s);
// Lower case with the first character in upper case.
std::string capitalizeUtf8(std::string_view s);
bool isAllUpper(std::string_view s);
bool startsUpper(std::string_view s);

// Splits text into lines at CR LF, LF or CR; a final line break adds no line.
template <class F> void forEachLine(std::string_view text, F&& f)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        size_t j = i;
        while (j < n && text[j] != '\r' && text[j] != '\n')
            ++j;
        f(text.substr(i, j - i));
        if (j < n && text[j] == '\r' && j + 1 < n && text[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
}

inline std::string_view trimView(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace vx::engine
