// The word list of the analysis run: counting lists.
#include "engine/lists/FastStringList.h"

namespace vx
{

std::function<int(int, int)> FastStringList::entryComparator() const
{
    // Direct calls instead of the virtual comparison: sorting is the hot path of large lists.
    const bool fold = !caseSensitive();
    return [this, fold](int a, int b) {
        const quint64 ka = prefixAt(a);
        const quint64 kb = prefixAt(b);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        return compareOrdinal(entryAt(a).text, entryAt(b).text, fold);
    };
}

ItemType* FastStringList::ensureItem(int index)
{
    if (!validIndex(index))
        return nullptr;
    StatListEntry& entry = entryAt(index);
    if (entry.textItem)
        return nullptr;
    if (!entry.item)
        entry.item = newItem();
    return entry.item.get();
}

void FastStringList::AddCaseNumber(int index, qint32 number)
{
    if (ItemType* item = ensureItem(index))
        item->caseNumbers.append(number);
}

} // namespace vx
