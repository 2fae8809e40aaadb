// The crosstab's rows from the text engine's record table: each row gets its own item's counts, also
// when a category and a leftover word promoted to a category share a name.
#include "crosstab/ui/CrosstabLink.h"

#include "engine/ZV_Common_Interface.h"

#include <gtest/gtest.h>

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
