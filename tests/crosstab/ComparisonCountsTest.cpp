// The comparison charts' counting: hits and cases by value, the four statistics, the display order and
// the merge counts of sorted case lists.
#include "crosstab/charts/ComparisonCounts.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

std::vector<ValueEntry> parties()
{
    // Value, words, cases, case numbers.
    return { { QStringLiteral("2"), 50000, 3, { 1, 2, 3 } }, { QStringLiteral("1"), 20000, 2, { 4, 5 } },
        { QStringLiteral("Other"), 1000, 1, { 6 } }, { QStringLiteral("3"), 0, 0, {} } };
}

const ComparisonPoint& pointOf(const std::vector<ComparisonPoint>& points, const QString& key)
{
    for (const ComparisonPoint& p : points)
        if (p.key == key)
            return p;
    static const ComparisonPoint none;
    ADD_FAILURE() << "no point " << key.toStdString();
    return none;
}

} // namespace

TEST(ComparisonCounts, HitsAndCasesByValueInDisplayOrder)
{
    // Case 2 holds 10 hits in two locations (two items), case 4 one, case 9 belongs to no value.
    const std::vector<RecordHits> hits { { 2, 6 }, { 2, 4 }, { 4, 1 }, { 9, 7 } };
    ComparisonOptions o;
    std::vector<ComparisonPoint> points = CountHitsByValue(parties(), hits, o);
    QStringList keys;
    for (const ComparisonPoint& p : points)
        keys << p.key;
    EXPECT_EQ(keys, (QStringList { "1", "2", "3", "Other" })) << "numbers ascending, a key that is no number last";
    EXPECT_EQ(pointOf(points, "2").hits, 10);
    EXPECT_EQ(pointOf(points, "2").hitCases, 1) << "two items in one case count one case";
    EXPECT_EQ(pointOf(points, "1").hits, 1);
    EXPECT_EQ(pointOf(points, "3").hits, 0) << "a value without hits stays, with zeros";

    o.oneLocationPerCase = true;
    EXPECT_EQ(pointOf(CountHitsByValue(parties(), hits, o), "2").hitCases, 2);

    // Under the crosstab's restriction only the chosen cases count.
    const std::vector<int> chosen { 4, 5 };
    o.oneLocationPerCase = false;
    o.restriction = &chosen;
    points = CountHitsByValue(parties(), hits, o);
    EXPECT_EQ(pointOf(points, "2").hits, 0);
    EXPECT_EQ(pointOf(points, "1").hits, 1);
}

// Stop during the counting charts what was counted until then: the values met so far, and the hit
// locations counted so far. The counting is told how far it is before each step.
TEST(ComparisonCounts, StopChartsWhatWasCounted)
{
    const std::vector<RecordHits> hits { { 2, 6 }, { 2, 4 }, { 4, 1 }, { 9, 7 } };
    struct Case {
        const char* name;
        size_t stepsAllowed; // steps answered true before Stop
        QStringList keys;
        int hitsOf2, hitsOf1;
    };
    const Case cases[] = {
        { "stopped before the first value", 0, {}, 0, 0 },
        { "stopped after two values", 2, { "1", "2" }, 0, 0 },
        { "stopped after every value and one location", 5, { "1", "2", "3", "Other" }, 6, 0 },
        { "not stopped", 100, { "1", "2", "3", "Other" }, 10, 1 },
    };
    for (const Case& c : cases) {
        std::vector<std::pair<size_t, size_t>> told;
        ComparisonOptions o;
        o.keepCounting = [&](size_t done, size_t total) {
            told.emplace_back(done, total);
            return told.size() <= c.stepsAllowed;
        };
        const std::vector<ComparisonPoint> points = CountHitsByValue(parties(), hits, o);
        QStringList keys;
        int hitsOf2 = 0, hitsOf1 = 0;
        for (const ComparisonPoint& p : points) {
            keys << p.key;
            hitsOf2 += p.key == QLatin1String("2") ? int(p.hits) : 0;
            hitsOf1 += p.key == QLatin1String("1") ? int(p.hits) : 0;
        }
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(hitsOf2, c.hitsOf2) << c.name;
        EXPECT_EQ(hitsOf1, c.hitsOf1) << c.name;
        // Each step says how far of how much: the four values, then the four locations.
        for (size_t k = 0; k < told.size(); ++k)
            EXPECT_EQ(told[k], (std::pair<size_t, size_t>(k < 4 ? k : k - 4, 4))) << c.name << ", step " << k;
    }
    // The phrases' counting stops between values too.
    ComparisonOptions o;
    o.keepCounting = [](size_t done, size_t) { return done < 1; };
    const std::vector<ComparisonPoint> points = CountPhrasesByValue(parties(), { { 4, 1, 1 }, { 5 } }, o);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].key, QStringLiteral("2"));
    EXPECT_EQ(points[0].hits, 2);
}

TEST(ComparisonCounts, StatisticsOfAPoint)
{
    ComparisonPoint p;
    p.hits = 25;
    p.hitCases = 7;
    p.words = 50000;
    p.cases = 10;
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::CaseOccurrence, p), 7);
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::WordFrequency, p), 25);
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::RatePer10000, p), 5);
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::CategoryPercent, p), 70);
    // Two phrases over 10 cases found in 3 and 4 of them: 35 %.
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::CategoryPercent, p, 2), 35);
    p.words = 0.4;
    p.cases = 0.4;
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::RatePer10000, p), 0) << "below one word";
    EXPECT_DOUBLE_EQ(ComparisonValue(ComparisonStatistic::CategoryPercent, p), 0) << "below one case";
}

TEST(ComparisonCounts, PhrasesCountOccurrencesAndCases)
{
    // Phrase A occurs twice in case 1 and once in case 4; phrase B once in case 5.
    const std::vector<ComparisonPoint> points = CountPhrasesByValue(parties(), { { 4, 1, 1 }, { 5 } }, {});
    EXPECT_EQ(pointOf(points, "2").hits, 2);
    EXPECT_EQ(pointOf(points, "2").hitCases, 1);
    EXPECT_EQ(pointOf(points, "1").hits, 2);
    EXPECT_EQ(pointOf(points, "1").hitCases, 2);

    EXPECT_EQ(CountCommonSorted({ 2, 2, 5 }, { 1, 2, 5 }), 3);
    EXPECT_EQ(CountCommonSortedDistinct({ 2, 2, 5 }, { 1, 2, 5 }), 2);
    EXPECT_EQ(CountCommonSorted({}, { 1 }), 0);
    EXPECT_EQ(CountCommonSorted({ 7 }, {}), 0);
}

TEST(ComparisonCounts, DatePeriodsMergeValuesAndOrderByDate)
{
    // Three dates into two months; the keys order by the period module's reading.
    const std::vector<ValueEntry> dates { { QStringLiteral("2021-03-05"), 100, 1, { 1 } },
        { QStringLiteral("2020-12-01"), 200, 1, { 2 } }, { QStringLiteral("2021-03-20"), 300, 2, { 3, 4 } } };
    ComparisonOptions o;
    o.dateVariable = true;
    o.periodKind = 0;
    o.keyOf = [](const QString& v) { return v.left(7); };
    o.keyOrder = [](const QString& key) -> std::optional<double> { return key.left(4).toDouble() * 12 + key.mid(5).toDouble(); };
    const std::vector<ComparisonPoint> points = CountHitsByValue(dates, { { 3, 2 }, { 1, 1 } }, o);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].key, QStringLiteral("2020-12"));
    EXPECT_EQ(points[1].key, QStringLiteral("2021-03"));
    EXPECT_EQ(points[1].words, 400);
    EXPECT_EQ(points[1].cases, 3);
    EXPECT_EQ(points[1].hits, 3);
    EXPECT_EQ(points[1].hitCases, 2);
}

TEST(ComparisonCounts, LongLabelsAreCutAndRemembered)
{
    QStringList shortened;
    EXPECT_EQ(ComparisonLabel(QString(30, u'a'), &shortened), QString(30, u'a'));
    const QString longLabel = QStringLiteral("Democratic-Republican and Federalist");
    EXPECT_EQ(ComparisonLabel(longLabel, &shortened), longLabel.left(27) + QStringLiteral("..."));
    EXPECT_EQ(shortened, QStringList { longLabel.left(27) + QStringLiteral("...\t") + longLabel });
}

TEST(ComparisonCounts, CrosstabChosenCasesFollowTheLabels)
{
    // Labels of the parties' codes; "Other" has no label of its own.
    const auto labelOf = [](const QString& v) {
        return v == "1" ? QStringLiteral("Democrat") : v == "2" ? QStringLiteral("Republican") : v;
    };
    const struct {
        QStringList chosen;
        std::vector<int> cases;
    } cases[] = {
        { { "Democrat" }, { 4, 5 } },
        { { "Republican", "Other" }, { 1, 2, 3, 6 } },
        { { "2" }, {} }, // a code is not a label
        { {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.join(";").toStdString());
        EXPECT_EQ(CrosstabChosenCases(parties(), c.chosen, labelOf), c.cases);
    }
    // The cases come sorted whatever the order of the values.
    const std::vector<ValueEntry> mixed { { "a", 0, 2, { 9, 3 } }, { "b", 0, 2, { 7, 1 } } };
    EXPECT_EQ(CrosstabChosenCases(mixed, { "a", "b" }, {}), (std::vector<int> { 1, 3, 7, 9 }));
}

TEST(ComparisonCounts, CrossWordFrequenciesOrderAndRestrict)
{
    const std::vector<CrosstabItem> items { { "tax", 7.4, 3 }, { "war", 12, 4 }, { "jobs", 7.6, 3 }, { "army", 8, 2 } };
    // Without chosen cases: each item's own frequency, rounded; 7.6 and 8 tie at 8 and order by text.
    std::vector<ItemFrequency> all = CrossWordFrequencies(items, nullptr, {});
    ASSERT_EQ(all.size(), 4u);
    const QStringList order { all[0].item, all[1].item, all[2].item, all[3].item };
    EXPECT_EQ(order, QStringList({ "war", "army", "jobs", "tax" }));
    EXPECT_EQ(all[0].frequency, 12);
    EXPECT_EQ(all[2].frequency, 8);
    EXPECT_EQ(all[3].frequency, 7);

    // With chosen cases: the records' frequencies summed (record 5 has no hits, record 9 is not chosen).
    const std::vector<int> chosen { 2, 5, 7 };
    std::vector<int> asked;
    const auto perRecord = [&asked](int record) -> std::vector<ItemHit> {
        asked.push_back(record);
        if (record == 2)
            return { { 0, 1 }, { 2, 2.5 } };
        if (record == 7)
            return { { 0, 0.4 }, { 1, 3 } };
        if (record == 9)
            return { { 0, 100 }, { 1, 100 }, { 2, 100 }, { 3, 100 } };
        return {};
    };
    const std::vector<ItemFrequency> some = CrossWordFrequencies(items, &chosen, perRecord);
    EXPECT_EQ(asked, chosen);
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(some[0].item, "jobs"); // 2.5 rounds to 3 (away from zero) and ties with "war"
    EXPECT_EQ(some[0].frequency, 3);
    EXPECT_EQ(some[1].item, "war");
    EXPECT_EQ(some[1].frequency, 3);
    EXPECT_EQ(some[2].item, "tax");
    EXPECT_EQ(some[2].frequency, 1);
    EXPECT_EQ(some[3].frequency, 0);

    // At most 50 items.
    std::vector<CrosstabItem> many;
    for (int i = 0; i < 80; ++i)
        many.push_back({ QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')), double(i), 1 });
    const std::vector<ItemFrequency> top = CrossWordFrequencies(many, nullptr, {});
    ASSERT_EQ(top.size(), 50u);
    EXPECT_EQ(top.front().item, "w79");
    EXPECT_EQ(top.back().item, "w30");
}
