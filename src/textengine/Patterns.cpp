// Wildcard matching over code points with the usual single-star backtracking.
#include "textengine/Patterns.h"

#include "textengine/Utf8.h"

#include <vector>

namespace vx::engine
{

namespace
{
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
    return item.find_first_of("*?#") != std::string_view::npos;
}

bool wildcardMatch(std::string_view pattern, std::string_view text)
{
    const std::vector<char32_t> p = codePoints(pattern), t = codePoints(text);
    size_t pi = 0, ti = 0, star = std::string_view::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
        } else if (pi < p.size()
            && (p[pi] == t[ti] || p[pi] == '?' || (p[pi] == '#' && t[ti] >= '0' && t[ti] <= '9'))) {
            ++pi;
            ++ti;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace vx::engine
