// The concept maps' heavy steps at the window's limits: 2-D scaling of 499 items with 500 iterations
// (aim 2 s), the similarity grid of 7,000 items walked cell by cell as the view asks for it (aim 2 s), and
// one silhouette of 7,000 items in 70 clusters (aim 5 s). Each prints its time.
#include "clustering/ClusterJudgement.h"
#include "clustering/Scaling.h"
#include "cooccurrence/StatisticsTables.h"
#include "data/transform/Formula.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace vx;

namespace
{

// Symmetric similarities in [0, 1) with a block structure, so that clusters mean something.
std::vector<float> similarities(int n, int clusters)
{
    QRandomGenerator rng(11);
    std::vector<float> s(size_t(n) * size_t(n), 1.0f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            const float v = float(rng.generateDouble()) * (i % clusters == j % clusters ? 1.0f : 0.4f);
            s[size_t(i) * size_t(n) + size_t(j)] = s[size_t(j) * size_t(n) + size_t(i)] = v;
        }
    return s;
}

void scaling2D(benchmark::State& state)
{
    const int n = 499;
    const std::vector<float> s = similarities(n, 20);
    Matrix2d d(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            d.Set(i, j, i == j ? 0.0 : 1.0 - s[size_t(i - 1) * size_t(n) + size_t(j - 1)]);
    FormulaRandom random;
    for (auto _ : state) {
        ScalingEngine e(random);
        e.scale = 1;
        e.seed = 12345;
        e.Execute(d, 2, 500, 0.0); // tolerance 0: all 500 iterations
        benchmark::DoNotOptimize(e.stress);
        state.counters["iterations"] = e.iterations;
    }
}
BENCHMARK(scaling2D)->Unit(benchmark::kMillisecond)->Iterations(1);

void similarityGrid(benchmark::State& state)
{
    const int n = 7'000;
    ProximityTable t;
    for (int i = 0; i < n; ++i)
        t.labels << QStringLiteral("WORD%1").arg(i);
    t.counts.assign(size_t(n) * size_t(n), 3);
    t.values = similarities(n, 70);
    for (auto _ : state) {
        ProximityGridModel grid(ProximityGridModel::Kind::Similarity);
        grid.setTable(&t);
        grid.setFullMatrix(true);
        // What a table view asks of the model: the headers and the cells of a screenful, and the whole
        // matrix once (a save or a copy).
        qint64 cells = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                double v;
                cells += grid.cellValue(r + 1, c + 1, v);
            }
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 20; ++c)
                benchmark::DoNotOptimize(grid.data(grid.index(r, c), Qt::DisplayRole));
        state.counters["cells"] = double(cells);
    }
}
BENCHMARK(similarityGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

void silhouette(benchmark::State& state)
{
    const int n = 7'000;
    const std::vector<float> s = similarities(n, 70);
    QStringList labels;
    std::vector<int> clusters(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        labels << QStringLiteral("WORD%1").arg(i);
        clusters[size_t(i)] = 1 + (i - 1) % 70;
    }
    auto p = [&s, n](int i, int j) { return double(s[size_t(i - 1) * size_t(n) + size_t(j - 1)]); };
    for (auto _ : state) {
        const SilhouetteResult r = ComputeSilhouette(labels, clusters, 70, p, 1.0);
        state.counters["misclassified"] = r.misclassified;
    }
}
BENCHMARK(silhouette)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
