// A frequency list of 100,000 words compared with a grid of 2,000 rows: each reference word is
// lemmatized (a 30,000-pair lemma table stands in for the engine's lemmatizer), checked against a
// 600-word exclusion list and looked up in a compiled dictionary of 5,000 items, 300 of them
// wildcard patterns. Reports the seconds one comparison takes (asked: 2 s or less).
#include "engine/lists/FastStringList.h"
#include "mainwindow/WordNorms.h"

#include <QHash>
#include <chrono>
#include <QRandomGenerator>
#include <QSet>

#include <benchmark/benchmark.h>

using namespace vx;

namespace
{

// Makes a repeatable vocabulary of random words and times the comparison of a frequency list with
// a grid. workload() fills its data once, from a fixed seed, and the benchmark only reads it. Each
// pass compiles the categories, adds up the reference counts through three callbacks (lemma,
// exclusion, dictionary) and turns the totals into comparison cells. Building the workload stays
// outside the timing.
QString pseudoWord(QRandomGenerator& rng)
{
    static const char letters[] = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
    QString w;
    // The upper bound is left out, so words have 3 to 11 letters.
    const int n = rng.bounded(3, 12);
    for (int i = 0; i < n; ++i)
        w += QChar(letters[rng.bounded(26)]);
    return w;
}

// Lemma keys and values are in lower case, while the exclusions, dictionary items and grid rows
// are in upper case.
struct Workload {
    ReferenceFile reference;
    FastStringList compiled;
    QHash<QString, QString> lemmas;
    QSet<QString> excluded;
    QStringList rows;
    QList<GridRow> grid;
};

const Workload& workload()
{
    // Filled in place: the compiled list cannot be moved.
    static Workload w;
    // A static initializer runs its lambda once, so later calls return the filled data; the value
    // itself has no use.
    static const bool made = [] {
        QRandomGenerator rng(7);
        QStringList lines { QStringLiteral("\t\t\t\t1\tFFFFFTFFFFFFTT\t30\t30\t\x01\t50000000\t7\t\t1\t-1\tF") };
        QStringList words;
        QSet<QString> seen;
        while (words.size() < 100'000) {
            const QString word = pseudoWord(rng);
            // Repeated words are dropped, so the loop ends with exactly 100,000 different ones.
            if (!seen.contains(word)) {
                seen.insert(word);
                words << word;
                lines << word.toLower() + u'\t' + QString::number(rng.bounded(1, 5000));
            }
        }
        w.reference = ParseReferenceLines(lines, false);
        for (int i = 0; i < 30'000; ++i)
            w.lemmas.insert(words[i].toLower(), words[i + 1].toLower());
        for (int i = 0; i < 600; ++i)
            w.excluded.insert(words[rng.bounded(100'000)]);
        w.compiled.setSorted(false);
        for (int i = 0; i < 5'000; ++i) {
            QString item = words[rng.bounded(100'000)];
            // The first 300 items become patterns of three letters and a star: "ETAOIN" gives
            // "ETA*". No word is shorter than three letters.
            if (i < 300)
                item = item.left(3) + u'*';
            const int at = w.compiled.add(item);
            // Deals the items out evenly, 100 to each of 50 categories.
            w.compiled.SetRecordString(at, QStringLiteral("CATEGORY%1").arg(i % 50));
        }
        w.compiled.setSorted(true);
        // These names match the categories given to the items above, so the grid mixes 50 category
        // rows with 1,950 word rows.
        for (int i = 0; i < 50; ++i)
            w.rows << QStringLiteral("CATEGORY%1").arg(i);
        for (int i = 0; i < 1'950; ++i)
            w.rows << words[rng.bounded(100'000)];
        for (const QString& r : w.rows)
            w.grid.append({ r, double(rng.bounded(1, 500)) });
        return true;
    }();
    (void)made;
    return w;
}

void compareWithFrequencyList(benchmark::State& state)
{
    const Workload& w = workload();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Compiled inside the timing, as part of a comparison. The dictionary callback refers to
        // it, so it must outlive the aggregation.
        const CompiledCategories compiled(w.compiled);
        ReferenceMapping mapping;
        // A word without a lemma stands for itself.
        mapping.lemmatize = [&](const QString& word) { return w.lemmas.value(word, word); };
        mapping.excluded = [&](const QString& form) { return w.excluded.contains(form); };
        mapping.dictionaryCategory = [&](const QString& form) { return compiled.category(form); };
        const QHash<QString, double> counts = AggregateReference(w.reference, w.rows, compiled.categories(), mapping);
        const QList<ComparisonCells> cells = ApplyFrequencies(w.grid, counts, w.reference.total, 1e6, true);
        benchmark::DoNotOptimize(cells.size());
        // Overwritten in each pass: the counter shows the last of the three, not their mean.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["seconds"] = seconds;
}
BENCHMARK(compareWithFrequencyList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
