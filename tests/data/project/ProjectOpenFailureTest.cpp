// Opening what cannot be opened: each reason has its own message, a read-only package opens for reading
// and saves under a new name, and a failed open leaves nothing beside the user's file and names the
// user's file, not the work folder's copy.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "data/table/VfpTable.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace vx;

namespace
{

class ProjectOpenFailure : public ProjectTestEnv
{
protected:
    // The files of a folder, by name.
    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // A hook that answers the new-name question of a read-only project.
    struct NewNameHooks : ProjectWindowHooks {
        QString answer;
        int asked = 0;
        QString chooseNewPackageName(const QString&) override
        {
            ++asked;
            return answer;
        }
    };
    // The windows' answers of a test that gives its data module windows; a member, so that it outlives
    // the close of the fixture's end.
    NewNameHooks newName;
};

} // namespace

TEST_F(ProjectOpenFailure, EachReasonHasItsOwnMessage)
{
    const QString package = makePythonPackage();
    if (package.isEmpty())
        GTEST_SKIP() << "python3-dbf is missing";
    const QString folder = dir.filePath("afolder.qpj");
    QDir().mkpath(folder);
    const QString noRead = dir.filePath("noread.qpj");
    ASSERT_TRUE(QFile::copy(package, noRead));
    QFile::setPermissions(noRead, QFileDevice::WriteOwner);
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        { dir.filePath("missing.qpj"), "The project file " + dir.filePath("missing.qpj") + " does not exist." },
        { folder, folder + " is a folder, not a project file." },
        { noRead, "The project file " + noRead + " cannot be read: permission denied." },
        { QString(), "The project file  does not exist." },
    };
    for (const Case& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), c.path)) << c.path.toStdString();
        EXPECT_EQ(dialogs.shownTexts(), QStringList { c.message }) << c.path.toStdString();
        EXPECT_TRUE(session.project().DataFileName.isEmpty());
    }
    // Only another program's lock is "in use"; the message names the project and the holder its lock
    // file records, and a lock file of an older version (empty) still reads, naming nobody.
    const QString inUse = QStringLiteral("The project is currently being used by another user or application!\r\n");
    const QString shown = QDir::toNativeSeparators(QFileInfo(package).absoluteFilePath());
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("verbarix");
    const QString user = QString::fromLocal8Bit(qgetenv("USER"));
    const QString where = user.isEmpty() ? QStringLiteral("host %1").arg(QString::fromLocal8Bit(host))
                                         : QStringLiteral("user %1 on host %2").arg(user, QString::fromLocal8Bit(host));
    const QString holder = QStringLiteral("%1 (process %2, %3)").arg(program).arg(::getpid()).arg(where);
    struct LockCase {
        const char* name;
        bool emptyLockFile;
        QString message;
    };
    const LockCase lockCases[] = {
        { "holder recorded", false, inUse + shown + " is held by " + holder + "." },
        { "older lock file", true, inUse + shown + " is held by another program." },
    };
    for (const LockCase& c : lockCases) {
        SCOPED_TRACE(c.name);
        PackageLock other;
        ASSERT_EQ(other.acquire(package), LockResult::Locked);
        if (c.emptyLockFile)
            QFile(PackageLockPath(package)).resize(0);
        dialogs.clear();
        EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), package));
        EXPECT_EQ(dialogs.shownTexts(), QStringList { c.message });
        other.release();
    }
}

TEST_F(ProjectOpenFailure, SavingIntoAFolderThatCannotBeWrittenSaysSo)
{
    // A folder without write permission, or, for a user past the permission bits, the kernel's /sys,
    // where no file can be made.
    const QString own = dir.filePath("readonly");
    QDir().mkpath(own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString folder;
    for (const QString& candidate : { own, QStringLiteral("/sys") }) {
        const int fd = ::open(QFile::encodeName(candidate + "/.probe").constData(), O_RDWR | O_CREAT, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(candidate + "/.probe").constData());
        } else if (errno == EACCES) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        GTEST_SKIP() << "no folder here refuses new files";
    PackageLock lock;
    QString why;
    EXPECT_EQ(lock.acquire(folder + "/copy.qpj", &why), LockResult::Failed);
    EXPECT_EQ(why, "The folder " + QDir::toNativeSeparators(folder) + " cannot be written: Permission denied.");
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ProjectOpenFailure, AReadOnlyPackageOpensAndSavesUnderANewName)
{
    const QString package = makePythonPackage();
    if (package.isEmpty())
        GTEST_SKIP() << "python3-dbf is missing";
    QFile::setPermissions(package, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray before = fileHash(package);
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
        << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(session.project().ProjectReadOnly);
    session.data().setWindowHooks(&newName);
    session.project().ProjectModified = true;

    // The Save command asks for the new name too (it wrote over the read-only file).
    EXPECT_TRUE(ProjectSaveTarget(vxtest::programProject(session)).isEmpty());
    EXPECT_EQ(newName.asked, 1);
    EXPECT_EQ(fileHash(package), before);

    // No new name: the project stays open, nothing written.
    dialogs.answer(mrYes);
    EXPECT_FALSE(CloseThefile(vxtest::programProject(session)));
    EXPECT_EQ(newName.asked, 2);
    EXPECT_FALSE(session.project().DataFileName.isEmpty());

    // A new name: the changes go there, the read-only file is as it was.
    newName.answer = dir.filePath("copy.qpj");
    dialogs.answer(mrYes);
    EXPECT_TRUE(CloseThefile(vxtest::programProject(session)));
    EXPECT_TRUE(QFileInfo::exists(newName.answer));
    EXPECT_EQ(fileHash(package), before);
}

TEST_F(ProjectOpenFailure, AFailedOpenLeavesNothingBesideTheUserFileAndNamesIt)
{
    // A table that is no table: its folder holds only it afterwards.
    const QString folder = dir.filePath("user");
    QDir().mkpath(folder);
    const QString table = folder + "/data.dbf";
    vxtest::writeFile(table, QByteArray(300, '\x07'));
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), table));
    EXPECT_EQ(filesIn(folder), QStringList { "data.dbf" }) << "no options file, no report store";

    // A package whose table is damaged: the message names the package.
    const QString package = makePythonPackage();
    if (package.isEmpty())
        GTEST_SKIP() << "python3-dbf is missing";
    const QString broken = dir.filePath("broken.qpj");
    const auto r = vxtest::runPython(R"(
import sys, zipfile
src, dst = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(src) as z, zipfile.ZipFile(dst, 'w') as out:
    for n in z.namelist():
        data = z.read(n)
        out.writestr(n, data[:40] if n.lower().endswith('.dbf') else data)
)",
        { package, broken });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    dialogs.clear();
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), broken));
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    const QString message = dialogs.shownTexts().first();
    EXPECT_TRUE(message.startsWith("broken.qpj cannot be opened: ")) << message.toStdString();
    EXPECT_FALSE(message.contains(session.program().WorkFolder)) << message.toStdString();
}

TEST_F(ProjectOpenFailure, AMemoFileCutShortIsSaidAtOpenAndTheProjectStaysClosed)
{
    // The memo file of a table written by python3-dbf, cut at places that each leave a memo outside it:
    // the open says so, naming the package, the memo file and the record, instead of the first analysis
    // ending the program. A memo file kept whole opens.
    const QString package = makePythonPackage();
    if (package.isEmpty())
        GTEST_SKIP() << "python3-dbf is missing";
    const auto offsets = vxtest::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    fpt = z.read('MRWProj.FPT')
print(fpt.find(b'First document.'), fpt.find(b'Another text'))
)",
        { package });
    ASSERT_EQ(offsets.exitCode, 0) << offsets.err.toStdString();
    const QStringList at = offsets.out.split(' ');
    ASSERT_EQ(at.size(), 2);
    const int first = at[0].trimmed().toInt();
    const int second = at[1].trimmed().toInt();
    ASSERT_GT(first, 512);
    ASSERT_GT(second, first);
    struct Case {
        const char* name;
        int keep; // bytes of the memo file kept; -1 for all
        QString expected; // part of the message; empty when the project opens
    };
    const Case cases[] = {
        { "inside the first memo", first + 5, "is damaged: the memo at block" },
        { "inside the last memo", second + 4, "(record 2, column DOC)" },
        { "before the last memo's header", second - 8, "lies outside it (record 2, column DOC)" },
        { "inside the file header", 100, "MRWProj.FPT" },
        { "an empty memo file", 0, "MRWProj.FPT" },
        { "whole", -1, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cut = dir.filePath(QStringLiteral("cut.qpj"));
        QFile::remove(cut);
        const auto r = vxtest::runPython(R"(
import sys, zipfile
src, dst, keep = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(src) as z, zipfile.ZipFile(dst, 'w') as out:
    for n in z.namelist():
        data = z.read(n)
        out.writestr(n, data[:keep] if n == 'MRWProj.FPT' and keep >= 0 else data)
)",
            { package, cut, QString::number(c.keep) });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        dialogs.clear();
        const bool opened = OpenTheFile(vxtest::programProject(session), cut);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened) << dialogs.shownTexts().join(" | ").toStdString();
            EXPECT_TRUE(CloseThefile(vxtest::programProject(session)));
            continue;
        }
        EXPECT_FALSE(opened);
        ASSERT_EQ(dialogs.shownTexts().size(), 1);
        const QString message = dialogs.shownTexts().first();
        EXPECT_TRUE(message.startsWith("cut.qpj cannot be opened: ")) << message.toStdString();
        EXPECT_TRUE(message.contains("MRWProj.FPT")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
        EXPECT_TRUE(session.project().DataFileName.isEmpty());
        EXPECT_TRUE(session.data().projectFiles().packageLock.package().isEmpty()) << "the package is not held";
    }
}
