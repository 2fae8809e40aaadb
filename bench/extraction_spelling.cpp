// Speed of the misspelling search's scoring: 10,000 unknown words against 5,000 dictionary items, with
// no suggestions from a checker, so the figure is the dictionary matching alone.
#include "extraction/MisspellingSearch.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{

QString randomWord(std::mt19937& rng, int minLen, int maxLen)
{
    const int len = std::uniform_int_distribution<int>(minLen, maxLen)(rng);
    QString w;
    for (int i = 0; i < len; ++i)
        w += QChar(u'a' + std::uniform_int_distribution<int>(0, 25)(rng));
    return w;
}

void BM_DictionaryMatching(benchmark::State& state)
{
    std::mt19937 rng(7);
    vx::MisspellingInput in;
    for (int i = 0; i < 10000; ++i)
        in.leftover.append({ randomWord(rng, 5, 12), 1 });
    for (int i = 0; i < 5000; ++i)
        in.dictionaryItems << randomWord(rng, 4, 12);
    in.accepts = [](const QString&) { return false; };
    in.suggestions = [](const QString&) { return QStringList(); };
    in.level = vx::ConfidenceLevel::Moderate;
    in.matchDictionary = true;
    for (auto _ : state) {
        const vx::MisspellingResult r = vx::IdentifyMisspellings(in);
        benchmark::DoNotOptimize(r.corrections.size());
    }
    state.counters["unknown_words"] = 10000;
    state.counters["dictionary_items"] = 5000;
}
BENCHMARK(BM_DictionaryMatching)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
