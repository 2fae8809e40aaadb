// The string list under the word lists: entries in their order, sorted or not, with a duplicates
// policy, one integer object and an optional record per entry; adding, search, sort by text and the
// list as text. The statistics kept in the records are StatStringList's.
#pragma once

#include "engine/lists/ItemType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

// One entry of a word list. Records are shared so that a list filled from another one
// (AddStringsFrom) sees the same records, and a record stays valid for as long as any list holds it.
struct StatListEntry {
    QString text;
    std::shared_ptr<ItemType> item;
    std::shared_ptr<ItemTypeS> textItem; // at most one of item and textItem is set
    qintptr object = 0; // free integer the list's user attaches (a count, a tree position...)
};

} // namespace vx

Q_DECLARE_TYPEINFO(vx::StatListEntry, Q_RELOCATABLE_TYPE);

namespace vx
{

class StringEntryList
{
public:
    // What adding a text to a sorted list does when an equal text is present.
    enum class Duplicates {
        Ignore, // nothing is added; add() returns the index of the present entry
        Accept, // the text is added after the equal entries
        Error, // nothing is added; add() returns -1
    };

    StringEntryList() = default;
    virtual ~StringEntryList() = default;
    StringEntryList(const StringEntryList&) = delete;
    StringEntryList& operator=(const StringEntryList&) = delete;

    int count() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.isEmpty(); }
    // The text of entry index; an empty text for an index out of range.
    const QString& at(int index) const;
    // Replaces an entry's text; refused (false) on a sorted list, which would lose its order.
    bool setString(int index, const QString& text);
    qintptr object(int index) const;
    void setObject(int index, qintptr value);

    bool sorted() const { return m_sorted; }
    // Switching a list to sorted sorts it once; an unsorted list keeps insertion order.
    void setSorted(bool sorted);
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive);
    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
    // 0 after an ordinary sort; after a sort by statistics, statistic number x 10 + 1 for
    // ascending or + 0 for descending.
    int sortMark() const { return m_sortMark; }

    // Appends to an unsorted list; inserts at its place in a sorted list, following the
    // duplicates policy. Returns the entry's index, or -1 when refused.
    int add(const QString& text);
    int addObject(const QString& text, qintptr object);
    // Adds many texts at once; same result as add() for each in turn, but a sorted list is
    // merged once instead of shifted per text.
    void addStrings(const QStringList& texts);
    // Inserts at a position; refused (false) on a sorted list or for an index out of range.
    bool insert(int index, const QString& text);
    // Removes one entry, or every entry. Their records go with them (shared records survive in
    // the other lists that hold them).
    void Delete(int index);
    void Clear();
    // Exchanges the entries, order and settings of the two lists (the objects stay where they are, so
    // that those who hold one keep it).
    void swapContents(StringEntryList& other) noexcept;
    // Removes every entry for which remove(index) is true (indexes as they were before the call)
    // in one pass; Delete for each would move the rest of the list every time.
    template <typename Remove> void DeleteWhere(Remove remove);

    QStringList strings() const;
    // The entries as text: each followed by CR LF.
    QString text() const;
    // Replaces the entries by the lines of a text (line breaks CR LF, LF or CR; a final line
    // break does not make an empty last entry).
    void setText(const QString& text);
    // Writes text() as UTF-8 to a new file renamed into place. On failure the old file stays.
    bool saveToFile(const QString& fileName, QString* error = nullptr) const;

    // Binary search of a sorted list: true when found; index is then the first equal entry,
    // otherwise the insertion point. An unsorted list is scanned (index = count when absent).
    bool Find(QStringView text, int& index) const;
    // Index of the first entry equal to the text, -1 when absent.
    int IndexOf(QStringView text) const;
    // Clears the sort mark; an unsorted list of two or more entries is put in text order.
    void Sort();

    // The list's text comparison (<0, 0, >0).
    virtual int compareStrings(QStringView a, QStringView b) const = 0;

protected:
    // Returns a comparison of two entries by index, valid until the entries change. Lists whose
    // comparison is costly precompute keys here.
    virtual std::function<int(int, int)> entryComparator() const;
    // Exact equality under the list's comparison, for scans of unsorted lists.
    virtual bool equalStrings(QStringView a, QStringView b) const { return compareStrings(a, b) == 0; }
    // A 64-bit prefix of the text whose integer order agrees with the list's comparison
    // wherever two prefixes differ; equal prefixes leave the decision to compareStrings. It lets
    // searches and sorts decide most comparisons without reading the texts. 0 for all texts
    // turns it off.
    virtual quint64 orderPrefix(QStringView text) const { return 0; }
    // Recomputes every entry's prefix after a change of comparison.
    void rekey();

    void resortIfSorted();
    // Appends entries, then restores a sorted list's order and duplicates policy.
    void addEntries(QList<StatListEntry>&& entries);
    // The lines of a text: breaks CR LF, LF or CR; a final break ends the last line.
    static QStringList splitLines(QStringView text);
    // The entry at a position of the list (which must be valid) and the prefix of its text.
    StatListEntry& entryAt(int index) { return m_store[m_order[index].store]; }
    const StatListEntry& entryAt(int index) const { return m_store[m_order[index].store]; }
    quint64 prefixAt(int index) const { return m_order[index].key; }
    // Copies of a list's entries in list order; records stay shared.
    static QList<StatListEntry> copyEntries(const StringEntryList& list);
    bool validIndex(int index) const { return index >= 0 && index < m_order.size(); }
    StatListEntry makeEntry(const QString& text, qintptr object = 0) const;
    // Places an entry: at the end (returning its index), at a position the caller found, or at
    // its place in a sorted list (the duplicates policy applies unless forceAdd).
    int appendEntry(StatListEntry&& entry)
    {
        m_order.append(store(std::move(entry)));
        return count() - 1;
    }
    void insertEntryAt(int index, StatListEntry&& entry) { m_order.insert(index, store(std::move(entry))); }
    int insertSorted(StatListEntry&& entry, bool forceAdd);
    // Puts the entries in the order of a sorted array of records holding entry indexes, as a sort
    // by statistics leaves them: unsorted, with the sort's mark.
    template <typename Rec> void orderByStats(const std::vector<Rec>& order, int sortMark)
    {
        m_sorted = false;
        permute(order);
        m_sortMark = sortMark;
    }
    // A new, empty record for an entry of this list.
    std::shared_ptr<ItemType> newItem();

private:
    // Puts the entries in the order of a sorted array of records holding entry indexes.
    template <typename Rec> void permute(const std::vector<Rec>& order);
    struct TextRec {
        quint64 key;
        int index;
    };
    // The entry indexes in text order, stably sorted: entries the comparison finds equal keep
    // their relative order. The prefixes sit beside the positions, so most comparisons read no text.
    std::vector<TextRec> textOrder() const;
    void sortByText();
    // Comparison of the entry at a position with a text whose prefix is known.
    int compareAt(int index, QStringView text, quint64 textKey) const
    {
        const quint64 key = m_order[index].key;
        if (key != textKey)
            return key < textKey ? -1 : 1;
        return compareStrings(entryAt(index).text, text);
    }
    // The list order is a compact array of (text prefix, store index): searches read prefixes
    // from consecutive memory, and inserting or sorting moves 16-byte slots instead of entries.
    // Entries stay where they were stored until deleted; freed places are reused.
    struct Slot {
        quint64 key;
        quint32 store;
    };
    // Stores an entry and returns its slot of the list order (not yet placed in it).
    Slot store(StatListEntry&& entry);
    void release(quint32 storeIndex);

    QList<Slot> m_order;
    std::vector<StatListEntry> m_store;
    std::vector<quint32> m_free;
    // Records are made in blocks and each entry's record points into its block (sharing the
    // block's ownership): a list of tens of thousands of entries then takes a few hundred
    // allocations instead of one per entry, which showed when other threads were allocating too.
    static constexpr size_t kItemBlock = 128;
    std::shared_ptr<ItemType[]> m_itemBlock;
    size_t m_itemBlockUsed = kItemBlock;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    Duplicates m_duplicates = Duplicates::Ignore;
    int m_sortMark = 0;
};

template <typename Rec> void StringEntryList::permute(const std::vector<Rec>& order)
{
    QList<Slot> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const Rec& r : order)
        sorted.append(m_order[r.index]);
    m_order = std::move(sorted);
}

template <typename Remove> void StringEntryList::DeleteWhere(Remove remove)
{
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        if (remove(int(i)))
            release(m_order[i].store);
        else
            m_order[kept++] = m_order[i];
    }
    m_order.resize(kept);
}

} // namespace vx
