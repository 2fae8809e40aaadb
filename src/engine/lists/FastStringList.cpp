// The word list of the analysis run: counting lists, loading from text files.
#include "engine/lists/FastStringList.h"

#include "common/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vx
{

std::function<int(int, int)> FastStringList::entryComparator() const
{
    // Direct calls instead of the virtual comparison: sorting is the hot path of large lists.
    const bool fold = !caseSensitive();
    // Folded prefixes cover only the first four UTF-16 units. Without case sensitivity, "abcd1"
    // and "ABCD2" have equal prefixes, so the full texts decide.
    return [this, fold](int a, int b) {
        const quint64 ka = prefixAt(a);
        const quint64 kb = prefixAt(b);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        return compareOrdinal(entryAt(a).text, entryAt(b).text, fold);
    };
}

// Returns nullptr for an index out of range, and for an entry with a text record, because an entry
// holds at most one kind of record. Both callers then skip their append.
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

void FastStringList::AddSecondNumber(int index, qint32 number)
{
    if (ItemType* item = ensureItem(index))
        item->secondNumbers.append(number);
}

bool FastStringList::LoadFromFile(const QString& fileName, QString* error)
{
    // The list is emptied before the file is looked at, so a failed load leaves it empty too.
    ClearItems();
    if (!QFileInfo::exists(fileName))
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error
                = QCoreApplication::translate("FastStringList", "Cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so the error state is checked before any
    // line is added.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error
                = QCoreApplication::translate("FastStringList", "Cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    // On a sorted list the duplicates policy applies to the lines: under Ignore, a repeated line
    // is kept once.
    addStrings(splitLines(decode8Bit(bytes)));
    return true;
}

} // namespace vx
