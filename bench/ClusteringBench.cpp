// Clustering at the window's limit of 7,000 items: keyword clustering (first order, Jaccard) from the
// engine's occurrence matrix to "DATA.CLU", case clustering of 7,000 cases over 2,000 items (sparse rows,
// IDF-weighted cosine) to "DATA.CLU", and the drawing of the 7,000-leaf dendrogram. The aims: each
// clustering under 30 s with peak memory under 1.5 GB, the drawing under 2 s. Each benchmark reports its
// time and the peak resident memory of the process so far.
#include "BenchMain.h"
#include "clustering/ClusterDrivers.h"
#include "clustering/DendrogramDrawing.h"
#include "clustering/WorkFiles.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace vx;

namespace
{

// Feeds the clustering drivers from a made-up engine and times two clusterings and the drawing of
// a dendrogram. SyntheticSource draws its units and cases in its constructor from a fixed seed,
// outside the timed loops, and answers the drivers' calls from them. Each benchmark has its own
// source and temporary folder. The drawing needs a finished clustering, so it runs one first,
// untimed, and reads the cluster file back.
constexpr int kItems = 7'000;
constexpr int kCases = 7'000;
constexpr int kCaseItems = 2'000;

// Linux gives ru_maxrss in kilobytes, so 1,536,000 becomes 1,500 MB. The figure never falls: a
// benchmark reports at least the peak of those run before it in the same process.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// An engine whose units hold a few items each: the occurrence matrix of n items is made from random
// units, and each case holds about 60 of the 2,000 items.
class SyntheticSource : public ClusteringSource
{
public:
    explicit SyntheticSource(int items)
        : items_(items)
    {
        QRandomGenerator rng(7);
        units_.resize(20'000);
        for (auto& unit : units_)
            for (int k = 0; k < 12; ++k)
                unit.push_back(int(rng.bounded(items_)));
        // Cases draw from kCaseItems whatever items_ is, so a source needs at least 2,000 items or
        // caseFrequencies() would index past its array.
        cases_.resize(kCases);
        for (auto& c : cases_)
            for (int k = 0; k < 60; ++k)
                c.push_back(int(rng.bounded(kCaseItems)));
    }
    std::vector<ClusterItem> includedItems() override
    {
        std::vector<ClusterItem> out;
        // Padding to five digits makes the order of the labels as text that of their numbers. The
        // two figures merely cycle and are not counted from the units: item 42 gets 18 and 8.
        for (int i = 0; i < items_; ++i)
            out.push_back({ QStringLiteral("item%1").arg(i, 5, 10, QLatin1Char('0')), 10.0 + i % 17, 5.0 + i % 13 });
        return out;
    }
    RunCounts runCounts() override { return { kCases, 1, int(units_.size()), int(units_.size()) }; }
    // The kind of matrix and the unit asked for are ignored: each request gets the same counts.
    // Rows go to the sink in item order.
    bool engineMatrix(const QString&, EngineMatrixKind, const QString&, int,
        const std::function<void(int, const quint32*, int)>& rowSink) override
    {
        // The full square of 7,000 items takes about 196 MB, which counts towards the peak memory
        // reported.
        std::vector<std::vector<quint32>> m(size_t(items_), std::vector<quint32>(size_t(items_), 0));
        // Each ordered pair in a unit counts, an item with itself included, so the matrix is
        // symmetric. Repeats multiply: a unit 3, 3, 8 adds 4 to (3, 3), 2 to (3, 8) and to (8, 3),
        // and 1 to (8, 8).
        for (const auto& unit : units_)
            for (const int a : unit)
                for (const int b : unit)
                    ++m[size_t(a)][size_t(b)];
        for (int i = 0; i < items_; ++i) {
            // An item that no unit drew would have a row of zeros; this makes it occur once.
            m[size_t(i)][size_t(i)] = std::max<quint32>(m[size_t(i)][size_t(i)], 1);
            rowSink(i, m[size_t(i)].data(), items_);
            // Swapping with an empty vector releases the row's memory, which clear() would not.
            // The pointer given to the sink is therefore valid only during that call.
            std::vector<quint32>().swap(m[size_t(i)]);
        }
        return true;
    }
    std::vector<int> processedCases() override
    {
        std::vector<int> out;
        for (int i = 1; i <= kCases; ++i)
            out.push_back(i);
        return out;
    }
    std::vector<double> caseFrequencies(const QString&, int caseNumber) override
    {
        std::vector<double> f(size_t(items_), 0.0);
        for (const int item : cases_[size_t(caseNumber - 1)])
            f[size_t(item)] += 1;
        return f;
    }
    QString caseDescription(int caseNumber) override { return QStringLiteral("Case %1").arg(caseNumber); }

private:
    int items_;
    std::vector<std::vector<int>> units_;
    std::vector<std::vector<int>> cases_;
};

void keywordClustering(benchmark::State& state)
{
    QTemporaryDir dir;
    SyntheticSource source(kItems);
    ClusteringFeedback feedback;
    KeywordClusteringOptions options;
    options.index = SimilarityIndex::Jaccard;
    options.unit = CooccurrenceUnit::SameParagraph;
    for (auto _ : state) {
        const ClusteringOutcome outcome = ClusterWords(source, feedback, options, dir.path());
        if (!outcome.clustered)
            state.SkipWithError("not clustered");
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(keywordClustering)->Unit(benchmark::kSecond)->Iterations(1);

void caseClustering(benchmark::State& state)
{
    QTemporaryDir dir;
    SyntheticSource source(kCaseItems);
    ClusteringFeedback feedback;
    for (auto _ : state) {
        const ClusteringOutcome outcome = ClusterCases(source, feedback, dir.path());
        if (!outcome.clustered)
            state.SkipWithError("not clustered");
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(caseClustering)->Unit(benchmark::kSecond)->Iterations(1);

void drawing(benchmark::State& state)
{
    QTemporaryDir dir;
    SyntheticSource source(kItems);
    ClusteringFeedback feedback;
    KeywordClusteringOptions options;
    options.index = SimilarityIndex::Jaccard;
    const ClusteringOutcome outcome = ClusterWords(source, feedback, options, dir.path());
    DendrogramInput input;
    input.clusterLines = ReadTextLines(WorkFilePath(dir.path(), kClusterFile));
    input.scheduleLines = outcome.scheduleLines;
    // Clusters are dealt out in turn, not taken from the clustering: items 0 to 6 get 1 to 7, and
    // item 7 gets 1 again. The divisor must match clusterCount below.
    for (int i = 0; i < outcome.itemLabels.size(); ++i)
        input.itemClusters.append({ outcome.itemLabels[i], 1 + i % 7 });
    input.clusterCount = 7;
    input.similarityScale = true;
    // Steps of 40 degrees give clusters 1 to 7 the hues 40 to 280, all different; they would
    // repeat from cluster 10.
    input.clusterColor = [](int n) { return QColor::fromHsv((n * 40) % 360, 200, 200); };
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawDendrogram(input));
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(drawing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // No program state is passed, so the helper redirects no settings files.
    return vxbench::RunBesideApplication<QGuiApplication>(argc, argv);
}
