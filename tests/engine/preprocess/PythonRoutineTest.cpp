// Script routines in their own process: results, None, missing function and errors; one compile per
// script; a script that never returns, blocks, ends or crashes its process is stopped or reported; and a
// "[PYTHON]" routine file used through the routine hooks the program installs.
#include "engine/preprocess/PythonRoutine.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/ProgramSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

const PythonWaiter kNeverStop = [](qint64) { return false; };

PythonOutcome run(PythonRoutine& python, const QString& script, const QString& text)
{
    python.setScript(script);
    return python.apply(text, kNeverStop);
}

} // namespace

TEST(PythonRoutine, OutcomesOfScripts)
{
    PythonRoutine python; // its host process, started on first use
    const struct {
        const char* script;
        PythonOutcome::Kind kind;
        const char* text; // the result, or a part of the error
        bool none;
    } cases[] = {
        { "def preprocessText(text):\n    return text.upper()\n", PythonOutcome::Done, "ÉTÉ ABC", false },
        { "def preprocessText(text):\n    return None\n", PythonOutcome::Done, "", true },
        { "def preprocessText(text):\n    return len(text)\n", PythonOutcome::Done, "7", false },
        { "def other(text):\n    return text\n", PythonOutcome::NoFunction, "", false },
        { "preprocessText = 3\n", PythonOutcome::NoFunction, "", false },
        { "def preprocessText(text)\n    return text\n", PythonOutcome::Failed, "SyntaxError", false },
        { "def preprocessText(text):\n    raise ValueError('bad text')\n", PythonOutcome::Failed,
            "ValueError: bad text", false },
    };
    for (const auto& c : cases) {
        const PythonOutcome o = run(python, QString::fromUtf8(c.script), QStringLiteral("été abc"));
        EXPECT_EQ(o.kind, c.kind) << c.script << " " << o.error.toStdString();
        EXPECT_EQ(o.none, c.none) << c.script;
        if (c.kind == PythonOutcome::Done) {
            EXPECT_EQ(o.text, QString::fromUtf8(c.text)) << c.script;
        } else if (c.kind == PythonOutcome::Failed) {
            EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.text))) << o.error.toStdString();
        }
    }
}

TEST(PythonRoutine, AScriptCompilesOnceUntilItChanges)
{
    PythonRoutine python; // its host process, started on first use
    const QString script = QStringLiteral("calls = 0\ndef preprocessText(text):\n    global calls\n"
                                          "    calls += 1\n    return text + str(calls)\n");
    python.setScript(script);
    // compileCount is for this test: what the script keeps between texts does not show a compilation.
    const int before = python.compileCount();
    EXPECT_EQ(python.apply(QStringLiteral("a"), kNeverStop).text, QStringLiteral("a1"));
    EXPECT_EQ(python.apply(QStringLiteral("b"), kNeverStop).text, QStringLiteral("b2"));
    EXPECT_EQ(python.compileCount(), before + 1);
    // One character more: compiled again, its state starts afresh.
    python.setScript(script + QStringLiteral(" "));
    EXPECT_EQ(python.apply(QStringLiteral("c"), kNeverStop).text, QStringLiteral("c1"));
    EXPECT_EQ(python.compileCount(), before + 2);
}

TEST(PythonRoutine, AScriptThatNeverReturnsIsStopped)
{
    PythonRoutine python; // its host process, started on first use
    const char* endless[] = {
        "def preprocessText(text):\n    while True:\n        pass\n",
        "while True:\n    pass\n", // while compiling
    };
    for (const char* script : endless) {
        int polls = 0;
        QElapsedTimer timer;
        timer.start();
        python.setScript(QString::fromUtf8(script));
        const PythonOutcome o = python.apply(QStringLiteral("x"), [&](qint64 elapsed) {
            ++polls;
            return elapsed > 300;
        });
        EXPECT_EQ(o.kind, PythonOutcome::Stopped) << script << " " << o.error.toStdString();
        EXPECT_GE(polls, 2);
        EXPECT_LT(timer.elapsed(), 60000); // a blowup bound, not a speed figure
        // The interpreter goes on serving the next script.
        EXPECT_EQ(run(python, QStringLiteral("def preprocessText(t):\n    return t * 2\n"), QStringLiteral("ab")).text,
            QStringLiteral("abab"));
    }
}

TEST(PythonRoutine, ARoutineThatEndsBlocksOrCrashesItsProcessLeavesTheProgram)
{
    PythonRoutine python; // its host process, started on first use
    // Each routine runs in its own process: a routine that ends that process, crashes it, or blocks in
    // C where no Python instruction runs, is reported or stopped, and the next routine runs as usual.
    struct Case {
        const char* name;
        const char* script;
        qint64 stopAfterMs; // -1: the waiter never stops it
        int limitMs;
        PythonOutcome::Kind kind;
        const char* error; // part of the error
    };
    const Case cases[] = {
        { "os._exit", "import os\ndef preprocessText(text):\n    os._exit(3)\n", -1, 120000, PythonOutcome::Failed,
            "exit code 3" },
        { "a crash of the interpreter", "import ctypes\ndef preprocessText(text):\n    return ctypes.string_at(0)\n",
            -1, 120000, PythonOutcome::Failed, "signal 11" },
        { "blocked in C, stopped", "import time\ndef preprocessText(text):\n    time.sleep(600)\n", 300, 120000,
            PythonOutcome::Stopped, "" },
        { "blocked in C past the time limit", "import time\ndef preprocessText(text):\n    time.sleep(600)\n", -1, 1000,
            PythonOutcome::Failed, "did not finish within 1 seconds" },
        { "blocked while compiling, stopped", "import time\ntime.sleep(600)\n", 300, 120000, PythonOutcome::Stopped,
            "" },
        { "printing", "def preprocessText(text):\n    print('noise' * 10000)\n    return text.upper()\n", -1, 120000,
            PythonOutcome::Done, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        python.setTimeLimit(c.limitMs);
        python.setScript(QString::fromUtf8(c.script));
        QElapsedTimer timer;
        timer.start();
        const PythonOutcome o = python.apply(
            QStringLiteral("text"), [&](qint64 elapsed) { return c.stopAfterMs >= 0 && elapsed > c.stopAfterMs; });
        python.setTimeLimit(120000);
        EXPECT_EQ(o.kind, c.kind) << o.error.toStdString();
        EXPECT_TRUE(o.error.contains(QLatin1String(c.error))) << o.error.toStdString();
        if (c.kind == PythonOutcome::Done) {
            EXPECT_EQ(o.text, QStringLiteral("TEXT"));
        }
        EXPECT_LT(timer.elapsed(), 30000) << "ended long before the routine would have";
        EXPECT_EQ(run(python, QStringLiteral("def preprocessText(t):\n    return t * 2\n"), QStringLiteral("ab")).text,
            QStringLiteral("abab"));
    }
}

class PythonRoutineFile : public ::testing::Test
{
protected:
    PythonRoutineFile()
        : guard(dialogs)
    {
        const QString root = dir.path() + QLatin1Char('/');
        QDir(root).mkpath("proof");
        session.program().SpellingFolder = root + "proof/";
        session.program().ProgramProofFolder = root + "proof/";
        QFile::setPermissions(session.program().SpellingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        session.options().PreprocessingActive = true;
        session.progress() = ProgressState {};
        installPythonRoutineHooks(preprocessing, *session.python(), programReporter);
    }
    ~PythonRoutineFile() override
    {
        session.options().PreprocessingActive = false;
        session.options().PreprocessingList.clear();
        session.program() = ProgramState {};
    }
    void routine(const QString& name, const QByteArray& content)
    {
        QFile f(session.program().SpellingFolder + name + ".exp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF[PYTHON]\r\n" + content);
        f.close();
        session.options().PreprocessingList = name;
    }

    QTemporaryDir dir;
    ProgramSession session;
    ScriptedDialogs dialogs;
    ScopedUserDialogs guard;
    // Stop on the progress window reaches the program windows (the recount buttons).
    ScopedService<ProgramWindows> neutralWindows { setProgramWindows };
    // The program's reporting, as main installs the hooks with and the session's routine reports
    // through: the scripted dialogs see what it shows.
    ProgramReporter programReporter { session.progress() };
    PreprocessingRoutine preprocessing { session.program(), session.options(), programReporter };
};

TEST_F(PythonRoutineFile, ARoutineFileTransformsTexts)
{
    routine("Upper", "def preprocessText(text):\r\n    return text.upper()\r\n");
    ASSERT_TRUE(preprocessing.prepare(false)) << dialogs.shownTexts().join('|').toStdString();
    QString text = QStringLiteral("some words");
    preprocessing.apply(text);
    EXPECT_EQ(text, QStringLiteral("SOME WORDS"));

    routine("Nothing", "def preprocessText(text):\r\n    return None\r\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    text = QStringLiteral("kept");
    preprocessing.apply(text);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

TEST_F(PythonRoutineFile, UnusableScriptsStopBeforeTheRun)
{
    routine("NoFunction", "def transform(text):\r\n    return text\r\n");
    EXPECT_FALSE(preprocessing.prepare(false));
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Unable to load Python script.") });
    EXPECT_FALSE(preprocessing.PreprocessInfo.IsActive);

    dialogs.clear();
    routine("Broken", "def preprocessText(text):\r\n    return text +\r\n");
    EXPECT_FALSE(preprocessing.prepare(false));
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("SyntaxError")));

    // A failure while a text is transformed is told once; the texts stay as they were.
    dialogs.clear();
    routine("Fails", "def preprocessText(text):\r\n    return text.nosuchmethod()\r\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    for (int i = 0; i < 3; ++i) {
        QString text = QStringLiteral("same");
        preprocessing.apply(text);
        EXPECT_EQ(text, QStringLiteral("same"));
    }
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("AttributeError")));
}

TEST_F(PythonRoutineFile, StopEndsAnEndlessScriptOfARun)
{
    routine("Endless", "def preprocessText(text):\r\n    while True:\r\n        pass\r\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    session.progress().StopRequested = true; // pressed while the script runs
    QString text = QStringLiteral("left as it was");
    preprocessing.apply(text);
    EXPECT_EQ(text, QStringLiteral("left as it was"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()); // a stop is no error
}

// The run may be under a progress window without Stop when a script hangs: after two seconds on one
// text the routine shows its own window with Stop, and pressing it ends the script.
TEST_F(PythonRoutineFile, AHangingTextShowsStopAndItsStopEndsTheScript)
{
    routine("Endless", "def preprocessText(text):\r\n    while True:\r\n        pass\r\n");
    ASSERT_TRUE(preprocessing.prepare(false));
    dialogs.clear();
    dialogs.pressStopAfter(0, session.progress());
    QString text = QStringLiteral("left as it was");
    preprocessing.apply(text);
    EXPECT_EQ(text, QStringLiteral("left as it was"));
    ASSERT_FALSE(dialogs.progressCalls().isEmpty());
    EXPECT_EQ(dialogs.progressCalls().first().text, QStringLiteral("Running Python script..."));
    EXPECT_TRUE(dialogs.progressCalls().first().withStop);
    EXPECT_TRUE(session.progress().StopRequested);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}
