// A pass over 1,000,000 records of 20 variables of a Stata file, every value read: records/s and MB/s.
#include "data/stata/StataFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures sequential reading of a generated Stata file. The first call of sampleFile writes it
// with the same class that later reads it, and the path is kept for the rest of the process. The
// benchmark opens the file once and goes back to the first record for each pass, so writing and
// opening are outside the timed loop. The order of declaration matters: variables 0 to 17 are
// handled as numbers, 18 and 19 as strings.
constexpr int kRecords = 1000000;

// Writes the sample file once: 5 bytes, 5 ints, 5 doubles, 3 floats and 2 strings of 10.
const QString &sampleFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath("bench.dta");
    vx::StataFile w(dir.path());
    w.CreateFile(path, vx::kStata14);
    const int kinds[] = {vx::kStataByte, vx::kStataInt, vx::kStataDouble};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 5; ++i)
            w.Declarations().AddVariable(QStringLiteral("v%1_%2").arg(k).arg(i), QString(), kinds[k]);
    }
    for (int i = 0; i < 3; ++i)
        w.Declarations().AddVariable(QStringLiteral("f%1").arg(i), QString(), vx::kStataFloat);
    for (int i = 0; i < 2; ++i)
        w.Declarations().AddVariableWithSize(QStringLiteral("s%1").arg(i), QString(), 10, vx::kStataFixedString);
    w.WriteHeader(0);
    for (int r = 0; r < kRecords; ++r) {
        w.Append();
        // The remainder keeps values between 0 and 96, within the range of a Stata byte, which
        // ends at 100.
        for (int i = 0; i < 18; ++i)
            w.SetFloat(i, (r + i) % 97);
        w.SetString(18, QStringLiteral("text"));
        w.SetString(19, QStringLiteral("more text"));
        w.Post(true);
    }
    w.WriteTrailer(true);
    return path;
}

void BM_ReadAllRecords(benchmark::State &state)
{
    const QString &path = sampleFile();
    vx::StataFile s;
    s.OpenFile(path);
    qint64 records = 0;
    for (auto _ : state) {
        double sum = 0;
        for (s.First(); !s.Eof(); s.Next()) {
            for (int i = 0; i < 18; ++i)
                sum += s.GetFloat(i, false);
            benchmark::DoNotOptimize(s.GetString(18, false));
            benchmark::DoNotOptimize(s.GetString(19, false));
            ++records;
        }
        benchmark::DoNotOptimize(sum);
    }
    // The count runs on over all passes, so the rate divides it by the whole measured time.
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
    state.counters["MB/s"]
        = benchmark::Counter(double(records) * s.Layout().recordLength / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAllRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
