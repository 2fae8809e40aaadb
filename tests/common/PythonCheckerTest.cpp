// The tests' Python checkers: a check run by the shared checker server answers exactly as the same
// check in a process of its own (arguments, working folder, environment, output, exit code, a death by
// signal), and one that outlives its time limit is ended.
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{

vxtest::ProcessResult runWith(bool direct, const QString& script, const QStringList& args)
{
    qputenv("VX_TEST_PYTHON_DIRECT", direct ? "1" : "0");
    vxtest::ProcessResult r = vxtest::runPython(script, args);
    qunsetenv("VX_TEST_PYTHON_DIRECT");
    return r;
}

TEST(PythonChecker, TheServerAnswersAsAProcessOfItsOwn)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    qputenv("VX_PROBE", "Grüße");
    struct Case {
        const char* script;
        QStringList args;
    };
    // Every script names numpy: those are the checks the server takes.
    const Case cases[] = {
        { "import numpy, os, sys\nprint(sys.argv, os.getcwd(), os.environ['VX_PROBE'], sys.path[0] == '')",
            { QStringLiteral("a b"), QStringLiteral("ü") } },
        { "import numpy, sys\nprint('x' * 300000)\nprint('half', file=sys.stderr)\nsys.exit(3)", {} },
        { "import numpy, sys\nsys.exit('a message')", {} },
        { "import numpy\nraise ValueError('broken')", {} },
        { "import numpy, os, signal\nos.kill(os.getpid(), signal.SIGKILL)", {} },
        { "import numpy, sys\nprint(sys.stdin.read() == '', __name__)", {} },
        { "import numpy, subprocess\nprint(subprocess.run(['sh', '-c', 'exit 4']).returncode)", {} },
    };
    for (const Case& c : cases) {
        const QString script = QString::fromUtf8(c.script);
        const vxtest::ProcessResult own = runWith(true, script, c.args);
        const vxtest::ProcessResult served = runWith(false, script, c.args);
        EXPECT_EQ(served.exitCode, own.exitCode) << c.script;
        EXPECT_EQ(served.out, own.out) << c.script;
        // A traceback names the file it ran in; the last line says what went wrong.
        EXPECT_EQ(served.err.trimmed().split(u'\n').last(), own.err.trimmed().split(u'\n').last()) << c.script;
    }
    EXPECT_EQ(runWith(false, QString::fromUtf8(cases[1].script), {}).out.size(), 300001);
    EXPECT_EQ(runWith(false, QString::fromUtf8(cases[4].script), {}).exitCode, -1);
    qunsetenv("VX_PROBE");
    QDir::setCurrent(before);
}

TEST(PythonChecker, ACheckPastItsTimeLimitIsEnded)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    // The server is started first: its start is not the check's time.
    ASSERT_EQ(vxtest::runPython(QStringLiteral("import numpy")).exitCode, 0);
    // The check says who it is, then would run for ten minutes. On a loaded machine it may not get as
    // far as saying who it is within a short limit: then it is tried again with a longer one.
    QFile file(pidFile);
    for (const int limit : { 3000, 10000, 30000 }) {
        QElapsedTimer clock;
        clock.start();
        const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral("import numpy, os, sys, time\n"
                                                                         "open(sys.argv[1], 'w').write(str(os.getpid()))\n"
                                                                         "time.sleep(600)"),
            { pidFile }, limit);
        EXPECT_EQ(r.err, QStringLiteral("timed out"));
        EXPECT_LT(clock.elapsed(), limit + 57000) << "the caller waited for the check rather than its time limit";
        if (file.exists())
            break;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the check did not start within its time limit";
    const QString process = QStringLiteral("/proc/") + QString::fromLatin1(file.readAll()).trimmed();
    QElapsedTimer gone;
    gone.start();
    while (QFileInfo::exists(process) && gone.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(process)) << "the check ran on after its time limit";
}

} // namespace
