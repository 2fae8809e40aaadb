// Dictionary-list routines: weights, the wildcard-first sort and its index, the lookup (exact,
// wildcard, multi-word), exclusion words with undo and the level limit.
#include "common/text/DictionaryLists.h"
#include "common/strings/StringUtils.h"
#include "common/text/NeighbourServices.h"
#include "common/text/WordScanning.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The fields are public so that a test can set the window's state before a call and read
// afterwards what the routine changed.
struct Window : MainWindowServices {
    QStringList exclusions;
    int undoIds = 100;
    int undoChecks = 0;
    int deepest = 0, maximum = 0, value = 0;
    QStringList exclusionListItems() const override { return exclusions; }
    void addExclusionListItem(const QString& word) override { exclusions.append(word); }
    int newUndoId() override { return ++undoIds; }
    void checkIfCanUndo() override { ++undoChecks; }
    int deepestCategorizationLevel() const override { return deepest; }
    int includeLevelMaximum() const override { return maximum; }
    void setIncludeLevelMaximum(int v) override { maximum = v; }
    int includeLevelValue() const override { return value; }
    void setIncludeLevelValue(int v) override { value = v; }
};

// Excludes just the words a test lists, whatever the second argument, and reports duplicates when
// told to.
struct Engine : TextEngineServices {
    QStringList excludedByEngine;
    bool duplicates = false;
    int isExpressionExcluded(const QString& w, int) override { return excludedByEngine.contains(w) ? 1 : 0; }
    bool dictionaryHasDuplicates() const override { return duplicates; }
};

// Member order matters: services is built from engine and window, and scanner from lists and
// wordCase, so those four must be declared first. GoogleTest makes a new fixture for each test, so
// no list or count carries over.
class Dictionary : public ::testing::Test
{
protected:
    // A compiled dictionary: all entries sorted, the wildcard ones in their own list, and the
    // multi-word ones.
    void compile(const QStringList& entries)
    {
        lists.DictionaryWords.setItems(entries);
        QStringList wild, multi;
        for (const QString& e : entries) {
            if (e.contains(u'*') || e.contains(u'?') || e.contains(u'#'))
                wild.append(e);
            if (e.contains(u'_'))
                multi.append(e);
        }
        lists.WildcardEntries.setItems(wild);
        // Sets the letter index as well as the order, so it must follow setItems; otherwise the
        // starts would describe the former entries.
        SortWildcardEntries(lists);
        multiWords = WordList(multi, true);
    }
    int find(const QString& word, bool wildcards = true, bool multi = true)
    {
        // A hit records this word too, so it is set for each lookup instead of being left over
        // from an earlier one.
        scanner.state().SourceWord = word;
        return scanner.findDictionaryEntry(
            services, lists.DictionaryWords, word, wildcards, QString(), multiWords, &lists.WildcardEntries, multi);
    }
    QString entryAt(int position)
    {
        return position < 0 ? QStringLiteral("<none>") : lists.DictionaryWords.at(position);
    }
    Window window;
    Engine engine;
    NeighbourServices services { engine, window };
    DictionaryLists lists;
    WordCase wordCase = WordCase::Folded;
    WordScanner scanner { lists, wordCase };
    WordList multiWords { QStringList(), true };
};

} // namespace

TEST(DictionaryEntries, WeightsAndRules)
{
    // The figures fit ten for a plain letter, three for "#", one for "?" and nothing for "*":
    // "?ax" gives 1 + 20 = 21 and "####" gives 4 x 3 = 12.
    EXPECT_EQ(WildcardWeight("econom*"), 60);
    EXPECT_EQ(WildcardWeight("?ax"), 21);
    EXPECT_EQ(WildcardWeight("####"), 12);
    EXPECT_TRUE(IsRuleEntry("@near[word]"));
    EXPECT_FALSE(IsRuleEntry("near[word]"));
    EXPECT_FALSE(IsRuleEntry("@word"));
    EXPECT_FALSE(IsRuleEntry(""));
}

TEST(DictionaryEntries, WildcardFirstSort)
{
    // Under "b" the heavier entry comes first: 40, 31, 10. Entries that start with a wildcard
    // follow all the letters, so "*ing" with 30 still stands behind "b*" with 10.
    WordList list({ "bank", "b*", "*ing", "ba?k", "####" });
    SortWordList(list);
    EXPECT_EQ(list.items(), QStringList({ "bank", "ba?k", "b*", "*ing", "####" }));
    // Weight decides only within one first letter, and capitals come before small letters: "ZOO"
    // with 30 precedes "zeta" with 40.
    WordList mixed({ "?ax", "ZOO", "APPLE", "A*", "zeta", "#1", "AB" });
    SortWordList(mixed);
    EXPECT_EQ(mixed.items(), QStringList({ "APPLE", "AB", "A*", "ZOO", "zeta", "?ax", "#1" }));
}

TEST_F(Dictionary, FirstLetterIndex)
{
    lists.WildcardEntries.setItems({ "B*", "BA?", "*X", "#1" });
    SortWildcardEntries(lists);
    EXPECT_EQ(lists.WildcardEntries.items(), QStringList({ "BA?", "B*", "#1", "*X" }));
    EXPECT_EQ(lists.LetterStarts['B' - 'A'], 0);
    EXPECT_EQ(lists.WildcardStart, 2);
    // A letter without entries points at the start of the wildcard block, the place where a search
    // for it can go on.
    for (int k = 0; k < 26; ++k)
        if (k != 'B' - 'A')
            EXPECT_EQ(lists.LetterStarts[k], lists.WildcardStart) << char('A' + k);
    EXPECT_EQ(lists.AfterZStart, lists.WildcardStart);

    // A list whose entries all start with "#" still opens its wildcard block, so they can be found.
    compile({ "####", "#TH" });
    // No letter entry stands before the block, so it starts at 0. "#TH" is the heavier of the two,
    // but it cannot take "1984", as the 9 is not a T.
    EXPECT_EQ(lists.WildcardStart, 0);
    EXPECT_EQ(entryAt(find("1984")), "####");
    EXPECT_EQ(entryAt(find("4TH")), "#TH");
}

TEST_F(Dictionary, Lookup)
{
    compile({ "BANK", "BA?K", "B*", "*ING", "####", "ECONOM*", "zoo*", "CAT" });
    // An exact entry wins, so "BANK" does not give "BA?K". Among wildcards the sorted order
    // decides: "BARK" meets "BA?K" before "B*", and "BRING" gives "B*" because its letter block
    // comes before "*ING". "7" finds nothing, since "####" asks for four digits.
    struct Case {
        const char* word;
        bool wildcards;
        const char* entry;
    } cases[] = {
        { "BANK", true, "BANK" },
        { "BARK", true, "BA?K" },
        { "BOOK", true, "B*" },
        { "SINGING", true, "*ING" },
        { "BRING", true, "B*" },
        { "1984", true, "####" },
        { "ECONOMY", true, "ECONOM*" },
        { "zookeeper", true, "zoo*" },
        { "DOG", true, "<none>" },
        { "BARK", false, "<none>" },
        { "CAT", false, "CAT" },
        { "7", true, "<none>" },
        { "RUNNING", true, "*ING" },
        { "", true, "<none>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryAt(find(QString::fromUtf8(c.word), c.wildcards, false)), QString::fromUtf8(c.entry)) << c.word;
}

TEST_F(Dictionary, MatchedWordsAndDuplicates)
{
    compile({ "BANK", "BANK", "B*", "CAT" });
    engine.duplicates = true;
    scanner.state().SourceWord = "Banks";
    EXPECT_EQ(entryAt(scanner.findDictionaryEntry(services, lists.DictionaryWords, "BANKS", true, QString(), multiWords,
                  &lists.WildcardEntries, false)),
        "B*");
    EXPECT_EQ(lists.MatchedWords.items(), QStringList({ "BANKS", "Banks" }));
    // Unrelated to the word looked up on purpose: the recorded source comes from the scanner's
    // state, not from the argument.
    scanner.state().SourceWord = "Cat";
    // Sorted, the list reads B*, BANK, BANK, CAT. The lookup returns the first of the equal
    // entries, 1, and stores the place of the other as the text "2".
    EXPECT_EQ(scanner.findDictionaryEntry(
                  services, lists.DictionaryWords, "BANK", true, QString(), multiWords, &lists.WildcardEntries, false),
        1);
    EXPECT_EQ(lists.DuplicateEntryPositions, QStringList({ "2" }));
    EXPECT_TRUE(lists.MatchedWords.contains("Cat"));
}

TEST_F(Dictionary, MultiWordEntriesMatchTheFollowingWords)
{
    compile({ "NEW", "NEW_YORK", "NEW_YORK_CITY", "NEW_ZEALAND", "UNITED_STATES", "BIG_*", "YORK" });
    // The word looked up is the first part of an entry, and LookupRemainder holds what follows it.
    // The longest fitting entry wins, and the words it used are cut from the remainder, while
    // punctuation behind them stays. "UNITED" is no entry by itself, so without "States" nothing
    // is found.
    struct Case {
        const char* word;
        const char* remainder;
        const char* entry;
        const char* left; // LookupRemainder afterwards
    } cases[] = {
        { "NEW", " York City is big", "NEW_YORK_CITY", " is big" },
        { "NEW", " York, the city", "NEW_YORK", ", the city" },
        { "NEW", " zealand", "NEW_ZEALAND", "" },
        { "NEW", " ideas", "NEW", " ideas" }, // no multi-word entry fits: the remainder is kept
        { "NEW", "", "NEW", "" }, // nothing follows
        { "UNITED", " States of", "UNITED_STATES", " of" },
        { "UNITED", " we stand", "<none>", " we stand" },
        { "BIG", " apple", "BIG_*", "" },
    };
    for (const Case& c : cases) {
        // The lookup both reads and shortens this field, so it is set again for each case.
        lists.LookupRemainder = QString::fromUtf8(c.remainder);
        EXPECT_EQ(entryAt(find(QString::fromUtf8(c.word))), QString::fromUtf8(c.entry)) << c.word << c.remainder;
        EXPECT_EQ(lists.LookupRemainder, QString::fromUtf8(c.left)) << c.word << c.remainder;
    }
    EXPECT_TRUE(lists.MatchedWords.contains("NEW_YORK_CITY"));
    EXPECT_TRUE(lists.MatchedWords.contains("UNITED_STATES"));

    // Read word by word from a document, the way a caller feeds the lookup.
    QString text = "They moved to New York City last year";
    QStringList found;
    while (!text.isEmpty()) {
        QString word;
        scanner.scanTextWords(services, text, word);
        if (word.isEmpty())
            continue;
        lists.LookupRemainder = text;
        const int at = find(word.toUpper());
        if (at >= 0)
            found.append(lists.DictionaryWords.at(at));
        // Takes back the text a multi-word hit has shortened. With the old text the loop would
        // read "York" next and find the entry "YORK" as well.
        text = lists.LookupRemainder;
    }
    EXPECT_EQ(found, QStringList({ "NEW_YORK_CITY" }));
}

TEST_F(Dictionary, MultiWordEntriesFoldTheFollowingWordsAsTheScannerIsTold)
{
    compile({ "NEW", "NEW_YORK_CITY" });
    // With Sensitive the longer entry fails at its second part, so the lookup falls back to "NEW"
    // and leaves the remainder whole.
    struct Case {
        WordCase wordCase;
        const char* entry;
        const char* left;
    } cases[] = {
        { WordCase::Folded, "NEW_YORK_CITY", " is big" },
        { WordCase::Sensitive, "NEW", " York City is big" }, // "York" is not "YORK"
    };
    for (const Case& c : cases) {
        wordCase = c.wordCase;
        lists.LookupRemainder = QStringLiteral(" York City is big");
        EXPECT_EQ(entryAt(find(QStringLiteral("NEW"))), QString::fromUtf8(c.entry)) << int(c.wordCase);
        EXPECT_EQ(lists.LookupRemainder, QString::fromUtf8(c.left)) << int(c.wordCase);
    }
}

TEST_F(Dictionary, ExclusionWordsWithUndo)
{
    window.exclusions = { "THE" };
    engine.excludedByEngine = { "AND" };
    // Each word is passed over for a different reason: already in the window's list, excluded by
    // the engine, empty.
    AddExclusionWords(lists, services, { "THE", "AND", "" });
    EXPECT_TRUE(lists.ChangeList.isEmpty()); // nothing added, no undo entry
    EXPECT_FALSE(lists.ModelChanged);
    AddExclusionWords(lists, services, { "OF", "THE", "TO", "OF" });
    EXPECT_EQ(window.exclusions, QStringList({ "THE", "OF", "TO" }));
    ASSERT_EQ(lists.ChangeList.size(), 1);
    const QStringList fields = lists.ChangeList[0].text.split(u'\t');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], "AE");
    // Days since 30 December 1899, a machine number whatever the locale.
    EXPECT_GT(fields[1].toDouble(), 45000.0) << fields[1].toStdString();
    EXPECT_EQ(fields[2], "OF;TO");
    // The window counts up from 100 before it gives an id, so 101 also shows that the first call
    // took none.
    EXPECT_EQ(lists.ChangeList[0].object, 101);
    EXPECT_TRUE(lists.ModelChanged);
    EXPECT_EQ(window.undoChecks, 1);
}

TEST_F(Dictionary, IncludeLevelLimit)
{
    // The limit is one above the deepest level, 3 + 1 = 4, and the value 6 is pulled down to it.
    window.deepest = 3;
    window.value = 6;
    UpdateIncludeLevelLimit(window);
    EXPECT_EQ(window.maximum, 4);
    EXPECT_EQ(window.value, 4);
    // One above 0 would be 1, but the limit stays at 2 or more. A value within the limit is not
    // changed.
    window.deepest = 0;
    window.value = 1;
    UpdateIncludeLevelLimit(window);
    EXPECT_EQ(window.maximum, 2);
    EXPECT_EQ(window.value, 1);
}
