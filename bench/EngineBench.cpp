// Google Benchmark of the engine: documents of English text through the binding with a
// 2,000-entry dictionary, an exclusion list and a substitution list; reports bytes per second.
#include "EngineWorkload.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace
{

// Times the engine on made-up English text, running one batch of documents again and again through
// a single handle. The text comes from a fixed seed, so runs are comparable, and each document has
// 8 paragraphs of 6 sentences of 14 words. The engine is set up once on a sample of the batch
// before timing starts; an iteration then covers the update and the reading of the leftovers.
QStringList makeDocuments(int count)
{
    // Words drawn with a Zipf-like skew from a fixed vocabulary, in sentences and paragraphs.
    static const QStringList vocabulary = QString("the nation people government congress states war peace "
                                                  "economy law policy tax public world united freedom country "
                                                  "president year new great american must work men power foreign "
                                                  "shall between interest system national support right free "
                                                  "program trade security federal labor business industry "
                                                  "military force treaty citizens constitution duty")
                                              .split(' ');
    QRandomGenerator rng(42);
    QStringList docs;
    for (int d = 0; d < count; ++d) {
        QString text;
        for (int p = 0; p < 8; ++p) {
            for (int s = 0; s < 6; ++s) {
                for (int w = 0; w < 14; ++w) {
                    const double u = rng.generateDouble();
                    // Squaring u favours the front of the list: half of the draws fall in its
                    // first quarter, as u = 0.5 gives 0.25. Since u stays below 1, the index stays
                    // in range.
                    const int i = int(vocabulary.size() * u * u);
                    text += (w ? " " : "")
                        + (w == 0 ? vocabulary[i].left(1).toUpper() + vocabulary[i].mid(1) : vocabulary[i]);
                }
                text += ". ";
            }
            text += "\r\n";
        }
        docs << text;
    }
    return docs;
}

void BM_ProcessDocuments(benchmark::State& state)
{
    const QStringList docs = makeDocuments(200);
    qint64 bytes = 0;
    // Counted in UTF-8, since a QString holds UTF-16 and its length would not give the text's
    // bytes.
    for (const QString& d : docs)
        bytes += d.toUtf8().size();
    vx::LoadEngineLibrary(true);
    const vx::EngineHandle h = vx::ContentAnalysis_Create();
    vxbench::setUpEngine(docs.mid(0, 50).join('\n'), h);
    for (auto _ : state) {
        vx::ContentAnalysis_BeginUpdate(h);
        // Document numbers start at 1 and are the same in each iteration.
        for (int i = 0; i < docs.size(); ++i)
            vx::ContentAnalysis_ProcessTextString(docs[i], i + 1, 1, false, h);
        vx::ContentAnalysis_EndUpdate(h);
        // Read after EndUpdate and inside the loop, so its cost is part of the reported speed.
        QString leftovers;
        vx::ContentAnalysis_Leftovers(1, 1, h, leftovers);
        benchmark::DoNotOptimize(leftovers);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    vx::ContentAnalysis_Destroy(h);
}
BENCHMARK(BM_ProcessDocuments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
