// The link diagram's layouts at their sizes of interest: a force layout of 500 nodes and 2,000 links for
// 5,000 passes (aim 5 s; also one node pair at a time, the path of processors without 256-bit vectors),
// and three circle sweeps on 100 nodes and 500 links (aim 2 s). Each prints its time.
#include "cooccurrence/ForceLayout.h"
#include "cooccurrence/LinkLayouts.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

// state.range(0): 1 four node pairs at a time (where the processor can), 0 one pair at a time.
void forceLayout(benchmark::State& state)
{
    QRandomGenerator rng(43);
    LayoutArea area;
    for (int i = 0; i < 500; ++i)
        area.blocks.push_back({ int(rng.bounded(2000)), int(rng.bounded(2000)), 30, 30 });
    for (int i = 0; i < 2000; ++i)
        area.connections.push_back({ int(rng.bounded(500)), int(rng.bounded(500)) });
    for (auto _ : state) {
        LayoutArea a = area;
        ForceLayout layout;
        layout.vectorized = state.range(0) != 0;
        layout.MaxIterations = 5000;
        layout.DisplacementThreshold = -1; // every pass runs
        layout.step = [](DiagramLayout&, LayoutArea&) {};
        layout.execute(a);
        state.counters["passes"] = layout.passes();
    }
}
BENCHMARK(forceLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

void circleSweeps(benchmark::State& state)
{
    QRandomGenerator rng(7);
    const int n = 100;
    Matrix2d m(n, n);
    QStringList labels;
    for (int i = 1; i <= n; ++i)
        labels << QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
    // About 500 pairs above the threshold.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double v = rng.bounded(1.0) < 500.0 / 4950.0 ? 0.2 + rng.bounded(0.7) : 0.01;
            m.Set(i, j, v);
            m.Set(j, i, v);
        }
    for (auto _ : state) {
        state.PauseTiming();
        LinkDiagram d;
        d.ItemLabels = labels;
        d.SimilarityMatrix = &m;
        d.LinkThreshold = 0.1;
        d.CreateLinks(labels, 0, false, true);
        d.GenerateDiagram(0);
        PlaceEvenCircle(d, 1000, 800);
        state.counters["links"] = double(d.links.size());
        state.ResumeTiming();
        const CircleResult r = ImproveCircle(d, 3);
        benchmark::DoNotOptimize(r.costAfter);
    }
}
BENCHMARK(circleSweeps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
