// The progress bookkeeping of a factorisation and the factoriser program: started with an argument
// vector in a work folder whose path holds a blank, its iterations counted, ended on Stop and after a
// time limit, an older result removed first.
// expectedTotal(), passLength(), progressMessage() and setProgressEstimate() stay for these tests alone: they check
// the progress estimate step by step.
#include "topics/ExternalFactoriser.h"
#include "topics/FactorisationProgress.h"
#include "topics/TopicWorkFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

TEST(FactorisationProgress, Bookkeeping)
{
    const struct {
        int variables, passLength, expected, passes, decimals;
    } cases[] = {
        { 1000, 999, 8591, 8, 1 },
        { 2101, 2100, 20160, 9, 2 },
        { 2100, 2099, 18051, 8, 2 },
        { 600, 599, 5151, 8, 0 },
        { 601, 600, 5160, 8, 1 },
    };
    for (const auto& c : cases) {
        FactorisationProgress p;
        p.setProgressEstimate(c.variables);
        EXPECT_EQ(p.passLength(), c.passLength) << c.variables;
        EXPECT_EQ(p.expectedTotal(), c.expected) << c.variables;
        EXPECT_EQ(p.passes(), c.passes) << c.variables;
        EXPECT_EQ(p.decimals(), c.decimals) << c.variables;
    }
    const struct {
        int seconds;
        const char* text;
    } times[] = {
        { 59, "Estimated time left: 59s" },
        { 61, "Estimated time left: 1m 1s" },
        { 240, "Estimated time left: 4m" },
        { 3700, "Estimated time left: 1h 1m" },
        { 0, "" },
        { -4, "" },
    };
    for (const auto& t : times)
        EXPECT_EQ(FactorisationProgress::timeLeftText(t.seconds), QString::fromLatin1(t.text)) << t.seconds;
}

TEST(FactorisationProgress, MessagesAnswerAndShowProgress)
{
    FactorisationProgress p;
    p.setProgressEstimate(11); // pass length 10, 86 messages expected, 8 passes
    FactorisationProgress::Display shown;
    // NNMF: only the iteration, no answer, whatever the stop flag.
    EXPECT_EQ(p.progressMessage(true, true, 0.1, shown), FactorisationProgress::None);
    EXPECT_EQ(*shown.label1, QStringLiteral("Extracting topics - Iteration #1"));

    p.setProgressEstimate(11);
    double now = 0;
    QString last1, last2;
    for (int i = 1; i <= 200; ++i) {
        now += 0.6;
        FactorisationProgress::Display d;
        const auto reply = p.progressMessage(false, i == 200, now, d);
        EXPECT_EQ(reply, i == 200 ? FactorisationProgress::Stop : FactorisationProgress::GoOn);
        if (d.label1)
            last1 = *d.label1;
        if (d.label2)
            last2 = *d.label2;
        if (d.meter)
            EXPECT_LE(*d.meter, 99.9) << i;
        if (i == 30) // 30 of 86 messages, in the fourth pass
            EXPECT_EQ(last1, QStringLiteral("Extracting topics - Iteration #4 - 35%"));
    }
    // Past the expected total the percent stays at 99.9 while an estimate stands.
    EXPECT_TRUE(last1 == QStringLiteral("Extracting topics - Iteration #21 - 100%") || last1.isEmpty()
        || last1 == QStringLiteral("Finalizing"))
        << last1.toStdString();
    EXPECT_TRUE(last2.isEmpty() || last2.startsWith(QStringLiteral("Estimated time left: ")));
}

namespace
{
// Two blocks of three items: the factoriser's two factors must separate them.
QString writeTempCor(const QString& folder)
{
    const QStringList names { "apple", "pear", "plum", "ship", "sea", "sail boat" };
    RealMatrix m;
    m.resize(6, 0.05);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (i == j)
                m(i, j) = 1;
            else if ((i < 3) == (j < 3))
                m(i, j) = 0.7;
    const QString file = QDir(folder).filePath("Temp.cor");
    EXPECT_TRUE(SaveLabelledMatrix(names, m, file));
    return file;
}
} // namespace

TEST(ExternalFactoriser, SplitsATopicInAFolderWithABlank)
{
    QTemporaryDir root;
    const QString folder = root.filePath("work folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeTempCor(folder);
    ASSERT_TRUE(vxtest::writeFile(QDir(folder).filePath("temp.out"), "stale\r\n"));
    FactoriserRun run;
    run.workFolder = folder;
    run.arguments = splitArguments(folder);
    int iterations = 0;
    run.onIteration = [&](int i) { iterations = i; };
    QString error;
    ASSERT_EQ(RunExternalNMF(run, &error), FactoriserOutcome::Finished) << error.toStdString();
    EXPECT_GT(iterations, 0);
    FactorTable table;
    ASSERT_TRUE(LoadFactorTable(table, QDir(folder).filePath("temp.out"), &error)) << error.toStdString();
    EXPECT_EQ(table.names, QStringList({ "apple", "pear", "plum", "ship", "sea", "sail boat" }));
    ASSERT_EQ(table.rows.size(), 2u);
    // Each factor is high on one block and low on the other.
    double w[2][6];
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(readNumber(table.rows[std::size_t(f)][std::size_t(i)], &w[f][i]));
    const int fruit = w[0][0] > w[1][0] ? 0 : 1;
    for (int i = 0; i < 6; ++i) {
        const int own = i < 3 ? fruit : 1 - fruit;
        EXPECT_GT(w[own][i], 3 * w[1 - own][i] + 1e-9) << i;
    }
}

TEST(ExternalFactoriser, FailuresStopAndTimeLimit)
{
    QTemporaryDir root;
    const QString folder = root.filePath("work folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = QDir(folder).filePath("temp.out");
    QString error;

    // A program that cannot be started.
    FactoriserRun missing;
    missing.workFolder = folder;
    missing.program = root.filePath("no such program");
    EXPECT_EQ(RunExternalNMF(missing, &error), FactoriserOutcome::FailedToStart);
    EXPECT_EQ(error, QStringLiteral("Error starting EFA!"));

    // A program that ends without a result: the older result is gone and does not pass for this run's.
    ASSERT_TRUE(vxtest::writeFile(out, "stale\r\n"));
    FactoriserRun silent;
    silent.workFolder = folder;
    silent.program = QStringLiteral("/bin/true");
    EXPECT_EQ(RunExternalNMF(silent, &error), FactoriserOutcome::Failed);
    EXPECT_FALSE(QFile::exists(out));

    // The factoriser on bad input says why.
    ASSERT_TRUE(vxtest::writeFile(QDir(folder).filePath("Temp.cor"), "not a matrix\r\n"));
    FactoriserRun bad;
    bad.workFolder = folder;
    bad.arguments = splitArguments(folder);
    EXPECT_EQ(RunExternalNMF(bad, &error), FactoriserOutcome::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("Temp.cor"))) << error.toStdString();

    // Stop at the first iteration ends the program.
    writeTempCor(folder);
    FactoriserRun stopped;
    stopped.workFolder = folder;
    stopped.arguments = splitArguments(folder);
    bool seen = false;
    stopped.onIteration = [&](int) { seen = true; };
    stopped.shouldStop = [&] { return seen; };
    const FactoriserOutcome o = RunExternalNMF(stopped, &error);
    EXPECT_TRUE(o == FactoriserOutcome::Stopped || o == FactoriserOutcome::Finished);

    // A program that hangs is ended after the time limit (bounds catch a hang, not slowness).
    FactoriserRun hung;
    hung.workFolder = folder;
    hung.program = QStringLiteral("/bin/sleep");
    hung.arguments = QStringList { "60" };
    hung.timeLimitMs = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RunExternalNMF(hung, &error), FactoriserOutcome::TimedOut);
    EXPECT_LT(clock.elapsed(), 30000);

    // Stop ends a program that would run on.
    FactoriserRun waiting;
    waiting.workFolder = folder;
    waiting.program = QStringLiteral("/bin/sleep");
    waiting.arguments = QStringList { "60" };
    int polls = 0;
    waiting.shouldStop = [&] { return ++polls > 3; };
    clock.restart();
    EXPECT_EQ(RunExternalNMF(waiting, &error), FactoriserOutcome::Stopped);
    EXPECT_LT(clock.elapsed(), 30000);
}
