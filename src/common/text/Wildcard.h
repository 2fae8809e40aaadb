// Wildcard matching of dictionary entries and search patterns: "*" any run, "?" any one character,
// "#" one digit.
#pragma once

#include <QChar>
#include <QStringView>

namespace vx
{

// True when the whole text fits the whole pattern. "#" takes a digit 0-9 or a literal "#" (so a
// pattern fits itself), "?" any one character, "*" any run of characters, the empty one included;
// every other character must be equal (case-sensitive: callers fold both first when needed).
// Runs in time linear in the text for a given pattern, however many "*" it holds.
bool WildcardMatch(QStringView pattern, QStringView text);

// True when the text holds "#", "*" or "?".
bool HasWildcard(QStringView text);

inline bool isWildcardChar(QChar c)
{
    return c == u'*' || c == u'?' || c == u'#';
}

} // namespace vx
