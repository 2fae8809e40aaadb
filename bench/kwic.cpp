// Keyword in context on the State of the Union addresses of the sample, repeated until THE has more than
// 300,000 hits: the fill of 300,000 rows under each context rule (rows/s, with every context cell of the
// rows read once, as a grid that shows them all would), and a "Keyword & Before" sort with its outline.
#include "WindowlessProgram.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "kwic/KwicRetrieval.h"
#include "kwic/KwicSorting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// Builds one large table from repeated speeches, analyses it once, and measures two things on the
// hits of THE: filling the keyword table under each context rule, and sorting it with its outline.
// The folder, session, run window and reporter come from the base class and are shared by all the
// benchmarks through fixture(). Each benchmark makes its own TheRows and calls prepare first,
// which builds the fixture if needed and skips the benchmark when no speeches were found. Both use
// a stopwatch of their own for the printed figures.
struct Fixture : WindowlessProgram {
    bool ready = false;

    Fixture()
    {
        QStringList addresses;
        qint64 the = 0;
        const QDir data(QStringLiteral(VX_SAMPLE_DATA));
        for (const QString& name : data.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
            QFile f(data.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            addresses << QString::fromUtf8(f.readAll());
            // Counts THE as a whole word in any mix of cases, so "then" or "other" adds nothing.
            the += addresses.last().count(QRegularExpression(QStringLiteral("\\b[Tt][Hh][Ee]\\b")));
        }
        if (addresses.isEmpty()) {
            std::fprintf(stderr, "no addresses in %s (scripts/make_sample.sh fetches them)\n", VX_SAMPLE_DATA);
            return;
        }
        // Rounding down and adding one always takes the hits past 300,000: with 90,000 in one
        // pass, 3 + 1 = 4 passes give 360,000. The qMax guards against dividing by zero when no
        // text has the word.
        const int repeats = int(300'000 / qMax<qint64>(1, the)) + 1;
        const QString table = dir.filePath(QStringLiteral("kwic.dbf"));
        vx::VfpTableFiles::create(table, QStringLiteral("R3C_N0,C,12;DOC,MEMO,4,NULL;PARTY,CHAR,10"));
        {
            // The inner block destroys this table object before OpenTheFile opens the same file
            // for the session.
            vx::VfpTable t;
            t.open(table);
            for (int r = 0; r < repeats; ++r)
                for (int i = 0; i < addresses.size(); ++i) {
                    t.append();
                    t.setValue(QStringLiteral("DOC"), addresses[i]);
                    // Deals the speeches out over five parties, P0 to P4, by their position in the
                    // list.
                    t.setValue(QStringLiteral("PARTY"), QStringLiteral("P%1").arg(i % 5));
                    t.post();
                }
        }
        vx::OpenTheFile(session.projectContext(), table);
        // prepare later hands these same two lists to the keyword table, so the retrieval and the
        // analysis agree on the variables.
        session.project().TextVariables = { QStringLiteral("DOC") };
        session.project().IndependentVariables = { QStringLiteral("PARTY") };
        vx::TextProcessingOptions& o = session.options();
        o.CategorizationActive = false;
        o.ForceInclude = vx::CheckState::Checked;
        o.MinStat = 1;
        o.MaxItems = false;
        o.NewIncludeMissing = true;
        vx::RunSessionAnalysis(session, runs, reporter);
        // Set last, so it stays false when the constructor returned early for want of speeches.
        ready = true;
    }
};

Fixture& fixture()
{
    // Built at the first call and kept, so the costly analysis runs once for all five benchmark
    // runs, and only after main has made its application object.
    static Fixture f;
    return f;
}

void readAllCells(const vx::KwicTable& table)
{
    // The total has no use in itself; handing it to DoNotOptimize keeps the compiler from dropping
    // the reads. Rows count from 1, so the loop includes rowCount() itself.
    qint64 chars = 0;
    for (int r = 1; r <= table.rowCount(); ++r)
        chars += table.cell(1, r).size() + table.cell(2, r).size() + table.cell(3, r).size();
    benchmark::DoNotOptimize(chars);
}

// The rows of THE under a rule; false (the benchmark skipped) without the sample's addresses.
struct TheRows {
    vx::KwicTable table;
    vx::KwicRetrieval engine;
    vx::KwicRequest request;
    bool prepare(benchmark::State& state, vx::ContextRule rule)
    {
        // The first call builds the fixture here, before the caller's timed loop starts.
        if (!fixture().ready) {
            state.SkipWithError("no sample data");
            return false;
        }
        const vx::Session& session = fixture().session;
        table.setVariables(session.project().TextVariables, session.project().IndependentVariables);
        request.keyword = QStringLiteral("THE");
        // Taken from the session, so the keyword search reads case as the session does.
        request.reading = session.caseReading();
        request.contexts.rule = rule;
        return true;
    }
};

void BM_Fill(benchmark::State& state)
{
    TheRows the;
    // The benchmark's argument, 0 to 3, is cast straight to the rule, so the range registered
    // below has to follow the order of the enumeration.
    if (!the.prepare(state, vx::ContextRule(state.range(0))))
        return;
    vx::Session& session = fixture().session;
    vx::KwicTable& table = the.table;
    vx::KwicRetrieval& engine = the.engine;
    const vx::KwicRequest& request = the.request;
    double seconds = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        vx::ProgramReporter reporter(session.progress());
        engine.retrieve(
            session.data(), session.options(), request, table, session.progress(), reporter, session.sampleRandom());
        // Inside the stopwatch on purpose: the rate covers producing the context cells as well as
        // finding the rows.
        readAllCells(table);
        seconds += t.nsecsElapsed() / 1e9;
        rows = table.rowCount();
    }
    // Uses the row count of the last pass for every pass: 320,000 rows in 0.8 s in one iteration
    // give 400,000 rows/s.
    const double perSecond = rows * double(state.iterations()) / seconds;
    state.counters["rows"] = rows;
    state.counters["rows_per_s"] = perSecond;
    // Indexed by the benchmark's argument; a wider range would need more names here, or the lookup
    // would run past the end.
    static const char* rules[] = { "None", "Paragraph", "Sentences", "Window of n words" };
    std::printf("KWIC fill, %s: %d rows at %.0f rows/s (target 300,000 rows/s or more)\n", rules[state.range(0)], rows,
        perSecond);
}
BENCHMARK(BM_Fill)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// Retrieves the rows once, outside the timing, then times the sort and the outline together. The
// number of iterations is fixed at one because a further pass would start from a table already
// sorted.
void BM_SortAndOutline(benchmark::State& state)
{
    TheRows the;
    if (!the.prepare(state, vx::ContextRule::Paragraph))
        return;
    vx::Session& session = fixture().session;
    vx::KwicTable& table = the.table;
    vx::ProgramReporter reporter(session.progress());
    the.engine.retrieve(
        session.data(), session.options(), the.request, table, session.progress(), reporter, session.sampleRandom());
    // The second entry is the order the printed line calls "Keyword & Before"; a change in the
    // order of the choices would change what is measured.
    const QList<vx::KwicSortChoice> choices = vx::KwicSortChoices(table);
    double seconds = 0;
    size_t items = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        vx::SortKwicTable(table, choices[1], {});
        // The outline is built after the sort and with the same choice, so its items follow the
        // sorted rows.
        items = vx::BuildKwicOutline(table, choices[1]).items.size();
        seconds += t.nsecsElapsed() / 1e9;
    }
    std::printf("KWIC \"Keyword & Before\" sort and outline of %d rows (%zu items): %.2f s (target 3 s or less)\n",
        table.rowCount(), items, seconds / double(state.iterations()));
}
BENCHMARK(BM_SortAndOutline)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the benchmarks run, since the first of them builds the fixture.
    QCoreApplication app(argc, argv);
    // Removes the library's own flags from the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
