// Correspondence analysis of a crosstab of 50 groups by 5,000 words (three axes, the window's scaling);
// the aim is under 1 s.
#include "clustering/CorrespondenceAnalysis.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace vx::ca;

namespace
{

void correspondence50x5000(benchmark::State& state)
{
    QRandomGenerator rng(44);
    CaMatrix table(50, 5'000);
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 5'000; ++c)
            table(r, c) = 1 + rng.bounded(40) + (c % 50 == r - 1 ? 30 : 0);
    for (auto _ : state) {
        CaMatrix data = table;
        int axes = 3;
        CaResults results;
        ComputeCorrespondenceAnalysis(data, axes, results);
        benchmark::DoNotOptimize(results.axisSummary(1, 1));
    }
}
BENCHMARK(correspondence50x5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
