// Topic extraction at 2,000 items: phi similarities from a co-occurrence matrix, the second-order
// correlations and the writing of "NMF.COR" together (aim: under 5 s), and the factor analysis's eigen
// decomposition of a 2,000 x 2,000 correlation matrix (aim: within 3 times numpy's eigh on one thread,
// which the benchmark runs and prints beside ours).
#include "topics/FactorAnalysis.h"
#include "topics/TopicComputation.h"
#include "topics/TopicRunState.h"
#include "topics/TopicWorkFiles.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vx;

namespace
{

constexpr int kItems = 2'000;

CountMatrix syntheticCounts()
{
    // 40,000 segments of 12 random items each.
    QRandomGenerator rng(39);
    CountMatrix c;
    c.resize(kItems, 0);
    std::vector<int> unit(12);
    for (int s = 0; s < 40'000; ++s) {
        for (int& i : unit)
            i = int(rng.bounded(kItems));
        std::sort(unit.begin(), unit.end());
        unit.erase(std::unique(unit.begin(), unit.end()), unit.end());
        for (int a : unit)
            for (int b : unit)
                ++c(a, b);
        unit.resize(12);
    }
    return c;
}

void BM_SimilaritySecondOrderAndNmfCor(benchmark::State& state)
{
    const CountMatrix counts = syntheticCounts();
    QStringList names;
    for (int i = 0; i < kItems; ++i)
        names << QStringLiteral("item%1").arg(i, 4, 10, QLatin1Char('0'));
    QTemporaryDir dir;
    for (auto _ : state) {
        RealMatrix s = ComputeSimilarity(counts, 40'000);
        RealMatrix second = SecondOrder(s);
        SaveLabelledMatrix(names, second, QDir(dir.path()).filePath(QStringLiteral("NMF.COR")));
        benchmark::DoNotOptimize(second.cells.data());
    }
}
BENCHMARK(BM_SimilaritySecondOrderAndNmfCor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EigenDecomposition(benchmark::State& state)
{
    const CountMatrix counts = syntheticCounts();
    const RealMatrix s = ComputeSimilarity(counts, 40'000);
    TopicRunState runState;
    FactorAnalysis fa(kItems, runState);
    for (int i = 0; i < kItems; ++i)
        for (int j = 0; j < kItems; ++j)
            fa.correlation(i + 1, j + 1) = s(i, j);
    for (auto _ : state) {
        std::vector<double> values, vectors;
        fa.computeEigen(values, vectors);
        benchmark::DoNotOptimize(values.data());
    }
    // numpy's eigh on one thread, on a matrix of the same size.
    QProcess py;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : { "OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS" })
        env.insert(QLatin1String(v), QStringLiteral("1"));
    py.setProcessEnvironment(env);
    py.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import numpy as np, time\n"
                           "rng = np.random.default_rng(1); x = rng.normal(size=(4000, %1)); r = np.corrcoef(x, rowvar=False)\n"
                           "t = time.perf_counter(); np.linalg.eigh(r); print('%.3f' % (time.perf_counter() - t))\n")
                .arg(kItems) });
    if (py.waitForFinished(600000) && py.exitCode() == 0)
        state.counters["numpy_eigh_s"] = QString::fromUtf8(py.readAllStandardOutput()).trimmed().toDouble();
}
BENCHMARK(BM_EigenDecomposition)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
