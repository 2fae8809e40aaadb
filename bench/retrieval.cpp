// Autocoding the State of the Union addresses of the sample, stored as rich text, by paragraphs with a
// 10-category dictionary: the rate in megabytes of rich text per second, every coded document rewritten.
#include "BenchMain.h"
#include "WindowlessProgram.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfWriter.h"
#include "common/ui/ProgramReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "kwic/HitCoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// Stores each speech as rich text in a table, runs the analysis with a small dictionary of word
// patterns, and measures how fast the autocoder goes through the documents. The fixture prepares
// everything in its constructor, using the folder, session and reporter of its base class, and
// leaves ready false when no speeches are found. BM_Autocode then plans the ten categories and
// times only the coding run.
struct Fixture : WindowlessProgram {
    bool ready = false;
    // Total size of the rich text as written to the table, the amount the rate is worked out from.
    qint64 rtfBytes = 0;
    vx::RunWindow sources;
    // Holds the same names as the top level of the dictionary tree, since both are filled from one
    // array.
    QList<vx::AutocodingCategory> categories;

    Fixture()
    {
        QStringList addresses;
        const QDir data(QStringLiteral(VX_SAMPLE_DATA));
        for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
            QFile f(data.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                addresses << QString::fromUtf8(f.readAll());
        }
        if (addresses.isEmpty()) {
            std::fprintf(stderr, "no addresses in %s (scripts/make_sample.sh fetches them)\n", VX_SAMPLE_DATA);
            return;
        }
        const QString table = dir.filePath(QStringLiteral("autocode.dbf"));
        vx::VfpTableFiles::create(table, QStringLiteral("R3C_N0,C,12;SPEECH,BINARY,10,NULL"));
        {
            // Lives only in this block, so it is gone before the session opens the file.
            vx::VfpTable t;
            t.open(table);
            for (const QString& a : addresses) {
                QTextDocument d;
                d.setPlainText(a);
                // The speeches are plain text files, so each goes through a text document to
                // become rich text.
                const QByteArray rtf = vx::writeRtf(d);
                rtfBytes += rtf.size();
                t.append();
                t.setValue(QStringLiteral("SPEECH"), rtf);
                t.post();
            }
        }
        vx::OpenTheFile(session.projectContext(), table);
        session.project().TextVariables = { QStringLiteral("SPEECH") };
        session.project().IndependentVariables = {};
        // Set here because the benchmark passes this path on to the autocoder.
        session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("autocode.wpj"));
        vx::TextProcessingOptions& o = session.options();
        o.CategorizationActive = true;
        o.ForceInclude = vx::CheckState::Unchecked;
        o.MinStat = 1;
        o.MaxItems = false;
        o.NewIncludeMissing = true;
        // Each line gives a category name followed by its two entries.
        const char* dictionary[][3] = {
            { "ECONOMY", "econom*", "tax*" },
            { "WAR", "war*", "militar*" },
            { "PEACE", "peace*", "treat*" },
            { "PEOPLE", "people*", "citizen*" },
            { "GOVERNMENT", "govern*", "congress*" },
            { "LAW", "law*", "court*" },
            { "NATION", "nation*", "countr*" },
            { "WORK", "work*", "labor*" },
            { "FAMILY", "famil*", "child*" },
            { "FREEDOM", "free*", "liberty" },
        };
        // The name goes in at level 0 and its entries right after it at level 1: ECONOMY, then
        // "econom* (1)" and "tax* (1)".
        for (const auto& c : dictionary) {
            sources.m_sources.tree.add(QString::fromLatin1(c[0]), 0);
            sources.m_sources.tree.add(QString::fromLatin1(c[1]) + QStringLiteral(" (1)"), 1);
            sources.m_sources.tree.add(QString::fromLatin1(c[2]) + QStringLiteral(" (1)"), 1);
            categories.append({ QString::fromLatin1(c[0]), {} });
        }
        // Runs once the tree is complete, as it takes the dictionary from sources.
        vx::RunSessionAnalysis(session, sources, reporter);
        ready = true;
    }
};

void BM_Autocode(benchmark::State& state)
{
    // Built at the first call rather than at program start, so the application object made through
    // main is there first, and before the loop, so its cost is not timed.
    static Fixture f;
    if (!f.ready) {
        state.SkipWithError("no sample data");
        return;
    }
    double seconds = 0;
    vx::AutocodingSummary summary;
    for (auto _ : state) {
        // A new codebook for each pass, so no codes carry over in it.
        vx::Codebook book;
        vx::ProgramReporter reporter(f.session.progress());
        vx::Autocoder coder(
            f.session.data(), f.session.project(), reporter, book, f.session.project().ProjectOptionsFile);
        // Planning comes before the run and stays outside the stopwatch.
        coder.plan(f.categories);
        QElapsedTimer t;
        t.start();
        summary = coder.run({});
        seconds += t.nsecsElapsed() / 1e9;
    }
    // Megabytes here are millions of bytes, unlike the mail box benchmark's 1024 x 1024:
    // 12,000,000 bytes in 4 s give 3 MB/s.
    const double rate = f.rtfBytes * double(state.iterations()) / seconds / 1e6;
    state.counters["MB_per_s"] = rate;
    std::printf("Autocoding by paragraphs, 10 categories: %.1f MB of rich text at %.2f MB/s, %d of %d paragraphs "
                "coded with %d codes (target 2 MB/s or more)\n",
        f.rtfBytes / 1e6, rate, summary.coded, summary.examined, summary.assigned);
}
// One iteration, because the run rewrites the documents it codes and a second pass would start
// from those.
BENCHMARK(BM_Autocode)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Uses the GUI application class, as the fixture works with text documents from Qt's GUI
    // library.
    return vxbench::RunBesideApplication<QGuiApplication>(argc, argv);
}
