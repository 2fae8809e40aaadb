// The older twin of FastStringList: collation of the locale, sort keys for large sorts.
#include "engine/lists/TS_StringList.h"

#include <memory>
#include <vector>

namespace vx
{

namespace
{

    // Below this size a sort compares texts directly; above it, collation keys are built once.
    constexpr int kSortKeyThreshold = 64;

    int sign(int v)
    {
        return v < 0 ? -1 : (v > 0 ? 1 : 0);
    }

} // namespace

TS_StringList::TS_StringList()
    : m_collator(QLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
}

void TS_StringList::setLocale(const QLocale& locale)
{
    m_collator.setLocale(locale);
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    resortIfSorted();
}

int TS_StringList::compareStrings(QStringView a, QStringView b) const
{
    const int c = m_collator.compare(a, b);
    return c != 0 ? sign(c) : compareOrdinal(a, b, false);
}

std::function<int(int, int)> TS_StringList::entryComparator() const
{
    const int n = count();
    if (n < kSortKeyThreshold)
        return StatStringList::entryComparator();
    // A collation key compares like the collation itself but costs one byte comparison.
    auto keys = std::make_shared<std::vector<QCollatorSortKey>>();
    keys->reserve(n);
    for (int i = 0; i < n; ++i)
        keys->push_back(m_collator.sortKey(entryAt(i).text));
    return [this, keys](int a, int b) {
        const int c = (*keys)[a].compare((*keys)[b]);
        return c != 0 ? sign(c) : compareOrdinal(entryAt(a).text, entryAt(b).text, false);
    };
}

void TS_StringList::AddStringsFrom(const StatStringList& list)
{
    // A copy first, so that adding a list to itself adds each present entry once.
    addEntries(copyEntries(list));
}

} // namespace vx
