// Nothing lost on a full or failing disk, a crash or a second copy of the program. The program's savers
// run in child processes (vx_fault_saver): with a preloaded library that fails their n-th write, flush,
// rename or file creation; killed with SIGKILL at random moments; two at once on one project. Afterwards
// the old or the new content is on disk, whole, every failure was reported with its cause, and nothing of
// ours is left beside the user's files.
#include "common/environment/ServiceSlot.h"
#include "common/files/AtomicFile.h"
#include "common/ui/ProgramWindows.h"
#include "data/project/ProjectPackage.h"

#include "TestSupport.h"
#include "data/project/ProjectFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The child saver and the preloaded library, built beside this test program.
QString saverProgram()
{
    return vxtest::binaryPath(QStringLiteral("tests/data/vx_fault_saver"));
}

QString faultShim()
{
    return vxtest::binaryPath(QStringLiteral("tests/data/libvx_faultshim.so"));
}

struct SaverRun {
    int exitCode = -1;
    QString out; // what it printed, with its error output
    QString stdOut;
    int onDisk = -1; // the generation the saver found on disk after its save
};

SaverRun runSaver(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(saverProgram(), args);
    SaverRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.out = QStringLiteral("timed out");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.stdOut = QString::fromUtf8(p.readAllStandardOutput());
    r.out = r.stdOut + QString::fromUtf8(p.readAllStandardError());
    static const QRegularExpression onDisk(QStringLiteral("on disk (-?\\d+)"));
    const auto m = onDisk.match(r.out);
    r.onDisk = m.hasMatch() ? m.captured(1).toInt() : -1;
    return r;
}

// Our temporaries and journals left in a folder.
QStringList leftovers(const QString& folder)
{
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        bool ours = name.endsWith(QLatin1String(".vxnew")) || name.endsWith(QLatin1String(".vxjournal"))
            || name.endsWith(QLatin1String(".lock"));
        for (const QString& target : names)
            ours = ours || IsTemporaryOf(name, target);
        // A temporary whose target does not exist (yet): a hidden name with a random 8-letter tail.
        static const QRegularExpression hidden(QStringLiteral("^\\..+\\.[A-Za-z0-9]{8}(\\.[A-Za-z0-9]{6})?$"));
        ours = ours || hidden.match(name).hasMatch();
        if (ours)
            found << name;
    }
    return found;
}

const char* const kWriters[] = { "ini", "layered", "strings", "variables", "copy", "package", "unpack", "restructure",
    "index", "stata", "stata-table", "dbf-table", "project" };

// Writers that save two files one after the other (or several members): a failure between them leaves
// the first one new; each file is still whole. The table engine's rewrite goes forward once its journal
// is written: a failure after that point is reported and the next open finishes the switch.
bool savesSeveralFiles(const QString& writer)
{
    return writer == QLatin1String("variables") || writer == QLatin1String("unpack")
        || writer == QLatin1String("layered") || writer == QLatin1String("restructure")
        || writer == QLatin1String("dbf-table");
}

class Writers : public ::testing::TestWithParam<const char*>
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writer = QLatin1String(GetParam());
        const SaverRun setup = runSaver({ writer, QStringLiteral("setup"), dir.path() });
        ASSERT_EQ(setup.exitCode, 0) << setup.out.toStdString();
    }

    QString out() const { return dir.filePath(QStringLiteral("out")); }

    QTemporaryDir dir;
    QString writer;
};

} // namespace

TEST_P(Writers, AFailingDiskLeavesTheOldFilesWholeAndSaysWhy)
{
    struct Fault {
        const char* op;
        const char* error;
        int count; // failing calls from the n-th on; 0: every one after (a disk that stays full)
        const char* cause; // what the message must say
    };
    const Fault faults[] = {
        { "write", "ENOSPC", 0, "No space left on device" },
        { "write", "EIO", 1, "Input/output error" },
        { "fsync", "EIO", 1, "Input/output error" },
        { "rename", "EIO", 1, "Input/output error" },
        { "create", "EDQUOT", 1, "Disk quota exceeded" },
    };
    const QString report = dir.filePath(QStringLiteral("faults.txt"));
    int gen = 0;
    for (const Fault& f : faults) {
        // The fault hits the first, second, ... matching call until the save makes no more such calls.
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a save that never ends its " << f.op << " calls";
            QFile::remove(report);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), faultShim());
            env.insert(QStringLiteral("VX_FAULT_OP"), QLatin1String(f.op));
            env.insert(QStringLiteral("VX_FAULT_NTH"), QString::number(nth));
            env.insert(QStringLiteral("VX_FAULT_COUNT"), QString::number(f.count));
            env.insert(QStringLiteral("VX_FAULT_ERRNO"), QLatin1String(f.error));
            env.insert(QStringLiteral("VX_FAULT_PATH"), out() + QLatin1Char('/'));
            env.insert(QStringLiteral("VX_FAULT_REPORT"), report);
            const SaverRun r = runSaver({ writer, QStringLiteral("save"), dir.path(), QString::number(gen + 1) }, env);
            const std::string where
                = QStringLiteral("%1 %2 #%3: ").arg(writer, f.op).arg(nth).toStdString() + r.out.toStdString();
            ASSERT_NE(r.exitCode, 2) << where << "\nthe files on disk are damaged";
            ASSERT_GE(r.onDisk, 0) << where;
            const bool fired = QFileInfo::exists(report);
            if (!fired) {
                // No call left to fail: the save went through.
                ASSERT_EQ(r.exitCode, 0) << where;
                ASSERT_EQ(r.onDisk, gen + 1) << where;
                gen = r.onDisk;
                break;
            }
            if (r.exitCode == 0) {
                // The failure hit something the save could do without (a file it only reads back).
                EXPECT_EQ(r.onDisk, gen + 1) << where;
            } else {
                ASSERT_EQ(r.exitCode, 1) << where;
                EXPECT_TRUE(r.out.contains(QLatin1String(f.cause))) << where << "\nthe message names the cause";
                if (savesSeveralFiles(writer))
                    EXPECT_TRUE(r.onDisk == gen || r.onDisk == gen + 1) << where;
                else
                    EXPECT_EQ(r.onDisk, gen) << where << "\nthe old content stays";
            }
            gen = r.onDisk;
            EXPECT_EQ(leftovers(out()), QStringList()) << where;
        }
    }
}

TEST_P(Writers, AKilledSaverLeavesTheOldOrTheNewFilesWhole)
{
    QRandomGenerator random(uint(qHash(writer)));
    for (int round = 0; round < 20; ++round) {
        QProcess p;
        p.start(saverProgram(), { writer, QStringLiteral("loop"), dir.path() });
        ASSERT_TRUE(p.waitForStarted());
        // It first checks what the one killed before it left; once its own first save is done, it saves
        // again and again, and the kill lands at a random moment of that stream of saves.
        QElapsedTimer started;
        QByteArray said;
        started.start();
        while (!said.contains("saved") && p.state() == QProcess::Running && started.elapsed() < 30000) {
            p.waitForReadyRead(50);
            said += p.readAllStandardOutput();
        }
        ASSERT_TRUE(said.startsWith("on disk "))
            << writer.toStdString() << " killed in round " << round - 1 << " left damaged files: " << said.toStdString()
            << p.readAllStandardError().toStdString();
        ASSERT_TRUE(said.contains("saved")) << "the saver never finished a save: " << said.toStdString();
        QThread::msleep(random.bounded(0, 80));
        p.kill();
        p.waitForFinished();
    }
    // The next save clears what the killed savers left.
    const SaverRun r = runSaver({ writer, QStringLiteral("save"), dir.path(), QStringLiteral("777") });
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(r.onDisk, 777);
    QStringList left = leftovers(out());
    // An xBase export builds its table under a hidden name of its own that the next export does not know:
    // what a killed one was building stays beside the target (the table and memo in place are whole).
    if (writer == QLatin1String("dbf-table"))
        left.removeIf([](const QString& name) { return name.contains(QLatin1String(".part.")); });
    EXPECT_EQ(left, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Savers, Writers, ::testing::ValuesIn(kWriters));

TEST(TwoPrograms, TheProjectStaysLockedAcrossSavesUntilItIsClosed)
{
    QTemporaryDir dir;
    ASSERT_EQ(runSaver({ QStringLiteral("project"), QStringLiteral("setup"), dir.path() }).exitCode, 0);
    const QString package = dir.filePath(QStringLiteral("out/p.qpj"));

    QProcess first;
    first.start(saverProgram(), { QStringLiteral("project"), QStringLiteral("hold"), package });
    auto line = [](QProcess& p) {
        for (int i = 0; i < 600 && !p.canReadLine(); ++i)
            p.waitForReadyRead(100);
        return QString::fromUtf8(p.readLine()).trimmed();
    };
    ASSERT_EQ(line(first), QStringLiteral("open"));

    // A second program keeps trying while the first saves again and again.
    QProcess second;
    second.start(saverProgram(),
        { QStringLiteral("project"), QStringLiteral("try"), package, QStringLiteral("3000") });
    ASSERT_TRUE(second.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    int saves = 0;
    while (timer.elapsed() < 2500) {
        first.write("save\n");
        const QString answer = line(first);
        ASSERT_TRUE(answer.startsWith(QLatin1String("saved"))) << answer.toStdString();
        ++saves;
    }
    ASSERT_TRUE(second.waitForFinished(20000));
    const QString refused = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_EQ(second.exitCode(), 1) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QLatin1String("The project is currently being used by another user or application!")))
        << refused.toStdString();
    EXPECT_GE(saves, 2);

    first.write("quit\n");
    EXPECT_EQ(line(first), QStringLiteral("closed"));
    first.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(PackageLockPath(package)));

    // Closed: the next program gets in, and finds the last save whole.
    const SaverRun third
        = runSaver({ QStringLiteral("project"), QStringLiteral("try"), package, QStringLiteral("2000") });
    EXPECT_EQ(third.exitCode, 0) << third.out.toStdString();
    const SaverRun check = runSaver({ QStringLiteral("project"), QStringLiteral("check"), dir.path() });
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_EQ(check.stdOut.trimmed().toInt(), 100 + saves);
}

TEST(NearlyFullDisk, APackageThatDoesNotFitIsNotUnpacked)
{
    QTemporaryDir dir;
    ASSERT_EQ(runSaver({ QStringLiteral("unpack"), QStringLiteral("setup"), dir.path() }).exitCode, 0);
    const QString work = dir.filePath(QStringLiteral("out/work"));
    const QStringList before = QDir(work).entryList(QDir::Files);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), faultShim());
    env.insert(QStringLiteral("VX_FAULT_FREE"), QStringLiteral("200000")); // the members need some 430 KB
    const SaverRun r
        = runSaver({ QStringLiteral("unpack"), QStringLiteral("save"), dir.path(), QStringLiteral("1") }, env);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("NoSpace"))) << r.out.toStdString();
    EXPECT_EQ(r.onDisk, 0) << "the files of the last unpack stay as they were";
    EXPECT_EQ(QDir(work).entryList(QDir::Files), before);
}
