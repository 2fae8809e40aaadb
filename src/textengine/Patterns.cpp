// Wildcard matching over code points with the usual single-star backtracking.
#include "textengine/Patterns.h"

#include "textengine/Utf8.h"

#include <vector>

namespace vx::engine
{

namespace
{
    // The byte count reserved is an upper bound, as a character takes at least one byte.
    std::vector<char32_t> codePoints(std::string_view s)
    {
        std::vector<char32_t> out;
        out.reserve(s.size());
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        for (size_t i = 0; i < s.size();) {
            unsigned len;
            out.push_back(decodeUtf8(p, i, s.size(), len));
            i += len;
        }
        return out;
    }
} // namespace

bool hasWildcard(std::string_view item)
{
    // Searching bytes is enough: in UTF-8 these ASCII signs never occur inside a longer character.
    return item.find_first_of("*?#") != std::string_view::npos;
}

namespace
{
    // Matches the whole text, case included; "#" takes only 0 to 9. For "a*bc" on "abbc" the star
    // first takes nothing, "c" fails on the second "b", and the retry with the star holding one
    // "b" succeeds.
    template <class P, class T> bool matchUnits(const P& p, const T& t)
    {
        size_t pi = 0, ti = 0, star = std::string_view::npos, mark = 0;
        while (ti < t.size()) {
            // Tested before the literal comparison, or a "*" in the text would use up the star as
            // an ordinary character.
            if (pi < p.size() && p[pi] == '*') {
                star = pi++;
                mark = ti;
            } else if (pi < p.size()
                && (p[pi] == t[ti] || p[pi] == '?' || (p[pi] == '#' && t[ti] >= '0' && t[ti] <= '9'))) {
                ++pi;
                ++ti;
            } else if (star != std::string_view::npos) {
                // Lets the latest star take one more unit and retries what follows it; earlier
                // stars need no retry.
                pi = star + 1;
                ti = ++mark;
            } else {
                return false;
            }
        }
        // Stars left over match nothing, so "ab*" accepts "ab".
        while (pi < p.size() && p[pi] == '*')
            ++pi;
        return pi == p.size();
    }
    bool isAscii(std::string_view s)
    {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
} // namespace

bool wildcardMatch(std::string_view pattern, std::string_view text)
{
    // Every new word is tested against every wildcard item: most fail on their first character, and
    // plain ASCII is matched on its bytes, which are its characters.
    const auto first = pattern.empty() ? 0u : static_cast<unsigned char>(pattern[0]);
    if (first && first < 0x80 && first != '*' && first != '?' && first != '#'
        && (text.empty() || text[0] != pattern[0]))
        return false;
    // Both must be ASCII: on bytes, "?" would take only half of a two-byte letter.
    if (isAscii(pattern) && isAscii(text))
        return matchUnits(pattern, text);
    return matchUnits(codePoints(pattern), codePoints(text));
}

} // namespace vx::engine
