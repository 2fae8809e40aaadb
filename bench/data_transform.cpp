// Cases per second of two passes over a project of 100,000 cases: the numeric transformation of
// "MEAN(Q1..Q5) * ZSCORE(X)" under a condition (each case read, evaluated, written), and a duplicate search
// keyed on a rich-text document of about 3 KB (each document converted to plain text and hashed).
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/cases/Duplicates.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/transform/Formula.h"
#include "data/transform/NumericTransform.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

// Runs a numeric transformation and a duplicate search over two generated tables that share one
// session. The Project object is made on first use and writes both tables; each benchmark then
// calls open() with the one it needs, which closes the other. Opening happens before the timed
// loop, so only the passes themselves are measured. The first benchmark writes its results into
// the table, while the second checks its count against the number of repeats planted in the data.
constexpr int kCases = 100000;

struct Project {
    // The program's objects, as main makes them; the transformations work on the project opened into it.
    vx::ProgramSession session;
    QTemporaryDir dir;
    vx::ScriptedDialogs dialogs;
    // Declared after the dialogs it is built from, so it is destroyed before them.
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
    vx::ScopedService<vx::ProgramWindows> windows { vx::setProgramWindows };
    QString numbers, documents;

    Project()
    {
        session.program().WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
        // The work folder is only a path until it is created here.
        QDir().mkpath(session.program().WorkFolder);
        session.program().ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
        session.program().MakerSettingsFile = dir.filePath(QStringLiteral("quennick.ini"));
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
        numbers = dir.filePath(QStringLiteral("numbers.dbf"));
        vx::VfpTableFiles::create(numbers,
            QStringLiteral("R3C_N0,C,12;SEX,I,4,NULL;Q1,B,8,2,NULL;Q2,B,8,2,NULL;Q3,B,8,2,NULL;Q4,B,8,2,NULL;"
                           "Q5,B,8,2,NULL;X,B,8,2,NULL;NEW,B,8,2,NULL"));
        {
            // The inner block ends this table object's life before open() uses the same file
            // through the session.
            vx::VfpTable t;
            t.open(numbers);
            for (int i = 0; i < kCases; ++i) {
                t.append();
                // Alternates 1 and 2, so the condition SEX = 1 holds for half of the cases and
                // both formulas are exercised.
                t.setValue(1, 1 + i % 2);
                // Leaves some answers unset so that MEAN meets missing values: case 16 lacks Q2,
                // as 16 + 1 = 17. With five questions and a step of 17, a case lacks one answer at
                // most.
                for (int q = 0; q < 5; ++q)
                    if ((i + q) % 17 != 0)
                        t.setValue(2 + q, double((i * (q + 3)) % 11));
                // Runs through 101 values from 0 to 33.33, which gives ZSCORE a spread to work
                // with.
                t.setValue(7, double(i % 101) / 3.0);
                t.post();
            }
        }
        documents = dir.filePath(QStringLiteral("documents.dbf"));
        vx::VfpTableFiles::create(documents, QStringLiteral("R3C_N0,C,12;DOC,BINARY,10,NULL"));
        {
            vx::VfpTable t;
            t.open(documents);
            // 64 bytes repeated 45 times make 2,880. The first space after \b0 only ends the
            // control word in RTF; the second one is text and keeps the two words apart.
            const QByteArray body
                = QByteArray("Lorem ipsum dolor sit amet, \\b consectetur\\b0  adipiscing elit. ").repeated(45);
            for (int i = 0; i < kCases; ++i) {
                t.append();
                // Every fourth document repeats the one before it.
                const int n = i % 4 == 3 ? i - 1 : i;
                // The number makes the documents differ: cases 0, 1 and 2 are distinct, and case 3
                // carries number 2 again. That plants 100,000 / 4 = 25,000 repeats.
                t.setValue(1,
                    QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Document ") + QByteArray::number(n)
                        + QByteArray("\\par ") + body + QByteArray("\\par}"));
                t.post();
            }
        }
    }

    void open(const QString& path)
    {
        // The order matters: the previous table is closed, the names and the mode are set, then
        // the file is opened, and the variables are read from it last.
        session.data().CloseTable();
        session.project().DataFileName = path;
        session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
        session.data().setDataMode(vx::DataMode::Table);
        session.data().OpenDataFile(path);
        vx::LoadMainTableVariableInfo(session.data(), session.project());
    }
};

Project& project()
{
    static Project p;
    return p;
}

void ConditionalFormula(benchmark::State& state)
{
    Project& p = project();
    p.open(p.numbers);
    vx::NumericTransformPlan plan;
    plan.target = QStringLiteral("NEW");
    plan.conditional = true;
    plan.condition = QStringLiteral("SEX = 1");
    plan.thenFormula = QStringLiteral("MEAN(Q1..Q5) * ZSCORE(X)");
    plan.elseFormula = QStringLiteral("X");
    qint64 written = 0;
    vx::FormulaRandom random;
    vx::ProgramReporter reporter(p.session.progress());
    // Adds up over both iterations to match the total time behind the rate. The formulas read SEX,
    // Q1 to Q5 and X but not NEW, so the second pass has the same input as the first.
    for (auto _ : state)
        written += vx::RunNumericTransform(p.session.data(), reporter, random, plan);
    state.counters["cases/s"] = benchmark::Counter(double(written), benchmark::Counter::kIsRate);
}
BENCHMARK(ConditionalFormula)->Unit(benchmark::kMillisecond)->Iterations(2);

void DuplicateSearchOfDocuments(benchmark::State& state)
{
    Project& p = project();
    p.open(p.documents);
    int found = 0;
    vx::ProgramReporter reporter(p.session.progress());
    for (auto _ : state) {
        // A new search for each iteration, so nothing found in one pass carries over to the next.
        vx::DuplicateSearch s(p.session.data(), { QStringLiteral("DOC") }, vx::CaseReading {});
        s.run(reporter);
        found = int(s.duplicateRecords().size());
    }
    // Guards the figure: a search that misses repeats, or reports both members of a pair, would
    // differ from 25,000 and be marked as an error.
    if (found != kCases / 4)
        state.SkipWithError("wrong number of duplicates");
    state.counters["cases/s"] = benchmark::Counter(double(state.iterations()) * kCases, benchmark::Counter::kIsRate);
}
BENCHMARK(DuplicateSearchOfDocuments)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
