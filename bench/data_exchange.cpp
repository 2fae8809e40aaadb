// Appending from another table on generated 100,000-case tables: new cases by a key (half of the source's
// keys are new), and 10 variables by a key. Each figure is the seconds of one run (asked: 30 s or less).
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/exchange/TableAppend.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Times two append routines on tables that are generated once per process. The first call of
// tables() writes the project and the source; before each timed run a fresh copy of the project is
// opened in the session that main owns, because appending changes the table it works on. Each
// benchmark passes a callback that fills in the choice a user would make, and keeps its own clock
// beside the framework's. The windows, the scripted answers and the session have to exist before
// the benchmarks start.
constexpr int kCases = 100000;

// A project table of kCases cases keyed by ID (0, 2, 4...), and a source of kCases cases keyed by ID
// (0, 1, 2...: every other one is new) with 10 more variables.
struct Tables {
    QTemporaryDir dir;
    QString project;
    QString source;
    Tables()
    {
        project = dir.filePath(QStringLiteral("MRWProj.dbf"));
        source = dir.filePath(QStringLiteral("SOURCE.dbf"));
        QString extra;
        // Even numbers become doubles and odd ones text of 20 characters. fill() picks its values
        // by the same parity, so the two must change together.
        for (int v = 0; v < 10; ++v)
            extra += v % 2 ? QStringLiteral(";V%1,C,20,NULL").arg(v) : QStringLiteral(";V%1,B,8,2,NULL").arg(v);
        vx::VfpTableFiles::create(project, QStringLiteral("R3C_N0,C,12;ID,I,4,NULL;NAME,C,30,NULL;AGE,I,4,NULL"));
        vx::VfpTableFiles::create(
            source, QStringLiteral("R3C_N0,C,12;ID,I,4,NULL;NAME,C,30,NULL;AGE,I,4,NULL") + extra);
        // Step 2 gives the project the IDs 0 to 199,998, and step 1 gives the source 0 to 99,999.
        // They share the 50,000 even IDs below 100,000; the 50,000 odd ones exist in the source
        // only.
        fill(project, 2, 0);
        fill(source, 1, 10);
    }
    // Fields are addressed by position: 0 to 3 are the columns both tables share, and the extras
    // start at 4. A changed column list in the constructor needs the same change here.
    static void fill(const QString& path, int step, int extras)
    {
        vx::VfpTable t;
        t.open(path);
        for (int i = 0; i < kCases; ++i) {
            t.append();
            t.setValue(0, QStringLiteral("C%1").arg(i));
            t.setValue(1, i * step);
            t.setValue(2, QStringLiteral("Name %1").arg(i * step));
            t.setValue(3, i % 90);
            for (int v = 0; v < extras; ++v)
                t.setValue(4 + v, v % 2 ? QVariant(QStringLiteral("text %1").arg(i)) : QVariant(i / 3.0));
            t.post();
        }
        t.close();
    }
    void openProject(vx::Session& session)
    {
        // The table of the previous run lies in the folder removed below, so it is closed first.
        session.data().CloseTable();
        // A fresh copy of the project for each run.
        const QString work = dir.filePath(QStringLiteral("run"));
        // QFile::copy does not overwrite an existing file, so without this removal a second run
        // would work on the table already appended to.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        // One file is enough, since the column list has no memo field that would bring a second
        // file along.
        QFile::copy(project, work + QStringLiteral("/MRWProj.dbf"));
        session.project().DataFileName = work + QStringLiteral("/MRWProj.dbf");
        session.project().ProjectOptionsFile = work + QStringLiteral("/MRWProj.wpj");
        session.data().OpenDataFile(session.project().DataFileName);
        // The variable list is read from the table just opened, so this comes after OpenDataFile.
        vx::LoadMainTableVariableInfo(session.data(), session.project());
    }
};

Tables& tables()
{
    // Built on the first call, which the benchmarks make ahead of their timed loops, and kept
    // until the process ends.
    static Tables t;
    return t;
}

void AppendNewCasesByKey(benchmark::State& state, vx::Session& session)
{
    Tables& t = tables();
    double seconds = 0;
    qint64 added = 0;
    for (auto _ : state) {
        // Copying and opening the project stay out of the framework's time, and out of the
        // separate clock, which starts after them.
        state.PauseTiming();
        t.openProject(session);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        vx::ProgramReporter reporter(session.progress());
        added = vx::AppendCasesFromFile(session.data(), session.project(), session.program(), session.progress(),
            reporter, t.source, [](vx::CaseAppendChoice& c) {
                // Stands in for the user's choice: match on ID and take only cases whose key the
                // project lacks, here the odd IDs.
                c.keys = { QStringLiteral("ID") };
                c.newOnly = true;
                return true;
            }).added;
        seconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["seconds (30 asked)"] = seconds / double(state.iterations());
    state.counters["cases added"] = double(added);
}
void AppendTenVariablesByKey(benchmark::State& state, vx::Session& session)
{
    Tables& t = tables();
    double seconds = 0;
    qint64 matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.openProject(session);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        vx::ProgramReporter reporter(session.progress());
        matched = vx::AppendVariablesFromFile(
            session.data(), session.project(), session.program(), reporter, t.source, [](vx::VariableAppendChoice& c) {
                // Only the key is set; the rest of the choice stays as the routine hands it over.
                // Project cases with IDs from 100,000 up have no partner in the source.
                c.keys = { QStringLiteral("ID") };
                return true;
            }).matched;
        seconds += clock.nsecsElapsed() / 1e9;
    }
    // An average over the iterations; with the single iteration registered in main it is the time
    // of that run.
    state.counters["seconds (30 asked)"] = seconds / double(state.iterations());
    state.counters["cases matched"] = double(matched);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vx::ScopedService<vx::ProgramWindows> windows(vx::setProgramWindows);
    // Opening and closing a project tell the windows: none here.
    // Messages and the question "Are you sure...?" answered without a window.
    vx::ScriptedDialogs dialogs;
    // Ten Yes answers are queued for the whole process, and both benchmarks draw on them.
    for (int i = 0; i < 10; ++i)
        dialogs.answer(vx::mrYes);
    vx::ScopedUserDialogs scoped(dialogs);
    // The program objects the project is opened into, as main makes them.
    vx::ProgramSession session;
    QTemporaryDir work;
    session.program().WorkFolder = work.path() + QLatin1Char('/');
    session.program().WorkTempFolder = work.path() + QStringLiteral("/MRW_Temp/");
    session.program().ProgramSettingsFile = work.filePath(QStringLiteral("verbarix.ini"));
    session.program().MakerSettingsFile = work.filePath(QStringLiteral("quennick.ini"));
    // Registered at run time because the functions take the session as a second argument. The
    // lambda holds it by reference, which works as the session lives in main until the benchmarks
    // are done.
    benchmark::RegisterBenchmark(
        "AppendNewCasesByKey", [&session](benchmark::State& state) { AppendNewCasesByKey(state, session); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "AppendTenVariablesByKey", [&session](benchmark::State& state) { AppendTenVariablesByKey(state, session); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The open table lies in the folder of the static Tables object, which is removed only after
    // main returns, so the table is closed while its file still exists.
    session.data().CloseTable();
    return 0;
}
