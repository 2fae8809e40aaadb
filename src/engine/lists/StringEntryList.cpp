// The string list under the word lists: storage, the ordinary list operations, search and sort by text.
#include "engine/lists/StringEntryList.h"

#include "common/files/AtomicFile.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>

namespace vx
{

namespace
{

    // Below this many new entries (or one in 16 of the list), adding to a sorted list inserts each
    // entry at its place; above it, appending and merging once is cheaper.
    constexpr int kMergeThreshold = 32;

} // namespace

// ---- Storage ---------------------------------------------------------------------------------

StringEntryList::Slot StringEntryList::store(StatListEntry&& entry)
{
    // The prefix is taken first, because the entry is moved away below.
    const quint64 key = orderPrefix(entry.text);
    quint32 index;
    // The place freed last is reused first, so a store index says nothing about the position in
    // the list.
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
        m_store[index] = std::move(entry);
    } else {
        index = quint32(m_store.size());
        m_store.push_back(std::move(entry));
    }
    return Slot { key, index };
}

void StringEntryList::release(quint32 storeIndex)
{
    // Overwriting the entry drops its text and its share of the record at once. The caller must
    // also take the slot out of m_order, since the place may be given to another entry.
    m_store[storeIndex] = StatListEntry {};
    m_free.push_back(storeIndex);
}

std::shared_ptr<ItemType> StringEntryList::newItem()
{
    // The counter starts at kItemBlock, so the first call allocates. Records of deleted entries
    // are not handed out again; a used-up block is replaced by a new one.
    if (m_itemBlockUsed == kItemBlock) {
        m_itemBlock = std::make_shared<ItemType[]>(kItemBlock);
        m_itemBlockUsed = 0;
    }
    // The pointer addresses one record but shares ownership of the whole block, which therefore
    // lives until the last pointer into it is gone.
    return std::shared_ptr<ItemType>(m_itemBlock, &m_itemBlock[m_itemBlockUsed++]);
}

StatListEntry StringEntryList::makeEntry(const QString& text, qintptr object) const
{
    StatListEntry entry;
    entry.text = text;
    entry.object = object;
    return entry;
}

QList<StatListEntry> StringEntryList::copyEntries(const StringEntryList& list)
{
    QList<StatListEntry> out;
    out.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        out.append(list.entryAt(i));
    return out;
}

void StringEntryList::rekey()
{
    // Only the keys change here; the order of a sorted list must be restored afterwards.
    for (Slot& slot : m_order)
        slot.key = orderPrefix(m_store[slot.store].text);
}

// ---- The ordinary string list ----------------------------------------------------------------

const QString& StringEntryList::at(int index) const
{
    static const QString empty;
    return validIndex(index) ? entryAt(index).text : empty;
}

bool StringEntryList::setString(int index, const QString& text)
{
    if (m_sorted || !validIndex(index))
        return false;
    entryAt(index).text = text;
    // Find compares prefixes before texts, so a stale key would hide the new text.
    m_order[index].key = orderPrefix(text);
    return true;
}

qintptr StringEntryList::object(int index) const
{
    return validIndex(index) ? entryAt(index).object : 0;
}

void StringEntryList::setObject(int index, qintptr value)
{
    if (validIndex(index))
        entryAt(index).object = value;
}

void StringEntryList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    // Sort returns early while m_sorted is set, so it has to run before the flag changes.
    if (sorted)
        Sort();
    m_sorted = sorted;
}

void StringEntryList::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    // The order of steps matters: prefixes depend on the new setting, and the sort depends on the
    // prefixes. Entries that become equal, such as "a" and "A" when case is ignored, all stay; the
    // duplicates policy is not applied here.
    m_caseSensitive = caseSensitive;
    rekey();
    resortIfSorted();
}

void StringEntryList::resortIfSorted()
{
    if (!m_sorted)
        return;
    // The flag is lowered for the moment because Sort leaves a list marked as sorted untouched.
    m_sorted = false;
    Sort();
    m_sorted = true;
}

int StringEntryList::add(const QString& text)
{
    return addObject(text, 0);
}

int StringEntryList::addObject(const QString& text, qintptr object)
{
    StatListEntry entry = makeEntry(text, object);
    // An unsorted list takes every text; the duplicates policy has no effect on it.
    if (!m_sorted) {
        m_order.append(store(std::move(entry)));
        return count() - 1;
    }
    return insertSorted(std::move(entry), false);
}

int StringEntryList::insertSorted(StatListEntry&& entry, bool forceAdd)
{
    int index = 0;
    if (Find(entry.text, index)) {
        if (!forceAdd) {
            if (m_duplicates == Duplicates::Ignore)
                return index;
            if (m_duplicates == Duplicates::Error)
                return -1;
        }
        // Equal entries keep the order in which they came: the new one goes after them.
        const quint64 key = orderPrefix(entry.text);
        int hi = count();
        // Find gave the first equal entry; this search moves past the last one. Adding "b" to a,
        // b, b, c starts at 1, tests position 2 (equal, so index 3), then position 3 (greater),
        // and inserts at 3.
        while (index < hi) {
            const int mid = index + (hi - index) / 2;
            if (compareAt(mid, entry.text, key) <= 0)
                index = mid + 1;
            else
                hi = mid;
        }
    }
    m_order.insert(index, store(std::move(entry)));
    return index;
}

void StringEntryList::addStrings(const QStringList& texts)
{
    QList<StatListEntry> entries;
    entries.reserve(texts.size());
    for (const QString& text : texts)
        entries.append(makeEntry(text));
    addEntries(std::move(entries));
}

void StringEntryList::addEntries(QList<StatListEntry>&& entries)
{
    if (!m_sorted) {
        m_order.reserve(m_order.size() + entries.size());
        for (StatListEntry& entry : entries)
            m_order.append(store(std::move(entry)));
        return;
    }
    // With 1000 entries present, 40 new ones are inserted singly, since 40 x 16 = 640 is below
    // 1000; 100 new ones give 1600 and are merged.
    if (entries.size() < kMergeThreshold || entries.size() * 16 < m_order.size()) {
        for (StatListEntry& entry : entries)
            insertSorted(std::move(entry), false);
        return;
    }
    // Sort old and new entries together; the sort is stable and the old entries come first, so
    // a new entry equal to a present one follows it and is dropped unless duplicates are
    // accepted, exactly as adding the entries one by one would do.
    const int oldCount = count();
    // Until permute below, the list is marked sorted but is not in order, so nothing in between
    // may call Find.
    for (StatListEntry& entry : entries)
        m_order.append(store(std::move(entry)));
    const auto cmp = entryComparator();
    std::vector<TextRec> order = textOrder();
    if (m_duplicates != Duplicates::Accept) {
        std::vector<TextRec> kept;
        kept.reserve(order.size());
        for (const TextRec& r : order) {
            // Equal entries are neighbours after the sort, so comparing with the last one kept is
            // enough. Entries with an index below oldCount were there before and are kept even
            // when equal to each other.
            if (r.index >= oldCount && !kept.empty() && cmp(kept.back().index, r.index) == 0) {
                // The slot stays in m_order for now, so the indexes of the other records still
                // hold; permute leaves it out.
                release(m_order[r.index].store);
                continue;
            }
            kept.push_back(r);
        }
        order.swap(kept);
    }
    permute(order);
}

bool StringEntryList::insert(int index, const QString& text)
{
    // An index equal to count() is allowed and appends.
    if (m_sorted || index < 0 || index > count())
        return false;
    m_order.insert(index, store(makeEntry(text)));
    return true;
}

void StringEntryList::Delete(int index)
{
    if (!validIndex(index))
        return;
    // The store index is read from the slot, so the release comes before the slot is removed.
    release(m_order[index].store);
    m_order.removeAt(index);
}

void StringEntryList::swapContents(StringEntryList& other) noexcept
{
    m_order.swap(other.m_order);
    m_store.swap(other.m_store);
    m_free.swap(other.m_free);
    // The block and its counter belong together: swapping only one could hand out a record already
    // in use.
    m_itemBlock.swap(other.m_itemBlock);
    std::swap(m_itemBlockUsed, other.m_itemBlockUsed);
    std::swap(m_sorted, other.m_sorted);
    std::swap(m_caseSensitive, other.m_caseSensitive);
    std::swap(m_duplicates, other.m_duplicates);
    std::swap(m_sortMark, other.m_sortMark);
}

void StringEntryList::Clear()
{
    // Only the contents go; the sorted flag, case setting, duplicates policy and sort mark remain.
    // Records that other lists share keep their block alive.
    m_order.clear();
    m_store.clear();
    m_free.clear();
    m_itemBlock.reset();
    // Marks the missing block as used up, so that the next newItem allocates one.
    m_itemBlockUsed = kItemBlock;
}

QStringList StringEntryList::strings() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(entryAt(i).text);
    return out;
}

QString StringEntryList::text() const
{
    qsizetype size = 0;
    // The 2 is for the CR LF after each entry, so the text is built without growing the buffer.
    for (int i = 0; i < count(); ++i)
        size += entryAt(i).text.size() + 2;
    QString out;
    out.reserve(size);
    for (int i = 0; i < count(); ++i) {
        out += entryAt(i).text;
        out += QLatin1String("\r\n");
    }
    return out;
}

QStringList StringEntryList::splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        // CR LF counts as one break, while other breaks in a row give empty lines: "a", CR LF, LF,
        // "b" yields "a", an empty line and "b".
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final break start equals n and nothing is added; an empty text gives no lines at
    // all.
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

void StringEntryList::setText(const QString& text)
{
    Clear();
    addStrings(splitLines(text));
}

bool StringEntryList::saveToFile(const QString& fileName, QString* error) const
{
    AtomicFile file(fileName);
    const QByteArray bytes = text().toUtf8();
    // The steps stop at the first failure, so a short write never reaches commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("StringEntryList", "Cannot write %1: %2").arg(fileName, file.cause());
        return false;
    }
    return true;
}

// ---- Search and sort -------------------------------------------------------------------------

bool StringEntryList::Find(QStringView text, int& index) const
{
    const int n = count();
    const quint64 key = orderPrefix(text);
    if (!m_sorted) {
        for (int i = 0; i < n; ++i) {
            // Equal texts have equal prefixes, so a differing key rules an entry out without
            // reading its text.
            if (m_order[i].key == key && equalStrings(entryAt(i).text, text)) {
                index = i;
                return true;
            }
        }
        index = n;
        return false;
    }
    // Lower bound: with equal entries side by side the first of them is found, whatever the
    // duplicates policy, so that callers can walk all of them from there.
    int lo = 0;
    int hi = n;
    // Searching "b" in a, b, b, d tests positions 2, 1 and 0 and ends at 1. Searching "c" tests 2
    // and 3 and ends at 3, its insertion point.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareAt(mid, text, key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    // The bound is checked first, because lo equals n when every entry is smaller than the text.
    return lo < n && compareAt(lo, text, key) == 0;
}

int StringEntryList::IndexOf(QStringView text) const
{
    int index = -1;
    // Find sets index even when the text is absent, so its return value has to decide.
    return Find(text, index) ? index : -1;
}

void StringEntryList::Sort()
{
    m_sortMark = 0;
    if (m_sorted || count() < 2)
        return;
    sortByText();
}

std::vector<StringEntryList::TextRec> StringEntryList::textOrder() const
{
    const int n = count();
    const auto cmp = entryComparator();
    std::vector<TextRec> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = { m_order[i].key, i };
    std::stable_sort(order.begin(), order.end(), [&](const TextRec& a, const TextRec& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return cmp(a.index, b.index) < 0;
    });
    return order;
}

void StringEntryList::sortByText()
{
    // Only the slots change places; the entries and their store indexes stay as they are.
    permute(textOrder());
}

std::function<int(int, int)> StringEntryList::entryComparator() const
{
    // Positions are looked up in m_order at each call, so the list must not be reordered while the
    // comparator is in use.
    return [this](int a, int b) { return compareAt(a, entryAt(b).text, m_order[b].key); };
}

} // namespace vx
