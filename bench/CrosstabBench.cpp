// Crosstabs at the size of a large project: Tau-b of one item over 100,000 cases (the pair counts in
// O(n log n); the aim is under 50 ms an item), and the counts and chi-square of 1,000 items by the 20
// values of a variable over 100,000 cases (the aim is under 2 s), the engine's record frequencies held
// in memory. Each benchmark reports its time and the work per second.
#include "numeric/stats/CaseStatistics.h"
#include "crosstab/table/CrosstabStatistics.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <map>

using namespace vx;

namespace
{

constexpr int kCases = 100'000;
constexpr int kItems = 1'000;
constexpr int kValues = 20;

// The crossed variable's value and an item's count in each case.
void tauB(benchmark::State& state)
{
    QRandomGenerator rng(1);
    std::vector<double> x(kCases), y(kCases);
    for (int i = 0; i < kCases; ++i) {
        x[size_t(i)] = rng.bounded(kValues);
        y[size_t(i)] = rng.bounded(5) == 0 ? rng.bounded(6) : 0;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RankAssociation(RankMeasure::TauB, x, y));
    state.counters["cases/s"] = benchmark::Counter(double(kCases), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(tauB)->Unit(benchmark::kMillisecond);

// Record frequencies of 1,000 items per case, about 40 of them present in each case: kept sparse and
// handed out so, the record's hits.
class MemoryEngine : public CrosstabEngine
{
public:
    std::vector<std::vector<std::pair<int, double>>> rows;
    std::vector<ItemHit> recordHits(int record) override
    {
        std::vector<ItemHit> hits;
        for (const auto& [item, n] : rows[size_t(record - 1)])
            hits.push_back({ item, n });
        return hits;
    }
    std::vector<DocumentHits> documentHits(int) override { return {}; }
};

struct Project {
    CrosstabRun run;
    MemoryEngine engine;
};

const Project& project()
{
    static const Project p = [] {
        Project p;
        QRandomGenerator rng(2);
        for (int i = 0; i < kItems; ++i)
            p.run.items.push_back({ QStringLiteral("ITEM%1").arg(i), 0, 0 });
        std::vector<ValueEntry> values(kValues);
        for (int v = 0; v < kValues; ++v)
            values[size_t(v)].value = QString::number(v + 1);
        p.engine.rows.resize(kCases);
        for (int r = 1; r <= kCases; ++r) {
            std::map<int, double> f;
            double words = 0;
            for (int k = 0; k < 40; ++k) {
                f[int(rng.bounded(kItems))] += 1;
                words += 1;
            }
            for (const auto& [i, n] : f) {
                p.run.items[size_t(i)].frequency += n;
                p.run.items[size_t(i)].cases += 1;
                p.engine.rows[size_t(r - 1)].push_back({ i, n });
            }
            p.run.cases.push_back({ r, words });
            p.run.totalTokens += words;
            ValueEntry& e = values[size_t(rng.bounded(kValues))];
            e.words += words;
            e.cases += 1;
            e.records.push_back(r);
        }
        p.run.valueLists.push_back(values);
        return p;
    }();
    return p;
}

void countsAndChiSquare(benchmark::State& state)
{
    const Project& p = project();
    MemoryEngine& engine = const_cast<MemoryEngine&>(p.engine);
    CrosstabChoice choice;
    choice.kind = CrossKind::Variable;
    choice.what = CrossWhat(state.range(0));
    choice.first.list = 0;
    for (auto _ : state) {
        CrosstabTable table;
        table.buildColumns(p.run, choice);
        table.count(p.run, engine);
        double sum = 0;
        for (int i = 0; i < kItems; ++i)
            sum += TableStatistic(StatisticKind::ChiSquare, table, p.run, i).probability;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["cells/s"]
        = benchmark::Counter(double(kCases) * kItems, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(countsAndChiSquare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
