// Word scanning: counts, sort keys, sentence and paragraph ends, brackets and lemmas.
#include "common/text/WordScanning.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

struct Window : MainWindowServices {
    bool lemmas = false;
    bool lemmatizationActive() const override { return lemmas; }
};

// Knows two small-letter forms and returns other words unchanged, so a word folded to capitals
// before this call would find no lemma. A null pair list means that no pairs are recorded.
struct Engine : TextEngineServices {
    QStringList pairs;
    bool recordPairs = false;
    QString lemmatize(const QString& word) override
    {
        if (word == "went")
            return "go";
        if (word == "gonna")
            return "going to";
        return word;
    }
    QStringList* lemmaPairList() override { return recordPairs ? &pairs : nullptr; }
};

class WordScan : public ::testing::Test
{
protected:
    // Every word the scan gives, counting each as the analysis run does.
    QStringList scanAll(QString text)
    {
        QStringList words;
        // Each scan takes its word, and what stands before it, off the front of the text. The text
        // is passed by value, so the caller's string stays whole.
        while (!text.isEmpty()) {
            QString word;
            scanner.scanTextWords(services, text, word);
            if (!word.isEmpty()) {
                words.append(word);
                // Raising the count is the caller's part: sentence and paragraph ends count only
                // when words came since the last one.
                ++scanner.state().RunningWordCount;
            }
        }
        return words;
    }
    QStringList extractAll(QString text)
    {
        QStringList words;
        // The guard ends the loop if the reader stops consuming text; the check below then fails
        // instead of the test hanging.
        for (int guard = 0; !text.isEmpty() && guard < 1000; ++guard)
            if (const QString w = scanner.extractNextWord(text); !w.isEmpty())
                words.append(w);
        EXPECT_TRUE(text.isEmpty());
        return words;
    }
    Window window;
    Engine engine;
    NeighbourServices services { engine, window };
    DictionaryLists lists;
    WordCase wordCase = WordCase::Folded; // the analysis default: "Case sensitive" unticked
    WordScanner scanner { lists, wordCase };
};

} // namespace

TEST_F(WordScan, CountWords)
{
    // Only letters make words here: "it's 5 o'clock" counts as it, s, o and clock, so the
    // apostrophe splits and the digit is left out. Greek letters count like Latin ones.
    struct Case {
        const char* text;
        int count;
    } cases[]
        = { { "it's 5 o'clock", 4 }, { "letters", 1 }, { "", 0 }, { "  a-b  c ", 3 }, { "Ελλάδα και Κύπρος", 3 } };
    for (const Case& c : cases)
        EXPECT_EQ(CountWords(QString::fromUtf8(c.text)), c.count) << c.text;
}

TEST_F(WordScan, LeftContextSortKey)
{
    // The words come out last first, each behind a space, so that sorting by the key compares the
    // nearest word on the left first.
    EXPECT_EQ(scanner.leftContextSortKey("the cat sat"), " sat cat the");
    EXPECT_EQ(scanner.leftContextSortKey(""), " ");
    EXPECT_EQ(scanner.leftContextSortKey("a, b; c!"), " c b a");
    QString many;
    // The words are spelled with letters because digits are not yet word characters. Of the 20
    // words the key keeps 16, one space for each.
    for (int k = 1; k <= 20; ++k)
        many += QStringLiteral("w%1 ").arg(QChar(u'a' + k));
    EXPECT_EQ(scanner.leftContextSortKey(many).count(u' '), 16);
    scanner.rebuildCharSets(true, QString(), QString());
    EXPECT_EQ(scanner.leftContextSortKey("page 12"), " 12 page");
}

TEST_F(WordScan, SentencesAndParagraphs)
{
    // A period ends a sentence only when the next letter is a capital or no letter follows: "Dr.
    // smith" does not end one, "said. New" does. "Three? four" ends one despite the small letter.
    // A line break ends both a sentence and a paragraph, and text that just stops, like "topic",
    // ends neither.
    struct Case {
        const char* text;
        int sentences;
        int paragraphs;
    } cases[] = {
        { "Dr. smith said. New topic", 1, 0 },
        { "One. Two! Three? four", 3, 0 },
        { "Ends here.", 1, 0 },
        { "First line\r\nSecond line\r\n", 2, 2 },
        { "Unix line\nand more\n", 2, 2 },
        { "\r\n\r\nword\r\n\r\n", 1, 1 }, // ends without words since the last are not counted
        { "e.g. this", 0, 0 },
        { "Wait... What", 1, 0 },
    };
    for (const Case& c : cases) {
        // The counts stay in the scanner from one text to the next, so each case has to start from
        // zero.
        scanner.resetScan();
        scanAll(QString::fromUtf8(c.text));
        EXPECT_EQ(scanner.state().SentenceCount, c.sentences) << c.text;
        EXPECT_EQ(scanner.state().ParagraphCount, c.paragraphs) << c.text;
    }
}

TEST_F(WordScan, WordsAndBrackets)
{
    // An embedded apostrophe joins only between word characters, so the last one of "rock'n'roll'"
    // is dropped. An unclosed brace hides everything up to the end of the text. With only set, a
    // part in braces inside the brackets is left out even though braces is false.
    struct Case {
        const char* text;
        bool only, skip, braces;
        const char* embedded;
        QStringList words;
    } cases[] = {
        { "Hello, world", false, false, false, "", { "Hello", "world" } },
        { "it's rock'n'roll'", false, false, false, "'", { "it's", "rock'n'roll" } },
        { "it's", false, false, false, "", { "it", "s" } },
        { "[note] word", false, true, false, "", { "word" } },
        { "a [b c] d", false, true, false, "", { "a", "d" } },
        { "a {b c} d", false, false, true, "", { "a", "d" } },
        { "a {b c d", false, false, true, "", { "a" } },
        { "a [b] c [d e] f", true, false, false, "", { "b", "d", "e" } },
        { "no brackets here", true, false, false, "", {} },
        { "[a {b} c]", true, false, false, "", { "a", "c" } },
    };
    for (const Case& c : cases) {
        // The order here is braces, skip, only, the reverse of the fields in Case.
        scanner.brackets() = { c.braces, c.skip, c.only };
        scanner.rebuildCharSets(false, QString(), QString::fromUtf8(c.embedded));
        scanner.resetScan();
        EXPECT_EQ(scanAll(QString::fromUtf8(c.text)), c.words) << "scan: " << c.text;
        scanner.resetScan();
        if (QString::fromUtf8(c.embedded).isEmpty()) // the simple reader knows no embedded rule
            EXPECT_EQ(extractAll(QString::fromUtf8(c.text)), c.words) << "extract: " << c.text;
    }
}

TEST_F(WordScan, ExtractNextWordLeavesTheRest)
{
    scanner.brackets().SkipBrackets = true;
    QString text = "[note] word and more";
    EXPECT_EQ(scanner.extractNextWord(text), "word");
    // The space behind the word is left in the text; only what was read is removed.
    EXPECT_EQ(text, " and more");
}

TEST_F(WordScan, IsCapitalAfter)
{
    EXPECT_TRUE(IsCapitalAfter(" . New", 0));
    EXPECT_FALSE(IsCapitalAfter("  new", 0));
    EXPECT_TRUE(IsCapitalAfter("  123 ", 0)); // no letter left
    // A start behind the end of the text finds no letter either and gives the same answer.
    EXPECT_TRUE(IsCapitalAfter("abc", 5));
}

TEST_F(WordScan, LemmasAndSourceWord)
{
    window.lemmas = true;
    engine.recordPairs = true;
    // An excluded word comes out as written, neither lemmatized nor folded, while "home" is folded
    // to "HOME".
    lists.ExclusionWords.setItems({ "went" });
    EXPECT_EQ(scanAll("went home"), QStringList({ "went", "HOME" }));
    lists.ExclusionWords.clear();
    scanner.resetScan();
    QString text = "We went gonna";
    QString word;
    scanner.scanTextWords(services, text, word);
    EXPECT_EQ(word, "WE");
    EXPECT_EQ(scanner.state().SourceWord, "We");
    scanner.scanTextWords(services, text, word);
    EXPECT_EQ(word, "GO");
    EXPECT_EQ(scanner.state().SourceWord, "went");
    scanner.scanTextWords(services, text, word); // a lemma of two words gives the first, the second is read next
    EXPECT_EQ(word, "GOING");
    scanner.scanTextWords(services, text, word);
    EXPECT_EQ(word, "TO");
    EXPECT_EQ(text.trimmed(), QString());
    // Only words the lemma changed are recorded: "We" leaves no pair, nor did the excluded "went"
    // of the first scan. A lemma of two words is recorded by its first.
    EXPECT_EQ(engine.pairs, QStringList({ "GO\tWENT", "GOING\tGONNA" }));
}

TEST_F(WordScan, LemmasFollowTheFoldingTheScannerIsGiven)
{
    // The scanner reads the folding where its owner keeps it: a compilation that changes it changes
    // the next word's lemma.
    window.lemmas = true;
    engine.recordPairs = true;
    struct Case {
        WordCase wordCase;
        QStringList words;
        QStringList pairs;
    } cases[] = {
        { WordCase::Folded, { "GO", "HOME" }, { "GO\tWENT" } },
        { WordCase::Sensitive, { "go", "Home" }, { "go\twent" } },
    };
    for (const Case& c : cases) {
        wordCase = c.wordCase;
        // The engine only appends, so the pairs of the case before would stay in the list.
        engine.pairs.clear();
        scanner.resetScan();
        EXPECT_EQ(scanAll("went Home"), c.words) << int(c.wordCase);
        EXPECT_EQ(engine.pairs, c.pairs) << int(c.wordCase);
    }
}

TEST_F(WordScan, ScannersKeepTheirOwnSetsBracketsAndCounts)
{
    // Two scans side by side (a run and a window, say): neither sees the other's options or place.
    DictionaryLists otherLists;
    WordScanner other(otherLists, wordCase);
    other.brackets().OnlyBrackets = true;
    other.rebuildCharSets(true, QString(), QStringLiteral("'"));
    QString mine = "it's [a] 42. Next";
    QString theirs = "it's [a] 42. Next";
    QStringList myWords, theirWords;
    // One word from each text in turn, so that anything the two scanners shared would show up in
    // the other's words.
    while (!mine.isEmpty() || !theirs.isEmpty()) {
        QString word;
        if (!mine.isEmpty()) {
            scanner.scanTextWords(services, mine, word);
            if (!word.isEmpty()) {
                myWords.append(word);
                ++scanner.state().RunningWordCount;
            }
        }
        if (!theirs.isEmpty()) {
            // The scan overwrites word even when it finds none; otherwise a word of the first
            // scanner would end up in theirWords.
            other.scanTextWords(services, theirs, word);
            if (!word.isEmpty())
                theirWords.append(word);
        }
    }
    EXPECT_EQ(myWords, QStringList({ "it", "s", "a", "Next" }));
    EXPECT_EQ(theirWords, QStringList({ "a" }));
    EXPECT_EQ(scanner.state().SentenceCount, 1);
    EXPECT_EQ(other.state().SentenceCount, 0);
    // Only the other scanner was told to take digits as word characters, so "12" is missing from
    // this key.
    EXPECT_EQ(scanner.leftContextSortKey("page 12"), " page");
    EXPECT_EQ(other.leftContextSortKey("page 12"), " 12 page");
}
