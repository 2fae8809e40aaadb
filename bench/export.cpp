// Speed of the export: the delimited reader analysing a generated 500 MB file (goal: 200 MB/s or more) and
// stopping after Cancel (goal: within 0.1 s); a 1,000,000 x 10 grid saved as .csv (goal: under 5 s) and as
// .xlsx (goal: under 30 s); 100,000 cases by 500 items of per-case frequencies written to .tab (goal:
// under 60 s). Each prints its figure.
#include "data/writers/GridSave.h"
#include "engine/scripts/ScriptExchange.h"
#include "export/DelimitedStream.h"
#include "export/PerCaseExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace
{

// The folder is made on first use and removed, with all it holds, when the process ends. As the
// benchmarks share it, the big tab file made for one is still there for the next.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A tab file of about the size asked: an integer, a decimal, a date and two words per line.
QString delimitedFile(qint64 bytes)
{
    const QString path = workDir().filePath(QStringLiteral("big.tab"));
    // A missing file has size 0, so the first call writes the file and a later call for the same
    // size or less reuses it. Both delimited benchmarks thus read the same bytes and the file is
    // generated once.
    if (QFile(path).size() >= bytes)
        return path;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("ID\tVALUE\tWHEN\tNAME\tPARTY\n");
    QByteArray block;
    for (int i = 0; i < 10000; ++i)
        block += QByteArray::number(i) + '\t' + QByteArray::number(i * 0.25, 'f', 2) + "\t2024-03-" + QByteArray::number(10 + i % 19)
            + "\tspeaker number " + QByteArray::number(i % 977) + "\tDemocratic\n";
    while (f.size() < bytes)
        f.write(block);
    return path;
}

void DelimitedAnalysis500MB(benchmark::State& state)
{
    const QString path = delimitedFile(500LL * 1024 * 1024);
    // The rate is taken from the real size of the file, which is a little over the 500 MB asked.
    const qint64 size = QFile(path).size();
    for (auto _ : state) {
        vx::DelimitedStream stream;
        stream.settings.fileName = path;
        stream.settings.fieldDelimiter = '\t';
        stream.dllCall = true;
        QElapsedTimer t;
        // The clock starts after the stream is made and set up, so MB/s covers the analysis alone,
        // in units of 1024 x 1024 bytes.
        t.start();
        stream.StartAndWait(true, 5);
        const double seconds = t.nsecsElapsed() / 1e9;
        state.counters["MB/s"] = double(size) / (1024.0 * 1024.0) / seconds;
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(DelimitedAnalysis500MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// The figure to read is "stop ms": the benchmark's own time also holds the wait before the cancel.
void DelimitedCancel(benchmark::State& state)
{
    const QString path = delimitedFile(500LL * 1024 * 1024);
    for (auto _ : state) {
        vx::DelimitedStream stream;
        stream.settings.fileName = path;
        stream.dllCall = true;
        std::atomic<bool> done { false };
        stream.onAnalyseFinished = [&](quint32, bool) { done = true; };
        stream.Start(vx::DelimitedScan::Mode::Analyse);
        // The scan must be well under way when it is cancelled. At the goal of 200 MB/s the file
        // takes about 2.5 s, so 200 ms falls early in it; a file read in less than that would
        // leave nothing to stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QElapsedTimer t;
        t.start();
        stream.Cancel();
        // Polling adds roughly one sleep at most, about 0.2 ms, which is small beside the goal of
        // 100 ms.
        while (stream.Running())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.counters["stop ms"] = t.nsecsElapsed() / 1e6;
    }
}
BENCHMARK(DelimitedCancel)->Unit(benchmark::kMillisecond)->Iterations(1);

QList<QStringList> bigGrid()
{
    QList<QStringList> grid;
    grid.reserve(1000001);
    QStringList header;
    for (int c = 0; c < 10; ++c)
        header << QStringLiteral("COL%1").arg(c);
    grid << header;
    for (int r = 0; r < 1000000; ++r) {
        QStringList row;
        row.reserve(10);
        // Columns 0, 3, 6 and 9 hold one of 101 repeating words, the other six a number with one
        // decimal: row 5 begins word5, 3.0, 3.5, word5.
        for (int c = 0; c < 10; ++c)
            row << (c % 3 == 0 ? QStringLiteral("word%1").arg(r % 101) : QString::number((r + c) * 0.5, 'f', 1));
        grid << row;
    }
    return grid;
}

void SaveGrid(benchmark::State& state)
{
    // Static, so that the million rows are built once, before the timed loop, and serve both
    // formats.
    static const QList<QStringList> grid = bigGrid();
    const int format = int(state.range(0)); // 3 csv, 9 xlsx
    for (auto _ : state) {
        QString error;
        const QString path = workDir().filePath(format == 3 ? QStringLiteral("grid.csv") : QStringLiteral("grid.xlsx"));
        QElapsedTimer t;
        t.start();
        // The vx:: is needed: the plain name would find this benchmark function instead.
        if (!vx::SaveGrid(grid, path, format, &error))
            state.SkipWithError(error.toStdString().c_str());
        state.counters["seconds"] = t.nsecsElapsed() / 1e9;
    }
}
BENCHMARK(SaveGrid)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100,000 cases by 500 items, a few items per case.
class BigRun : public vx::ScriptRunData
{
public:
    QStringList names;
    BigRun()
    {
        for (int i = 0; i < 500; ++i)
            names << QStringLiteral("ITEM%1").arg(i);
    }
    QList<int> cases() override
    {
        QList<int> c;
        for (int i = 1; i <= 100000; ++i)
            c << i;
        return c;
    }
    QStringList items() override { return names; }
    std::vector<double> itemCaseCounts() override { return std::vector<double>(500, 20000); }
    int processedCaseCount() override { return 100000; }
    bool goToCase(int) override { return true; }
    double caseWordCount(int c) override { return 200 + c % 50; }
    // Frequencies are computed from the case number when asked for; holding them all would take
    // 100,000 x 500 doubles, or 400 MB.
    void itemFrequencies(int c, std::vector<double>& out) override
    {
        // The caller's vector may still hold the previous case, so it is resized and zeroed first.
        out.assign(500, 0.0);
        // 13 and 500 share no factor, so the 25 steps land on 25 different items and none
        // overwrites another. Case 1 gives item 7 the frequency 2, item 20 the frequency 3, and so
        // on, with values from 1 to 4.
        for (int k = 0; k < 25; ++k)
            out[size_t((c * 7 + k * 13) % 500)] = 1 + (c + k) % 4;
    }
    QString variableValue(const QString&) override { return QString(); }
    QString documentText(const QString&) override { return QString(); }
    QString tokens(int, QChar) override { return QString(); }
};

void PerCaseTab(benchmark::State& state)
{
    BigRun run;
    for (auto _ : state) {
        vx::PerCaseSettings s;
        s.saveTotal = true;
        QString error;
        QElapsedTimer t;
        t.start();
        if (!vx::ExportPerCaseFile(run, s, workDir().filePath(QStringLiteral("cases.tab")), 1, &error))
            state.SkipWithError(error.toStdString().c_str());
        state.counters["seconds"] = t.nsecsElapsed() / 1e9;
    }
}
BENCHMARK(PerCaseTab)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The benchmarks are registered before main starts but run only inside RunSpecifiedBenchmarks,
// while the Qt application object exists.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
