// Routines shared by the windows that send words to the dictionaries and by those that look document
// words up in the categorization dictionary outside the text engine: exclusion words with undo,
// the save question of a changed model, rule entries, the wildcard-first sort of dictionary entries
// with its first-letter index, and the dictionary lookup (exact, by wildcard, and multi-word).
#pragma once

#include "common/text/SortComparers.h"
#include "common/text/WordList.h"

#include <QString>
#include <QStringList>

#include <array>

namespace vx
{

class MainWindowServices;
struct NeighbourServices;

// Dictionary lists, their lookup state and the record of dictionary changes. The program's are
// dictionaryLists(), which its session hands to the windows and the word scanner; tests make their own
// (or start from a fresh one, `dictionaryLists() = DictionaryLists {}`).
struct DictionaryLists {
    // Lists built by the dictionary preparation before a run.
    WordList DictionaryWords { QStringList(), true }; // the compiled categorization dictionary words
    WordList WildcardEntries; // those holding a wildcard, ordered by SortWordList
    WordList MultiWordHeads; // heads locating multi-word entries whose first word has wildcards
    WordList ExclusionWords { QStringList(), true }; // the exclusion list (sorted)
    // Every document word a lookup matched, looked-up and scanned forms (sorted).
    WordList MatchedWords { QStringList(), true };
    // Positions (decimal texts) of the entries equal to the one found, while the dictionary holds
    // duplicates.
    QStringList DuplicateEntryPositions;
    // Dictionary changes, each a text with its undo identifier.
    StringItemList ChangeList;
    // The categorization model has unsaved changes.
    bool ModelChanged = false;

    // First-letter index of WildcardEntries (-1 when unset): the first entry starting with a wildcard,
    // with each capital A-Z, and with a character after "Z".
    int WildcardStart = -1;
    std::array<int, 26> LetterStarts = unsetLetterStarts();
    int AfterZStart = -1;

    // Number of the word of a multi-word entry being matched (1 for the first).
    int WordPartIndex = 1;
    // The text that follows the looked-up word. A caller that scans a text sets it to what is left
    // after the word (WordScanner::scanTextWords leaves exactly that) before calling
    // WordScanner::findDictionaryEntry; after a
    // multi-word match it holds the text after the entry's last word, after a failed one it is unchanged.
    QString LookupRemainder;

    static std::array<int, 26> unsetLetterStarts()
    {
        std::array<int, 26> starts;
        starts.fill(-1);
        return starts;
    }
};

// Adds a word to the main window's exclusion list unless the engine or the list already excludes
// it; returns true when added. The lists' ExclusionWords are refreshed from the window first.
bool AddExclusionWord(DictionaryLists& lists, const NeighbourServices& services, const QString& word);
// The same for every non-empty item; one undo entry in the lists' ChangeList for the words actually added.
void AddExclusionWords(DictionaryLists& lists, const NeighbourServices& services, const QStringList& words);
// The undo entry of added exclusion words: "AE", tab, the date-time as days since 30 December 1899
// (a machine number), tab, the words.
QString exclusionUndoEntry(const QString& words);

// Keeps the main window's level selector within the depth of its categorization tree.
void UpdateIncludeLevelLimit(MainWindowServices& window);

// "@" first, with "[" and "]".
bool IsRuleEntry(const QString& text);
// 10 per literal character, 3 per "#", 1 per "?", 0 per "*".
int WildcardWeight(const QString& text);
// Entries grouped by first character, the most literal first; entries starting with a wildcard last.
int CompareDictionaryEntries(const QStringList& list, int i, int j);
// Sorts with CompareDictionaryEntries.
void SortWordList(WordList& list);
// Sorts the lists' WildcardEntries so and rebuilds their first-letter index.
void SortWildcardEntries(DictionaryLists& lists);

} // namespace vx
