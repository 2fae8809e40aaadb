// Common base of the word lists: storage, search, sorting and the statistics operations.
#include "engine/lists/StatStringList.h"
#include "common/files/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx
{

namespace
{

    double toDouble(quint64 raw)
    {
        return std::bit_cast<double>(raw);
    }

    quint64 toRaw(double value)
    {
        return std::bit_cast<quint64>(value);
    }

    // Below this many new entries (or one in 16 of the list), adding to a sorted list inserts each
    // entry at its place; above it, appending and merging once is cheaper.
    constexpr int kMergeThreshold = 32;

} // namespace

// ---- Storage ---------------------------------------------------------------------------------

StatStringList::Slot StatStringList::store(StatListEntry&& entry)
{
    const quint64 key = orderPrefix(entry.text);
    quint32 index;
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

void StatStringList::release(quint32 storeIndex)
{
    m_store[storeIndex] = StatListEntry {};
    m_free.push_back(storeIndex);
}

StatListEntry StatStringList::makeEntry(const QString& text, qintptr object) const
{
    StatListEntry entry;
    entry.text = text;
    entry.object = object;
    return entry;
}

QList<StatListEntry> StatStringList::copyEntries(const StatStringList& list)
{
    QList<StatListEntry> out;
    out.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        out.append(list.entryAt(i));
    return out;
}

void StatStringList::rekey()
{
    for (Slot& slot : m_order)
        slot.key = orderPrefix(m_store[slot.store].text);
}

// ---- The ordinary string list ----------------------------------------------------------------

const QString& StatStringList::at(int index) const
{
    static const QString empty;
    return validIndex(index) ? entryAt(index).text : empty;
}

bool StatStringList::setString(int index, const QString& text)
{
    if (m_sorted || !validIndex(index))
        return false;
    entryAt(index).text = text;
    m_order[index].key = orderPrefix(text);
    return true;
}

qintptr StatStringList::object(int index) const
{
    return validIndex(index) ? entryAt(index).object : 0;
}

void StatStringList::setObject(int index, qintptr value)
{
    if (validIndex(index))
        entryAt(index).object = value;
}

ItemType* StatStringList::record(int index) const
{
    return validIndex(index) ? entryAt(index).item.get() : nullptr;
}

ItemTypeS* StatStringList::textRecord(int index) const
{
    return validIndex(index) ? entryAt(index).textItem.get() : nullptr;
}

void StatStringList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    if (sorted)
        Sort();
    m_sorted = sorted;
}

void StatStringList::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    rekey();
    resortIfSorted();
}

void StatStringList::resortIfSorted()
{
    if (!m_sorted)
        return;
    m_sorted = false;
    Sort();
    m_sorted = true;
}

int StatStringList::add(const QString& text)
{
    return addObject(text, 0);
}

int StatStringList::addObject(const QString& text, qintptr object)
{
    StatListEntry entry = makeEntry(text, object);
    if (!m_sorted) {
        m_order.append(store(std::move(entry)));
        return count() - 1;
    }
    return insertSorted(std::move(entry), false);
}

int StatStringList::insertSorted(StatListEntry&& entry, bool forceAdd)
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

void StatStringList::addStrings(const QStringList& texts)
{
    QList<StatListEntry> entries;
    entries.reserve(texts.size());
    for (const QString& text : texts)
        entries.append(makeEntry(text));
    addEntries(std::move(entries));
}

void StatStringList::addEntries(QList<StatListEntry>&& entries)
{
    if (!m_sorted) {
        m_order.reserve(m_order.size() + entries.size());
        for (StatListEntry& entry : entries)
            m_order.append(store(std::move(entry)));
        return;
    }
    if (entries.size() < kMergeThreshold || entries.size() * 16 < m_order.size()) {
        for (StatListEntry& entry : entries)
            insertSorted(std::move(entry), false);
        return;
    }
    // Sort old and new entries together; the sort is stable and the old entries come first, so
    // a new entry equal to a present one follows it and is dropped unless duplicates are
    // accepted, exactly as adding the entries one by one would do.
    const int oldCount = count();
    for (StatListEntry& entry : entries)
        m_order.append(store(std::move(entry)));
    const auto cmp = entryComparator();
    std::vector<TextRec> order = textOrder();
    if (m_duplicates != Duplicates::Accept) {
        std::vector<TextRec> kept;
        kept.reserve(order.size());
        for (const TextRec& r : order) {
            if (r.index >= oldCount && !kept.empty() && cmp(kept.back().index, r.index) == 0) {
                release(m_order[r.index].store);
                continue;
            }
            kept.push_back(r);
        }
        order.swap(kept);
    }
    permute(order);
}

bool StatStringList::insert(int index, const QString& text)
{
    if (m_sorted || index < 0 || index > count())
        return false;
    m_order.insert(index, store(makeEntry(text)));
    return true;
}

void StatStringList::Delete(int index)
{
    if (!validIndex(index))
        return;
    release(m_order[index].store);
    m_order.removeAt(index);
}

void StatStringList::swapContents(StatStringList& other) noexcept
{
    m_order.swap(other.m_order);
    m_store.swap(other.m_store);
    m_free.swap(other.m_free);
    m_itemBlock.swap(other.m_itemBlock);
    std::swap(m_itemBlockUsed, other.m_itemBlockUsed);
    std::swap(m_sorted, other.m_sorted);
    std::swap(m_caseSensitive, other.m_caseSensitive);
    std::swap(m_duplicates, other.m_duplicates);
    std::swap(m_sortMark, other.m_sortMark);
}

void StatStringList::Clear()
{
    m_order.clear();
    m_store.clear();
    m_free.clear();
    m_itemBlock.reset();
    m_itemBlockUsed = kItemBlock;
}

QStringList StatStringList::strings() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(entryAt(i).text);
    return out;
}

QString StatStringList::text() const
{
    qsizetype size = 0;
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

QStringList StatStringList::splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

void StatStringList::setText(const QString& text)
{
    Clear();
    addStrings(splitLines(text));
}

bool StatStringList::saveToFile(const QString& fileName, QString* error) const
{
    AtomicFile file(fileName);
    const QByteArray bytes = text().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(fileName, file.cause());
        return false;
    }
    return true;
}

// ---- Search and sort -------------------------------------------------------------------------

bool StatStringList::Find(QStringView text, int& index) const
{
    const int n = count();
    const quint64 key = orderPrefix(text);
    if (!m_sorted) {
        for (int i = 0; i < n; ++i) {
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
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareAt(mid, text, key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    index = lo;
    return lo < n && compareAt(lo, text, key) == 0;
}

int StatStringList::IndexOf(QStringView text) const
{
    int index = -1;
    return Find(text, index) ? index : -1;
}

void StatStringList::Sort()
{
    m_sortMark = 0;
    if (m_sorted || count() < 2)
        return;
    sortByText();
}

std::vector<StatStringList::TextRec> StatStringList::textOrder() const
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

void StatStringList::sortByText()
{
    permute(textOrder());
}

std::function<int(int, int)> StatStringList::entryComparator() const
{
    return [this](int a, int b) { return compareAt(a, entryAt(b).text, m_order[b].key); };
}

template <typename Rec> void StatStringList::permute(const std::vector<Rec>& order)
{
    QList<Slot> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const Rec& r : order)
        sorted.append(m_order[r.index]);
    m_order = std::move(sorted);
}

qint64 StatStringList::statSortKey(double value, double factor, bool ascending)
{
    // Rounding half to even, as the older lists did; out-of-range values are clamped so that
    // the key arithmetic cannot overflow.
    constexpr double kLimit = 9.0e18;
    double v = value * factor;
    if (std::isnan(v))
        v = 0;
    v = std::clamp(v, -kLimit, kLimit);
    const qint64 k = std::llrint(v);
    return ascending ? k : 100'000'000'000LL - k;
}

void StatStringList::sortByStats(int first, int second, bool ascending)
{
    m_sorted = false;
    const int n = count();
    const double factor = keyFactor();
    struct Rec {
        qint64 k1, k2;
        quint64 key;
        int index;
    };
    std::vector<Rec> order(n);
    for (int i = 0; i < n; ++i) {
        order[i] = { statSortKey(GetStat(i, first), factor, ascending),
            second > 0 ? statSortKey(GetStat(i, second), factor, ascending) : 0, m_order[i].key, i };
    }
    const auto cmp = entryComparator();
    std::stable_sort(order.begin(), order.end(), [&](const Rec& a, const Rec& b) {
        if (a.k1 != b.k1)
            return a.k1 < b.k1;
        if (a.k2 != b.k2)
            return a.k2 < b.k2;
        if (a.key != b.key)
            return a.key < b.key;
        return cmp(a.index, b.index) < 0;
    });
    permute(order);
    m_sortMark = first * 10 + (ascending ? 1 : 0);
}

// ---- Statistics ------------------------------------------------------------------------------

std::shared_ptr<ItemType> StatStringList::newItem()
{
    if (m_itemBlockUsed == kItemBlock) {
        m_itemBlock = std::make_shared<ItemType[]>(kItemBlock);
        m_itemBlockUsed = 0;
    }
    return std::shared_ptr<ItemType>(m_itemBlock, &m_itemBlock[m_itemBlockUsed++]);
}

quint64* StatStringList::statSlot(StatListEntry& entry, int n, bool create)
{
    if (entry.item)
        return ItemType::valid(n) ? &entry.item->raw[n - 1] : nullptr;
    if (entry.textItem)
        return ItemTypeS::valid(n) ? &entry.textItem->raw[n - 1] : nullptr;
    if (!create || !ItemType::valid(n))
        return nullptr;
    entry.item = newItem();
    return &entry.item->raw[n - 1];
}

void StatStringList::countCase(StatListEntry& entry, int caseNumber, double weight)
{
    quint64* sum = statSlot(entry, 1, true);
    quint64* cases = statSlot(entry, 2, true);
    quint64* lastCase = statSlot(entry, 3, true);
    *sum = toRaw(toDouble(*sum) + weight);
    if (double(caseNumber) != toDouble(*lastCase))
        *cases = toRaw(toDouble(*cases) + 1);
    *lastCase = toRaw(double(caseNumber));
}

void StatStringList::AttachRecords()
{
    const QStringList texts = strings();
    for (const QString& text : texts) {
        StatListEntry entry = makeEntry(text);
        entry.item = newItem();
        if (m_sorted)
            insertSorted(std::move(entry), false);
        else
            m_order.append(store(std::move(entry)));
    }
}

int StatStringList::AddOrUpdate(const QString& text, int caseNumber, double weight)
{
    int index = -1;
    if (!Find(text, index)) {
        auto item = newItem();
        StatListEntry entry = makeEntry(text);
        entry.item = item;
        if (m_sorted) {
            m_order.insert(index, store(std::move(entry)));
        } else {
            m_order.append(store(std::move(entry)));
            index = count() - 1;
        }
        item->setStat(4, count());
    }
    countCase(entryAt(index), caseNumber, weight);
    return index;
}

int StatStringList::AddWithIntegers(const QString& text, int caseNumber, qint32 int1, qint32 int2)
{
    auto item = newItem();
    item->setIntPair(1, int1, int2);
    item->setStat(4, count());
    if (double(caseNumber) != item->stat(3))
        item->setStat(2, item->stat(2) + 1);
    item->setStat(3, caseNumber);
    StatListEntry entry = makeEntry(text);
    entry.item = std::move(item);
    if (m_sorted)
        insertSorted(std::move(entry), true);
    else
        m_order.append(store(std::move(entry)));
    return 0;
}

void StatStringList::AddWeight(int index, int caseNumber, double weight)
{
    if (validIndex(index))
        countCase(entryAt(index), caseNumber, weight);
}

double StatStringList::GetStat(int index, int n) const
{
    if (!validIndex(index))
        return 0;
    const StatListEntry& entry = entryAt(index);
    if (entry.item)
        return entry.item->stat(n);
    if (entry.textItem && ItemTypeS::valid(n))
        return toDouble(entry.textItem->raw[n - 1]);
    return 0;
}

void StatStringList::SetIntPair(int index, int n, qint32 low, qint32 high)
{
    if (!validIndex(index))
        return;
    if (quint64* slot = statSlot(entryAt(index), n, true))
        *slot = quint64(quint32(low)) | (quint64(quint32(high)) << 32);
}

void StatStringList::SetIntPair(int index, int n, double value)
{
    if (!validIndex(index))
        return;
    if (quint64* slot = statSlot(entryAt(index), n, true))
        *slot = toRaw(value);
}

void StatStringList::SortByStat(int n, bool ascending)
{
    sortByStats(n, 0, ascending);
}

QString StatStringList::GetRecordString(int index) const
{
    if (!validIndex(index) || !entryAt(index).textItem)
        return {};
    return entryAt(index).textItem->text;
}

void StatStringList::SetRecordString(int index, const QString& text)
{
    if (!validIndex(index))
        return;
    StatListEntry& entry = entryAt(index);
    if (entry.item || entry.textItem)
        return;
    entry.textItem = std::make_shared<ItemTypeS>();
    entry.textItem->text = text;
}

} // namespace vx
