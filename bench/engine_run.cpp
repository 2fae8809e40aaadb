// The analysis run over a project of 10,000 cases whose documents are rich text: the whole run (table,
// plain-text conversion, text filters, engine, word lists) against the engine alone over the same
// texts. Both report cases/s and MB/s of document text (UTF-8 plain text).
#include "WindowlessProgram.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/DocumentText.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kCases = 10'000;

struct Fixture : WindowlessProgram {
    QStringList plainTexts;
    qint64 bytes = 0;

    Fixture()
    {
        // A vocabulary with a long tail, documents of a few paragraphs of sentences.
        QRandomGenerator rng(11);
        QStringList vocabulary;
        for (int i = 0; i < 20'000; ++i) {
            QString w;
            const int n = rng.bounded(2, 11);
            for (int k = 0; k < n; ++k)
                w += QChar(u'a' + rng.bounded(26));
            vocabulary << w;
        }
        const QString table = dir.filePath(QStringLiteral("bench.dbf"));
        vx::VfpTableFiles::create(table, QStringLiteral("R3C_N0,C,12;DOC,BINARY,10,NULL;GROUP,CHAR,10"));
        vx::VfpTable t;
        t.open(table);
        for (int c = 0; c < kCases; ++c) {
            QString plain;
            QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
            const int paragraphs = rng.bounded(2, 6);
            for (int p = 0; p < paragraphs; ++p) {
                QString paragraph;
                const int words = rng.bounded(40, 120);
                for (int w = 0; w < words; ++w) {
                    const double r = rng.generateDouble();
                    paragraph += vocabulary[int(r * r * r * vocabulary.size())];
                    paragraph += (w % 12 == 11) ? QStringLiteral(". ") : QStringLiteral(" ");
                }
                plain += paragraph + QStringLiteral("\n");
                rtf += paragraph.toLatin1() + "\\par\n";
            }
            rtf += "}";
            t.append();
            t.setValue(QStringLiteral("DOC"), rtf);
            t.setValue(QStringLiteral("GROUP"), QStringLiteral("G%1").arg(c % 7));
            t.post();
            plainTexts << plain;
            bytes += plain.toUtf8().size();
        }
        t.close();
        vx::OpenTheFile(session.projectContext(), table);
        session.project().TextVariables = { QStringLiteral("DOC") };
        session.project().IndependentVariables = { QStringLiteral("GROUP") };
        session.options().CategorizationActive = false;
        session.options().ForceInclude = vx::CheckState::Checked;
        session.options().MinStat = 5;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void report(benchmark::State& state, qint64 bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["cases/s"] = benchmark::Counter(double(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}

// The whole run: cases read from the table, rich text converted, filters, engine, word lists.
void WholeRun(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        vx::RunSessionAnalysis(f.session, f.runs, f.reporter);
    benchmark::DoNotOptimize(f.session.lastOutcome().included->count());
    report(state, f.bytes);
    state.counters["tokens"] = f.session.lastOutcome().report.RunTotals.TotalTokens;
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine alone over the same plain texts, for comparison.
void EngineOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    const vx::EngineHandle h = vx::ContentAnalysis_Create();
    for (auto _ : state) {
        vx::ContentAnalysis_Clear(h);
        vx::ContentAnalysis_BeginUpdate(h);
        for (int c = 0; c < f.plainTexts.size(); ++c)
            vx::ContentAnalysis_ProcessTextString(f.plainTexts[c], c + 1, 1, false, h);
        vx::ContentAnalysis_EndUpdate(h);
    }
    vx::ContentAnalysis_Destroy(h);
    report(state, f.bytes);
}
BENCHMARK(EngineOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's share without the engine: reading each case's document and converting it, on the
// program's thread, with the data controls detached as the run has them (a record shown at each move
// would cost more than the reading).
void TableAndConversionOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    vx::DataModule& dm = f.session.data();
    vx::DocumentTextOptions options;
    dm.controls().DisableDataControls();
    for (auto _ : state) {
        qint64 chars = 0;
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
            chars += vx::documentPlainText(dm.GetValueByName(QStringLiteral("DOC")).toByteArray(), options).size();
        benchmark::DoNotOptimize(chars);
    }
    dm.controls().EnableDataControls();
    report(state, f.bytes);
}
BENCHMARK(TableAndConversionOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
