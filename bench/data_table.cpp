// Speed of a sequential pass over a table of 100,000 records with a memo of about 3 KB each, beside the
// speed of reading the same files with large plain reads (the disk's own speed for this machine).
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Compares a record-by-record pass through the table class with plain reads of the same two files.
// Both benchmarks share one fixture, written on first use, and both report bytes from its total
// size, so their MB/s can be set side by side. The gap between them is the cost of the table code
// over raw reading.
constexpr int kRecords = 100000;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.dbf"));
        vx::VfpTableFiles::create(path, QStringLiteral("R3C_N0,C,12;NAME,C,40,NULL;AGE,I,4,NULL;DOC,M,4"));
        vx::VfpTable t;
        t.open(path);
        // The sentence has 57 characters, so 52 repeats give 2,964 per memo.
        const QString text = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ").repeated(52);
        for (int i = 0; i < kRecords; ++i) {
            t.append();
            t.setValue(1, QStringLiteral("Case %1").arg(i));
            t.setValue(2, i);
            t.setValue(3, text);
            t.post();
        }
        t.close();
        // Taken after closing the table, and including the memo file, which holds most of the
        // data.
        bytes = QFile(path).size() + QFile(vx::VfpTableFiles::memoPathFor(path)).size();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void SequentialPassWithMemos(benchmark::State& state)
{
    Fixture& f = fixture();
    qint64 chars = 0;
    for (auto _ : state) {
        vx::VfpTable t;
        // Opened anew in each iteration, so the cost of opening is part of the pass.
        t.open(f.path, vx::VfpTable::OpenMode::ReadOnly);
        for (t.first(); !t.eof(); t.next()) {
            // Only the name and the memo are fetched, yet the rate counts all bytes of both files.
            chars += t.text(1).size();
            chars += t.text(3).size();
        }
    }
    benchmark::DoNotOptimize(chars);
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["records/s"]
        = benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}
BENCHMARK(SequentialPassWithMemos)->Unit(benchmark::kMillisecond);

void PlainReadOfTheSameFiles(benchmark::State& state)
{
    Fixture& f = fixture();
    QByteArray buf(1 << 20, '\0');
    for (auto _ : state) {
        for (const QString& p : { f.path, vx::VfpTableFiles::memoPathFor(f.path) }) {
            QFile file(p);
            file.open(QIODevice::ReadOnly);
            // Reads up to 1 MiB at a time and drops it; both the end of the file (0) and an error
            // (-1) end the loop.
            while (file.read(buf.data(), buf.size()) > 0) { }
        }
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
