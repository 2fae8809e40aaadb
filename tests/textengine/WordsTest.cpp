// Words as a reader sees them, through the engine library: spellings that are one word to a reader
// are one type, match the same dictionary items and keep their places in the text as given.
#include "EngineSession.h"

#include <gtest/gtest.h>

using namespace vxtest;
using namespace Qt::StringLiterals;

namespace
{

struct WordCase {
    const char* name;
    QString text;
    QString embedded;
    QStringList leftovers;
};

TEST(Words, SpellingsOfOneWordAreOneType)
{
    const WordCase cases[] = {
        { "precomposed and decomposed accent", u"café cafe\u0301 CAFÉ"_s, "", { u"CAFÉ"_s } },
        { "typographic apostrophe when the apostrophe is embedded", u"don\u2019t don't"_s, "'", { "DON'T" } },
        { "typographic apostrophe otherwise splits", u"don\u2019t"_s, "", { "DON", "T" } },
        { "zero-width non-joiner inside a Persian word", u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"_s, "",
            { u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"_s } },
        { "soft hyphen dropped", u"co\u00ADoperate cooperate"_s, "", { "COOPERATE" } },
    };
    for (const WordCase& c : cases) {
        Settings s;
        s.embedded = c.embedded;
        EngineSession e(s);
        e.run(c.text);
        EXPECT_EQ(e.leftovers(), c.leftovers) << c.name;
    }
}

// Dictionary items, exclusions and substitutions written in one spelling apply to the others.
TEST(Words, ListsMatchEverySpelling)
{
    Settings s;
    s.embedded = "'";
    s.dictionary = u"FOOD\tCAFÉ\t1\r\nNEG\tDON\u2019T\t1\r\nJOIN\tCOOPERATE\t1"_s;
    s.exclusions = u"cafe\u0301s"_s;
    s.substitutions = u"re\u0301sume\u0301=cv"_s;
    EngineSession e(s);
    e.run(u"cafe\u0301 don't don\u2019t co\u00ADoperate cafés résumé"_s);
    EXPECT_EQ(e.categoryFrequencies(), QStringList({ "FOOD=1", "JOIN=1", "NEG=2" }));
    EXPECT_EQ(e.leftovers(), QStringList({ "CV" }));
}

// A hit's positions index the text as the program gave it, whatever the word's form.
TEST(Words, HitsKeepThePositionsOfTheGivenText)
{
    Settings s;
    s.embedded = "'";
    s.dictionary = u"X\tCAFÉ\t1\r\nY\tDON'T\t1\r\nZ\tCOOPERATE\t1"_s;
    EngineSession e(s);
    const QString text = u"cafe\u0301 don\u2019t co\u00ADoperate"_s;
    e.run(text);
    vx::EngineExpressionLocations loc;
    vx::ContentAnalysis_CategoryLocationDefault("X\r\nY\r\nZ", "W", e.handle(), loc);
    ASSERT_EQ(loc.size(), 3);
    const QStringList expected = { u"cafe\u0301"_s, u"don\u2019t"_s, u"co\u00ADoperate"_s };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(text.mid(loc[k].StartPos - 1, loc[k].EndPos - loc[k].StartPos + 1), expected[k]) << k;
}

} // namespace
