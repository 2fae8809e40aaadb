// The factor analysis of 2,000 items over the sample's addresses cut into documents of 100 words: the
// phi similarities of the 2,000 most frequent words, then 30 factors without and with the varimax
// rotation, beside numpy's eigh on the same matrix and scikit-learn's varimax on its 30 factors
// (bench/factor_peer.py, Debian's Python, one thread). Prints our seconds, the peer's and their ratio.
#include "SampleDocuments.h"

#include "topics/FactorAnalysis.h"
#include "topics/TopicComputation.h"
#include "topics/TopicRunState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

// Memory grows with the square of this number: 2,000 items make 4,000,000 cells in each matrix.
constexpr int kItems = 2'000;
constexpr int kFactors = 30;

// The similarity matrix of the sample's words, and the peer's seconds for eigh and for eigh with the
// rotation.
struct Input {
    RealMatrix similarity;
    double eighSeconds = 0;
    double rotatedSeconds = 0;
    bool ok = false;
};

// Built on the first call and kept, so both benchmark runs share one matrix and one run of the
// peer. Every early return leaves ok false, which makes the benchmark skip.
const Input& input()
{
    static const Input in = [] {
        Input in;
        const vxbench::SampleDocuments s = vxbench::ReadSampleDocuments(QStringLiteral(VX_SAMPLE_DATA), kItems, 100);
        if (s.rows.empty() || s.features.size() < kItems)
            return in;
        CountMatrix counts;
        counts.resize(kItems, 0);
        // The word counts na and nb are ignored: a document with items 3 and 8 adds one to (3,3),
        // (3,8), (8,3) and (8,8), however often the words occur in it.
        for (const auto& row : s.rows)
            for (const auto& [a, na] : row)
                for (const auto& [b, nb] : row)
                    ++counts(a, b);
        in.similarity = ComputeSimilarity(counts, double(s.rows.size()));
        // Row by row, 8 bytes a cell, 32,000,000 bytes in all. The diagonal is set to 1 here and
        // again in the benchmark, so both sides solve the same matrix.
        std::vector<double> raw(size_t(kItems) * kItems);
        for (int i = 0; i < kItems; ++i)
            for (int j = 0; j < kItems; ++j)
                raw[size_t(i) * kItems + size_t(j)] = i == j ? 1.0 : in.similarity(i, j);
        // The folder is deleted when the lambda returns, so the peer has to finish reading before
        // that.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.f64"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)
            || f.write(reinterpret_cast<const char*>(raw.data()), qint64(raw.size() * 8)) != qint64(raw.size() * 8))
            qFatal("cannot write %s", qPrintable(path));
        // Closing flushes the buffered bytes; without it the peer could read a short file.
        f.close();
        QProcess py;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These must be in the environment before Python starts, because the numeric libraries
        // read them when they load.
        for (const char* v : { "OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS" })
            env.insert(QLatin1String(v), QStringLiteral("1"));
        py.setProcessEnvironment(env);
        py.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(VX_SOURCE_DIR "/bench/factor_peer.py"), path, QString::number(kItems),
                QString::number(kFactors) });
        // The limit is in milliseconds, 30 minutes.
        if (!py.waitForFinished(1'800'000) || py.exitCode() != 0) {
            fprintf(stderr, "factor_peer.py: %s\n", py.readAllStandardError().constData());
            return in;
        }
        const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(' ');
        // A missing or unreadable field becomes 0, which the benchmark then reports as a ratio of
        // 0.
        in.eighSeconds = out.value(0).toDouble();
        in.rotatedSeconds = out.value(1).toDouble();
        in.ok = true;
        return in;
    }();
    return in;
}

// Fetching the input and filling the matrix happen before the state loop, so neither is timed.
void factorAnalysisVsNumpy(benchmark::State& state)
{
    const Input& in = input();
    if (!in.ok) {
        state.SkipWithError("no addresses (scripts/make_sample.sh fetches them) or no numpy");
        return;
    }
    const bool rotate = state.range(0) != 0;
    TopicRunState run;
    FactorAnalysis fa(kItems, run);
    for (int i = 0; i < kItems; ++i)
        for (int j = 0; j < kItems; ++j)
            fa.correlation(i + 1, j + 1) = i == j ? 1.0 : in.similarity(i, j);
    double ours = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (fa.extract(kFactors, rotate) != FactorAnalysis::Outcome::Done)
            state.SkipWithError("the factor analysis did not finish");
        ours = double(timer.nsecsElapsed()) / 1e9;
    }
    // The rotated time covers eigh and varimax together, as extract does when rotate is set.
    const double peer = rotate ? in.rotatedSeconds : in.eighSeconds;
    state.counters["ours_s"] = ours;
    state.counters[rotate ? "numpy_eigh_sklearn_varimax_s" : "numpy_eigh_s"] = peer;
    // Below 1 means ours is faster: 0.5 s against 2 s gives 0.25.
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
    state.counters["eigenvalue1"] = fa.eigenvalue(1);
}
BENCHMARK(factorAnalysisVsNumpy)->ArgName("rotate")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
