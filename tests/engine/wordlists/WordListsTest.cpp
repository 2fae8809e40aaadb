// Selection criteria over hand-made word lists, and the collection statistics of an empty run.
#include "engine/wordlists/WordLists.h"
#include "common/environment/ServiceSlot.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// One list item as the tests write it, with the statistics the criteria look at.
struct Entry {
    const char* text;
    double frequency, cases, tfidf;
};

// Replaces the contents of the list, so an empty set of entries just clears it. Frequency goes to
// statistic 1, cases to 2 and TF-IDF to 5. Statistic 3 starts at 0 because the criteria set it to
// 1 on added words, as a later test checks.
void fill(FastStringList& list, const std::vector<Entry>& entries)
{
    list.Clear();
    // Keeps the items in the order the test wrote them. The expected "MANY, SOME" of the added
    // words depends on it, since leftovers are taken from the last to the first.
    list.setSorted(false);
    for (const Entry& e : entries) {
        const int i = list.add(QString::fromUtf8(e.text));
        list.SetIntPair(i, 1, e.frequency);
        list.SetIntPair(i, 2, e.cases);
        list.SetIntPair(i, 3, 0.0);
        list.SetIntPair(i, 5, e.tfidf);
    }
}

// The starting point from which a test switches on just the criteria it needs. The 30 percent has
// no effect until percentLimit is set: the ranking test keeps A although it occurs in 9 of 10
// cases.
SelectionCriteria none()
{
    SelectionCriteria c;
    c.maxPercent = 30;
    return c;
}

// Pins the rounding of the limit. With x = processed * percent / 100, a whole x gives the limit x
// - 1 and a fractional x the next whole number, and an item stays only when its case count is
// below the limit. For 201 cases and 30% x is 60.3 and the limit 61, so C60 stays and C61 goes.
TEST(SelectionCriteria, OccurringInMoreThanAPercentageOfCases)
{
    struct Case {
        int processed, percent;
        QStringList kept;
    } cases[] = {
        { 200, 30, {} }, // x = 60 is whole: the limit is 59
        { 201, 30, { "C59", "C60" } }, // x = 60.3: the limit is 61
        { 233, 26, { "C59", "C60" } }, // x = 60.58: 61
        { 100, 61, { "C59" } }, // x = 61: 60
        { 100, 62, { "C59", "C60" } }, // x = 62: 61
        { 110, 55, { "C59", "C60" } }, // x = 60.5: 61
        { 100, 59, {} },
    };
    for (const Case& c : cases) {
        FastStringList included, leftover;
        // The items differ in nothing but their case counts, which sit right around the limits
        // being tested.
        fill(included, { { "C59", 100, 59, 1 }, { "C60", 100, 60, 1 }, { "C61", 100, 61, 1 } });
        SelectionCriteria s = none();
        s.percentLimit = true;
        s.maxPercent = c.percent;
        QString added;
        ApplySelectionCriteria(included, leftover, s, c.processed, {}, added);
        EXPECT_EQ(included.strings(), c.kept) << c.processed << " cases, " << c.percent << "%";
    }
}

// Each criterion has a tie to settle. By frequency D leads with 9 and A, B and C tie at 5; TF-IDF
// puts A behind, and B comes before C by text. The kept items are listed in text order, not by
// rank, so B stands before D.
TEST(SelectionCriteria, KeepAMaximumRanksWithTies)
{
    struct Case {
        int criterion;
        QStringList kept;
    } cases[] = {
        { 0, { "B", "D" } }, // frequency; B and C tie on TF-IDF too: text order
        { 1, { "A", "D" } }, // cases, ties by frequency
        { 2, { "B", "C" } }, // TF-IDF, ties by frequency then text
    };
    for (const Case& c : cases) {
        FastStringList included, leftover;
        fill(included, { { "A", 5, 9, 1 }, { "B", 5, 2, 2 }, { "C", 5, 2, 2 }, { "D", 9, 9, 0 } });
        SelectionCriteria s = none();
        s.keepMaximum = true;
        s.maximumItems = 2;
        s.maxItemCriterion = c.criterion;
        QString added;
        ApplySelectionCriteria(included, leftover, s, 10, {}, added);
        EXPECT_EQ(included.strings(), c.kept) << c.criterion;
    }
}

// The values come as text from a callback. "0,5" is read with a decimal comma, "-2" counts by its
// size, "n/a" is no number, so C drops out despite the highest frequency, and TOTAL matches no
// item.
TEST(SelectionCriteria, RankingByACrosstabStatistic)
{
    FastStringList included, leftover;
    fill(included, { { "A", 5, 1, 1 }, { "B", 1, 1, 1 }, { "C", 9, 1, 1 } });
    SelectionCriteria s = none();
    s.keepMaximum = true;
    s.maximumItems = 2;
    s.maxItemCriterion = 5;
    // Starts at a value no request would use, so the check below also proves that the callback was
    // called.
    int askedItem = -1;
    const CrosstabStatisticRows crosstab
        = [&askedItem](int item, const QString&, QList<QPair<QString, QString>>& rows) {
              askedItem = item;
              rows = { { "A", "0,5" }, { "B", "-2" }, { "C", "n/a" }, { "TOTAL", "7" } };
              return true;
          };
    QString added;
    ApplySelectionCriteria(included, leftover, s, 10, crosstab, added);
    // Criterion 5 of the ranking reaches the callback as item 3.
    EXPECT_EQ(askedItem, 3);
    ASSERT_EQ(included.strings(), QStringList({ "A", "B" }));
    // Ranking overwrites the TF-IDF slot with the absolute value times 1000: 0.5 becomes 500 and
    // -2 becomes 2000. It also leaves statistic 3 of B at 1, the same mark an added word carries.
    EXPECT_EQ(included.GetStat(0, 5), 500.0);
    EXPECT_EQ(included.GetStat(1, 5), 2000.0);
    EXPECT_EQ(included.GetStat(1, 3), 1.0);
}

TEST(SelectionCriteria, AddedWordsLeaveTheLeftoversUnlessRemovedAgain)
{
    ScriptedDialogs dialogs;
    // Answers dialogs from the script for as long as this object lives. It is declared after
    // dialogs and so is destroyed first.
    ScopedUserDialogs scoped(dialogs);
    FastStringList included, leftover;
    fill(included, { { "CATEGORY", 0.5, 1, 0 }, { "EMPTY", 0, 0, 0 } });
    fill(leftover, { { "RARE", 1, 1, 1 }, { "SOME", 2, 2, 1 }, { "MANY", 5, 3, 1 } });
    SelectionCriteria s = none();
    s.addWords = true;
    // The minimum is compared with the frequency and includes the value itself: SOME with 2 is
    // added, RARE with 1 is not.
    s.addMinimum = 2;
    QString added;
    ApplySelectionCriteria(included, leftover, s, 10, {}, added);
    // A weighted frequency below 1 is still an occurrence; a frequency of 0 is not.
    EXPECT_EQ(included.strings(), QStringList({ "CATEGORY", "MANY", "SOME" }));
    // The mark that tells an added word from a category.
    EXPECT_EQ(included.GetStat(included.IndexOf(u"MANY"), 3), 1.0);
    EXPECT_EQ(leftover.strings(), QStringList({ "RARE" }));
    EXPECT_EQ(added, QStringLiteral("MANY\r\nSOME\r\n")) << "from the last leftover to the first";

    // "SOME" is added, then removed by "Remove any items with": it stays a leftover word.
    fill(included, {});
    fill(leftover, { { "SOME", 2, 2, 1 }, { "MANY", 5, 3, 1 } });
    s.removeItems = true;
    // SOME passes the adding minimum of 2 and then falls below this one, while MANY, found in 3
    // cases, just meets it.
    s.removeMinimum = 3;
    ApplySelectionCriteria(included, leftover, s, 10, {}, added);
    EXPECT_EQ(included.strings(), QStringList({ "MANY" }));
    EXPECT_EQ(leftover.strings(), QStringList({ "SOME" }));
    // The text is replaced by each call, not appended to, and a word that was removed again is not
    // in it.
    EXPECT_EQ(added, QStringLiteral("MANY\r\n"));
}

// What the criteria take out of the included list is told, categories by name and added words by their
// number, whatever criterion took them and however the ranking marked them; what the run never met is
// no loss. The ranking itself stays as it is.
TEST(SelectionCriteria, WhatTheCriteriaLeaveOutIsTold)
{
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    struct Case {
        const char* what;
        std::vector<Entry> categories, leftovers;
        // Switches on the criteria of the case, starting from none().
        std::function<void(SelectionCriteria&)> criteria;
        QStringList kept, categoriesLeftOut;
        // Counts added words that were taken out again. Leftovers that were never added do not
        // count.
        int wordsLeftOut;
    } cases[] = {
        { "the largest category is the most common: keep 2 by TF-IDF",
            { { "DEFENSE", 5483, 228, 0.1 }, { "HEALTH", 900, 60, 99 }, { "TAX", 700, 50, 98 }, { "NEVER", 0, 0, 0 } },
            {},
            [](SelectionCriteria& c) {
                // DEFENSE is by far the most frequent but occurs in 228 of the 250 cases, so its
                // TF-IDF of 0.1 ranks it third and it is left out. NEVER goes as well, but with a
                // frequency of 0 it is not reported.
                c.keepMaximum = true;
                c.maximumItems = 2;
                c.maxItemCriterion = 2;
            },
            { "HEALTH", "TAX" }, { "DEFENSE" }, 0 },
        { "added words and a category past the maximum", { { "PEACE", 40, 30, 1 } },
            { { "WAR", 50, 20, 5 }, { "ARMY", 35, 10, 4 }, { "NAVY", 31, 9, 3 }, { "RARE", 2, 2, 9 } },
            [](SelectionCriteria& c) {
                // WAR, ARMY and NAVY reach the frequency of 30 and are added, RARE does not. WAR
                // with 50 and PEACE with 40 fill the two places, so ARMY and NAVY make the count
                // of 2.
                c.addWords = true;
                c.addMinimum = 30;
                c.keepMaximum = true;
                c.maximumItems = 2;
                c.maxItemCriterion = 0;
            },
            { "PEACE", "WAR" }, {}, 2 },
        { "rare and too common items",
            { { "FEW", 2, 2, 1 }, { "EVERYWHERE", 90, 200, 1 }, { "SOME", 20, 5, 1 }, { "NEVER", 0, 0, 0 } }, {},
            [](SelectionCriteria& c) {
                // Two criteria take one category each: FEW is below the minimum of 3, and
                // EVERYWHERE is in 200 cases where 60% of 250 is 150. Both belong in the same
                // report.
                c.removeItems = true;
                c.removeMinimum = 3;
                c.percentLimit = true;
                c.maxPercent = 60;
            },
            { "SOME" }, { "EVERYWHERE", "FEW" }, 0 },
        { "a category and a word of the same name", { { "ECONOMY", 2724, 200, 1 } }, { { "ECONOMY", 900, 150, 1 } },
            [](SelectionCriteria& c) {
                // The category with 2724 outranks the added word with 900 for the single place.
                // The loss must be counted as a word, which the name alone cannot decide because
                // both are ECONOMY.
                c.addWords = true;
                c.addMinimum = 30;
                c.keepMaximum = true;
                c.maximumItems = 1;
                c.maxItemCriterion = 0;
            },
            { "ECONOMY" }, {}, 1 },
        { "ranked by a crosstab statistic, which marks categories as it marks words",
            { { "A", 5, 1, 1 }, { "B", 1, 1, 1 }, { "C", 9, 1, 1 } }, {},
            [](SelectionCriteria& c) {
                // By size the values rank B (2), A (0.5), C (0.1), so C is left out. It must be
                // reported as a category even though this ranking uses the mark of added words.
                c.keepMaximum = true;
                c.maximumItems = 2;
                c.maxItemCriterion = 5;
            },
            { "A", "B" }, { "C" }, 0 },
        { "nothing left out", { { "A", 5, 1, 1 } }, {}, [](SelectionCriteria& c) { c.keepMaximum = true; }, { "A" }, {},
            0 },
    };
    const CrosstabStatisticRows crosstab = [](int, const QString&, QList<QPair<QString, QString>>& rows) {
        rows = { { "A", "0,5" }, { "B", "-2" }, { "C", "0,1" } };
        return true;
    };
    for (const Case& c : cases) {
        FastStringList included, leftover;
        fill(included, c.categories);
        fill(leftover, c.leftovers);
        SelectionCriteria s = none();
        c.criteria(s);
        QString added;
        SelectionLeftOut leftOut;
        // Not a possible count, so the cases that expect 0 also prove that the function sets it.
        leftOut.words = -1;
        ApplySelectionCriteria(included, leftover, s, 250, crosstab, added, &leftOut);
        EXPECT_EQ(included.strings(), c.kept) << c.what;
        EXPECT_EQ(leftOut.categories, c.categoriesLeftOut) << c.what;
        EXPECT_EQ(leftOut.words, c.wordsLeftOut) << c.what;
    }
}

// With no non-empty cases the ratios and percentages have nothing to divide by, and each must
// print as zero while the lines after it still appear.
TEST(CollectionStatistics, ZeroDivisorsShowZeroAndTheReportGoesOn)
{
    // Number formats must not depend on the machine's language settings, since whole lines are
    // compared. The setting applies to the whole process.
    QLocale::setDefault(QLocale::c());
    TextProcessingOptions options;
    options.CategorizationActive = true;
    RunOutcome outcome;
    outcome.report.RunTotals.DocumentCount = 2;
    outcome.results.ProcessedCaseCount = 1234;
    outcome.results.NonEmptyCaseCount = 0;
    outcome.results.DuplicateCount = 1500;
    // Selects the wording "Duplicate paragraphs" that is checked below.
    outcome.results.DuplicatesAreDocuments = false;
    BuildCollectionStatistics(outcome, options, false);
    const QString& s = outcome.report.CollectionStatisticsText;
    EXPECT_TRUE(s.startsWith(QStringLiteral("COLLECTION STATISTICS\r\n     Total number of cases: 1,234\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("     Duplicate paragraphs: 1,500\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("     Type/Token Ratio: 0.000\r\n")));
    // Checking the very end shows that the report was completed, down to the coverage lines of an
    // active categorization.
    EXPECT_TRUE(s.endsWith(QStringLiteral("     Percentage of cases: 0.0%\r\n     Percentage of documents: 0.0%")))
        << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("Coded sentences")));

    // The hit counts come only when asked for, after the paragraphs.
    outcome.report.RunTotals.SentenceCount = 10;
    outcome.report.RunTotals.SentenceHitCount = 4;
    // Rebuilds the report in the same outcome. Since s and h refer to the same string, the checks
    // through s have to come before this call. With 4 hits in 10 sentences the line reads 4 / 6.
    BuildCollectionStatistics(outcome, options, true);
    const QString& h = outcome.report.CollectionStatisticsText;
    EXPECT_TRUE(h.contains(
        QStringLiteral("Duplicate paragraphs: 1,500\r\n\r\nTotal number of sentence hits/no hits: 4 / 6\r\n")))
        << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("Coded sentences: 4\r\n")));
}

// The report is read by the user in the interface's language (it was English in French and Spanish).
TEST(CollectionStatistics, TheReportIsInTheInterfaceLanguage)
{
    const QString qm = vxtest::binaryPath(QStringLiteral("src/app/translations/verbarix_fr.qm"));
    if (!QFileInfo::exists(qm))
        GTEST_SKIP() << "the translations are not built";
    QTranslator french;
    ASSERT_TRUE(french.load(qm));
    // Installed only around the build. It is removed before the checks, so a failed one cannot
    // leave later tests in French.
    QCoreApplication::installTranslator(&french);
    TextProcessingOptions options;
    options.CategorizationActive = true;
    RunOutcome outcome;
    outcome.results.ProcessedCaseCount = 233;
    BuildCollectionStatistics(outcome, options, false);
    QCoreApplication::removeTranslator(&french);
    const QString& s = outcome.report.CollectionStatisticsText;
    // Ends before the number, so the check does not depend on how 233 is formatted.
    EXPECT_TRUE(s.startsWith(QStringLiteral("STATISTIQUES DU CORPUS\r\n     Nombre total de cas : "))) << s.toStdString();
    // English fragments that must not remain. The \r limits PERFORMANCE to a line ending in that
    // word, so a French line that goes on after it is allowed.
    for (const char* english : { "Total number", "PERFORMANCE\r", "Percentage", "Words per", "COVERAGE" })
        EXPECT_FALSE(s.contains(QLatin1String(english))) << english << " in\n" << s.toStdString();
}

// Frequency times log10(cases in total / cases with the word): 3 * log10(100 / 1) = 6, and 3 *
// log10(10 / 10) = 0. A word found in no case would divide by zero, so it gets 0.
TEST(WordLists, TfIdf)
{
    EXPECT_DOUBLE_EQ(TfIdf(3, 10, 10), 0.0) << "a word in every case";
    EXPECT_DOUBLE_EQ(TfIdf(3, 1, 100), 6.0);
    EXPECT_EQ(TfIdf(3, 0, 100), 0.0);
}

} // namespace
