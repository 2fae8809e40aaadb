// The word lists' statistics: the records of the entries, the counting of words and cases into
// them and the sorts by their statistics.
#include "engine/lists/StatStringList.h"

#include <algorithm>
#include <bit>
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

} // namespace

// Gives the ItemType only; an entry with a text record yields nullptr. The pointer carries no
// ownership, so it must not outlive the last list that holds the record.
ItemType* StatStringList::record(int index) const
{
    return validIndex(index) ? entryAt(index).item.get() : nullptr;
}

qint64 StatStringList::statSortKey(double value, double factor, bool ascending)
{
    // Rounding half to even, as the older lists did; out-of-range values are clamped so that
    // the key arithmetic cannot overflow.
    constexpr double kLimit = 9.0e18;
    double v = value * factor;
    // NaN would pass through the clamp unchanged and has no integer value to round to, so it is
    // ordered as 0.
    if (std::isnan(v))
        v = 0;
    v = std::clamp(v, -kLimit, kLimit);
    // llrint follows the current rounding mode, by default half to even: with factor 100, 0.125
    // becomes 12.5 and then 12, while 0.375 becomes 37.5 and then 38.
    const qint64 k = std::llrint(v);
    // Subtracting reverses the order: keys 200 and 300 become 99,999,999,800 and 99,999,999,700,
    // so the larger value comes first. The clamp leaves room for this even at -9.0e18, as the
    // result stays below the qint64 maximum.
    return ascending ? k : 100'000'000'000LL - k;
}

void StatStringList::sortByStats(int first, int second, bool ascending)
{
    const int n = count();
    const double factor = keyFactor();
    struct Rec {
        qint64 k1, k2;
        quint64 key;
        int index;
    };
    std::vector<Rec> order(n);
    for (int i = 0; i < n; ++i) {
        // Keys are computed once per entry, not in each comparison. Without a second statistic, k2
        // is 0 throughout and ties fall to the text.
        order[i] = { statSortKey(GetStat(i, first), factor, ascending),
            second > 0 ? statSortKey(GetStat(i, second), factor, ascending) : 0, prefixAt(i), i };
    }
    // The comparator takes list positions. It stays valid during the sort because only the Rec
    // array moves; the list itself is reordered afterwards in orderByStats.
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
    orderByStats(order, first * 10 + (ascending ? 1 : 0));
}

quint64* StatStringList::statSlot(StatListEntry& entry, int n, bool create)
{
    // An existing record decides which statistics exist, whatever create says: statistic 5 of a
    // text record gives nullptr and no ItemType is added beside it.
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
    // Statistics 1 to 3 exist in both kinds of record and create is true, so none of these
    // pointers can be null. The first call makes a missing record and the next two find it.
    quint64* sum = statSlot(entry, 1, true);
    quint64* cases = statSlot(entry, 2, true);
    quint64* lastCase = statSlot(entry, 3, true);
    *sum = toRaw(toDouble(*sum) + weight);
    // Only a change from the previous case counts, so the cases 1, 1, 2, 1 add 3. Callers must
    // deliver the words case by case for the number of distinct cases.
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
        // Each text is already present here, so a sorted list grows only under Duplicates::Accept.
        if (sorted())
            insertSorted(std::move(entry), false);
        else
            appendEntry(std::move(entry));
    }
}

int StatStringList::AddOrUpdate(const QString& text, int caseNumber, double weight)
{
    int index = -1;
    if (!Find(text, index)) {
        auto item = newItem();
        StatListEntry entry = makeEntry(text);
        entry.item = item;
        // On a sorted list, the failed Find has left the insertion point in index, which saves a
        // second search.
        if (sorted())
            insertEntryAt(index, std::move(entry));
        else
            index = appendEntry(std::move(entry));
        // The record is still reachable through item after the entry was moved into the list; the
        // first entry of an empty list gets 1.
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
    // The record is new, so statistic 3 still reads 0: case number 7 sets statistic 2 to 1.
    if (double(caseNumber) != item->stat(3))
        item->setStat(2, item->stat(2) + 1);
    item->setStat(3, caseNumber);
    StatListEntry entry = makeEntry(text);
    entry.item = std::move(item);
    if (sorted())
        insertSorted(std::move(entry), true);
    else
        appendEntry(std::move(entry));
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
    // The text record has one field fewer than ItemType, so n is checked against its own range
    // before the array is read.
    if (entry.textItem && ItemTypeS::valid(n))
        return toDouble(entry.textItem->raw[n - 1]);
    return 0;
}

void StatStringList::SetIntPair(int index, int n, qint32 low, qint32 high)
{
    if (!validIndex(index))
        return;
    // The casts to quint32 keep a negative low half from spreading its sign into the high half:
    // low -1 and high 2 give 0x00000002FFFFFFFF.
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
