// The data window on a generated 100,000-case project: the time from opening the table to the grid's
// first screen of cells, and to the last case's cells, with and without a filter; and the time to build
// the document editor's keyword list from 20,000 dictionary items (2,000 wildcards) and 50,000 matched
// words.
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/window/DataGridModel.h"
#include "data/window/Highlighting.h"
#include "engine/run/ProgramSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Times what a user waits for in the data window, without showing one. The grid benchmark opens a
// generated table, puts a model on it and asks for cells as a view would, once from the top and
// once at the last case, with its own clock for each stage. The keyword benchmark needs no table:
// it fills an input in memory and times only the building of the list. The fixture writes the
// table on first use but leaves opening it to the timed loop.
constexpr int kRecords = 100000;
constexpr int kScreenRows = 40;

struct Fixture {
    // The program's objects, as main makes them; the grid reads the project opened into it.
    vx::ProgramSession session;
    QTemporaryDir dir;
    QString path;
    Fixture()
    {
        path = dir.filePath(QStringLiteral("MRWProj.dbf"));
        vx::VfpTableFiles::create(
            path, QStringLiteral("R3C_N0,C,12;NAME,C,40,NULL;AGE,I,4,NULL;SCORE,B,8,2,NULL;DOC,M,4"));
        vx::VfpTable t;
        t.open(path);
        const QString text = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ").repeated(20);
        for (int i = 0; i < kRecords; ++i) {
            t.append();
            t.setValue(1, QStringLiteral("Case %1").arg(i));
            // Ages run from 0 to 89, so the filter AGE > 44 keeps half of each full cycle: 1,111
            // cycles of 45 make 49,995 cases.
            t.setValue(2, i % 90);
            t.setValue(3, i / 7.0);
            t.setValue(4, text);
            t.post();
        }
        t.close();
        session.project().DataFileName = path;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Stops at the last row, so a start near the end reads fewer than 40 rows.
void readScreen(vx::DataGridModel& m, int firstRow)
{
    for (int r = firstRow; r < firstRow + kScreenRows && r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            benchmark::DoNotOptimize(m.data(m.index(r, c), Qt::DisplayRole));
}

void GridFirstScreenAndLastCase(benchmark::State& state)
{
    Fixture& f = fixture();
    const bool filtered = state.range(0) != 0;
    double firstMs = 0, lastMs = 0, openMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        f.session.data().OpenDataFile(f.path);
        if (filtered)
            vx::ApplyCaseFilter(f.session.data(), f.session.project(), QStringLiteral("AGE > 44"));
        // With a filter this includes applying it, not just opening the table.
        openMs += t.nsecsElapsed() / 1e6;
        vx::DataGridModel m(f.session.data(), f.session.project());
        m.reload();
        readScreen(m, 0);
        // Not restarted since the opening, so this figure contains the one before it, plus the
        // model's reload and the first 40 rows.
        firstMs += t.nsecsElapsed() / 1e6;
        t.restart();
        // Starting at the last row reads that one row only.
        readScreen(m, m.rowCount() - 1);
        lastMs += t.nsecsElapsed() / 1e6;
        // Undone before closing so that the next iteration opens the table without a filter. The
        // counters leave this clean-up out, while the framework's own time includes it.
        if (filtered)
            vx::RemoveCaseFilter(f.session.data(), f.session.project());
        f.session.data().CloseTable();
    }
    state.counters["first screen ms"] = firstMs / double(state.iterations());
    state.counters["last case ms"] = lastMs / double(state.iterations());
    state.counters["of which opening ms"] = openMs / double(state.iterations());
}
BENCHMARK(GridFirstScreenAndLastCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void KeywordList(benchmark::State& state)
{
    vx::HighlightInput in;
    for (int i = 0; i < 20000; ++i) {
        QString t = i % 10 == 0 ? QStringLiteral("p%1*").arg(i) : QStringLiteral("w%1x").arg(i);
        // Some plain items get an underscore form instead: 14 becomes "w14_z14", as arg replaces
        // both marks.
        if (i % 10 != 0 && i % 7 == 0)
            t = QStringLiteral("w%1_z%1").arg(i);
        in.dictionary.append({ t, QStringLiteral("C%1").arg(i % 50) });
        // There are 50 categories, C0 to C49, so later rounds insert names already present.
        in.categories.insert(QStringLiteral("C%1").arg(i % 50), { QColor(Qt::green), QColor(Qt::black) });
    }
    for (int i = 0; i < 50000; ++i)
        in.matchedWords << (i % 2 ? QStringLiteral("p%1abc").arg((i % 2000) * 10) : QStringLiteral("w%1x").arg(i));
    // Argument 0 chooses C10 alone, whose 400 items (10, 60, 110 ...) are all wildcards; argument
    // 1 takes every category.
    in.chosen = state.range(0) ? vx::kAllCategories : QStringLiteral("C10");
    qsizetype n = 0;
    for (auto _ : state)
        n = vx::buildKeywords(in).size();
    state.counters["keywords"] = double(n);
}
BENCHMARK(KeywordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A program without windows: opening and filtering report progress to the neutral ones.
    vx::ScopedService<vx::ProgramWindows> windows(vx::setProgramWindows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
