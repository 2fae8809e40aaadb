// Dictionary matching through the engine library: items of every form, weights, overlaps, hidden
// "(R)" categories, and rules with every operator and condition.
#include "EngineSession.h"

#include <gtest/gtest.h>

using namespace vxtest;

namespace
{

// Runs small dictionaries over short texts and checks what the engine counts. Two tables drive
// most of it: a MatchCase row is compared by its whole list of category frequencies, while a
// RuleCase row has its parts joined into a dictionary line by rule() and only that rule's category
// is read back. Settings are filled before the EngineSession is made, since it copies them, and
// run() comes before any result is read.
struct MatchCase {
    const char* name;
    QString dictionary;
    QString text;
    // Compared as a whole, so order and number format count too: a sum of 5 reads POS=5, not
    // POS=5.0.
    QStringList expected; // "CATEGORY=frequency", sorted by name
    // Upper case unless caseSensitive is set.
    QStringList leftovers;
    bool caseSensitive = false;
    bool numbers = false;
};

class DictionaryMatching : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(DictionaryMatching, FindsTheCategoriesAndLeftovers)
{
    const MatchCase& c = GetParam();
    Settings s;
    s.dictionary = c.dictionary;
    s.caseSensitive = c.caseSensitive;
    s.numbers = c.numbers;
    EngineSession e(s);
    e.run(c.text);
    EXPECT_EQ(e.categoryFrequencies(), c.expected) << c.name;
    // A row that expects categories but lists no leftovers, such as the one for weights, skips
    // this check, so an empty list there does not claim that nothing is left over.
    if (!c.leftovers.isEmpty() || c.expected.isEmpty()) {
        EXPECT_EQ(e.leftovers(), c.leftovers) << c.name;
    }
}

// In the row for a phrase's first word, NEW counts before JERSEY, at the end of the first line and
// at the end of the text, hence A=3; the third NEW belongs to NEW_YORK, and the YORK opening the
// second line is left over. GOOD and GOO* fit the same word, yet their shared category gets 1 for
// it.
INSTANTIATE_TEST_SUITE_P(Items, DictionaryMatching,
    ::testing::Values(MatchCase { "word", "POS\tGOOD\t1", "good bad Good", { "POS=2" }, { "BAD" } },
        MatchCase { "phrase", "PLACE\tUNITED_STATES\t1", "The United States and united states.", { "PLACE=2" },
            { "AND", "THE" } },
        MatchCase {
            "phrase not across lines", "PLACE\tUNITED_STATES\t1", "united\nstates", {}, { "STATES", "UNITED" } },
        MatchCase { "star", "EMO\tHAPP*\t1", "happy happiness unhappy", { "EMO=2" }, { "UNHAPPY" } },
        MatchCase { "question mark", "X\tB?T\t1", "bat bit boot bt", { "X=2" }, { "BOOT", "BT" } },
        MatchCase { "hash is a digit", "NUM\tA#\t1", "a1 a2 ab a12", { "NUM=2" }, { "A12", "AB" }, false, true },
        MatchCase { "wildcard inside a phrase", "P\tNEW_Y*\t1", "new york new yorkers new jersey", { "P=2" },
            { "JERSEY", "NEW" } },
        MatchCase { "regular expression", "RE\t~colou?r\t1", "color colour colr", { "RE=2" }, { "COLR" } },
        MatchCase { "caret keeps case", "NAME\t^Apple\t1", "Apple apple APPLE", { "NAME=1" }, { "APPLE" } },
        MatchCase { "weights", "POS\tGOOD\t2.5\r\nNEG\tBAD\t-1", "good good bad", { "NEG=-1", "POS=5" }, {} },
        MatchCase { "comma weight", "POS\tGOOD\t1,5", "good", { "POS=1.5" }, {} },
        MatchCase { "overlap counts for both", "A\tGOOD\t1\r\nB\tGOOD\t1", "good", { "A=1", "B=1" }, {} },
        MatchCase { "one category counted once per place", "A\tGOOD\t1\r\nA\tGOO*\t1", "good", { "A=1" }, {} },
        MatchCase { "longest item wins", "A\tNEW\t1\r\nB\tNEW_YORK\t1", "new york new", { "A=1", "B=1" }, {} },
        MatchCase { "a phrase's first word alone where no phrase goes on", "A\tNEW\t1\r\nB\tNEW_YORK\t1",
            "new jersey new\nyork new york new", { "A=3", "B=1" }, { "JERSEY", "YORK" } },
        MatchCase { "hidden category", "NEG (R)\tBAD\t1", "bad", { "NEG (R)=1" }, {} },
        MatchCase { "case sensitive", "POS\tGood\t1", "Good good", { "POS=1" }, { "good" }, true },
        MatchCase { "no dictionary", "", "b a b", {}, { "A", "B" } }));

struct RuleCase {
    const char* name;
    // /A asks for all operator and token pairs to hold, /Y for one. The last part gives a distance
    // per pair, in order: /D/S1 puts /D on the first pair and /S1 on the second.
    QStringList parts; // target, operators and tokens, match, conditions
    QString text;
    // Hits of the target before weighting.
    double expected;
};

class Rules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(Rules, MatchTheirTargets)
{
    const RuleCase& c = GetParam();
    Settings s;
    // The ECON lines give #ECON two words to refer to. The rule's weight of 2 makes a hit counted
    // without its weight fail the test.
    s.dictionary = "ECON\tECONOMY\t1\r\nECON\tJOBS\t1\r\n" + rule("T", c.parts, "2");
    EngineSession e(s);
    e.run(c.text);
    EXPECT_DOUBLE_EQ(e.categoryFrequency("T"), c.expected * 2) << c.name;
}

// Distance counts places, not words between: under /S2, RAISE in "tax a raise" is two places off
// and matches, in "tax a b raise" three and does not. In the row with /D/S1, "tax raise cut" fails
// because CUT is two places from TAX, and the other two sentences give the 2.
INSTANTIATE_TEST_SUITE_P(Operators, Rules,
    ::testing::Values(RuleCase { "AND same sentence", { "TAX", "AND", "RAISE", "/A", "/S" }, "tax raise. tax.", 1 },
        RuleCase { "NOT same sentence", { "TAX", "NOT", "RAISE", "/A", "/S" }, "tax raise. tax.", 1 },
        RuleCase { "NEAR too far", { "TAX", "NEAR", "RAISE", "/A", "/S2" }, "tax a b raise", 0 },
        RuleCase { "NEAR close", { "TAX", "NEAR", "RAISE", "/A", "/S2" }, "tax a raise", 1 },
        RuleCase { "NEAR either side", { "TAX", "NEAR", "RAISE", "/A", "/S1" }, "raise tax", 1 },
        RuleCase { "NOT NEAR", { "TAX", "NOT NEAR", "RAISE", "/A", "/S1" }, "tax raise. tax a raise.", 1 },
        RuleCase { "BEFORE", { "TAX", "BEFORE", "RAISE", "/A", "/S5" }, "tax raise. raise tax.", 1 },
        RuleCase { "NOT BEFORE", { "TAX", "NOT BEFORE", "RAISE", "/A", "/S5" }, "tax raise. raise tax.", 1 },
        RuleCase { "AFTER", { "TAX", "AFTER", "RAISE", "/A", "/S5" }, "raise tax. raise tax. tax raise.", 2 },
        RuleCase { "NOT AFTER", { "TAX", "NOT AFTER", "RAISE", "/A", "/S5" }, "raise tax. tax.", 1 },
        RuleCase { "same paragraph", { "TAX", "AND", "RAISE", "/A", "/P" }, "tax. raise.\r\ntax.\r\nraise.", 1 },
        RuleCase { "same document", { "TAX", "AND", "RAISE", "/A", "/D" }, "tax.\r\n\r\nraise.", 1 },
        RuleCase { "same case", { "TAX", "AND", "RAISE", "/A", "/C" }, "tax.\r\nraise.", 1 },
        RuleCase { "match all", { "TAX", "AND", "RAISE", "AND", "CUT", "/A", "/D/D" }, "tax raise", 0 },
        RuleCase { "match any", { "TAX", "AND", "RAISE", "AND", "CUT", "/Y", "/D/D" }, "tax raise", 1 },
        RuleCase { "second condition has its own distance", { "TAX", "AND", "RAISE", "NEAR", "CUT", "/A", "/D/S1" },
            "tax raise cut. tax cut raise. raise cut tax.", 2 },
        RuleCase { "category reference", { "TAX", "NEAR", "#ECON", "/A", "/S3" }, "tax and jobs. tax. economy", 1 },
        RuleCase { "category as target", { "#ECON", "AND", "TAX", "/A", "/S" }, "jobs economy tax. jobs.", 2 },
        RuleCase { "phrase target", { "INCOME_TAX", "AND", "CUT", "/A", "/S" }, "income tax cut. tax cut.", 1 },
        // A category's hits are looked for near each target, or in its list where the window holds many.
        RuleCase { "category among many hits", { "TAX", "AND", "#ECON", "/A", "/D" },
            QString("jobs ").repeated(70) + "tax. tax.", 2 },
        RuleCase { "category absent among many hits", { "TAX", "NOT", "#ECON", "/A", "/D" },
            QString("cut ").repeated(70) + "tax. economy.", 0 },
        RuleCase { "category near after many hits", { "TAX", "NEAR", "#ECON", "/A", "/S2" },
            QString("jobs ").repeated(70) + "tax. jobs a b tax.", 1 },
        RuleCase { "a rule's own hits do not count for it", { "TAX", "NEAR", "#T", "/A", "/S5" }, "tax tax", 0 }));

// BAD next to PLAN gives FIRST its hit, and that hit then satisfies SECOND, whose /D reaches
// across the sentence end. The reference is written #NEG, without the "(R)" that the category's
// name keeps in the results.
TEST(RulesOrder, ARuleMayReferToAHiddenCategoryAndAnEarlierRule)
{
    Settings s;
    s.dictionary = "NEG (R)\tBAD\t1\r\n" + rule("FIRST", { "PLAN", "NEAR", "#NEG", "/A", "/S3" }) + "\r\n"
        + rule("SECOND", { "VOTE", "AND", "#FIRST", "/A", "/D" });
    EngineSession e(s);
    e.run("a bad plan. we vote.");
    EXPECT_EQ(e.categoryFrequencies(), QStringList({ "FIRST=1", "NEG (R)=1", "SECOND=1" }));
}

// Only the target counts as matched: TAX leaves the leftovers, while RAISE, which merely met the
// condition, stays.
TEST(RulesOrder, RuleHitsAreNotLeftovers)
{
    Settings s;
    s.dictionary = rule("T", { "TAX", "AND", "RAISE", "/A", "/S" });
    EngineSession e(s);
    e.run("tax raise");
    EXPECT_EQ(e.leftovers(), QStringList({ "RAISE" }));
}

} // namespace
