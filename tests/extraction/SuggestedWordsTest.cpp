// The search of "Suggested words": scores per category, words the dictionary holds left out, stems of
// the inflected forms, stretches of one category, and when a missing English thesaurus stops it.
#include "extraction/lexicon/SuggestedWords.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

SuggestionSearch search(const QList<DictionaryTreeRow>& rows, const QHash<QString, QStringList>& thesaurus)
{
    SuggestionSearch s;
    s.rows = rows;
    s.synonyms = [thesaurus](const QString& w) { return thesaurus.value(w.toUpper()); };
    s.caseFold = [](const QString& w) { return w.toUpper(); };
    s.dictionaryHolds = [](const QString& w) { return w == "FAST" || w == "QUICK" || w == "RAPID" || w == "SPEEDIER"; };
    s.leftover = { { "SWIFT", 4.4 } };
    return s;
}

TEST(SuggestedWords, SynonymsScoredByTheWordsOfACategory)
{
    const QHash<QString, QStringList> ths { { "FAST", { "swift", "hasty", "quick" } }, { "QUICK", { "swift", "fast" } },
        { "RAPID", { "swift", "speedy", "10-fold" } }, { "SLOW", { "sluggish" } } };
    SuggestionSearch s = search({ { "\\Speed", "FAST (3)", true }, { "\\Speed", "QUICK (2)", true },
                                    { "\\Speed", "RAPID* (1)", true }, { "\\Pace", "SLOW (1)", true } },
        ths);
    const SuggestionResult r = FindSuggestions(s);
    ASSERT_EQ(r.synonyms.size(), 2);
    EXPECT_EQ(r.synonyms[0].path, "\\Speed");
    const QList<SuggestedWord>& w = r.synonyms[0].words;
    ASSERT_EQ(w.size(), 3); // dictionary words and words beginning with 0 or 1 are not proposed
    EXPECT_EQ(w[0].word, "SWIFT");
    EXPECT_EQ(w[0].score, 3);
    EXPECT_EQ(w[0].frequency, 4);
    EXPECT_EQ(w[1].word, "HASTY");
    EXPECT_EQ(w[1].score, 1);
    EXPECT_EQ(w[1].frequency, -1);
    EXPECT_EQ(w[2].word, "SPEEDY");
    EXPECT_EQ(r.synonyms[1].path, "\\Pace");
    EXPECT_EQ(r.synonyms[1].words.size(), 1);

    // Without a thesaurus only inflected forms are searched.
    s.synonyms = nullptr;
    EXPECT_TRUE(FindSuggestions(s).synonyms.isEmpty());
}

TEST(SuggestedWords, StretchesOfOneCategory)
{
    const QHash<QString, QStringList> ths { { "A", { "x" } }, { "B", { "x", "y" } }, { "C", { "z" } }, { "D", { "x" } } };
    // The same category around rows of its own subcategory: one category row, the scores added.
    SuggestionResult r = FindSuggestions(search({ { "\\Food", "A (1)", true }, { "\\Food\\Fruit", "C (1)", true },
                                                    { "\\Food", "B (1)", true }, { "\\Food", "D (1)", true } },
        ths));
    ASSERT_EQ(r.synonyms.size(), 2);
    EXPECT_EQ(r.synonyms[0].path, "\\Food");
    EXPECT_EQ(r.synonyms[0].words[0].word, "X");
    EXPECT_EQ(r.synonyms[0].words[0].score, 3);
    // Around an unrelated category: two rows.
    r = FindSuggestions(search({ { "\\Food", "A (1)", true }, { "\\Drink", "C (1)", true }, { "\\Food", "B (1)", true } }, ths));
    ASSERT_EQ(r.synonyms.size(), 3);
    EXPECT_EQ(r.synonyms[2].path, "\\Food");
}

TEST(SuggestedWords, InflectedFormsAndTheSearchError)
{
    EXPECT_EQ(suggestionStemCut(5), 0);
    EXPECT_EQ(suggestionStemCut(6), 1);
    EXPECT_EQ(suggestionStemCut(8), 2);
    EXPECT_EQ(suggestionStemCut(11), 3);
    SuggestionSearch s = search({ { "\\Speed", "SPEEDING (2)", true }, { "\\Speed", "not a word", false } }, {});
    QStringList asked;
    s.prefixWords = [&asked](const QString& stem) {
        asked << stem;
        return QStringList { "SPEEDIER", "SPEEDILY", "SPEEDI UP", "SWIFT" };
    };
    s.leftover = { { "SPEEDILY", 2 } };
    const SuggestionResult r = FindSuggestions(s);
    EXPECT_EQ(asked, QStringList { "SPEEDI" }); // eight letters: the first six
    ASSERT_EQ(r.inflected.size(), 1);
    ASSERT_EQ(r.inflected[0].words.size(), 1); // held by the dictionary, a blank, not the stem: left out
    EXPECT_EQ(r.inflected[0].words[0].word, "SPEEDILY");
    EXPECT_EQ(r.inflected[0].words[0].frequency, 2);

    // A missing English thesaurus stops the search only when it is the one chosen.
    EXPECT_EQ(suggestionSearchError(1, false), "ENGLISH.THS file not found");
    EXPECT_EQ(suggestionSearchError(1, true), "");
    EXPECT_EQ(suggestionSearchError(0, false), "");
    EXPECT_EQ(suggestionSearchError(2, false), "");
}

} // namespace
