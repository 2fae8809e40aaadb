// Word-cloud layout of 50 weighted words in 800 x 600 from coverage 90 (the frequency chart's start),
// lowering the coverage while words do not fit, and the rescale of a resize. Reports the time of each
// and the coverage the layout ended at.
#include "BenchMain.h"
#include "common/ui/WordCloud.h"

#include <QApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace
{

void fill(vx::WordCloud& cloud)
{
    QRandomGenerator rng(8);
    cloud.ClearWords();
    // Frequencies of a word list's top 50: a long tail below a few large counts.
    for (int i = 0; i < 50; ++i)
        cloud.AddWord(QStringLiteral("keyword%1").arg(i), 20 + int(4000.0 / (i + 1)) + int(rng.bounded(10)));
}

void Layout50Words(benchmark::State& state)
{
    vx::WordCloud cloud;
    cloud.resize(800, 600);
    cloud.setSeed(3);
    cloud.setCoverage(90);
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill(cloud);
        state.ResumeTiming();
        cloud.LayoutWords(true);
        placed = cloud.placedCount();
    }
    state.counters["placed"] = placed;
    state.counters["coverage%"] = cloud.workingCoverage() * 100;
}
BENCHMARK(Layout50Words)->Unit(benchmark::kMillisecond);

void Rescale(benchmark::State& state)
{
    vx::WordCloud cloud;
    cloud.resize(800, 600);
    cloud.show();
    cloud.setSeed(3);
    cloud.setCoverage(90);
    fill(cloud);
    cloud.LayoutWords(true);
    bool small = false;
    for (auto _ : state) {
        small = !small;
        cloud.resize(small ? QSize(400, 300) : QSize(800, 600));
        QCoreApplication::sendPostedEvents();
    }
    state.counters["layouts"] = cloud.layoutCount();
}
BENCHMARK(Rescale)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vxbench::RunBesideApplication<QApplication>(argc, argv);
}
