// The word list of the analysis run and of most windows: ordinal comparison, ASCII case folding.
#pragma once

#include "engine/lists/StatStringList.h"

namespace vx
{

// Compares texts ordinally (code point order) when case-sensitive, otherwise with the letters
// a-z folded to A-Z and every other character as it stands. Statistics sort keys are the value
// x 100, so two decimals order entries.
class FastStringList : public StatStringList
{
public:
    FastStringList() = default;

    int compareStrings(QStringView a, QStringView b) const override { return compareOrdinal(a, b, !caseSensitive()); }

    // Frees the entry's record, then deletes the entry.
    void DeleteItem(int index) { Delete(index); }
    // Append a number to integer list 1 (case numbers) or 2 of the entry's record; an entry
    // without record gets one, an entry with a text record is left alone.
    void AddCaseNumber(int index, qint32 number);
    void AddSecondNumber(int index, qint32 number);
    // Orders by statistic first, then statistic second, then text; the list is left unsorted and
    // the sort mark follows the first statistic.
    void SortByTwoStats(int first, int second, bool ascending) { sortByStats(first, second, ascending); }
    // Empties the list (records freed), then adds each line of the text file when it exists
    // (UTF-8, or Windows-1252 for older files). A missing file leaves the list empty and is no
    // error; false with a message when the file exists but cannot be read.
    bool LoadFromFile(const QString& fileName, QString* error = nullptr);

protected:
    double keyFactor() const override { return 100.0; }
    std::function<int(int, int)> entryComparator() const override;
    quint64 orderPrefix(QStringView text) const override { return ordinalPrefix(text, !caseSensitive()); }
    bool equalStrings(QStringView a, QStringView b) const override
    {
        return a.size() == b.size() && compareOrdinal(a, b, !caseSensitive()) == 0;
    }

private:
    ItemType* ensureItem(int index);
};

} // namespace vx
