// Writing Input.tab for 10,000 cases by 1,000 items (the size a script should get in 3 seconds or
// less). The frequencies come from memory here, so the figure is the table's own cost: measures,
// number formatting and the file. Prints seconds per table and cells per second.
#include "engine/scripts/ScriptExchange.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace vx;

namespace
{

constexpr int kCases = 10'000;
constexpr int kItems = 1'000;

// About a tenth of the items occur in a case, the frequent ones more often (a Zipf-like spread).
class MemoryData : public ScriptRunData
{
public:
    MemoryData()
    {
        QRandomGenerator rng(7);
        rows_.resize(kCases);
        caseCounts_.assign(kItems, 0.0);
        for (int c = 0; c < kCases; ++c) {
            std::vector<double>& row = rows_[size_t(c)];
            row.assign(kItems, 0.0);
            for (int k = 0; k < 100; ++k) {
                const int item = int(std::pow(rng.generateDouble(), 2.0) * kItems);
                row[size_t(item)] += 1 + rng.bounded(3);
            }
            for (int i = 0; i < kItems; ++i)
                if (row[size_t(i)] > 0)
                    caseCounts_[size_t(i)] += 1;
        }
        for (int i = 0; i < kItems; ++i)
            items_ << QStringLiteral("word%1").arg(i);
    }
    QList<int> cases() override
    {
        QList<int> list;
        for (int c = 1; c <= kCases; ++c)
            list << c;
        return list;
    }
    QStringList items() override { return items_; }
    std::vector<double> itemCaseCounts() override { return caseCounts_; }
    int processedCaseCount() override { return kCases; }
    bool goToCase(int) override { return true; }
    double caseWordCount(int) override { return 250; }
    void itemFrequencies(int caseNumber, std::vector<double>& out) override { out = rows_[size_t(caseNumber - 1)]; }
    QString variableValue(const QString&) override { return {}; }
    QString documentText(const QString&) override { return {}; }
    QString tokens(int, QChar) override { return {}; }

private:
    std::vector<std::vector<double>> rows_;
    std::vector<double> caseCounts_;
    QStringList items_;
};

void inputTable(benchmark::State& state)
{
    static MemoryData data;
    QTemporaryDir dir;
    ExchangeRequest request;
    request.measure = int(state.range(0));
    for (auto _ : state) {
        const int rows = WriteExchangeTables(dir.path(), request, data, {}, nullptr);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["s/table"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells/s"]
        = benchmark::Counter(double(kCases) * kItems * state.iterations(), benchmark::Counter::kIsRate);
}
// 1 frequencies, 4 TF×IDF (the longest numbers).
BENCHMARK(inputTable)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
