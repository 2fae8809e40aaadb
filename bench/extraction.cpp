// The named-entity scan over the State of the Union addresses of the sample, repeated to about 20 MB
// (MB/s of plain text, asked: 50 or more), and the phrase window's grid filled with 200,000 phrases
// (asked: under a second).
#include "common/ui/StringGrid.h"
#include "extraction/FoundPhrases.h"
#include "extraction/NamedEntities.h"
#include "extraction/ui/PhraseWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

QStringList addresses()
{
    QStringList texts;
    const QDir data(QStringLiteral(VX_SAMPLE_DATA));
    for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        QFile f(data.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

void NamedEntityScan(benchmark::State& state)
{
    const QStringList texts = addresses();
    if (texts.isEmpty()) {
        state.SkipWithError("no addresses (scripts/make_sample.sh fetches them)");
        return;
    }
    qint64 bytes = 0;
    for (const QString& t : texts)
        bytes += t.toUtf8().size();
    const int repeats = int(20'000'000 / std::max<qint64>(1, bytes)) + 1;
    for (auto _ : state) {
        vx::NamedEntityScanner scanner({ QStringLiteral("THE"), QStringLiteral("AND") });
        for (int r = 0; r < repeats; ++r)
            for (const QString& t : texts)
                scanner.addCaseText(t, false, false);
        benchmark::DoNotOptimize(scanner.finish({ 3, {}, {} }));
    }
    state.SetBytesProcessed(state.iterations() * bytes * repeats);
}
BENCHMARK(NamedEntityScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void PhraseGridFill(benchmark::State& state)
{
    vx::FoundPhrases phrases;
    for (int i = 0; i < 200'000; ++i) {
        vx::FoundPhrase& p = phrases.add(QStringLiteral("PHRASE NUMBER %1 OF MANY").arg(i), 200'000 - i);
        p.cases = 1 + i % 50;
        p.length = 5;
    }
    vx::PhraseWindow window;
    window.resize(1000, 600);
    for (auto _ : state)
        window.showPhrases(phrases, 100);
    state.counters["rows"] = window.grid()->rowCount() - 1;
}
BENCHMARK(PhraseGridFill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
