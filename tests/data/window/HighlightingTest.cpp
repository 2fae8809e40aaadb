// Which words the document editor highlights, in which colours, and how the highlighter draws them.
#include "data/window/Highlighting.h"
#include "TestSupport.h"
#include "data/window/KeywordHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Checks which texts buildKeywords registers from a HighlightInput, with which colours, and what
// KeywordHighlighter paints from such a list. Most tests fill in a dictionary, matched words and a
// chosen category, build the list and pass it through byText, which indexes it by text so that one
// word's colours can be looked up. Asking that index for an absent text yields a default Keyword,
// so a test that cares about absence asks contains. The highlighter test writes its list by hand,
// which keeps painting apart from list building.
QHash<QString, Keyword> byText(const QList<Keyword>& list)
{
    QHash<QString, Keyword> out;
    for (const Keyword& k : list) {
        // A duplicate is reported without stopping, since gtest's fatal checks cannot be used in a
        // function that returns a value. The insert below then replaces the earlier entry.
        EXPECT_FALSE(out.contains(k.text)) << "registered twice: " << k.text.toStdString();
        out.insert(k.text, k);
    }
    return out;
}

const QColor yellow(Qt::yellow);

} // namespace

TEST(Highlighting, ChosenCategoryMarksItsWordsPhrasesAndWildcardMatchesInYellow)
{
    HighlightInput in;
    in.dictionary = { { "happ*", "POSITIVE" }, { "united_states", "PLACES" }, { "run", "POSITIVE" },
        { "sad", "NEGATIVE" }, { "good_*", "POSITIVE" } };
    // These are words found in the text, with underscores joining a phrase. "good_news" fits
    // "good_*" and is expected as "good news", while "run" is absent here and must come from the
    // dictionary itself.
    in.matchedWords = { "happy", "happiness", "ran", "sad", "united_states", "good_news" };
    // "ran" fits no item as it stands. Its base form "run" is a POSITIVE item, so "ran" must be
    // coloured too.
    in.baseForm = [](const QString& w) { return w == QLatin1String("ran") ? QStringLiteral("run") : w; };
    in.chosen = QStringLiteral("POSITIVE");
    const auto k = byText(buildKeywords(in));
    for (const char* member : { "happy", "happiness", "ran", "run", "good news" })
        EXPECT_EQ(k.value(QLatin1String(member)).background, yellow) << member;
    EXPECT_FALSE(k.contains(QStringLiteral("happ*"))) << "the pattern itself is never registered";
    EXPECT_FALSE(k.contains(QStringLiteral("good *")));
    // Presence is checked before the colour, because a missing text would also come back without a
    // valid background.
    EXPECT_TRUE(k.contains(QStringLiteral("united states")));
    EXPECT_FALSE(k.value(QStringLiteral("united states")).background.isValid()) << "other categories: plain";
    EXPECT_FALSE(k.value(QStringLiteral("sad")).background.isValid());

    in.chosen = QStringLiteral("PLACES");
    EXPECT_EQ(byText(buildKeywords(in)).value(QStringLiteral("united states")).background, yellow);
}

TEST(Highlighting, AllCategoriesUseEachCategorysColours)
{
    HighlightInput in;
    in.dictionary = { { "happ*", "POSITIVE" }, { "sad", "NEGATIVE" }, { "new_york", "PLACES" }, { "new_*", "PLACES" } };
    in.matchedWords = { "happy", "sad", "new_jersey", "zebra" };
    in.categories.insert(QStringLiteral("POSITIVE"), { QColor(Qt::green), QColor(Qt::red) });
    // The first code is the background and the second the text colour, with red in the lowest
    // byte: 0x00FF0000 gives blue and 0x000000FF gives red.
    in.categories.insert(QStringLiteral("PLACES"), colorsFromCodes(0x00FF0000, 0x000000FF)); // blue on red
    // With the high byte set, the low bytes are not used as a colour: "sad" must get white and
    // black below.
    in.categories.insert(QStringLiteral("NEGATIVE"), colorsFromCodes(int(0xFF000005u), 0)); // never coloured
    in.chosen = kAllCategories;
    const auto k = byText(buildKeywords(in));
    EXPECT_EQ(k.value(QStringLiteral("happy")).background, QColor(Qt::green));
    EXPECT_EQ(k.value(QStringLiteral("happy")).foreground, QColor(Qt::red));
    EXPECT_EQ(k.value(QStringLiteral("sad")).background, QColor(Qt::white)) << "window colour";
    EXPECT_EQ(k.value(QStringLiteral("sad")).foreground, QColor(Qt::black));
    EXPECT_EQ(k.value(QStringLiteral("new york")).background, QColor(Qt::blue));
    EXPECT_EQ(k.value(QStringLiteral("new jersey")).foreground, QColor(Qt::red));
    EXPECT_FALSE(k.contains(QStringLiteral("zebra"))) << "a matched word no item fits is not registered";
}

// The meter follows the dictionary words of every category, every 48th item, and is taken down at the
// end; a single category does not move it.
TEST(Highlighting, MeterFollowsTheDictionaryWordsOfAllCategoriesOnly)
{
    struct Case {
        QString chosen;
        QList<double> expected;
    };
    // With all categories, items 0, 48 and 96 are reported and a last 0 takes the meter down. With
    // the single category "W" nothing may be reported.
    const Case cases[] = { { kAllCategories, { 0.0, 48.0, 96.0, 0.0 } }, { QStringLiteral("W"), {} } };
    for (const Case& c : cases) {
        HighlightInput in;
        // A hundred items make the percentage equal to the item's index, so item 48 shows as 48.0.
        for (int i = 0; i < 100; ++i)
            in.dictionary.append({ QStringLiteral("word%1").arg(i), QStringLiteral("W") });
        in.chosen = c.chosen;
        QList<double> shown;
        in.progress = [&shown](double percent) { shown << percent; };
        buildKeywords(in);
        EXPECT_EQ(shown, c.expected) << c.chosen.toStdString();
    }
}

TEST(Highlighting, EmptyDictionaryShowsTheCategoryNameAndRetrievalTerms)
{
    HighlightInput in;
    in.chosen = QStringLiteral("ECONOMY");
    // Retrieval terms are tidied like dictionary items: the underscore becomes a blank and the
    // leading blank of " jobs" goes.
    in.retrievalTerms = { QStringLiteral("tax_cut"), QStringLiteral(" jobs") };
    const auto k = byText(buildKeywords(in));
    EXPECT_EQ(k.value(QStringLiteral("ECONOMY")).background, yellow);
    EXPECT_EQ(k.value(QStringLiteral("tax cut")).background, yellow);
    EXPECT_EQ(k.value(QStringLiteral("jobs")).background, yellow);
}

TEST(Highlighting, HighlighterDrawsWholeWordsAndPhrasesAndTheHyphenJoinsWhenItIsAWordCharacter)
{
    QTextDocument doc;
    // The capitals differ from the keyword "united states", so matching has to ignore case.
    // "happy" occurs only inside "unhappy".
    doc.setPlainText(QStringLiteral("The United States were well-known, [left out] {and this} unhappy."));
    KeywordHighlighter h(&doc);
    const QList<Keyword> words { { QStringLiteral("united states"), yellow, Qt::black },
        { QStringLiteral("well"), yellow, Qt::black }, { QStringLiteral("happy"), yellow, Qt::black } };
    auto backgroundAt = [&](const QString& text) {
        const int pos = doc.toPlainText().indexOf(text);
        // The highlighter's formats lie in the block's layout and not in the document's own
        // character formats. The text is one paragraph, so the first block holds them all and its
        // offsets equal those in the plain text.
        for (const QTextLayout::FormatRange& r : doc.firstBlock().layout()->formats())
            if (pos >= r.start && pos < r.start + r.length && r.format.hasProperty(QTextFormat::BackgroundBrush))
                return r.format.background().color();
        return QColor();
    };
    // The formats are read straight after this call, so setKeywords has to repaint before it
    // returns.
    h.setKeywords(words, QString());
    EXPECT_EQ(backgroundAt(QStringLiteral("United")), yellow);
    EXPECT_EQ(backgroundAt(QStringLiteral("States")), yellow);
    EXPECT_EQ(backgroundAt(QStringLiteral("well")), yellow);
    EXPECT_FALSE(backgroundAt(QStringLiteral("happy")).isValid()) << "whole words only";
    EXPECT_EQ(backgroundAt(QStringLiteral("left")), yellow) << "brackets";
    h.setKeywords(words, QStringLiteral("-"));
    EXPECT_FALSE(backgroundAt(QStringLiteral("well")).isValid()) << "well-known is one word now";
}

TEST(Highlighting, BuildsTwentyThousandItemsAndFiftyThousandMatchedWordsQuickly)
{
    HighlightInput in;
    // Every tenth item is a wildcard, and of the others every seventh is a phrase. That gives
    // 2,000 patterns among 20,000 items.
    for (int i = 0; i < 20000; ++i) {
        QString t = QStringLiteral("w%1x").arg(i);
        if (i % 10 == 0)
            t = QStringLiteral("p%1*").arg(i);
        else if (i % 7 == 0)
            t = QStringLiteral("w%1_z%1").arg(i);
        in.dictionary.append({ t, QStringLiteral("C%1").arg(i % 50) });
        in.categories.insert(QStringLiteral("C%1").arg(i % 50), { QColor(Qt::green), QColor(Qt::black) });
    }
    // Odd numbers give words such as "p10abc" for the pattern "p10*". They repeat after 2,000
    // steps, so 25,000 entries hold only 1,000 different words.
    for (int i = 0; i < 50000; ++i)
        in.matchedWords << (i % 2 ? QStringLiteral("p%1abc").arg((i % 2000) * 10) : QStringLiteral("w%1x").arg(i));
    for (const QString& chosen : { kAllCategories, QStringLiteral("C10") }) {
        in.chosen = chosen;
        vxtest::ProcessorClock t;
        t.start();
        const QList<Keyword> k = buildKeywords(in);
        // The bound on this thread's processor time catches a blow-up (the naive search takes minutes),
        // not a slow or busy machine.
        EXPECT_LT(t.elapsed(), 20000) << chosen.toStdString();
        // Taking the 2,000 patterns from 20,000 items leaves 18,000 exact ones, and 1,000 matched
        // words bring the least size to 19,000. This holds for a single category too, as words of
        // the others are registered without colour.
        EXPECT_GE(k.size(), 19000); // every exact item, and the 1,000 words the wildcards matched
        std::printf("keyword list (%s): %d entries in %lld ms\n", qPrintable(chosen), int(k.size()), t.elapsed());
    }
}
