// Wildcard matching with many stars over long texts: the time per match, and characters per second.
#include "common/text/Wildcard.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace
{

// A pattern of n stars that cannot fit (the last letter is missing), the worst case for a matcher
// that retries each star.
void ManyStarsNoMatch(benchmark::State& state)
{
    const QString text(int(state.range(0)), u'a');
    QString pattern;
    for (int k = 0; k < 20; ++k)
        pattern += QStringLiteral("*a");
    pattern += QStringLiteral("*b");
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::WildcardMatch(pattern, text));
    state.SetBytesProcessed(state.iterations() * state.range(0) * qint64(sizeof(QChar)));
    state.counters["chars/s"]
        = benchmark::Counter(double(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(ManyStarsNoMatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Typical dictionary entries against typical words.
void DictionaryEntry(benchmark::State& state)
{
    const QString patterns[]
        = { QStringLiteral("ECONOM*"), QStringLiteral("*ING"), QStringLiteral("19##"), QStringLiteral("C?T*S") };
    const QString words[] = { QStringLiteral("ECONOMICS"), QStringLiteral("RUNNING"), QStringLiteral("1984"),
        QStringLiteral("CATALOGUES") };
    for (auto _ : state)
        for (const QString& p : patterns)
            for (const QString& w : words)
                benchmark::DoNotOptimize(vx::WildcardMatch(p, w));
    state.counters["matches/s"] = benchmark::Counter(double(state.iterations() * 16), benchmark::Counter::kIsRate);
}
BENCHMARK(DictionaryEntry);

} // namespace

BENCHMARK_MAIN();
