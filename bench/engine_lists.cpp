// Word lists at the sizes of a real run: sorting 100,000 words, looking them up, counting tokens.
// Each benchmark reports words (or tokens) per second.
#include "engine/lists/FastStringList.h"
#include "engine/lists/TS_StringList.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

constexpr int kWords = 100'000;

// Distinct pseudo-words of 3 to 12 letters, a few capitalised and accented, in random order.
const QStringList& words()
{
    static const QStringList list = [] {
        QRandomGenerator rng(42);
        QSet<QString> seen;
        QStringList out;
        static const char16_t letters[] = u"etaoinshrdlcumwfgypbvkjxqz\u00e9";
        while (out.size() < kWords) {
            QString w;
            const int n = rng.bounded(3, 13);
            for (int i = 0; i < n; ++i)
                w += QChar(letters[rng.bounded(27)]);
            if (rng.bounded(10) == 0)
                w[0] = w[0].toUpper();
            if (!seen.contains(w)) {
                seen.insert(w);
                out << w;
            }
        }
        return out;
    }();
    return list;
}

void sortFast(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FastStringList list;
        list.addStrings(words());
        state.ResumeTiming();
        list.setSorted(true);
        benchmark::DoNotOptimize(list.at(0));
    }
    state.counters["words/s"] = benchmark::Counter(double(kWords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(sortFast)->Unit(benchmark::kMillisecond);

void sortTsCollated(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TS_StringList list;
        list.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        list.addStrings(words());
        state.ResumeTiming();
        list.setSorted(true);
        benchmark::DoNotOptimize(list.at(0));
    }
    state.counters["words/s"] = benchmark::Counter(double(kWords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(sortTsCollated)->Unit(benchmark::kMillisecond);

void sortByStatFast(benchmark::State& state)
{
    FastStringList list;
    QRandomGenerator rng(7);
    for (const QString& w : words())
        list.SetIntPair(list.add(w), 1, double(rng.bounded(1000)) / 4);
    for (auto _ : state) {
        list.SortByStat(1, false);
        benchmark::DoNotOptimize(list.at(0));
    }
    state.counters["words/s"] = benchmark::Counter(double(kWords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(sortByStatFast)->Unit(benchmark::kMillisecond);

// One look-up pass: every word of the list, in random order, in capitals (found through the case
// folding), plus as many absent words.
void lookupFast(benchmark::State& state)
{
    FastStringList list;
    list.setSorted(true);
    list.addStrings(words());
    QStringList queries;
    for (const QString& w : words()) {
        queries << w.toUpper();
        queries << w + u'x';
    }
    qint64 found = 0;
    for (auto _ : state) {
        for (const QString& q : queries)
            found += list.IndexOf(q) >= 0;
    }
    benchmark::DoNotOptimize(found);
    state.counters["lookups/s"]
        = benchmark::Counter(double(queries.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(lookupFast)->Unit(benchmark::kMillisecond);

// Counting a stream of one million tokens (Zipf-like frequencies) into a sorted list.
void countTokensFast(benchmark::State& state)
{
    QRandomGenerator rng(3);
    QStringList tokens;
    for (int i = 0; i < 1'000'000; ++i) {
        const double u = rng.generateDouble();
        tokens << words()[int(std::pow(double(kWords), u)) - 1];
    }
    for (auto _ : state) {
        FastStringList list;
        list.setSorted(true);
        for (int i = 0; i < tokens.size(); ++i)
            list.AddOrUpdate(tokens[i], i / 500, 1.0);
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["tokens/s"]
        = benchmark::Counter(double(tokens.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(countTokensFast)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
