// Topic enrichment by paragraphs with 30 topics over the sample's addresses repeated to 100 MB of
// document text: the segment scan, the phrase passes and the association. Prints MB/s (aim: 5 or more)
// and the process's peak memory (aim: below the enrichment's brake of 3,001 MB).
#include "topics/TopicEnrichment.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace vx;

namespace
{

// Builds a large enrichment workload out of the sample texts and times one run over it.
// RepeatedTexts hands out the same strings again and again, so a corpus of 100 MB needs memory for
// one copy of the texts only. The benchmark reads the files, counts their words and derives the
// topics, the frequency table, the leftovers and the token total, scaled to the repeats, before
// the timed loop starts. The source's fields must therefore be complete before the run gets it.
class RepeatedTexts : public EnrichmentSource
{
public:
    QStringList texts;
    int repeats = 1;
    std::vector<std::pair<QString, qint64>> leftovers;
    qint64 tokens = 0;
    bool forEachDocument(const std::function<bool(const QString&, double)>& visit) override
    {
        // The percentage moves once per repetition and stays below 100: 4 repeats give 0, 25, 50
        // and 75. A false from the visitor ends all repetitions, not just the current one.
        for (int r = 0; r < repeats; ++r)
            for (const QString& t : texts)
                if (!visit(t, 100.0 * r / repeats))
                    return false;
        return true;
    }
    qint64 tokenCount() const override { return tokens; }
    std::vector<std::pair<QString, qint64>> leftoverWords() const override { return leftovers; }
};

void Enrichment(benchmark::State& state)
{
    RepeatedTexts source;
    const QDir data(QStringLiteral(VX_SAMPLE_DATA));
    qint64 bytes = 0;
    for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(data.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            source.texts << QString::fromUtf8(f.readAll());
            bytes += source.texts.last().toUtf8().size();
        }
    }
    if (source.texts.isEmpty()) {
        state.SkipWithError("no addresses (scripts/make_sample.sh fetches them)");
        return;
    }
    // Integer division plus one reaches at least 100 MB: 30,000,000 bytes give 3 + 1 = 4 repeats,
    // so 120 MB.
    source.repeats = int(100'000'000 / bytes) + 1;
    // Words by frequency: the 300 after the 100 most frequent make 30 topics of 10; the rest are left over.
    QHash<QString, qint64> freq;
    // Digits and underscores end a word, and case is kept, so "The" and "the" are counted apart.
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
    for (const QString& t : source.texts)
        for (auto it = word.globalMatch(t); it.hasNext();)
            ++freq[it.next().captured()];
    std::vector<std::pair<qint64, QString>> ranked;
    // Counts are negated so that the ascending sort puts the most frequent word first, with ties
    // in word order.
    for (auto it = freq.cbegin(); it != freq.cend(); ++it)
        ranked.emplace_back(-it.value() * source.repeats, it.key());
    std::sort(ranked.begin(), ranked.end());
    std::map<QString, int> table;
    std::vector<EnrichmentTopic> topics(30);
    for (int t = 0; t < 30; ++t) {
        QStringList words;
        for (int i = 0; i < 10; ++i) {
            // Topics take every 30th rank, so each gets frequent and rarer words: topic 0 has
            // ranks 100, 130 ... 370, and the last index used is 100 + 29 + 270 = 399. This needs
            // 400 distinct words.
            const QString w = ranked[std::size_t(100 + t + 30 * i)].second;
            table[w + QLatin1Char('\t') + QString::number(t + 1)] = 6000 - 300 * i;
            words << w;
        }
        topics[std::size_t(t)] = { QString::number(t + 1), QString(), words.join(QStringLiteral("; ")) };
    }
    for (std::size_t i = 400; i < ranked.size(); ++i)
        source.leftovers.emplace_back(ranked[i].second, -ranked[i].first);
    // Subtracting the negated counts adds them up. The 100 most frequent words count here too,
    // though they are in no topic and not among the leftovers.
    for (const auto& r : ranked)
        source.tokens -= r.first;
    EnrichmentOptions options;
    options.misspellings = false;
    EnrichmentProgress progress;
    for (auto _ : state) {
        TopicEnrichment e;
        e.run(topics, table, source, progress, options);
        benchmark::DoNotOptimize(e.learnedPhrases().size());
        state.counters["segments"] = e.segmentCount();
        state.counters["phrases"] = double(e.learnedPhrases().size());
    }
    const double mb = double(bytes) * source.repeats / 1e6;
    state.SetBytesProcessed(state.iterations() * bytes * source.repeats);
    rusage usage {};
    // Linux gives ru_maxrss in kilobytes, and as the peak of the whole process, so the preparation
    // above is included.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    std::printf("enrichment over %.0f MB of text\n", mb);
}
BENCHMARK(Enrichment)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
