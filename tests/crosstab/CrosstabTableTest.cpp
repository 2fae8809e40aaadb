// The crosstab's table and statistics on synthetic data with a stand-in engine: columns by value,
// combination, document variable and case; counts, displayed values and statistics against pandas,
// numpy, scipy and statsmodels; the rank pair counts against the plain double loop; the edge cases.
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/table/CrosstabStatistics.h"

#include "CrosstabCheck.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vx;

namespace
{

// The engine's answers kept in memory: frequencies per record and hits per item and document.
class MemoryEngine : public CrosstabEngine
{
public:
    // Keyed by record number; the vector is indexed by item from 0 and holds the item's weighted
    // frequency in that record.
    std::map<int, std::vector<double>> frequencies;
    // Indexed by item from 0; each inner list names the records and document variables the item
    // occurs in, the latter numbered from 1.
    std::vector<std::vector<DocumentHits>> documents;
    // Records for which recordHits throws, so a test can follow how a count deals with a failing
    // read.
    std::set<int> unreadable;

    // Gives the sparse form of a record's frequencies: items with a zero are left out, and a
    // record without an entry yields an empty list. Only the records in unreadable fail, so "no
    // hits" and "cannot be read" stay distinct.
    std::vector<ItemHit> recordHits(int record) override
    {
        if (unreadable.count(record))
            throw std::runtime_error("record damaged");
        std::vector<ItemHit> hits;
        const auto it = frequencies.find(record);
        if (it != frequencies.end())
            for (size_t i = 0; i < it->second.size(); ++i)
                if (it->second[i] != 0)
                    hits.push_back({ int(i), it->second[i] });
        return hits;
    }
    // An item past the end of documents has no hits. Tests that fill only frequencies can
    // therefore leave documents empty.
    std::vector<DocumentHits> documentHits(int item) override
    {
        return item < int(documents.size()) ? documents[size_t(item)] : std::vector<DocumentHits> {};
    }
};

// 240 cases with a category A (values 1 to 3, some empty), a category B (1, 2), two document
// variables, six items whose counts lean on A.
struct Synthetic {
    // run and engine are what the table code reads. The JSON arrays below describe the same cases
    // a second time for the external checker, so both must be filled from the same draws.
    CrosstabRun run;
    MemoryEngine engine;
    // Rows of hits are [position, item, frequency], rows of docHits [position, item, document
    // variable, frequency]. The position is the index in run.cases, not the record number.
    QJsonArray cases, hits, docHits;
    QStringList valuesA, valuesB;
};

// Draws cases from a fixed seed and builds the run, the engine's answers and the checker's JSON
// side by side in one pass. The totals in run are sums over the same draws, so a change to one of
// them has to be made in the others too. The weight is drawn only when weighted, so the two
// variants differ in their later draws as well.
Synthetic makeSynthetic(bool weighted = false)
{
    Synthetic s;
    QRandomGenerator rng(33);
    const int caseCount = 240, items = 6;
    for (int i = 0; i < items; ++i)
        s.run.items.push_back({ QStringLiteral("ITEM%1").arg(i), 0, 0 });
    s.engine.documents.resize(items);
    s.run.documentTokens = { 0, 0 };
    std::map<QString, ValueEntry> a, b;
    std::vector<int> records;
    for (int r = 1; r <= caseCount; ++r)
        records.push_back(r);
    // The run lists its cases in the text order of their numbers.
    std::sort(records.begin(), records.end(), [](int x, int y) { return QString::number(x) < QString::number(y); });
    for (int record : records) {
        const int position = int(s.run.cases.size());
        // 0 to 3, where 0 becomes the empty value, so about a quarter of the cases have no A.
        const int av = int(rng.bounded(4));
        const QString aText = av == 0 ? QString() : QString::number(av);
        const QString bText = QString::number(1 + int(rng.bounded(2)));
        // One of 0.5, 0.75, 1, 1.25 and 1.5; binary fractions, so the weights themselves are
        // exact.
        const double weight = weighted ? 0.5 + 0.25 * rng.bounded(5) : 1.0;
        std::vector<double> f(items, 0.0);
        double words = 0;
        int tokens[2] = { 0, 0 };
        for (int d = 0; d < 2; ++d) {
            tokens[d] = 5 + int(rng.bounded(20));
            words += tokens[d];
            // An item leans on A where i % 3 equals av % 3: with A = 1, items 1 and 4 draw from -1
            // to 4 and items 0, 2 and 3 from -1 to 1. An empty A (0) and A = 3 favour the same
            // items, 0 and 3.
            for (int i = 0; i < items; ++i) {
                // Item 5 occurs in every case; the others lean on A.
                int n = i == 5 ? 1 : int(rng.bounded(3 + (i % 3 == av % 3 ? 3 : 0))) - 1;
                // Draws of -1 and 0 both mean no occurrence, which leaves many empty cells; a hit
                // with frequency 0 is never stored.
                if (n <= 0)
                    continue;
                f[size_t(i)] += n * weight;
                s.engine.documents[size_t(i)].push_back({ record, d + 1, n * weight });
                s.docHits.append(QJsonArray { position, i, d + 1, n * weight });
            }
            // The token totals of the document variables are summed unweighted, while the words of
            // the case are multiplied by its weight below.
            s.run.documentTokens[size_t(d)] += tokens[d];
        }
        words *= weight;
        bool any = false;
        for (int i = 0; i < items; ++i)
            if (f[size_t(i)] > 0) {
                any = true;
                s.run.items[size_t(i)].frequency += f[size_t(i)];
                s.run.items[size_t(i)].cases += 1;
                s.hits.append(QJsonArray { position, i, f[size_t(i)] });
            }
        if (any)
            s.engine.frequencies[record] = f;
        // The case entry holds whole words, the totals and the JSON the unrounded product: 33
        // words at weight 0.75 are 25 here and 24.75 there.
        s.run.cases.push_back({ record, double(std::llround(words)) });
        s.run.totalTokens += words;
        // Adds the case to its entry in both value lists. The map creates an entry with zero sums
        // at the first case of a value, and records grow in the run's text order, not by number.
        for (auto [list, text] : { std::pair { &a, aText }, std::pair { &b, bText } }) {
            ValueEntry& e = (*list)[text];
            e.value = text;
            e.words += words;
            e.cases += 1;
            e.records.push_back(record);
        }
        QJsonObject c;
        c["record"] = record;
        c["words"] = words;
        c["values"] = QJsonObject { { "A", aText }, { "B", bText } };
        c["tokens"] = QJsonArray { tokens[0], tokens[1] };
        // An empty A is null for the checker rather than 0, which would count as a value of its
        // own.
        if (!aText.isEmpty())
            c["x"] = aText.toDouble();
        else
            c["x"] = QJsonValue::Null;
        s.cases.append(c);
    }
    // The order fixes the list numbers the tests use: 0 is A, 1 is B. The map gives the values in
    // text order, the empty one first.
    for (auto* list : { &a, &b }) {
        std::vector<ValueEntry> values;
        for (auto& [key, e] : *list)
            values.push_back(e);
        s.run.valueLists.push_back(values);
    }
    return s;
}

// Turns a matrix into rows of JSON numbers. Matrix cells are numbered from 1, the JSON arrays from
// 0.
QJsonArray matrixJson(const DoubleMatrix& m)
{
    QJsonArray rows;
    for (int r = 1; r <= m.rowCount(); ++r) {
        QJsonArray row;
        for (int c = 1; c <= m.columnCount(); ++c) {
            const double v = m.Get(r, c);
            // JSON has no NaN or infinity, so such a cell becomes null.
            row.append(std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null));
        }
        rows.append(row);
    }
    return rows;
}

// A statistic that is not defined carries the system-missing value; it is tested apart from
// finiteness and becomes null, so the checker never sees the marker as a number.
QJsonValue number(double v)
{
    return isSystemMissing(v) || !std::isfinite(v) ? QJsonValue(QJsonValue::Null) : QJsonValue(v);
}

// Packs what the checker needs to recompute one counted table: column keys and totals, raw counts,
// displayed values and the two statistics taken from the table itself. The table must have been
// counted before.
QJsonObject tableJson(const QString& name, const QString& kind, const CrosstabTable& t, const CrosstabRun& run)
{
    QJsonObject o;
    o["name"] = name;
    o["kind"] = kind;
    o["what"] = int(t.what());
    QJsonArray columns;
    for (const CrosstabColumn& c : t.columns())
        columns.append(QJsonObject { { "key", c.key }, { "cases", c.cases }, { "tokens", c.tokens } });
    o["columns"] = columns;
    o["counts"] = matrixJson(t.counts());
    QJsonObject displays;
    // Displays and statistics are keyed by the integer of their enum value, so renumbering the
    // enums also changes what the checker reads.
    for (DisplayKind d : { DisplayKind::RowPercent, DisplayKind::ColumnPercent, DisplayKind::TotalPercent,
             DisplayKind::PercentOfCasesOrRate, DisplayKind::CategoryPercent, DisplayKind::StandardizedResidual,
             DisplayKind::AdjustedResidual })
        displays[QString::number(int(d))] = matrixJson(ComputeDisplayedValues(d, t, run));
    o["displays"] = displays;
    QJsonObject statistics;
    for (StatisticKind s : { StatisticKind::ChiSquare, StatisticKind::LikelihoodRatio }) {
        QJsonArray rows;
        // TableStatistic takes the item from 0, unlike the matrix's Get, where the same item is
        // row i + 1.
        for (int i = 0; i < t.rowCount(); ++i) {
            const RowStatistic r = TableStatistic(s, t, run, i);
            rows.append(QJsonArray { number(r.value), number(r.probability) });
        }
        statistics[QString::number(int(s))] = rows;
    }
    o["stats"] = statistics;
    return o;
}

// list is the index into run.valueLists. Callers that switch the kind to document variables or
// case numbers pass -1, as those columns come from no value list.
CrosstabChoice variableChoice(int list, CrossWhat what)
{
    CrosstabChoice c;
    c.kind = CrossKind::Variable;
    c.what = what;
    c.first.list = list;
    return c;
}

} // namespace

// Counts the same synthetic run by A, by A and B, by document variable and by case, collects the
// tables and the case-level statistics in one JSON object, and hands it to the external checker,
// once unweighted and once weighted.
TEST(CrosstabTable, CountsDisplaysAndStatisticsEqualIndependentTools)
{
    if (!vxtest::crosstabCheckersPresent(false))
        GTEST_SKIP() << "python3-scipy, python3-pandas or python3-statsmodels is not installed";
    for (bool weighted : { false, true }) {
        Synthetic s = makeSynthetic(weighted);
        QJsonObject input;
        QJsonArray items;
        for (const CrosstabItem& i : s.run.items)
            items.append(i.text);
        input["items"] = items;
        input["cases"] = s.cases;
        input["hits"] = s.hits;
        input["docHits"] = s.docHits;
        input["totalTokens"] = s.run.totalTokens;
        QJsonArray frequency, cases;
        for (const CrosstabItem& i : s.run.items) {
            frequency.append(i.frequency);
            cases.append(i.cases);
        }
        // The row totals come from the run, not from the tables, so they also cover hits that a
        // table's columns may not hold.
        input["rowTotals"] = QJsonObject { { "frequency", frequency }, { "cases", cases } };

        QJsonArray tables;
        for (CrossWhat what : { CrossWhat::TotalFrequency, CrossWhat::CaseOccurrence }) {
            const QString tag = what == CrossWhat::TotalFrequency ? "frequency" : "occurrence";
            CrosstabTable byA;
            byA.buildColumns(s.run, variableChoice(0, what));
            // The columns must be built first: count assigns hits to the columns that buildColumns
            // set up. ASSERT stops the test here, as the later steps would read an incomplete
            // table.
            ASSERT_TRUE(byA.count(s.run, s.engine));
            QJsonObject a = tableJson("A by " + tag, "variable", byA, s.run);
            // Names the case field the checker has to group by; a combination passes two names
            // under "fields" instead.
            a["field"] = "A";
            tables.append(a);

            CrosstabChoice combination = variableChoice(0, what);
            combination.kind = CrossKind::Combination;
            combination.second.list = 1;
            CrosstabTable byAB;
            byAB.buildColumns(s.run, combination);
            ASSERT_TRUE(byAB.count(s.run, s.engine));
            QJsonObject ab = tableJson("A & B by " + tag, "combination", byAB, s.run);
            ab["fields"] = QJsonArray { "A", "B" };
            tables.append(ab);

            CrosstabChoice documents = variableChoice(-1, what);
            documents.kind = CrossKind::DocumentVariables;
            CrosstabTable byDocument;
            byDocument.buildColumns(s.run, documents);
            ASSERT_TRUE(byDocument.count(s.run, s.engine));
            tables.append(tableJson("documents by " + tag, "documents", byDocument, s.run));

            CrosstabChoice byCase = variableChoice(-1, what);
            byCase.kind = CrossKind::CaseNumber;
            CrosstabTable cases;
            cases.buildColumns(s.run, byCase);
            ASSERT_TRUE(cases.count(s.run, s.engine));
            QJsonObject c = tableJson("cases by " + tag, "case", cases, s.run);
            // For columns by case only the keys, totals and counts are compared; displays and
            // statistics are dropped from the input.
            c.remove("stats");
            c.remove("displays");
            tables.append(c);
        }
        input["tables"] = tables;

        // The case-level statistics against A (its empty values left out).
        std::vector<std::optional<double>> x;
        // s.cases and run.cases were filled in the same pass, so x lines up with the run's cases
        // by position. CaseLevelStatistics depends on that order.
        for (const QJsonValue& c : s.cases) {
            const QJsonValue v = c.toObject()["x"];
            x.push_back(v.isNull() ? std::nullopt : std::optional(v.toDouble()));
        }
        // Read once and shared by the three specifications below; the result is indexed by item.
        const ItemCaseHits hits = ReadItemCaseHits(s.run, s.engine);
        QJsonArray caseLevel;
        for (auto [what, relative] : { std::pair { CrossWhat::TotalFrequency, false },
                 std::pair { CrossWhat::TotalFrequency, true }, std::pair { CrossWhat::CaseOccurrence, false } }) {
            CaseLevelStatistics statistics(s.run, x, what, relative);
            QJsonObject spec;
            spec["field"] = "A";
            spec["what"] = int(what);
            spec["relative"] = relative;
            spec["casesUsed"] = statistics.casesUsed();
            QJsonObject results;
            // Walks the enum from FTest to R, so these statistics must stay consecutive with those
            // two at the ends; a kind placed between them is checked too.
            for (int k = int(StatisticKind::FTest); k <= int(StatisticKind::R); ++k) {
                QJsonArray rows;
                for (size_t i = 0; i < s.run.items.size(); ++i) {
                    const RowStatistic r = statistics.compute(StatisticKind(k), hits[i]);
                    rows.append(QJsonArray { number(r.value), number(r.probability) });
                }
                results[QString::number(k)] = rows;
            }
            spec["stats"] = results;
            caseLevel.append(spec);
        }
        input["caseLevel"] = caseLevel;
        SCOPED_TRACE(weighted ? "weighted" : "unweighted");
        vxtest::expectCrosstabChecked(input);
    }
}

TEST(CrosstabTable, ColumnsByPeriodCombinationAndEmptyValues)
{
    CrosstabRun run;
    run.items = { { "W", 0, 0 } };
    for (int r = 1; r <= 6; ++r)
        run.cases.push_back({ r, 10 });
    // Dates in March 2021 share a column under a month period; an empty value is the code -9.
    run.valueLists = {
        { { "03/01/2021", 20, 2, { 1, 2 } }, { "03/15/2021", 10, 1, { 3 } }, { "04/02/2021", 10, 1, { 4 } },
            { "", 20, 2, { 5, 6 } } },
        { { "1", 30, 3, { 1, 2, 3 } }, { "2", 30, 3, { 4, 5, 6 } } },
    };
    CrosstabChoice choice;
    choice.kind = CrossKind::Variable;
    // Builds year and month from the text: "03/15/2021" gives "2021" + "03" = "202103". The two
    // March dates so get the same key and merge, while "04/02/2021" becomes "202104".
    choice.first = { 0, true, [](const QString& v) { return v.mid(6, 4) + v.left(2); } };
    CrosstabTable table;
    table.buildColumns(run, choice);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.columns()[0].key, "-9") << "-9 sorts first as a number";
    EXPECT_EQ(table.columns()[1].key, "202103");
    // The merged column adds up its dates: 2 + 1 cases and 20 + 10 tokens.
    EXPECT_EQ(table.columns()[1].cases, 3);
    EXPECT_EQ(table.columns()[1].tokens, 30);
    // One column index per case, in the run's order: cases 1 to 3 are in March, case 4 in April,
    // cases 5 and 6 under the empty value.
    EXPECT_EQ(table.caseColumns(), (std::vector<int> { 1, 1, 1, 2, 0, 0 }));

    // A combination of values that share no case gives no column.
    choice.kind = CrossKind::Combination;
    // The second variable is taken as it stands, without a period function.
    choice.second = { 1, false, nullptr };
    table.buildColumns(run, choice);
    QStringList keys;
    for (const CrosstabColumn& c : table.columns())
        keys.append(c.key);
    // Three periods by two values could give six pairs, but only three have cases. March occurs
    // with "1" alone: records 1 to 3 at 10 words each are the 30 at the end of its key.
    EXPECT_EQ(keys, (QStringList { "-9\t2\t20", "202103\t1\t30", "202104\t2\t10" }));
    EXPECT_EQ(table.columns()[1].records, (std::vector<int> { 1, 2, 3 }));
}

TEST(CrosstabTable, UnreadableRecordsAreReportedOnceAndLeftOut)
{
    Synthetic s = makeSynthetic();
    // The engine throws for these three; count must still go through the other 237 and return
    // true.
    s.engine.unreadable = { 3, 17, 101 };
    CrosstabTable table;
    table.buildColumns(s.run, variableChoice(0, CrossWhat::CaseOccurrence));
    ASSERT_TRUE(table.count(s.run, s.engine));
    EXPECT_EQ(table.readReport().unreadableRecords, 3);
    // The report keeps the text of the exception, so the user can be told why a record was left
    // out.
    EXPECT_TRUE(table.readReport().firstFailure.contains("record damaged"));
    double all = 0;
    // Row 6 is item 5, which occurs in every case. Cases with an empty A are in the sum as well,
    // since the empty value has a column of its own.
    for (int c = 1; c <= table.columnCount(); ++c)
        all += table.counts().Get(6, c);
    EXPECT_EQ(all, 237) << "the item in every case is counted in every readable case";
}

TEST(CrosstabTable, ChiSquareEdges)
{
    CrosstabRun run;
    // Text, total frequency and number of cases. These totals have to agree with the engine's
    // answers below, as the expected cells are worked out from them.
    run.items = { { "EVERY", 40, 4 }, { "NONE", 0, 0 }, { "SOME", 6, 2 } };
    for (int r = 1; r <= 4; ++r)
        run.cases.push_back({ r, 10 });
    run.totalTokens = 40;
    run.valueLists = { { { "1", 20, 2, { 1, 2 } }, { "2", 20, 2, { 3, 4 } } } };
    MemoryEngine engine;
    engine.frequencies = { { 1, { 10, 0, 3 } }, { 2, { 10, 0, 3 } }, { 3, { 10, 0, 0 } }, { 4, { 10, 0, 0 } } };
    CrosstabTable t;
    t.buildColumns(run, variableChoice(0, CrossWhat::CaseOccurrence));
    ASSERT_TRUE(t.count(run, engine));
    // An item in every case: the absent cells expect 0 cases and add nothing; chi-square 0.
    const RowStatistic every = TableStatistic(StatisticKind::ChiSquare, t, run, 0);
    EXPECT_EQ(every.value, 0);
    EXPECT_EQ(every.probability, 1);
    EXPECT_FALSE(TableStatistic(StatisticKind::ChiSquare, t, run, 1).defined()) << "no occurrence: no statistic";
    // SOME is in 2 of 4 cases, both in column "1". Present and absent each expect 1 case per
    // column; the observed 2, 0, 0, 2 differ by 1 in all four cells, which gives 4 with 1 degree
    // of freedom.
    const RowStatistic some = TableStatistic(StatisticKind::ChiSquare, t, run, 2);
    EXPECT_NEAR(some.value, 4.0, 1e-12);
    EXPECT_NEAR(some.probability, ChiSquareProbability(1, 4.0), 1e-15);

    // A column without tokens adds nothing and leaves the degrees of freedom: 2 columns count.
    run.valueLists = { { { "1", 20, 2, { 1, 2 } }, { "2", 0, 0, {} }, { "3", 20, 2, { 3, 4 } } } };
    // Building the columns again on the same table replaces the earlier ones, and count has to
    // follow before a statistic is read.
    t.buildColumns(run, variableChoice(0, CrossWhat::TotalFrequency));
    ASSERT_TRUE(t.count(run, engine));
    ASSERT_EQ(t.columnCount(), 3);
    const RowStatistic tokenless = TableStatistic(StatisticKind::ChiSquare, t, run, 2);
    EXPECT_NEAR(tokenless.value, 6.0, 1e-12) << "(6 - 3)^2 / 3 + (0 - 3)^2 / 3";
    EXPECT_NEAR(tokenless.probability, ChiSquareProbability(1, 6.0), 1e-15);
    // Only the filled cell contributes: 2 * 6 * ln(6 / 3). The cell with 0 occurrences adds
    // nothing, though its logarithm is not finite.
    EXPECT_NEAR(TableStatistic(StatisticKind::LikelihoodRatio, t, run, 2).value, 2 * 6 * std::log(2.0), 1e-12);

    // Target specificity of SOME in column 1 (case occurrence): all its cases are there.
    t.buildColumns(run, variableChoice(0, CrossWhat::CaseOccurrence));
    ASSERT_TRUE(t.count(run, engine));
    // Items and columns are both numbered from 0 here: item 2 is SOME, column 0 is "1" and column
    // 2 is "3", where it never occurs.
    EXPECT_NEAR(TargetSpecificity(t, run, 2, 0).value, 1.0, 1e-12);
    EXPECT_NEAR(TargetSpecificity(t, run, 2, 2).value, 0.0, 1e-12);
    EXPECT_FALSE(TargetSpecificity(t, run, 1, 0).defined()) << "an item without cases";
}

// Compares CountRankPairs with a loop over every pair, simple enough to be checked by eye. The
// sizes 0 and 1 have no pair at all; 1500 has over a million.
TEST(CaseStatistics, RankPairsEqualTheDoubleLoop)
{
    QRandomGenerator rng(7);
    for (int n : { 0, 1, 2, 5, 40, 1500 }) {
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; ++i) {
            // Six values for x and four for y force many ties, the part of the pair count that is
            // easiest to get wrong.
            x[size_t(i)] = rng.bounded(6);
            y[size_t(i)] = rng.bounded(4) / 2.0;
        }
        double c = 0, d = 0, tx = 0, ty = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const double sx = x[size_t(i)] - x[size_t(j)], sy = y[size_t(i)] - y[size_t(j)];
                // A pair equal in both values counts in tx and in ty, so the four counts can add
                // up to more than the number of pairs.
                if (sx == 0)
                    tx += 1;
                if (sy == 0)
                    ty += 1;
                // The product is positive when both values change in the same direction and 0 for
                // a tie, which is then neither concordant nor discordant.
                if (sx * sy > 0)
                    c += 1;
                else if (sx * sy < 0)
                    d += 1;
            }
        const RankPairCounts k = CountRankPairs(x, y);
        EXPECT_EQ(k.concordant, c) << n;
        EXPECT_EQ(k.discordant, d) << n;
        EXPECT_EQ(k.tiePairsX, tx) << n;
        EXPECT_EQ(k.tiePairsY, ty) << n;
        EXPECT_EQ(k.n, n);
    }
}

TEST(CaseStatistics, EdgesOfTheCaseLevelStatistics)
{
    // Balanced pairs give 0; no pair that differs in both values gives no statistic.
    EXPECT_EQ(RankAssociation(RankMeasure::Gamma, { 1, 2, 1, 2 }, { 1, 2, 2, 1 }), 0.0);
    // x never changes, so no pair can be ranked and the result is system-missing rather than 0.
    EXPECT_TRUE(isSystemMissing(RankAssociation(RankMeasure::TauB, { 1, 1, 1 }, { 1, 2, 3 })));
    // Every case is used (an older version dropped the last one).
    EXPECT_NEAR(RankAssociation(RankMeasure::TauA, { 1, 2, 3 }, { 1, 2, 3 }), 1.0, 1e-15);
    // Tau-c for a 3 x 2 table: 2 m S / ((m - 1) n^2) with m = 2.
    const std::vector<double> x { 1, 1, 2, 2, 3, 3 }, y { 0, 0, 0, 1, 1, 1 };
    // 8 pairs are concordant and none discordant, so tau-c is 2 * 2 * 8 / 36, about 0.89. m is the
    // smaller side of the table, here the two values of y.
    const RankPairCounts k = CountRankPairs(x, y);
    EXPECT_NEAR(RankAssociation(RankMeasure::TauC, x, y), 2 * 2 * (k.concordant - k.discordant) / (1.0 * 36), 1e-15);
    EXPECT_EQ(PairProductSum(1), 0);
    EXPECT_EQ(PairProductSum(3), 2 + 6);

    // F: one distinct value is no test; 256 groups are computed, 257 are too many.
    EXPECT_TRUE(isSystemMissing(OneWayAnovaF({ 4, 4, 4 }, { 1, 2, 3 })));
    // Tests both sides of the limit. Each group holds two different values, so there is variation
    // within groups and F can be computed; only the number of groups decides.
    for (int groups : { 256, 257 }) {
        std::vector<double> gx, gy;
        for (int g = 0; g < groups; ++g)
            for (int r = 0; r < 2; ++r) {
                gx.push_back(g);
                gy.push_back(g % 5 + r);
            }
        int found = 0;
        const double f = OneWayAnovaF(gx, gy, &found);
        EXPECT_EQ(isSystemMissing(f), groups == 257) << groups;
    }
    // The two 10s take ranks 1 and 2 and share their mean, 1.5; the next value goes on at rank 3.
    EXPECT_EQ(RankWithTies({ 10, 20, 10, 30 }), (std::vector<double> { 1.5, 3, 1.5, 4 }));
    // A constant column has no variance, so the correlation has no denominator and is
    // system-missing.
    EXPECT_TRUE(isSystemMissing(PearsonCorrelation({ 1, 2, 3 }, { 5, 5, 5 })));

    // Cases whose crossed value is missing are left out: n is the cases used.
    CrosstabRun run;
    for (int r = 1; r <= 5; ++r)
        run.cases.push_back({ r, 10 });
    CaseLevelStatistics statistics(
        run, { 1.0, 2.0, std::nullopt, 3.0, std::nullopt }, CrossWhat::TotalFrequency, false);
    EXPECT_EQ(statistics.casesUsed(), 3);
    // Hits are pairs of case position, from 0, and count. Position 2 is the third case, whose
    // value is empty, so its 50 hits drop out and 1, 2, 3 against 1, 2, 3 remain, a correlation of
    // 1.
    const RowStatistic r = statistics.compute(StatisticKind::R, { { 0, 1 }, { 1, 2 }, { 2, 50 }, { 3, 3 } });
    EXPECT_NEAR(r.value, 1.0, 1e-12) << "the case with a missing value (and 50 hits) does not count";
    EXPECT_EQ(statistics.crossedColumn(), (std::vector<double> { 1, 2, 3 }));
}

namespace
{

// An interface language that shows every entry of the lists with a mark before it.
class MarkedChoices : public QTranslator
{
public:
    // Marks only texts of the context "CrosstabChoices". For other contexts it returns a null
    // string, which Qt takes as "no translation here".
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return QLatin1String(context) == QLatin1String("CrosstabChoices")
            ? QStringLiteral("FR ") + QString::fromUtf8(source)
            : QString();
    }
};

} // namespace

// "With:" shows its command entries in the interface language and the variables by their own names, even
// a variable named like an entry; what an entry stands for is read from the untranslated keys.
TEST(CrosstabChoices, CaptionsOfWithTranslateOnlyItsOwnEntries)
{
    // The first variable bears the same name as the entry for the document variables, so the text
    // alone cannot tell the two apart.
    const QStringList variables { "Variables", "Keyword" };
    const QStringList keys = CrossWithEntries(variables, 2);
    MarkedChoices marked;
    // The translator works for the whole application, so the texts are fetched between installing
    // and removing it, and the comparisons come after.
    QCoreApplication::installTranslator(&marked);
    const QStringList captions = CrossWithCaptions(keys, variables);
    const QString heading = StatisticHeading(StatisticKind::TargetSpecificity, "Left");
    QCoreApplication::removeTranslator(&marked);
    EXPECT_EQ(captions,
        (QStringList { "FR <other keywords>", "FR <case number>", "Variables", "Keyword", "FR Variables",
            CrossSeparatorLine(), "FR  Select variables...", "FR  Combine variables..." }));
    // The template is translated, the column name put into it is not.
    EXPECT_EQ(heading, "FR Target = Left");
    const struct {
        int position;
        CrossKind kind;
        int variable;
    } cases[]
        = { { 2, CrossKind::Variable, 0 }, { 3, CrossKind::Variable, 1 }, { 4, CrossKind::DocumentVariables, -1 } };
    for (const auto& c : cases) {
        // Positions 2 and 4 both read "Variables"; the position decides that the first is variable
        // 0 and the second the document variables.
        const CrossWithEntry e = ClassifyCrossWith(keys, c.position, variables);
        EXPECT_EQ(e.kind, c.kind) << c.position;
        EXPECT_EQ(e.variable, c.variable) << c.position;
    }
    EXPECT_EQ(ChoiceCaption("Adjusted Residual"), "Adjusted Residual") << "English once the language is gone";
}

TEST(CrosstabChoices, ListsDeferralAndButtons)
{
    const QStringList entries = CrossWithEntries({ "PARTY", "YEAR" }, 2);
    EXPECT_EQ(entries,
        (QStringList { "<other keywords>", "<case number>", "PARTY", "YEAR", "Variables", CrossSeparatorLine(),
            " Select variables...", " Combine variables..." }));
    EXPECT_EQ(CrossSeparatorLine().size(), 39);
    // The entry for combining variables appears with 2 as the second argument and is absent with
    // 1.
    EXPECT_EQ(CrossWithEntries({ "PARTY" }, 1).last(), " Select variables...");
    struct Case {
        int position;
        CrossWithEntry::Role role;
        CrossKind kind;
        int variable;
    };
    const Case cases[] = {
        { 0, CrossWithEntry::Role::Table, CrossKind::OtherKeywords, -1 },
        { 1, CrossWithEntry::Role::Table, CrossKind::CaseNumber, -1 },
        { 3, CrossWithEntry::Role::Table, CrossKind::Variable, 1 },
        { 4, CrossWithEntry::Role::Table, CrossKind::DocumentVariables, -1 },
        { 5, CrossWithEntry::Role::Separator, CrossKind::Variable, -1 },
        { 6, CrossWithEntry::Role::SelectVariables, CrossKind::Variable, -1 },
        { 7, CrossWithEntry::Role::CombineVariables, CrossKind::Combination, -1 },
    };
    for (const Case& c : cases) {
        const CrossWithEntry e = ClassifyCrossWith(entries, c.position, { "PARTY", "YEAR" });
        EXPECT_EQ(e.role, c.role) << c.position;
        EXPECT_EQ(e.kind, c.kind) << c.position;
        EXPECT_EQ(e.variable, c.variable) << c.position;
    }
    // The default is the first variable, behind the two fixed entries; without variables it falls
    // back to the case number at position 1.
    EXPECT_EQ(DefaultCrossWithPosition(entries), 2);
    EXPECT_EQ(DefaultCrossWithPosition(CrossWithEntries({}, 1)), 1);

    // More than 200 items or cases put the table off and give a caption for the button; exactly
    // 200 do not. The case table names the cases first, "201 x 10", and a table by variable is not
    // put off even at 5000 by 5000.
    EXPECT_EQ(DeferredTableCaption(CrossKind::OtherKeywords, 201, 10), "Compute 201 x 201 table");
    EXPECT_FALSE(DeferredTableCaption(CrossKind::OtherKeywords, 200, 10));
    EXPECT_EQ(DeferredTableCaption(CrossKind::CaseNumber, 10, 201), "Compute 201 x 10 table");
    EXPECT_FALSE(DeferredTableCaption(CrossKind::CaseNumber, 10, 200));
    EXPECT_FALSE(DeferredTableCaption(CrossKind::Variable, 5000, 5000));

    EXPECT_EQ(StatisticEntries(true, true).size(), 14);
    EXPECT_EQ(StatisticEntries(false, true).size(), 3);
    EXPECT_EQ(StatisticHeading(StatisticKind::SomersDyx), "Dyx");
    EXPECT_EQ(StatisticHeading(StatisticKind::TargetSpecificity, "Left"), "Target = Left");
    // The one-tailed heading needs both the request and a statistic that has a direction: tau-b
    // follows the flag, chi-square stays two-tailed.
    EXPECT_EQ(ProbabilityHeading(StatisticKind::TauB, true), "P (1-tail)");
    EXPECT_EQ(ProbabilityHeading(StatisticKind::ChiSquare, true), "P (2-tails)");
    EXPECT_EQ(ProbabilityHeading(StatisticKind::TauB, false), "P (2-tails)");
    EXPECT_EQ(DisplayKindOf(6, "Adjusted Residual"), DisplayKind::AdjustedResidual);
    // The fifth entry changes its caption, but its position leads to the same kind under the name
    // of a rate.
    EXPECT_EQ(DisplayKindOf(4, "Rate per 10,000"), DisplayKind::PercentOfCasesOrRate);

    CrosstabButtonInput in;
    in.kind = CrossKind::CaseNumber;
    in.gridRows = 5;
    in.gridColumns = 70;
    CrosstabButtonState b = CrosstabButtonRules(in);
    EXPECT_FALSE(b.statistic);
    EXPECT_FALSE(b.correspondence);
    EXPECT_FALSE(b.deviationTable);
    // The same input object is changed step by step, so each later check also rests on the
    // settings made before it.
    in.kind = CrossKind::Variable;
    in.statistic = StatisticKind::TauB;
    in.gridColumns = 4;
    in.headingsFilled = true;
    b = CrosstabButtonRules(in);
    EXPECT_TRUE(b.statistic && b.tails && b.frequencyKind && b.heatMap && b.correspondence && b.saveAndPrint);
    // Two changes at once, each with its own effect: case occurrence turns off the choice of
    // frequency kind, and going from 5 to 3 grid rows turns off the heat map.
    in.what = CrossWhat::CaseOccurrence;
    in.gridRows = 3;
    b = CrosstabButtonRules(in);
    EXPECT_FALSE(b.frequencyKind);
    EXPECT_FALSE(b.heatMap) << "three grid rows are too few";
}

// A count stopped from its progress keeps the cells counted so far, for columns of values (summed apart
// from the matrix while counting) as for columns of cases.
TEST(CrosstabTable, StoppedCountKeepsTheCasesCountedSoFar)
{
    class SlowEngine : public MemoryEngine
    {
    public:
        std::vector<ItemHit> recordHits(int record) override
        {
            // Only record 2 delays, so the progress call comes after the second case and not after
            // the first.
            if (record == 2)
                QThread::msleep(250); // past the progress interval: the next tick asks
            return MemoryEngine::recordHits(record);
        }
    };
    CrosstabRun run;
    run.items = { { "A", 6, 3 }, { "B", 2, 2 } };
    for (int r = 1; r <= 3; ++r)
        run.cases.push_back({ r, 10 });
    // Value "1" holds records 1 and 3, on both sides of the stop, so its column shows whether case
    // 3 slipped in: item A would then be 4 instead of 1.
    run.valueLists = { { { "1", 20, 2, { 1, 3 } }, { "2", 10, 1, { 2 } } } };
    for (const CrossKind kind : { CrossKind::Variable, CrossKind::CaseNumber }) {
        SlowEngine engine;
        engine.frequencies = { { 1, { 1, 0.5 } }, { 2, { 2, 0 } }, { 3, { 3, 1.5 } } };
        CrosstabChoice choice = variableChoice(0, CrossWhat::TotalFrequency);
        choice.kind = kind;
        CrosstabTable t;
        t.buildColumns(run, choice);
        std::vector<int> asked;
        // Returning false asks the count to stop; count then returns false itself, and the
        // callback is not called a second time.
        EXPECT_FALSE(t.count(run, engine, [&](int done, int) {
            asked.push_back(done);
            return false;
        }));
        EXPECT_EQ(asked, std::vector<int> { 2 });
        // The cells can be read after a stop, but the table does not pass as counted.
        EXPECT_FALSE(t.counted());
        // Cases 1 and 2 counted, case 3 not: value "1" holds case 1, value "2" case 2.
        const std::vector<std::vector<double>> expected { { 1, 2, 0 }, { 0.5, 0, 0 } };
        // One expected table serves both kinds: by case there are three columns, the last still 0;
        // by value there are two, and the third number is not read.
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < t.columnCount(); ++c)
                EXPECT_EQ(t.counts().Get(i + 1, c + 1), expected[size_t(i)][size_t(c)])
                    << int(kind) << " item " << i << " column " << c;
    }
}
