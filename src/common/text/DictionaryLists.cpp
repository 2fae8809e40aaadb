// Dictionary-list routines: exclusion words with undo, model save question, wildcard-first sort
// with its first-letter index, and the dictionary lookup.
#include "common/text/DictionaryLists.h"

#include "common/strings/StringUtils.h"
#include "common/text/NeighbourServices.h"
#include "common/text/Wildcard.h"
#include "common/text/WordScanning.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace vx
{

namespace
{

    inline bool startsWithWildcard(const QString& entry)
    {
        return !entry.isEmpty() && isWildcardChar(entry[0]);
    }

    // Brings ExclusionWords level with the list in the window. It has to run before
    // addOneExclusionWord, whose test for a word already listed reads ExclusionWords.
    void refreshExclusionWords(DictionaryLists& lists, const MainWindowServices& window)
    {
        lists.ExclusionWords.setItems(window.exclusionListItems());
    }

    // Adds a word after ExclusionWords has been refreshed.
    bool addOneExclusionWord(DictionaryLists& lists, const NeighbourServices& services, const QString& word)
    {
        if (services.engine.isExpressionExcluded(word, 0) != 0 || lists.ExclusionWords.contains(word))
            return false;
        // The word goes into the window's list; ExclusionWords is left to the caller.
        services.window.addExclusionListItem(word);
        lists.ModelChanged = true;
        return true;
    }

} // namespace

bool AddExclusionWord(DictionaryLists& lists, const NeighbourServices& services, const QString& word)
{
    refreshExclusionWords(lists, services.window);
    return addOneExclusionWord(lists, services, word);
}

void AddExclusionWords(DictionaryLists& lists, const NeighbourServices& services, const QStringList& words)
{
    refreshExclusionWords(lists, services.window);
    QStringList added;
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        if (addOneExclusionWord(lists, services, word)) {
            // The list was refreshed once, before the loop, so each added word is entered here by
            // hand. Without this a word given twice in words could pass the test for listed words
            // a second time.
            lists.ExclusionWords.add(word);
            added.append(word);
        }
    }
    if (added.isEmpty())
        return;
    // One call makes one undo entry, however many words it added, and none when all were refused.
    // The entry is in ChangeList before the window is asked to check for undo.
    lists.ChangeList.append({ exclusionUndoEntry(added.join(u';')), services.window.newUndoId() });
    services.window.checkIfCanUndo();
}

QString exclusionUndoEntry(const QString& words)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The time is a count of days from 30 December 1899 with the time of day as the fraction: noon
    // on 1 January 1900 is 2.5. The 15 digits written leave about ten after the point for present
    // dates, finer than a millisecond.
    const double days = double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("AE\t") + FormatMachineNumber(days) + u'\t' + words;
}

void UpdateIncludeLevelLimit(MainWindowServices& window)
{
    // A model without levels counts as one level deep, so the maximum is at least 2. With a
    // deepest level of 3 the maximum is 4, and a value of 6 is lowered to 4; a value within the
    // limit is left alone.
    const int deepest = qMax(1, window.deepestCategorizationLevel());
    window.setIncludeLevelMaximum(deepest + 1);
    if (window.includeLevelValue() > deepest + 1)
        window.setIncludeLevelValue(deepest + 1);
}

bool IsRuleEntry(const QString& text)
{
    // Just the presence of both brackets is tested, not their order or what they enclose.
    return !text.isEmpty() && text[0] == u'@' && text.contains(u'[') && text.contains(u']');
}

// Measures how specific an entry is, so that the sort can put the narrower pattern first: "AB*"
// weighs 20, "A?#" 14 and "A*" 10.
int WildcardWeight(const QString& text)
{
    int weight = 0;
    for (QChar c : text)
        weight += c == u'*' ? 0 : c == u'?' ? 1 : c == u'#' ? 3 : 10;
    return weight;
}

// Negative when entry i comes before entry j. Entries that start with a wildcard go last; the
// others are grouped by the code of their first character. Within a group the heavier comes first,
// and equal weights fall back to the plain order of the characters, so only identical entries
// compare as 0.
int CompareDictionaryEntries(const QStringList& list, int i, int j)
{
    const QString& a = list[i];
    const QString& b = list[j];
    auto ordinal = [](const QString& x, const QString& y) {
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    auto heavierFirst = [&]() {
        const int wa = WildcardWeight(a);
        const int wb = WildcardWeight(b);
        return wa > wb ? -1 : (wa < wb ? 1 : ordinal(a, b));
    };
    const bool wa = startsWithWildcard(a);
    const bool wb = startsWithWildcard(b);
    if (wa && wb)
        return heavierFirst();
    if (wa != wb)
        return wa ? 1 : -1;
    // An empty entry counts as code 0 and so sorts to the front.
    const char16_t fa = a.isEmpty() ? 0 : a[0].unicode();
    const char16_t fb = b.isEmpty() ? 0 : b[0].unicode();
    if (fa != fb)
        return fa < fb ? -1 : 1;
    return heavierFirst();
}

void SortWordList(WordList& list)
{
    if (list.isEmpty())
        return;
    const QStringList items = list.items();
    // Positions are sorted instead of texts, because CompareDictionaryEntries takes positions in
    // the list.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return CompareDictionaryEntries(items, a, b) < 0; });
    QStringList sorted;
    sorted.reserve(items.size());
    for (int k : order)
        sorted.append(items[k]);
    // The order made here is not alphabetical ("AB*" stands before "A*"), so the list is marked as
    // unsorted before it takes the items.
    list.setSorted(false);
    list.setItems(sorted);
}

// Builds the index that findDictionaryEntry starts from, so it has to run again whenever
// WildcardEntries changes. The sorted list "AB*", "A*", "C*", "*X" gives 0 for A, 2 for C and 3
// for WildcardStart.
void SortWildcardEntries(DictionaryLists& lists)
{
    SortWordList(lists.WildcardEntries);
    const QStringList& sorted = lists.WildcardEntries.items();
    lists.WildcardStart = -1;
    lists.LetterStarts.fill(-1);
    lists.AfterZStart = -1;
    // The first entry always opens a block, so that a list whose entries all start with "#" still
    // has a WildcardStart.
    QChar previous;
    bool first = true;
    for (int k = 0; k < sorted.size(); ++k) {
        if (sorted[k].isEmpty())
            continue;
        const QChar c = sorted[k][0];
        if (first || c != previous) {
            if (c >= u'A' && c <= u'Z')
                lists.LetterStarts[c.unicode() - u'A'] = k;
            else if (c > u'Z' && lists.AfterZStart < 0)
                lists.AfterZStart = k;
            else if (isWildcardChar(c) && lists.WildcardStart < 0)
                lists.WildcardStart = k;
        }
        previous = c;
        first = false;
    }
    // Letters without entries of their own point to the entries that start with a wildcard, since
    // those can match any word. This waits for the end of the loop because that block comes last
    // in the sorted list. Without such a block the start stays -1, and the lookup then tries
    // nothing.
    for (int& start : lists.LetterStarts)
        if (start < 0)
            start = lists.WildcardStart;
    if (lists.AfterZStart < 0)
        lists.AfterZStart = lists.WildcardStart;
}

void WordScanner::recordMatch(const WordList& dictionary, const QString& looked, const QString& scanned)
{
    // The dictionary is recognised by its address, not its contents: lookups in another list, even
    // an equal one, leave MatchedWords alone.
    if (&dictionary != &m_lists.DictionaryWords)
        return;
    m_lists.MatchedWords.add(looked);
    if (scanned != looked && !scanned.isEmpty())
        m_lists.MatchedWords.add(scanned);
}

void WordScanner::collectDuplicates(const TextEngineServices& engine, const WordList& dictionary, int position)
{
    if (!engine.dictionaryHasDuplicates() || position < 0 || position >= dictionary.count())
        return;
    m_lists.DuplicateEntryPositions.clear();
    const QString& found = dictionary.at(position);
    // Relies on equal entries lying next to each other and on position being the first of them.
    // Found at 4 with equal entries at 5 and 6, it lists "5" and "6"; the found position itself is
    // not listed.
    for (int k = position + 1; k < dictionary.count() && dictionary.at(k) == found; ++k)
        m_lists.DuplicateEntryPositions.append(QString::number(k));
}

// The range of multiWordEntries worth trying for the word, inclusive; false when empty.
bool WordScanner::multiWordRange(const WordList& entries, const QString& word, bool useWildcards,
    const WordList* wildcardList, int& start, int& end) const
{
    const int count = entries.count();
    if (count == 0)
        return false;
    const QChar first = word.isEmpty() ? QChar() : word[0];
    int place = 0;
    entries.find(word, place);
    start = end = place;
    // An entry that starts with a wildcard may match a word with any first character, so the range
    // then opens at the top. Looking at entry 0 alone relies on such entries standing first in
    // this list.
    if (startsWithWildcard(entries.at(0))) {
        start = 0;
    } else if (wildcardList == &m_lists.WildcardEntries && (useWildcards || !m_lists.MultiWordHeads.isEmpty())) {
        for (const QString& head : m_lists.MultiWordHeads.items()) {
            if (head.isEmpty())
                continue;
            // The heads are taken to be in ascending order of their first character, so none after
            // this one can fit.
            if (head[0] > first)
                break;
            if (head[0] == first && WildcardMatch(head, word)) {
                entries.find(head, start);
                break;
            }
        }
    } else if (useWildcards) {
        // Goes back to the first entry with the word's first character, by tens and then one by
        // one. In a sorted list the entries between two that share the character share it too: 23
        // such entries take two jumps and three single steps.
        while (start - 10 >= 0 && entries.at(start - 10).startsWith(first) && entries.at(start - 1).startsWith(first))
            start -= 10;
        while (start - 1 >= 0 && entries.at(start - 1).startsWith(first))
            --start;
    }
    // Moves the end to the last entry that begins with the word. This lets in entries whose first
    // part is merely longer, such as "AIRPORT_BUS" for "AIR"; multiWordStep refuses them when it
    // compares the first part.
    while (end + 10 < count && entries.at(end + 10).startsWith(word))
        end += 10;
    while (end + 1 < count && entries.at(end + 1).startsWith(word))
        ++end;
    // The place found for a word can lie past the last entry, so both ends are brought back into
    // the list.
    end = qMin(end, count - 1);
    start = qBound(0, start, count - 1);
    return start <= end;
}

// Tries the multi-word entries whose first word is the word against the words that follow it in
// LookupRemainder; returns the position in the dictionary of the first (from the end of the range)
// whose words all match, or -1.
int WordScanner::multiWordStep(const NeighbourServices& services, const WordList& dictionary, const QString& word,
    bool useWildcards, const QString& entryFilter, const WordList& entries, const WordList* wildcardList)
{
    if (!entryFilter.isEmpty() && !entryFilter.contains(word))
        return -1;
    int start = 0;
    int end = 0;
    if (!multiWordRange(entries, word, useWildcards, wildcardList, start, end))
        return -1;
    // extractNextWord takes words off LookupRemainder, so it is put back after each failed entry
    // and the next one sees the same following words. After a match it stays shortened, and
    // reading goes on behind the phrase.
    const QString saved = m_lists.LookupRemainder;
    const bool lemmatize = services.window.lemmatizationActive();
    // In alphabetical order a longer phrase follows the shorter one it begins with, so going
    // backwards tries "NEW_YORK_CITY" before "NEW_YORK" and the longer one wins.
    for (int k = end; k >= start; --k) {
        const QStringList parts = entries.at(k).split(u'_');
        if (parts.size() < 2)
            continue;
        if (!(parts[0] == word || (useWildcards && WildcardMatch(parts[0], word))))
            continue;
        QString looked = word;
        QString scanned = m_state.SourceWord.isEmpty() ? word : m_state.SourceWord;
        bool all = true;
        for (int p = 1; p < parts.size(); ++p) {
            // Counts the words of the phrase used so far: after a match of three parts it is left
            // at 3, after a failure it goes back to 1.
            m_lists.WordPartIndex = p + 1;
            QString next = CaseFold(extractNextWord(m_lists.LookupRemainder), m_wordCase);
            const QString folded = next;
            if (lemmatize) {
                // A word without a lemma is compared as it stands. From here on looked collects
                // the lemmas and scanned the words as they came from the text, and recordMatch
                // gets both.
                const QString lemma = CaseFold(services.engine.lemmatize(next), m_wordCase);
                if (!lemma.isEmpty())
                    next = lemma;
            }
            if (!WildcardMatch(parts[p], next)) {
                all = false;
                break;
            }
            looked += u'_' + next;
            scanned += u'_' + folded;
        }
        if (all) {
            // The entry was found in entries, but the caller needs its position in the dictionary,
            // so it is looked up again there.
            const int position = dictionary.indexOf(entries.at(k));
            collectDuplicates(services.engine, dictionary, position);
            recordMatch(dictionary, looked, scanned);
            return position;
        }
        m_lists.LookupRemainder = saved;
        m_lists.WordPartIndex = 1;
    }
    return -1;
}

// 1. The word in the dictionary's own lookup.
// 2. Not found and wildcards wanted: the first wildcard entry (through the first-letter index when
//    the list is WildcardEntries) that matches the word.
// 3. Found exactly: duplicates, and the scanned form recorded when it differs.
// 4. With multiWord, the multi-word entries starting with the word are tried against the words that
//    follow it in LookupRemainder; a match replaces the result.
int WordScanner::findDictionaryEntry(const NeighbourServices& services, const WordList& dictionary, const QString& word,
    bool useWildcards, const QString& entryFilter, const WordList& multiWordEntries, const WordList* wildcardList,
    bool multiWord)
{
    m_lists.WordPartIndex = 1;
    int result = dictionary.indexOf(word);
    if (result < 0 && useWildcards && wildcardList && !word.isEmpty()) {
        const QChar first = word[0];
        const bool indexed = wildcardList == &m_lists.WildcardEntries;
        int start = 0;
        if (indexed) {
            // A word that starts below "A", with a digit for instance, has no index entry and is
            // tried from the top of the list.
            if (first >= u'A' && first <= u'Z')
                start = m_lists.LetterStarts[first.unicode() - u'A'];
            else if (first > u'Z')
                start = m_lists.AfterZStart;
        }
        const int count = wildcardList->count();
        bool jumped = false;
        for (int k = start; k >= 0 && k < count; ++k) {
            const QString& entry = wildcardList->at(k);
            if (entry.isEmpty())
                continue;
            const QChar c = entry[0];
            if (indexed && !jumped && c > first && !isWildcardChar(c)) {
                // Past the block of the word's first character: only the entries starting with a
                // wildcard are left to try.
                jumped = true;
                if (m_lists.WildcardStart < 0)
                    break;
                // One less than the target, because the loop's own step then lands on
                // WildcardStart.
                if (m_lists.WildcardStart > k)
                    k = m_lists.WildcardStart - 1;
                continue;
            }
            if (c != first && !isWildcardChar(c))
                continue;
            // The first match ends the search, and the sort by weight makes it the most specific
            // one of its block: "ABLE" is given to "AB*" before "A*" is tried.
            if (WildcardMatch(entry, word)) {
                result = dictionary.indexOf(entry);
                recordMatch(dictionary, word, m_state.SourceWord);
                collectDuplicates(services.engine, dictionary, result);
                break;
            }
        }
    } else if (result >= 0) {
        collectDuplicates(services.engine, dictionary, result);
        if (&dictionary == &m_lists.DictionaryWords && !m_state.SourceWord.isEmpty() && word != m_state.SourceWord)
            m_lists.MatchedWords.add(m_state.SourceWord);
    }
    // This runs also when the word alone was not found, so a phrase is recognised even if its
    // first word is no entry. When no phrase matches, the result for the single word stands.
    if (multiWord) {
        const int multi
            = multiWordStep(services, dictionary, word, useWildcards, entryFilter, multiWordEntries, wildcardList);
        if (multi >= 0)
            result = multi;
    }
    return result;
}

} // namespace vx
