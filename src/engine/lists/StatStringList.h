// Common base of the word lists: a string list (StringEntryList) whose entries may carry a
// statistics or text record, with the counting into the records and the sorts by statistics.
#pragma once

#include "engine/lists/OrdinalOrder.h"
#include "engine/lists/StringEntryList.h"

namespace vx
{

class StatStringList : public StringEntryList
{
public:
    // The entry's statistics or text record, or nullptr.
    ItemType* record(int index) const;

    // For each entry present at the call, adds a further entry with the same text and a new
    // zeroed record (on a sorted list the duplicates policy applies).
    void AttachRecords();
    // Finds the text or adds it with a new record (statistic 4 := the count after adding), then
    // counts weight and case (see countCase). Returns the entry's index. An entry found without
    // record gets one.
    int AddOrUpdate(const QString& text, int caseNumber, double weight);
    // Always adds the text (even when equal to a present one) with a new record whose
    // statistic 1 holds the two integers and statistic 4 the count before adding; counts the
    // case. Returns 0.
    int AddWithIntegers(const QString& text, int caseNumber, qint32 int1, qint32 int2);
    // Statistic 1 += weight and the case bookkeeping on the entry at index.
    void AddWeight(int index, int caseNumber, double weight);
    // Statistic n (from 1) of the entry; 0 for an index out of range or an entry without record.
    double GetStat(int index, int n) const;
    // Writes the 8 bytes of statistic n: two integers, or a double. Creates the record when the
    // entry has none.
    void SetIntPair(int index, int n, qint32 low, qint32 high);
    void SetIntPair(int index, int n, double value);
    // Orders the entries by statistic n (keys rounded as keyFactor() says, text order for equal
    // keys); the list is left unsorted.
    void SortByStat(int n, bool ascending);
    // Text of the entry's text record; empty for an index out of range or none.
    QString GetRecordString(int index) const;
    // Attaches a text record with the text when the entry has no record; an existing record is
    // left unchanged.
    void SetRecordString(int index, const QString& text);
    // Free every record and empty the list.
    void ClearItems() { Clear(); }
    void ClearStringItems() { Clear(); }

    // The ordering key of a statistic: value x factor rounded half to even, reversed from
    // 100,000,000,000 for a descending order. Keys are compared as integers, so values beyond
    // the ten hexadecimal digits of older sort keys, and negative values, still order correctly.
    static qint64 statSortKey(double value, double factor, bool ascending);

protected:
    // Factor applied to statistics before they are rounded into sort keys.
    virtual double keyFactor() const = 0;
    // Sorts by up to two statistics (0 = none), then by text; leaves the list unsorted.
    void sortByStats(int first, int second, bool ascending);
    // The raw slot of statistic n of an entry, creating an ItemType when the entry has no
    // record; nullptr for a statistic the entry's record lacks.
    quint64* statSlot(StatListEntry& entry, int n, bool create);

private:
    // Statistic 1 += weight; when the case differs from statistic 3, statistic 2 += 1;
    // statistic 3 := case.
    void countCase(StatListEntry& entry, int caseNumber, double weight);
};

} // namespace vx
