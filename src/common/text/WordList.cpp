// Sorted or unsorted dictionary word list.
#include "common/text/WordList.h"

#include <algorithm>

namespace vx
{

WordList::WordList(QStringList items, bool sorted)
    : m_items(std::move(items))
{
    setSorted(sorted);
}

void WordList::setSorted(bool sorted)
{
    if (sorted && !m_sorted) {
        std::stable_sort(
            m_items.begin(), m_items.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    }
    m_sorted = sorted;
}

bool WordList::find(const QString& text, int& index) const
{
    auto it = std::lower_bound(
        m_items.begin(), m_items.end(), text, [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    // The search stops at the first entry not below the text, so the index is set even on a miss:
    // looking for "b" in "a", "c" gives 1 and false, the place where add() inserts it. The entries
    // must already be in ordinal order.
    index = int(it - m_items.begin());
    return it != m_items.end() && *it == text;
}

int WordList::indexOf(const QString& text) const
{
    if (m_sorted) {
        int index = 0;
        return find(text, index) ? index : -1;
    }
    return int(m_items.indexOf(text));
}

int WordList::add(const QString& text)
{
    if (!m_sorted) {
        m_items.append(text);
        return count() - 1;
    }
    int index = 0;
    if (!find(text, index))
        m_items.insert(index, text);
    return index;
}

void WordList::setItems(const QStringList& items)
{
    m_items = items;
    if (m_sorted) {
        // setSorted() sorts only when the flag goes from false to true, so it is dropped first;
        // otherwise the new items would stay in the order given.
        m_sorted = false;
        setSorted(true);
    }
}

} // namespace vx
