// Dictionary compilation: levels, categories only, full paths, locked and hidden categories, rules
// and the categories they refer to, rule order and circular references, overlaps, weights, and the
// texts handed to the engine.
#include "engine/dictionary/DictionaryCompiler.h"
#include "RecordingReporter.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"

#include "common/environment/ProgramState.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/options/TextProcessingOptions.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vx;

namespace
{

const QChar nb(0x00A0);

// Builds a rule item text from its parts joined by the no-break space.
QString rule(const QString& name, const QStringList& parts)
{
    // The result must pass IsRuleEntry, which LineForms shows to need the leading "@" and the
    // opening bracket. The parts {"SAD", "BEFORE", "HAPPY"} under the name C give "@C [SAD BEFORE
    // HAPPY]", with no-break spaces inside the brackets and an ordinary space before them.
    return QStringLiteral("@") + name + QStringLiteral(" [") + parts.join(nb) + QStringLiteral("]");
}

// Depth is the number of leading tabs, and a number in parentheses at the end of a line is the
// item's weight.
CategoryTree treeOf(const QStringList& lines)
{
    return CategoryTree::fromLines(lines);
}

// The options, sources, results and progress live as long as one test, so a second compile() sees
// whatever the first left in them. Tests that compile more than once reset the options and flags
// they depend on.
class CompilerTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    CompilerTest()
        : guard(dialogs)
    {
        // Without this the exclusion list comes out empty, as the last step of ExclusionWords
        // shows.
        o.ExclusionActive = true;
    }

    // The overlap question is answered from the script of dialogs; what could not be compiled goes to
    // the reporter.
    CompileOutcome compile()
    {
        return PrepareAnalysisDictionaries(o, src, out, progress, reporter, [this](const QString& message) {
            return dialogs.messageBox(message, QStringLiteral("Overlaps detected"), true);
        });
    }

    // item -> category for every compiled item (rules left out), in list order.
    QMap<QString, QString> categories() const
    {
        // A map holds one category per item, so for an item compiled under two categories only the
        // later entry is seen; tests of overlaps use the list's count instead. The map is ordered
        // by key, which keeps the comparisons independent of the order of compilation.
        QMap<QString, QString> m;
        for (int i = 0; i < out.CompiledDictionary.count(); ++i)
            if (!out.CompiledDictionary.at(i).startsWith('@'))
                m.insert(out.CompiledDictionary.at(i), out.CompiledDictionary.GetRecordString(i));
        return m;
    }
    QStringList messages() const { return reporter.messages; }
    // Looks at both channels, since the overlap question goes to the dialogs and compile errors go
    // to the reporter. Both pile up over several compilations until a test clears them.
    bool nothingShown() const { return dialogs.shown().isEmpty() && reporter.messages.isEmpty(); }

    vxtest::RecordingReporter reporter;
    // Declared before the guard, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the script outlives the guard.
    ScriptedDialogs dialogs;
    ScopedUserDialogs guard;
    // Compilation can write to the options too: answering the overlap question with mrYes leaves
    // Overlap on for the runs that follow.
    TextProcessingOptions o;
    DictionarySources src;
    CompiledDictionaries out;
    // StopRequested stays set after a cancelled run, so it has to be cleared before compiling
    // again.
    ProgressState progress;
};

// Five weighted items at three depths. JOY sits directly under EMOTIONS beside two categories, and
// LONELY has no category above it at all; these two show what happens to items that are not deeper
// than the level asked for.
const QStringList kEmotions = {
    "EMOTIONS",
    "\tPOSITIVE",
    "\t\tHAPPY (2)",
    "\t\tGLAD (1,5)",
    "\tNEGATIVE",
    "\t\tSAD (1)",
    "\tJOY (1)",
    "LONELY (1)",
};

TEST_F(CompilerTest, LevelsCategoriesOnlyAndFullPaths)
{
    struct Case {
        const char* name;
        int level;
        bool catOnly;
        bool collapse;
        QMap<QString, QString> expected;
    };
    // An item deeper than the level goes to its ancestor at that level: at level 2 HAPPY, itself
    // at level 3, goes to POSITIVE. An item at or above the level stands for itself, as JOY does,
    // unless only categories are wanted, when it moves up to EMOTIONS. LONELY has nothing to move
    // up to and keeps its own name in every case.
    const Case cases[] = {
        { "level 1", 1, false, false,
            { { "HAPPY", "EMOTIONS" }, { "GLAD", "EMOTIONS" }, { "SAD", "EMOTIONS" }, { "JOY", "EMOTIONS" },
                { "LONELY", "LONELY" } } },
        { "level 2", 2, false, false,
            { { "HAPPY", "POSITIVE" }, { "GLAD", "POSITIVE" }, { "SAD", "NEGATIVE" }, { "JOY", "JOY" },
                { "LONELY", "LONELY" } } },
        { "level 2, categories only", 2, true, false,
            { { "HAPPY", "POSITIVE" }, { "GLAD", "POSITIVE" }, { "SAD", "NEGATIVE" }, { "JOY", "EMOTIONS" },
                { "LONELY", "LONELY" } } },
        { "level 2, full path", 2, false, true,
            { { "HAPPY", "EMOTIONS\\POSITIVE" }, { "GLAD", "EMOTIONS\\POSITIVE" }, { "SAD", "EMOTIONS\\NEGATIVE" },
                { "JOY", "EMOTIONS\\JOY" }, { "LONELY", "LONELY" } } },
        { "level 3", 3, false, false,
            { { "HAPPY", "HAPPY" }, { "GLAD", "GLAD" }, { "SAD", "SAD" }, { "JOY", "JOY" }, { "LONELY", "LONELY" } } },
    };
    for (const Case& c : cases) {
        o.IncludeLevel = c.level;
        o.CatOnly = c.catOnly;
        o.Collapse = c.collapse;
        src.tree = treeOf(kEmotions);
        compile();
        EXPECT_EQ(categories(), c.expected) << c.name;
    }
    // Weights, the comma one read as one and a half; categories in order of first appearance.
    o.IncludeLevel = 2;
    o.CatOnly = o.Collapse = false;
    compile();
    const int glad = out.CompiledDictionary.IndexOf(QStringLiteral("GLAD"));
    EXPECT_DOUBLE_EQ(out.CompiledDictionary.GetStat(glad, 1), 1.5);
    EXPECT_DOUBLE_EQ(out.CompiledDictionary.GetStat(out.CompiledDictionary.IndexOf(QStringLiteral("HAPPY")), 1), 2);
    // Level 2 gives the categories POSITIVE, NEGATIVE, JOY and LONELY. NEGATIVE is the second one
    // met, so statistic 5, its place counted from 0, is 1.
    const int negative = out.IncludedList.IndexOf(QStringLiteral("NEGATIVE"));
    EXPECT_EQ(out.IncludedList.GetStat(negative, 5), 1);
    EXPECT_EQ(out.IncludedList.count(), 4);
    EXPECT_TRUE(nothingShown());
}

TEST_F(CompilerTest, CaseFoldingAndBadWeights)
{
    // Plain items and category names are folded to upper case, but entries starting with "~" or
    // "^" are patterns and keep their letters. The weight "x" is not a number.
    src.tree = treeOf({ "feelings", "\thappy (1)", "\t~^Glad.* (1)", "\t^Sad (1)", "\tbad (x)" });
    o.IncludeLevel = 1;
    compile();
    const QMap<QString, QString> expected
        = { { "HAPPY", "FEELINGS" }, { "~^Glad.*", "FEELINGS" }, { "^Sad", "FEELINGS" }, { "BAD", "FEELINGS" } };
    EXPECT_EQ(categories(), expected);
    EXPECT_EQ(out.wordCase, WordCase::Folded) << "the folding is kept with the lists for the windows";
    // The message gives the item as it was typed and the category in its folded form. The item is
    // not dropped: it is compiled with weight 1.
    EXPECT_EQ(messages(), QStringList { "Invalid weight for bad in FEELINGS" });
    EXPECT_DOUBLE_EQ(out.CompiledDictionary.GetStat(out.CompiledDictionary.IndexOf(QStringLiteral("BAD")), 1), 1);

    o.CaseSensitive = true;
    reporter.messages.clear();
    compile();
    EXPECT_EQ(categories().value("happy"), "feelings");
    EXPECT_EQ(out.wordCase, WordCase::Sensitive);

    // Another compilation (a model being published, say) keeps its folding to its own lists.
    CompiledDictionaries other;
    // The same options object now asks for folding while the earlier results stay in place, so a
    // folding read from the options or from shared state instead of from each result would show up
    // here. No item occurs twice in this tree, so there is no overlap to ask about and the
    // callback can be empty.
    o.CaseSensitive = false;
    PrepareAnalysisDictionaries(o, src, other, progress, reporter, {});
    EXPECT_EQ(other.wordCase, WordCase::Folded);
    EXPECT_EQ(out.wordCase, WordCase::Sensitive);
    EXPECT_EQ(categories().value("happy"), "feelings");
}

TEST_F(CompilerTest, LockedAndHiddenCategories)
{
    src.tree = treeOf(kEmotions);
    // Locked and hidden categories are named by their full path with a leading backslash, whereas
    // the compiled full path has none.
    src.tree.lockedCategories = { QStringLiteral("\\EMOTIONS\\NEGATIVE") };
    o.IncludeLevel = 1;
    compile();
    // Level 1 alone would put SAD in EMOTIONS; the lock stops the climb at NEGATIVE. HAPPY,
    // outside the locked category, still goes to EMOTIONS.
    EXPECT_EQ(categories().value("SAD"), "NEGATIVE");
    EXPECT_EQ(categories().value("HAPPY"), "EMOTIONS");
    o.Collapse = true;
    compile();
    EXPECT_EQ(categories().value("SAD"), "EMOTIONS\\NEGATIVE");

    // A locked category keeps its items together below the level limit too.
    src.tree.lockedCategories = { QStringLiteral("\\EMOTIONS") };
    o.Collapse = false;
    o.IncludeLevel = 3;
    compile();
    EXPECT_EQ(categories().value("HAPPY"), "EMOTIONS");

    // The lock on EMOTIONS has to go first, or it would still gather SAD and the hidden mark on
    // NEGATIVE would not be seen.
    src.tree.lockedCategories.clear();
    src.tree.hiddenCategories = { QStringLiteral("\\EMOTIONS\\NEGATIVE") };
    o.IncludeLevel = 2;
    compile();
    // The mark is written "/R/" in the compiled lists and "(R)" in the engine's text, so code that
    // looks a category up must use the form of the place it reads.
    EXPECT_EQ(categories().value("SAD"), "NEGATIVE /R/");
    EXPECT_TRUE(WriteEngineDictionary(out, QString()).contains(QStringLiteral("NEGATIVE (R)\tSAD\t1")));
}

TEST_F(CompilerTest, SelectedItemsOnly)
{
    src.tree = treeOf(kEmotions);
    src.canSelect = true;
    // Nodes are in the order of the lines, counted from 0, so node 5 is SAD. It is the only item
    // of NEGATIVE, and without it that category is not included either.
    src.tree.nodes[5].checked = false; // SAD
    o.IncludeLevel = 2;
    compile();
    EXPECT_FALSE(categories().contains("SAD"));
    EXPECT_EQ(out.IncludedList.IndexOf(QStringLiteral("NEGATIVE")), -1);
    EXPECT_TRUE(categories().contains("HAPPY"));
}

TEST_F(CompilerTest, AsShownMode)
{
    src.tree = treeOf(kEmotions);
    o.AsShown = 1;
    // Here the open and closed nodes take the place of the level: an item counts under a closed
    // category above it, and as itself when every category above it is open.
    src.tree.nodes[1].expanded = false; // POSITIVE collapsed
    compile();
    EXPECT_EQ(categories().value("HAPPY"), "POSITIVE");
    EXPECT_EQ(categories().value("SAD"), "SAD");
    EXPECT_EQ(categories().value("JOY"), "JOY");
    o.Collapse = true;
    compile();
    EXPECT_EQ(categories().value("SAD"), "EMOTIONS\\NEGATIVE\\SAD");
    EXPECT_EQ(categories().value("HAPPY"), "EMOTIONS\\POSITIVE");
    // NEGATIVE was left open, but a closed category further up decides, so SAD now counts under
    // EMOTIONS.
    src.tree.nodes[0].expanded = false; // everything under EMOTIONS hidden
    o.Collapse = false;
    compile();
    EXPECT_EQ(categories().value("SAD"), "EMOTIONS");
}

TEST_F(CompilerTest, RuleReferringToCategoryAboveTheLevel)
{
    const QString mixed = rule("MIXED", { "#NEGATIVE", "NEAR", "HAPPY", "/A", "/S5" });
    src.tree = treeOf({ "EMOTIONS", "\tPOSITIVE", "\t\tHAPPY (1)", "\tNEGATIVE", "\t\tSAD (1)", "\t\tBLUE (0,5)",
        "RULES", "\t" + mixed + " (2)" });
    // At level 1 SAD and BLUE belong to EMOTIONS, yet the rule needs NEGATIVE by name. The two
    // items are therefore written twice, once under EMOTIONS and once under "NEGATIVE (R)", so
    // that the rule has something to refer to.
    o.IncludeLevel = 1;
    compile();
    // A compiled rule is its category, the rule text and the weight, separated by tabs.
    EXPECT_EQ(out.RuleList, QStringList { "RULES\t" + mixed + "\t2" });
    const QString engine = WriteEngineDictionary(out, QString());
    const QStringList lines = engine.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("NEGATIVE (R)\tSAD\t1"))) << engine.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("NEGATIVE (R)\tBLUE\t0.5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("EMOTIONS\tSAD\t1")));
    EXPECT_EQ(lines.last(), "RULES\t" + mixed + "\t2"); // rules after the items
    EXPECT_EQ(lines.filter(QStringLiteral("\t@")).size(), 1); // the rule item reaches the engine only as a rule
    // NEGATIVE (R) is computed, not reported: it is not an included category.
    EXPECT_EQ(out.IncludedList.IndexOf(QStringLiteral("NEGATIVE /R/")), -1);
}

TEST_F(CompilerTest, RulesComeAfterTheRulesTheyReferTo)
{
    const QString a = rule("A", { "#R2", "AND", "HAPPY", "/A", "/S5" });
    const QString b = rule("B", { "SAD", "NOT NEAR", "HAPPY", "/Y", "/D" });
    // R1 comes first in the tree but its rule refers to R2, so the compiled order is the reverse
    // of the tree's.
    src.tree = treeOf({ "R1", "\t" + a + " (1)", "R2", "\t" + b + " (1)" });
    o.IncludeLevel = 1;
    compile();
    EXPECT_EQ(out.RuleList, (QStringList { "R2\t" + b + "\t1", "R1\t" + a + "\t1" }));
    EXPECT_TRUE(nothingShown());
}

TEST_F(CompilerTest, CircularReferencesAreReported)
{
    const QString a = rule("A", { "#R2", "AND", "HAPPY", "/A", "/S5" });
    const QString b = rule("B", { "#R1", "AND", "SAD", "/A", "/P3" });
    const QString c = rule("C", { "SAD", "BEFORE", "HAPPY", "/A", "/C" });
    // R1 needs R2 and R2 needs R1, so neither rule can be placed first. R3 refers to no category
    // and is outside the loop; the list expected afterwards holds the two rules of the loop.
    src.tree = treeOf({ "R1", "\t" + a + " (1)", "R2", "\t" + b + " (1)", "R3", "\t" + c + " (1)" });
    o.IncludeLevel = 1;
    const CompileOutcome outcome = compile();
    EXPECT_TRUE(outcome.circularReferences);
    EXPECT_EQ(out.RuleList.size(), 2);
    EXPECT_TRUE(out.RuleList.contains("R1\t" + a + "\t1"));
    EXPECT_TRUE(out.RuleList.contains("R2\t" + b + "\t1"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Circular references\r\n\r\n")));
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("R1\r\n\t") + a));
}

TEST_F(CompilerTest, OverlapWarningAnswers)
{
    // HAPPY stands in two categories, which counts as one overlap: the count is of groups, not of
    // entries.
    const QStringList overlapping = { "POSITIVE", "\tHAPPY (1)", "\tGLAD (1)", "JOYFUL", "\tHAPPY (1)" };
    // Cancel analysis.
    src.tree = treeOf(overlapping);
    // The answer is put in the script before compile() runs, because the question is asked and
    // answered inside that call.
    dialogs.answer(mrCancel);
    CompileOutcome outcome = compile();
    EXPECT_EQ(outcome.overlapCount, 1);
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "1 overlap(s) in dictionary." });
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(progress.StopRequested);
    EXPECT_TRUE(outcome.overlapRows.isEmpty());

    // Cancel and review duplicates: one row per entry of the group.
    progress.StopRequested = false;
    dialogs.answer(3);
    outcome = compile();
    EXPECT_EQ(outcome.overlapAnswer, OverlapAnswer::ReviewDuplicates);
    ASSERT_EQ(outcome.overlapRows.size(), 2);
    // Each row pairs the item with one of its categories, in tree order.
    EXPECT_EQ(outcome.overlapRows[0], qMakePair(QStringLiteral("HAPPY"), QStringLiteral("POSITIVE")));
    EXPECT_EQ(outcome.overlapRows[1], qMakePair(QStringLiteral("HAPPY"), QStringLiteral("JOYFUL")));

    // Enable overlap: the run goes on with both entries.
    progress.StopRequested = false;
    dialogs.answer(mrYes);
    outcome = compile();
    EXPECT_FALSE(outcome.stopped);
    EXPECT_FALSE(progress.StopRequested);
    EXPECT_TRUE(o.Overlap);
    // HAPPY under POSITIVE, GLAD under POSITIVE and HAPPY under JOYFUL. The count is 3 although
    // this is the third compilation, because each run replaces the results of the one before.
    EXPECT_EQ(out.CompiledDictionary.count(), 3);

    // With overlaps allowed no question is asked, and exact repeats go.
    dialogs.clear();
    // Overlap is still on from the answer above. The two HAPPY entries of POSITIVE become one
    // although their weights differ, so a repeat means the same item in the same category; the one
    // in JOYFUL stays, which makes 2.
    src.tree = treeOf({ "POSITIVE", "\tHAPPY (1)", "\tHAPPY (2)", "JOYFUL", "\tHAPPY (1)" });
    compile();
    EXPECT_TRUE(nothingShown());
    EXPECT_EQ(out.CompiledDictionary.count(), 2);
}

TEST_F(CompilerTest, CategorizationOffCompilesNoTree)
{
    src.tree = treeOf(kEmotions);
    o.CategorizationActive = false;
    compile();
    EXPECT_EQ(out.CompiledDictionary.count(), 0);
    EXPECT_TRUE(WriteEngineDictionary(out, QString()).isEmpty());
    src.temporaryModelInPlace = true; // a model put aside still counts
    compile();
    EXPECT_EQ(out.CompiledDictionary.count(), 5);
}

TEST_F(CompilerTest, ExclusionWords)
{
    // "the" and "The" become the same word once folded and are kept once, so six items give five.
    // The pattern keeps its lower case letter, and the empty item is kept and sorts first.
    src.exclusionItems = { "the", "The", "a", "~^x+", "", "OF_THE" };
    compile();
    EXPECT_EQ(out.ExclusionWords.strings(), (QStringList { "", "A", "OF_THE", "THE", "~^x+" }));
    // With warnings on, repeats are not removed, and all six items remain.
    o.isShowWarnings = true;
    compile();
    EXPECT_EQ(out.ExclusionWords.count(), 6);
    o.ExclusionActive = false;
    compile();
    EXPECT_EQ(out.ExclusionWords.count(), 0);
}

TEST_F(CompilerTest, EngineDictionaryTextAndFile)
{
    QTemporaryDir dir;
    // The file name is appended directly to the folder, so the folder must end with a separator.
    const QString workFolder = dir.path() + QLatin1Char('/');
    src.tree = treeOf({ "POSITIVE", "\tHAPPY (2)", "\tGLAD (1,5)", "\tsunny_day (1)" });
    compile();
    const QString text = WriteEngineDictionary(out, workFolder);
    // Items come out in text order, not tree order: GLAD is written before HAPPY. Weights get a
    // decimal point whatever was typed, and there is no line break after the last line.
    EXPECT_EQ(text, "POSITIVE\tGLAD\t1.5\r\nPOSITIVE\tHAPPY\t2\r\nPOSITIVE\tSUNNY_DAY\t1");
    QFile f(workFolder + "dict.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

// A large tree shows its compilation on the meter the progress carries, and takes the meter down at the end.
TEST_F(CompilerTest, LargeTreeShowsItsCompilationOnTheMeter)
{
    QStringList lines { "WORDS" };
    for (int i = 0; i < 600; ++i)
        lines << QStringLiteral("\tWORD%1 (1)").arg(i);
    src.tree = treeOf(lines);
    QList<double> meter;
    // The callback refers to a local of this test, so progress must not be used for another
    // compilation once the test body has ended.
    progress.showMeter = [&meter](double percent) { meter << percent; };
    compile();
    // The checks below read the second value, the last but one and the last, which needs three
    // values.
    ASSERT_GE(meter.size(), 3);
    EXPECT_GT(meter.at(1), 0);
    EXPECT_LT(meter.at(meter.size() - 2), 100);
    // The last value is left out because it is the 0 that takes the meter down, which would break
    // the rising order.
    EXPECT_TRUE(std::is_sorted(meter.begin(), meter.end() - 1));
    EXPECT_EQ(meter.last(), 0);
    EXPECT_TRUE(categories().contains("WORD599"));
}

TEST(EngineListTexts, ExclusionAndSubstitution)
{
    QStringList items = { "The", "  ", "and" };
    EXPECT_EQ(BuildExclusionText(items, false), "The\r\nand");
    EXPECT_EQ(items, (QStringList { "The", "and" })); // blank items are gone from the list
    // The second form lists the words in lower case, then capitalized, and ends every line with a
    // line break, where the first form only puts breaks between lines.
    EXPECT_EQ(BuildExclusionText(items, true), "the\r\nand\r\nThe\r\nAnd\r\n");

    // A row with nothing to replace is skipped, while an empty replacement is kept. "=a" is
    // skipped only when "=" is also the separator, where the line "=a=b" would be ambiguous.
    const QVector<SubstitutionRow> rows
        = { { "colour", "color" }, { "", "x" }, { "=a", "b" }, { "gone", "" }, { "ü", "ue" } };
    EXPECT_EQ(GetSubstitutionText(rows, '='), "colour=color\r\ngone=\r\nü=ue");
    EXPECT_EQ(GetSubstitutionText(rows, '\t'), "colour\tcolor\r\n=a\tb\r\ngone\t\r\nü\tue");
    EXPECT_EQ(CapitalizeWord("éTÉ"), "Été");
    EXPECT_EQ(CapitalizeWord(""), "");
}

TEST(LineForms, RulesItemsAndTabLevels)
{
    EXPECT_TRUE(IsRuleEntry("@X [a]"));
    EXPECT_FALSE(IsRuleEntry("@X a]"));
    EXPECT_FALSE(IsRuleEntry("X [a]"));
    EXPECT_FALSE(IsRuleEntry(""));
    QString item, weight;
    EXPECT_TRUE(SplitItemWeight("NEW YORK (2,25)", item, weight));
    EXPECT_EQ(item, "NEW YORK");
    EXPECT_EQ(weight, "2,25");
    EXPECT_FALSE(SplitItemWeight("CATEGORY", item, weight));
    // Levels count from 1, so two tabs mean level 3.
    EXPECT_EQ(GetTabLevel("\t\tX"), 3);
    // The sum is slightly more than 0.3 in binary and must not show its stray digits, and a large
    // weight must not turn into exponent form.
    EXPECT_EQ(FormatWeight(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatWeight(1234567), "1234567");
}

} // namespace
