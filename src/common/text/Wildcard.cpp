// Wildcard matching without recursion: the classic greedy scan that remembers the last "*" only.
#include "common/text/Wildcard.h"

namespace vx
{

namespace
{

    inline bool fitsOne(QChar p, QChar t)
    {
        if (p == u'?')
            return true;
        if (p == u'#')
            return (t >= u'0' && t <= u'9') || t == u'#';
        return p == t;
    }

} // namespace

// Only the last "*" seen needs to be retried: a later "*" can absorb anything an earlier one could,
// so when the part after the last "*" fails at one text position, moving that "*" one step on is the
// only alternative worth trying. Each retry moves the text mark forward, which keeps the work linear
// in the text (times the length of the pattern part being retried) instead of exponential in the
// number of stars.
bool WildcardMatch(QStringView pattern, QStringView text)
{
    const qsizetype m = pattern.size();
    const qsizetype n = text.size();
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    while (t < n) {
        if (p < m && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (p < m && fitsOne(pattern[p], text[t])) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < m && pattern[p] == u'*')
        ++p;
    return p == m;
}

bool HasWildcard(QStringView text)
{
    for (QChar c : text)
        if (isWildcardChar(c))
            return true;
    return false;
}

} // namespace vx
