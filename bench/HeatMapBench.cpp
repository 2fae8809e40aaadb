// The crosstab's heat map of 5,000 words by 50 groups, rows and columns clustered and shown in the
// window (offscreen); the aim is under 5 s.
#include "BenchMain.h"
#include "clustering/ui/HeatMapWindow.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"

#include <QApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

void heatMap5000x50(benchmark::State& state)
{
    QRandomGenerator rng(122);
    HeatMapInput in;
    const int rows = 5'000, cols = 50;
    in.counts = HeatTable { rows, cols, std::vector<double>(size_t(rows) * cols) };
    for (int r = 0; r < rows; ++r) {
        in.rowLabels << QStringLiteral("word%1").arg(r);
        for (int c = 0; c < cols; ++c)
            in.counts.at(r, c) = rng.bounded(30) + (r % cols == c ? 40 : 0);
    }
    for (int c = 0; c < cols; ++c) {
        in.headings << QStringLiteral("group %1").arg(c);
        double t = 0;
        for (int r = 0; r < rows; ++r)
            t += in.counts.at(r, c);
        in.totals.push_back(t);
    }
    in.percents = in.counts;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            in.percents.at(r, c) = 100 * in.counts.at(r, c) / in.totals[size_t(c)];
            in.hi = std::max(in.hi, in.percents.at(r, c));
        }
    // A project of its own: the window writes its report pages to the project it is given.
    ProjectState project;
    ProgramState program;
    ProgressState progress;
    ProgramReporter reporter(progress);
    DataModule data(project, reporter);
    for (auto _ : state) {
        HeatMapWindow window({ data, project, program, progress }, in, {});
        window.RunClusterClick();
        window.UpdateLegend();
        window.ResizeGrid();
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.rowOrder().size());
    }
}
BENCHMARK(heatMap5000x50)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return vxbench::RunBesideApplication<QApplication>(argc, argv);
}
