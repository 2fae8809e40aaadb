// Naming a keyword cluster: how far the first name word covers the cluster's units decides whether a second
// and a third are chosen, and a phrase repeated across the documents names a pair of items.
#include "cooccurrence/ClusterNaming.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Hit lines for `together` units holding A and B and `rest` units holding C and D, plus a unit with one
// hit only (left out).
QStringList hits(int together, int rest)
{
    QStringList lines;
    for (int u = 0; u < together; ++u)
        lines << QStringLiteral("%1-1-0-1\tA").arg(u) << QStringLiteral("%1-1-0-1\tB").arg(u);
    for (int u = 0; u < rest; ++u)
        lines << QStringLiteral("%1-1-0-2\tC").arg(u) << QStringLiteral("%1-1-0-2\tD").arg(u);
    lines << QStringLiteral("99-1-0-9\tA");
    return lines;
}

bool wordChar(QChar c) { return c.isLetterOrNumber(); }

} // namespace

TEST(ClusterNaming, CoverageDecidesTheNumberOfNameWords)
{
    struct Case {
        int together, rest;
        const char* name;
    };
    // 85 % of the units covered by the first word: one word; 70 %: a second; 55 %: a third.
    const Case cases[] = { { 17, 3, "A" }, { 14, 6, "A; B" }, { 11, 9, "A; B; C" } };
    for (const Case& c : cases) {
        const std::vector<NamingUnit> units = NamingUnits(hits(c.together, c.rest));
        ASSERT_EQ(int(units.size()), c.together + c.rest) << "the single-hit unit is left out";
        EXPECT_EQ(CountUncovered(units, { "A" }), c.rest);
        EXPECT_EQ(ClusterNameFromUnits({ "D", "C", "B", "A" }, units, {}), QString::fromLatin1(c.name)) << c.together;
    }
    EXPECT_EQ(ClusterNameFromUnits({ "A", "B" }, {}, {}), QStringLiteral("A"));
}

TEST(ClusterNaming, APhraseRepeatedAcrossCasesNamesThePair)
{
    // Twenty speeches with "the United States"; the phrase search stops at its 15th sighting.
    QStringList texts;
    for (int k = 0; k < 20; ++k)
        texts << QStringLiteral("The United States of America, year %1. States and unity.").arg(1800 + k);
    texts[0] = QStringLiteral("States united: United States first."); // "states" at the very start
    int read = 0;
    auto text = [&](int k) {
        ++read;
        return texts[k];
    };
    EXPECT_EQ(FindPhraseInTexts("STATES", "UNITED", text, int(texts.size()), wordChar), QStringLiteral("UNITED STATES"));
    EXPECT_LT(read, 20);

    QStringList lines;
    for (int u = 0; u < 20; ++u)
        lines << QStringLiteral("%1-1-0-1\tUNITED").arg(u) << QStringLiteral("%1-1-0-1\tSTATES").arg(u);
    const PhraseFinder finder = [&](const QString& a, const QString& b) {
        return FindPhraseInTexts(a, b, text, int(texts.size()), wordChar);
    };
    EXPECT_EQ(ClusterNameFromUnits({ "UNITED", "STATES" }, NamingUnits(lines), finder), QStringLiteral("UNITED STATES"));

    // Too rare (4 sightings) or not found: no phrase.
    EXPECT_EQ(FindPhraseInTexts("STATES", "UNITED", text, 4, wordChar), QString());
    EXPECT_EQ(FindPhraseInTexts("STATES", "KINGDOM", text, 20, wordChar), QString());
    // "unity" does not count as "unit" inside a word.
    EXPECT_EQ(FindPhraseInTexts("UNIT", "STATES", text, 20, wordChar), QString());
}
