// Packages from outside: unsafe member names are refused whole, members are found whatever their
// letter case; packages in use by another program are not opened; recent projects; options file.
#include "ProjectTestEnv.h"

#include "common/settings/IniFile.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vx;

namespace
{

// A zip written by Python's zipfile with the given (name, text) members.
bool makeZip(const QString& path, const QStringList& namesAndTexts)
{
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    args = sys.argv[2:]
    for name, text in zip(args[0::2], args[1::2]):
        z.writestr(zipfile.ZipInfo(name), text)
)PY"),
        QStringList { path } + namesAndTexts);
    return r.exitCode == 0;
}

} // namespace

using ProjectPackage = ProjectTestEnv;

TEST_F(ProjectPackage, UnsafeMemberNamesRefuseTheWholePackage)
{
    const QStringList bad = { QStringLiteral("../escaped.txt"), QStringLiteral("sub/MRWProj.DBF"),
        QStringLiteral("/tmp/absolute.txt"), QStringLiteral("..\\escaped.txt"), QStringLiteral("C:escaped.txt"),
        QStringLiteral("x/../../escaped.txt") };
    for (const QString& name : bad) {
        const QString package = dir.filePath(QStringLiteral("hostile.qpj"));
        QFile::remove(package);
        ASSERT_TRUE(makeZip(
            package, { QStringLiteral("MRWProj.WPJ"), QStringLiteral("[OPTIONS]"), name, QStringLiteral("payload") }));
        dialogs.clear();
        EXPECT_FALSE(OpenTheFile(package)) << name.toStdString();
        EXPECT_TRUE(messageShown(QStringLiteral("cannot be opened"))) << name.toStdString();
        EXPECT_TRUE(QDir(WorkFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << "nothing unpacked for " << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped.txt"))));
        EXPECT_TRUE(ProjectFileName.isEmpty());
        EXPECT_TRUE(LockedPackage().isEmpty());
    }
    for (const char* ok : { "MRWProj.DBF", "MRWproj.VLB", "MRWProj.wpj.bak", "notes .txt" })
        EXPECT_TRUE(IsSafeMemberName(QLatin1String(ok))) << ok;
}

TEST_F(ProjectPackage, DamagedOrIncompletePackagesGiveAMessage)
{
    const QString notZip = dir.filePath(QStringLiteral("broken.qpj"));
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really a zip");
    f.close();
    EXPECT_FALSE(OpenTheFile(notZip));
    EXPECT_TRUE(messageShown(QStringLiteral("is not a readable project package")));

    const QString noTable = dir.filePath(QStringLiteral("notable.qpj"));
    ASSERT_TRUE(makeZip(noTable, { QStringLiteral("MRWProj.WPJ"), QStringLiteral("[OPTIONS]") }));
    EXPECT_FALSE(OpenTheFile(noTable));
    // The message names the user's package, not the work folder's copy.
    EXPECT_TRUE(messageShown(QStringLiteral("notable.qpj cannot be opened: it holds no project table.")));
    EXPECT_FALSE(messageShown(QStringLiteral("MRWProj.dbf")));
    EXPECT_TRUE(DataFileName.isEmpty());
    EXPECT_TRUE(QDir(WorkFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(ProjectPackage, PackageHeldByAnotherProgramIsInUse)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    // Another program's lock: a second open file description holding the advisory lock.
    const int fd = ::open(QFile::encodeName(package).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileInUse(package));
    EXPECT_FALSE(OpenTheFile(package));
    EXPECT_TRUE(messageShown(QStringLiteral("The project is currently being used by another user or application!")));
    ::close(fd);

    // Open, our own package is not "in use" for us, but is for everybody else.
    ASSERT_TRUE(OpenTheFile(package));
    EXPECT_FALSE(IsFileInUse(package));
    const int other = ::open(QFile::encodeName(package).constData(), O_RDWR);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    // The lock moves to the new file a save puts in place.
    DM2().DataFirst();
    DM2().DataEdit();
    DM2().SetStringByName(QStringLiteral("NAME"), QStringLiteral("x"));
    DM2().DataPost();
    ASSERT_TRUE(SaveDataFile(ProjectFileName, true));
    const int after = ::open(QFile::encodeName(package).constData(), O_RDWR);
    EXPECT_NE(::flock(after, LOCK_EX | LOCK_NB), 0);
    ::close(after);
    EXPECT_TRUE(CloseThefile());
    EXPECT_FALSE(IsFileInUse(package));
}

TEST_F(ProjectPackage, TableOpenedDirectlyGetsItsOptionsFileAndNoPackageIsWrittenOverIt)
{
    const QString table = dir.filePath(QStringLiteral("direct.dbf"));
    VfpTable::create(table, QStringLiteral("R3C_N0,C,12;NAME,C,10"));
    ASSERT_TRUE(OpenTheFile(table));
    const QString wpj = dir.filePath(QStringLiteral("direct.wpj"));
    ASSERT_TRUE(QFileInfo::exists(wpj));
    EXPECT_EQ(ProjectOptionsFile, wpj);
    IniFile ini(wpj);
    EXPECT_EQ(ini.readString(QStringLiteral("DATA"), QStringLiteral("Single"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), QString()),
        QStringLiteral("Case #{CASENUM}"));
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Public File Name"), QString()), table);
    EXPECT_TRUE(RecentProjects.isEmpty()) << "only packages join the recent list";
    // Packing only the options file goes into packages, never into the table itself.
    const QByteArray before = fileHash(table);
    EXPECT_FALSE(SaveProjectOptions());
    EXPECT_EQ(fileHash(table), before);
}

TEST_F(ProjectPackage, RecentProjectsWriteEveryEntryAndReadTwenty)
{
    RecentProjects.clear();
    for (int i = 0; i < 25; ++i) {
        const QString p = dir.filePath(QStringLiteral("p%1.qpj").arg(i));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        RecentProjects << p;
    }
    RecentProjects << RecentProjects.at(3) << dir.filePath(QStringLiteral("gone.qpj"));
    EXPECT_EQ(RecentProjectMenuEntries().size(), 25) << "no duplicates, no missing files";
    SaveRecentProjects();
    EXPECT_EQ(IniFile(ProgramSettingsFile).readString(QStringLiteral("FILES"), QStringLiteral("25"), QString()),
        dir.filePath(QStringLiteral("p24.qpj")));
    LoadRecentProjects();
    ASSERT_EQ(RecentProjects.size(), 20);
    EXPECT_EQ(RecentProjects.first(), dir.filePath(QStringLiteral("p0.qpj")));
}

TEST_F(ProjectPackage, SaveKeepsUnchangedMembersAndReplacesMembersWhateverTheirCase)
{
    const QString package = dir.filePath(QStringLiteral("mixed.qpj"));
    ASSERT_TRUE(makeZip(package,
        { QStringLiteral("mrwproj.str"), QStringLiteral("old"), QStringLiteral("README.txt"),
            QStringLiteral("kept") }));
    const QString work = dir.filePath(QStringLiteral("w")) + QLatin1Char('/');
    QDir().mkpath(work);
    QFile s(work + QStringLiteral("MRWProj.STR"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("new");
    s.close();
    QString error;
    ASSERT_TRUE(WritePackage(
        package, { { QStringLiteral("MRWProj.STR"), s.fileName() } }, true, true, QStringLiteral(".bak"), &error))
        << error.toStdString();
    QStringList members = ListPackageMembers(package);
    members.sort();
    EXPECT_EQ(members, QStringList({ QStringLiteral("MRWProj.STR"), QStringLiteral("README.txt") }));
    EXPECT_EQ(ListPackageMembers(package + QStringLiteral(".bak")),
        QStringList({ QStringLiteral("mrwproj.str"), QStringLiteral("README.txt") }));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(UnpackPackage(package, out), UnpackResult::Done);
    QFile back(out + QStringLiteral("/MRWProj.STR"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("new"));
}
