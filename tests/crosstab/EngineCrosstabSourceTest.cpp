// The crosstab's rows from the text engine's record table: each row gets its own item's counts, also
// when a category and a leftover word promoted to a category share a name.
#include "crosstab/ui/CrosstabLink.h"

#include "engine/ZV_Common_Interface.h"
#include "engine/wordlists/WordLists.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace vx;

namespace
{

CrosstabRun runOfItems(const QStringList& texts)
{
    CrosstabRun run;
    for (const QString& t : texts)
        run.items.push_back(CrosstabItem { t, 0, 0 });
    return run;
}

} // namespace

TEST(EngineCrosstabSource, RowsOfOneNameShowTheMergedCountsAndLaterRowsKeepTheirOwn)
{
    // The built-in instance, as the crosstab window reads it: the category ECONOMY (the word "jobs"),
    // then the leftover word "economy" promoted to a category of its own name, which merges with it.
    const EngineHandle h = 0;
    ContentAnalysis_Clear(h);
    ContentAnalysis_SetDictionaryCustom(QStringLiteral("ECONOMY\tJOBS\t1\r\nPEACE\tPEACE\t1"), h);
    ContentAnalysis_BeginUpdate(h);
    ContentAnalysis_ProcessTextString(QStringLiteral("jobs economy economy peace tax"), 1, 1, false, h);
    ContentAnalysis_ProcessTextString(QStringLiteral("economy tax tax"), 2, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    ContentAnalysis_ConvertLeftoverToCategory(QStringLiteral("ECONOMY"), true, h);
    ASSERT_TRUE(ContentAnalysis_LeftoverToCategoryIsFinished(h));

    // The rows as the Frequencies page lists them: the category, the promoted word, a category after
    // them in text order and a word.
    EngineCrosstabSource source(runOfItems({ "ECONOMY", "ECONOMY", "PEACE", "TAX" }));
    EXPECT_EQ(source.recordHits(1), (std::vector<ItemHit> { { 0, 3 }, { 1, 3 }, { 2, 1 }, { 3, 1 } }));
    EXPECT_EQ(source.recordHits(2), (std::vector<ItemHit> { { 0, 1 }, { 1, 1 }, { 3, 2 } }));
    // Rows in another order than the table's (the list sorted by frequency) get their hits in theirs.
    EngineCrosstabSource byFrequency(runOfItems({ "TAX", "ECONOMY", "PEACE", "ECONOMY" }));
    EXPECT_EQ(byFrequency.recordHits(1), (std::vector<ItemHit> { { 0, 1 }, { 1, 3 }, { 2, 1 }, { 3, 3 } }));
    EXPECT_EQ(byFrequency.recordHits(2), (std::vector<ItemHit> { { 0, 2 }, { 1, 1 }, { 3, 1 } }));
    EXPECT_TRUE(byFrequency.recordHits(3).empty());

    // The table's count adds the same cells in place: frequencies, or 1 per item held; a shorter span
    // leaves the items past its end out.
    std::vector<double> cells(4, 0.5);
    byFrequency.addRecordHits(1, cells, false);
    byFrequency.addRecordHits(2, cells, false);
    EXPECT_EQ(cells, (std::vector<double> { 3.5, 4.5, 1.5, 4.5 }));
    std::fill(cells.begin(), cells.end(), 0.0);
    byFrequency.addRecordHits(1, cells, true);
    byFrequency.addRecordHits(2, std::span<double>(cells).first(2), true);
    EXPECT_EQ(cells, (std::vector<double> { 2, 2, 1, 1 }));

    // An answer naming a position beyond this source's table (the engine's table made since for more
    // items) adds nothing and fails.
    EngineCrosstabSource fewer(runOfItems({ "ECONOMY", "PEACE" }));
    EngineCrosstabSource more(runOfItems({ "ECONOMY", "PEACE", "TAX" }));
    std::vector<double> few(2, 0.0);
    EXPECT_THROW(fewer.addRecordHits(1, few, false), std::runtime_error);
    EXPECT_THROW(fewer.recordHits(1), std::runtime_error);
    EXPECT_EQ(few, (std::vector<double> { 0, 0 }));
    ForgetRecordFrequencyTable();
}

TEST(EngineCrosstabSource, CategoryAndAddedWordOfOneNameCountApartAsAPlainCountSays)
{
    // Generated cases in three groups; the category ECONOMY (TAX*, BUDGET) and the word "economy", which
    // "Add words with" adds and the engine then promotes to a category of its own name.
    const QStringList vocabulary { "tax", "taxes", "budget", "economy", "peace", "war", "jobs", "the", "economic" };
    QRandomGenerator rng(83);
    const int caseCount = 60;
    std::map<int, QString> texts;
    for (int r = 1; r <= caseCount; ++r) {
        QStringList words;
        const int n = int(rng.bounded(25));
        for (int k = 0; k < n; ++k)
            words << vocabulary[int(rng.bounded(int(vocabulary.size())))];
        texts[r] = words.join(u' ');
    }
    const auto group = [](int record) { return record % 3; };

    // The count the rows must equal: the words of each case by a plain rule, per group.
    std::map<int, std::array<double, 2>> expected; // group -> { category, word }
    const QRegularExpression wordRule(QStringLiteral("[a-z]+"));
    for (const auto& [record, text] : texts)
        for (const QRegularExpressionMatch& m : wordRule.globalMatch(text)) {
            const QString w = m.captured();
            if (w.startsWith(QLatin1String("tax")) || w == QLatin1String("budget"))
                expected[group(record)][0] += 1;
            if (w == QLatin1String("economy"))
                expected[group(record)][1] += 1;
        }
    ASSERT_GT(expected[0][0] + expected[1][0], 0);
    ASSERT_GT(expected[0][1] + expected[1][1], 0);

    const EngineHandle h = 0;
    ContentAnalysis_Clear(h);
    ContentAnalysis_SetDictionaryCustom(QStringLiteral("ECONOMY\tTAX*\t1\r\nECONOMY\tBUDGET\t1\r\nPEACE\tPEACE\t1"), h);
    ContentAnalysis_BeginUpdate(h);
    for (const auto& [record, text] : texts)
        ContentAnalysis_ProcessTextString(text, record, 1, false, h);
    ContentAnalysis_EndUpdate(h);

    // The word lists as a run builds them: the categories, then the leftover words the criterion adds.
    EngineCategoryTable categories;
    ContentAnalysis_CategoryTable(h, categories);
    FastStringList included, leftover;
    for (qsizetype i = 0; i < categories.names.size(); ++i) {
        const int index = included.add(categories.names[i]);
        included.SetIntPair(index, 1, categories.frequencies.value(i));
        included.SetIntPair(index, 2, double(categories.records.value(i)));
    }
    QString leftoverText;
    ContentAnalysis_Leftovers(0, 0, h, leftoverText);
    EngineDoubles frequencies;
    ContentAnalysis_LeftoverFrequencyDefault(leftoverText, h, frequencies);
    const QStringList leftoverLines = leftoverText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < leftoverLines.size(); ++i)
        leftover.SetIntPair(leftover.add(leftoverLines[i]), 1, frequencies.value(i));
    SelectionCriteria criteria;
    criteria.addWords = true;
    criteria.addMinimum = 1;
    QString added;
    ApplySelectionCriteria(included, leftover, criteria, caseCount, nullptr, added);
    ASSERT_TRUE(added.contains(QStringLiteral("ECONOMY")));
    ContentAnalysis_ConvertLeftoverToCategory(added, true, h);
    ASSERT_TRUE(ContentAnalysis_LeftoverToCategoryIsFinished(h));

    CrosstabRun run;
    for (int i = 0; i < included.count(); ++i)
        run.items.push_back(
            { included.at(i), included.GetStat(i, 1), included.GetStat(i, 2), IsAddedWordEntry(included, i) });
    int categoryRow = -1, wordRow = -1;
    for (size_t i = 0; i < run.items.size(); ++i)
        if (run.items[i].text == QLatin1String("ECONOMY"))
            (run.items[i].word ? wordRow : categoryRow) = int(i);
    ASSERT_GE(categoryRow, 0);
    ASSERT_GE(wordRow, 0);

    // Each row by group, through both readings the crosstab uses: the hits of a record, and the cells
    // added in place.
    EngineCrosstabSource source(run);
    std::map<int, std::vector<double>> byHits, inPlace;
    for (const auto& [record, text] : texts) {
        std::vector<double>& row = byHits[group(record)];
        row.resize(run.items.size());
        for (const ItemHit& hit : source.recordHits(record))
            row[size_t(hit.item)] += hit.weight;
        std::vector<double>& cells = inPlace[group(record)];
        cells.resize(run.items.size());
        source.addRecordHits(record, cells, false);
    }
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(byHits[g][size_t(categoryRow)], expected[g][0]);
        EXPECT_EQ(byHits[g][size_t(wordRow)], expected[g][1]);
        EXPECT_EQ(inPlace[g], byHits[g]);
    }
    ForgetRecordFrequencyTable();
}
