// The misspelling search without its window: scores, the confidence levels over Hunspell's en_US
// suggestions, which leftover words count as unknown, prior corrections and dictionary matches.
#include "extraction/MisspellingSearch.h"

#include "common/strings/StringUtils.h"
#include "data/window/SpellChecker.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

struct IgnoreCase {
    bool old = stringState().IgnoreCase;
    IgnoreCase() { stringState().IgnoreCase = true; }
    ~IgnoreCase() { stringState().IgnoreCase = old; }
};

SpellChecker& americanChecker()
{
    static SpellChecker checker(QStringLiteral("en_US"));
    return checker;
}

MisspellingInput inputFor(const QStringList& leftover, ConfidenceLevel level)
{
    MisspellingInput in;
    for (const QString& w : leftover)
        in.leftover.append({ w, 3 });
    in.accepts = [](const QString& w) { return americanChecker().isAcceptable(w); };
    in.suggestions = [](const QString& w) { return americanChecker().suggestions(w); };
    in.level = level;
    return in;
}

QStringList correctionsOf(const MisspellingResult& r, const QString& word)
{
    QStringList out;
    const int at = int(r.unknownWords.indexOf(word));
    for (const auto& [correction, index] : r.corrections)
        if (index == at)
            out << correction;
    return out;
}

} // namespace

TEST(MisspellingSearchTest, Scores)
{
    double l = 0;
    EXPECT_EQ(correctionScore(QStringLiteral("ACCOMODATE"), QStringLiteral("ACCOMMODATE"), &l), 930073);
    EXPECT_NEAR(l, 0.9090909, 1e-7);
    correctionScore(QStringLiteral("BEAUTIFULL"), QStringLiteral("BEAUTIFULLY"), &l);
    EXPECT_NEAR(l, 0.8890909, 1e-7);
    EXPECT_TRUE(IsAllLetters(QString::fromUtf8("café")));
    EXPECT_FALSE(IsAllLetters(QStringLiteral("abc1")));
    EXPECT_FALSE(IsAllLetters(QStringLiteral("don't")));
    EXPECT_FALSE(HasNoPatternCharacters(QStringLiteral("new_york")));
}

// A planted corpus against Hunspell's American dictionary. Hunspell offers RECEIVE and RELIEVE for
// RECIEVE: RELIEVE (similarity 0.857) outscores RECEIVE (0.714, both phonetic keys equal), at every
// level. With RELIEVE left out, RECEIVE is the correction at Moderate but below Highest's 0.8.
TEST(MisspellingSearchTest, ConfidenceLevelsWithHunspell)
{
    ASSERT_TRUE(americanChecker().isReady()) << "hunspell-en-us missing: run scripts/setup.sh";
    IgnoreCase folding;
    const QStringList corpus { "recieve", "accomodate", "house", "the", "teh", "xz", "abc1", "_tag", "Paris",
        "zqxwvy", "included" };
    MisspellingInput moderate = inputFor(corpus, ConfidenceLevel::Moderate);
    moderate.isIncluded = [](const QString& w) { return w == QLatin1String("included"); };
    moderate.namedEntityWords = { "zqxwvy" };
    const MisspellingResult m = IdentifyMisspellings(moderate);
    // Known words, short words, words with digits or "_", included and named-entity words are never unknown.
    EXPECT_EQ(m.unknownWords, (QStringList { "accomodate", "recieve", "teh" }));
    EXPECT_EQ(correctionsOf(m, QStringLiteral("recieve")), QStringList { "RELIEVE" });
    EXPECT_EQ(correctionsOf(m, QStringLiteral("accomodate")), QStringList { "ACCOMMODATE" });
    EXPECT_TRUE(correctionsOf(m, QStringLiteral("teh")).isEmpty()); // 4 letters or fewer: no correction
    ASSERT_TRUE(americanChecker().suggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));

    const auto withoutRelieve = [](const QString& w) {
        QStringList s = americanChecker().suggestions(w);
        s.removeAll(QStringLiteral("relieve"));
        return s;
    };
    for (const auto& [level, expected] : { std::pair { ConfidenceLevel::Moderate, QStringList { "RECEIVE" } },
             std::pair { ConfidenceLevel::High, QStringList { "RECEIVE" } },
             std::pair { ConfidenceLevel::Highest, QStringList() } }) {
        MisspellingInput in = inputFor({ "recieve" }, level);
        in.suggestions = withoutRelieve;
        EXPECT_EQ(correctionsOf(IdentifyMisspellings(in), QStringLiteral("recieve")), expected) << int(level);
    }
    const MisspellingResult h = IdentifyMisspellings(inputFor(corpus, ConfidenceLevel::Highest));
    EXPECT_EQ(correctionsOf(h, QStringLiteral("accomodate")), QStringList { "ACCOMMODATE" });
}

TEST(MisspellingSearchTest, PriorCorrectionsAndDictionaryItems)
{
    IgnoreCase folding;
    MisspellingInput in;
    in.leftover = { { "colour", 2 }, { "recieve", 4 }, { "analysys", 1 } };
    in.accepts = [](const QString&) { return false; };
    in.suggestions = [](const QString&) { return QStringList(); };
    in.autocorrectLines = { "Recieve\treceive", "other\tthing" };
    int asked = 0;
    in.applyPriorCorrections = [&](int count) {
        ++asked;
        EXPECT_EQ(count, 1);
        return true;
    };
    in.level = ConfidenceLevel::Highest;
    in.matchDictionary = true;
    in.dictionaryItems = { "analysis", "new_york", "cat", "analyses" };
    MisspellingResult r = IdentifyMisspellings(in);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.priorOffered);
    EXPECT_EQ(r.actions, QStringList { "REPLACE: recieve -> receive" });
    EXPECT_EQ(r.unknownWords, (QStringList { "analysys", "colour" }));
    // Two dictionary items with the same best score are both corrections.
    EXPECT_EQ(correctionsOf(r, QStringLiteral("analysys")), (QStringList { "ANALYSES", "ANALYSIS" }));

    // Offered once per run: the next search keeps the word and asks nothing.
    in.priorOffered = r.priorOffered;
    r = IdentifyMisspellings(in);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.unknownWords.contains(QStringLiteral("recieve")));
}
