// The data window's commands on whole projects: Save as packs every member again (checked with
// Python's zipfile), a second project unpacks into the side folder only when every member stays there,
// the explorer hand-over set becomes a package that reopens, and "Filename -> Document" reads only
// files the project may name.
#include "../project/ProjectTestEnv.h"

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectPackage.h"
#include "data/window/DataCommands.h"

#include <QFileInfo>

using namespace vx;

namespace
{
// The limits the program unpacks a second project with.
UnpackLimits secondProjectLimits(vx::Session& session)
{
    // Settings is built anew at each call from the session's program and project state, so the
    // limits are those in force when the package is unpacked.
    return ProjectUnpackLimits(Settings(session.program(), session.project()));
}
} // namespace

namespace
{

// Lists the members with Python's zipfile, a reader independent of the code that packed them.
// testzip() reads each member and checks its checksum; a damaged one trips the assert, and the
// exit code then fails the test here.
QStringList zipMembers(const QString& package)
{
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print('\n'.join(sorted(z.namelist())))
)PY"),
        { package });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Skipping empty parts makes a package without members an empty list and not a list with one
    // empty name.
    return r.out.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The folder must exist already, and an existing file is overwritten. ASSERT_TRUE leaves only this
// helper, so the calling test is marked as failed but runs on.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

using DataProjectCommands = ProjectTestEnv;

TEST_F(DataProjectCommands, SaveAsPacksEveryMemberEvenWhenNothingChanged)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    const QStringList original = zipMembers(package);
    // Nothing is edited between opening and saving, so a save that packed only changed members
    // would lose some here.
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QString copy = dir.filePath(QStringLiteral("copy.qpj"));
    ASSERT_TRUE(SaveProjectAs(vxtest::programProject(session), copy).saved());
    EXPECT_EQ(session.project().ProjectFileName, copy);
    const QStringList saved = zipMembers(copy);
    // Each member of the opened package must turn up in the copy. Letter case may differ, and the
    // copy may hold more members than the original.
    for (const QString& m : original)
        EXPECT_TRUE(saved.contains(m, Qt::CaseInsensitive)) << m.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("MRWProj.DBF"), Qt::CaseInsensitive));
    EXPECT_TRUE(saved.contains(QStringLiteral("MRWProj.WPJ"), Qt::CaseInsensitive));
    // The copy starts its own count of running time, and its backup stamp is the moment of saving,
    // with a minute's slack for a slow machine.
    EXPECT_EQ(session.project().ProjectRunningTime, 0.0);
    EXPECT_LE(session.project().ProjectLastBackup.secsTo(QDateTime::currentDateTime()), 60);
    // The project is closed first, so the cases counted afterwards come from the copy and not from
    // working files still open.
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), copy));
    EXPECT_GT(session.data().DataRecordCount(), 0);
}

TEST_F(DataProjectCommands, UnpackingASecondProjectRefusesMembersOutsideTheSideFolder)
{
    QDir().mkpath(session.program().WorkTempFolder);
    // Stands for a set unpacked earlier into the side folder: a refused package must leave it, an
    // accepted one must clear it away.
    const QString earlier = QDir(session.program().WorkTempFolder).filePath(QStringLiteral("mrwproj.fpt"));
    touch(earlier);
    // Four ways out of the folder: one step up, a detour (into sub, then up twice, so one level
    // above), an absolute path and a drive prefix.
    for (const char* bad : { "../x", "sub/../../x", "/tmp/x", "C:x" }) {
        const QString package = dir.filePath(QStringLiteral("hostile.qpj"));
        QFile::remove(package);
        // The harmless table comes first in the package. Unpacking that judged each name only when
        // its turn came would already have written it, so the names must be checked before the
        // first write.
        ASSERT_TRUE(makeZip(package, { "MRWProj.DBF", "table", QLatin1String(bad), "payload" }));
        QString error;
        EXPECT_FALSE(
            UnpackProjectPackage(session.program().WorkTempFolder, package, secondProjectLimits(session), &error))
            << bad;
        EXPECT_FALSE(error.isEmpty());
        // This is where "../x" would land with the side folder directly under the work folder.
        EXPECT_FALSE(QFileInfo::exists(QDir(session.program().WorkFolder).filePath(QStringLiteral("x")))) << bad;
        EXPECT_FALSE(QFileInfo::exists(QDir(session.program().WorkTempFolder).filePath(QStringLiteral("MRWProj.DBF"))))
            << bad;
        EXPECT_TRUE(QFileInfo::exists(earlier)) << "a refused package leaves the earlier set";
    }
    const QString good = dir.filePath(QStringLiteral("good.qpj"));
    ASSERT_TRUE(makeZip(good, { "MRWProj.DBF", "table", "MRWproj.VLB", "labels" }));
    ASSERT_TRUE(UnpackProjectPackage(session.program().WorkTempFolder, good, secondProjectLimits(session)));
    EXPECT_FALSE(QFileInfo::exists(earlier)) << "the earlier memo file goes even though the package has none";
    EXPECT_TRUE(QFileInfo::exists(QDir(session.program().WorkTempFolder).filePath(QStringLiteral("MRWProj.DBF"))));
    // The member keeps its own spelling, with a small p, which matters where the file system tells
    // letter case apart.
    EXPECT_TRUE(QFileInfo::exists(QDir(session.program().WorkTempFolder).filePath(QStringLiteral("MRWproj.VLB"))));
}

// SaveExplorerSet stays though only tests call it: it saves an explorer hand-over set as a project.
TEST_F(DataProjectCommands, ExplorerSetBecomesAPackageThatReopens)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    // The count is taken while the first package is open and compared at the end with the reopened
    // one.
    const qint64 cases = session.data().DataRecordCount();
    // The hand-over set: the working files under the "VXProj" names.
    session.data().CloseTable();
    // The report store has files of its own in the work folder, so it is closed along with the
    // table before the files are renamed.
    session.data().projectFiles().reportStore().close();
    const QDir work(session.program().WorkFolder);
    // entryList returns a finished list of names, so renaming inside the loop does not disturb it.
    // "MRWProj.DBF" becomes "VXProj.dbf"; backups keep their name.
    for (const QString& f : work.entryList(QDir::Files))
        if (f.startsWith(QLatin1String("MRWProj."), Qt::CaseInsensitive) && !f.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive))
            ASSERT_TRUE(QFile::rename(work.filePath(f), work.filePath(QStringLiteral("VXProj.") + QFileInfo(f).suffix().toLower())));
    // The project has to name the renamed table before it is opened, since the old path no longer
    // exists.
    session.project().DataFileName = work.filePath(QStringLiteral("VXProj.dbf"));
    session.data().OpenDataFile(session.project().DataFileName);
    const QString saved = dir.filePath(QStringLiteral("explored.qpj"));
    ASSERT_TRUE(SaveExplorerSet(vxtest::programProject(session), saved).saved());
    // Saving gives the working files their usual names back, so the project goes on under
    // "MRWProj" and no "VXProj" table stays behind.
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("MRWProj.dbf"))));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("VXProj.dbf"))));
    EXPECT_TRUE(zipMembers(saved).contains(QStringLiteral("MRWProj.DBF"), Qt::CaseInsensitive));
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), saved));
    EXPECT_EQ(session.data().DataRecordCount(), cases);
}

// Kept without a caller: the guard of "Filename -> Document", a command the data window lists but never shows.
TEST_F(DataProjectCommands, FilenameToDocumentReadsOnlyFilesTheProjectMayName)
{
    const QString project = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(project + QStringLiteral("/docs"));
    touch(project + QStringLiteral("/docs/a.txt"));
    touch(project + QStringLiteral("/noext"));
    touch(dir.filePath(QStringLiteral("outside.txt")));
    // A folder named like a text file: its path lies inside the project and exists, but there is
    // no file to read.
    QDir().mkpath(project + QStringLiteral("/folder.txt"));
    // The link itself lies inside the project and its target outside, so judging the path by its
    // text is not enough; the target decides.
    QFile::link(dir.filePath(QStringLiteral("outside.txt")), project + QStringLiteral("/link.txt"));
    // Relative values start from the project folder, and an absolute path is accepted when it
    // leads into that folder. A missing extension is no reason to refuse.
    struct Case {
        QString value;
        bool read;
    } cases[] = {
        { QStringLiteral("docs/a.txt"), true },
        { project + QStringLiteral("/docs/a.txt"), true },
        { QStringLiteral("noext"), true },
        { QStringLiteral("../outside.txt"), false },
        { QStringLiteral("docs/../../outside.txt"), false },
        { QStringLiteral("missing.txt"), false },
        { QStringLiteral("folder.txt"), false },
        { QStringLiteral("link.txt"), false },
        { QStringLiteral("docs/a.exe"), false },
        { QString(), false },
    };
    // An empty result is the refusal, so each case only compares whether a path came back.
    for (const Case& c : cases)
        EXPECT_EQ(!DocumentFileForValue(c.value, project).isEmpty(), c.read) << c.value.toStdString();
}
