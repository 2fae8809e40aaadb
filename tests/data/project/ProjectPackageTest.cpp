// Packages from outside: unsafe member names are refused whole, members are found whatever their
// letter case; packages in use by another program are not opened; recent projects; options file.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "common/settings/IniFile.h"
#include "common/userio/Progress.h"
#include "data/table/VfpTableFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vx;

using ProjectPackage = ProjectTestEnv;

// The need of a package that does not fit (margin included) is rounded up, the free space down: a
// message never shows a need that would seem to fit (10,838,752 bytes of the sample's files and the
// 16 MB margin on a 20 MB file system gave "need 27 MB, where 20 MB are free" with 19.996 MB free).
TEST(ProjectPackageSpace, TheNeedIsRoundedUpAndTheFreeSpaceDown)
{
    // The rows sit close to whole-MB edges. 10,838,752 bytes plus the 16 MB margin is 27,615,968
    // bytes, or 26.34 MB, shown as 27; 20,967,424 free bytes are just under 20 MB, shown as 19.
    // 26.8 against 26.5 MB would both read 27 if rounded to the nearest. An exact 27 MB must not
    // be pushed up to 28, and one byte less of free space must already read 26.
    constexpr qint64 kMB = 1024 * 1024;
    const struct {
        qint64 need, free;
        const char* shown; // "need free"
    } cases[] = {
        { 10838752 + kUnpackFreeSpaceMargin, 20967424, "27 19" },
        { 26 * kMB + kMB * 8 / 10, 26 * kMB + kMB / 2, "27 26" },
        { 27 * kMB, 27 * kMB - 1, "27 26" },
        { 1, 0, "1 0" },
    };
    for (const auto& c : cases) {
        // Splits "27 19" into the need and the free figure, which go into the expected sentence in
        // that order.
        const QStringList shown = QString::fromLatin1(c.shown).split(QLatin1Char(' '));
        EXPECT_EQ(NoSpaceMessage(QStringLiteral("p.qpj"), c.need, c.free, QStringLiteral("/work/VXDir_a/")),
            QStringLiteral("p.qpj cannot be opened: its files need %1 MB in /work/VXDir_a/, where %2 MB are free.")
                .arg(shown.at(0), shown.at(1)))
            << c.need << " " << c.free;
    }
}

// Each turn builds a package with one acceptable member and one bad name. The acceptable member
// comes first, so an unpacker that checks names while it writes would leave MRWProj.WPJ behind and
// fail the check of the work folder.
TEST_F(ProjectPackage, UnsafeMemberNamesRefuseTheWholePackage)
{
    // The names cover a step to the parent, a subfolder (refused even though the file name itself
    // is a project's), an absolute path, the backslash form of the parent step, a drive prefix,
    // and a path that enters a folder and then climbs out past its start. The backslash and drive
    // forms matter because they are plain characters in a Linux file name but path syntax
    // elsewhere.
    const QStringList bad = { QStringLiteral("../escaped.txt"), QStringLiteral("sub/MRWProj.DBF"),
        QStringLiteral("/tmp/absolute.txt"), QStringLiteral("..\\escaped.txt"), QStringLiteral("C:escaped.txt"),
        QStringLiteral("x/../../escaped.txt") };
    for (const QString& name : bad) {
        const QString package = dir.filePath(QStringLiteral("hostile.qpj"));
        // The same package path serves each turn, so the last turn's zip is removed before makeZip
        // writes the next one.
        QFile::remove(package);
        // The list alternates member name and content, so it must have an even number of entries.
        ASSERT_TRUE(makeZip(
            package, { QStringLiteral("MRWProj.WPJ"), QStringLiteral("[OPTIONS]"), name, QStringLiteral("payload") }));
        // Without this, a message left from the previous name would satisfy messageShown below.
        dialogs.clear();
        EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), package)) << name.toStdString();
        EXPECT_TRUE(messageShown(QStringLiteral("cannot be opened"))) << name.toStdString();
        // AllEntries counts folders too, so an empty "sub" or "x" folder made on the way to a
        // refusal also fails the test.
        EXPECT_TRUE(QDir(session.program().WorkFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << "nothing unpacked for " << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped.txt"))));
        EXPECT_TRUE(session.project().ProjectFileName.isEmpty());
        // A refused open must give its lock up as well, or the session would go on holding a
        // package it does not have open.
        EXPECT_TRUE(session.data().projectFiles().packageLock.package().isEmpty());
    }
    // IsSafeMemberName judges only whether a name may be written into a folder, not whether it
    // belongs to a project: MRWProj.wpj.bak passes here, yet an open leaves it out of the work
    // folder (see OnlyTheProjectsFilesAreUnpackedAndSaved). A space before the extension and a
    // second extension are allowed.
    for (const char* ok : { "MRWProj.DBF", "MRWproj.VLB", "MRWProj.wpj.bak", "notes .txt" })
        EXPECT_TRUE(IsSafeMemberName(QLatin1String(ok))) << ok;
}

TEST_F(ProjectPackage, DamagedOrIncompletePackagesGiveAMessage)
{
    const QString notZip = dir.filePath(QStringLiteral("broken.qpj"));
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text starts with the signature of a zip's local file header, so a check of the first
    // four bytes alone would take it for a package. The refusal has to come from reading the zip's
    // structure.
    f.write("PK\x03\x04 not really a zip");
    f.close();
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), notZip));
    EXPECT_TRUE(messageShown(QStringLiteral("is not a readable project package")));

    const QString noTable = dir.filePath(QStringLiteral("notable.qpj"));
    // This one is a sound zip with an options file, so it gets past the reading of the zip and
    // fails only for want of the table.
    ASSERT_TRUE(makeZip(noTable, { QStringLiteral("MRWProj.WPJ"), QStringLiteral("[OPTIONS]") }));
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), noTable));
    // The message names the user's package, not the work folder's copy.
    EXPECT_TRUE(messageShown(QStringLiteral("notable.qpj cannot be opened: it holds no project table.")));
    // The dialogs are not cleared between the two packages, so this covers the messages of both
    // opens.
    EXPECT_FALSE(messageShown(QStringLiteral("MRWProj.dbf")));
    EXPECT_TRUE(session.project().DataFileName.isEmpty());
    // However far the open got before it missed the table, nothing of the package may stay in the
    // work folder.
    EXPECT_TRUE(QDir(session.program().WorkFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(ProjectPackage, PackageHeldByAnotherProgramIsInUse)
{
    // The sample package is built by a Python script that needs this module. Where it is missing
    // the test is skipped, not failed.
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    // Another program's lock: a second open file description holding the advisory lock.
    const int fd = ::open(QFile::encodeName(package).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file description, not to the process, so this descriptor conflicts
    // with the session's own attempts although both run in one process. LOCK_NB makes a taken lock
    // an error at once instead of a wait that would hang the test. Closing the descriptor further
    // down drops the lock, which the second open needs.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The session's own lock is passed along so that IsFileInUse can tell a package held by this
    // session from one held by somebody else. Here the session holds nothing, so the answer is
    // yes.
    EXPECT_TRUE(IsFileInUse(package, session.data().projectFiles().packageLock));
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), package));
    EXPECT_TRUE(messageShown(QStringLiteral("The project is currently being used by another user or application!")));
    ::close(fd);

    // Open, our own package is not "in use" for us, but is for everybody else: its lock file beside it
    // is held.
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    EXPECT_FALSE(IsFileInUse(package, session.data().projectFiles().packageLock));
    const QString lockFile = PackageLockPath(package);
    // Probes the lock as another program would. It reports busy only if the file opens and flock
    // is refused; a missing lock file gives false. The descriptor is closed each time, so a probe
    // that did get the lock does not keep it.
    const auto lockedElsewhere = [&] {
        const int other = ::open(QFile::encodeName(lockFile).constData(), O_RDWR);
        const bool busy = other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) != 0;
        ::close(other);
        return busy;
    };
    EXPECT_TRUE(lockedElsewhere());
    // A save replaces the package, never the lock.
    session.data().DataFirst();
    session.data().DataEdit();
    session.data().SetStringByName(QStringLiteral("NAME"), QStringLiteral("x"));
    session.data().DataPost();
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    // A lock taken on the package itself would stay with the old file once a new one takes its
    // name, and others could then lock the new one. The separate lock file keeps its identity
    // through the save, so the probe still finds it busy.
    EXPECT_TRUE(lockedElsewhere());
    EXPECT_TRUE(CloseThefile(vxtest::programProject(session)));
    EXPECT_FALSE(IsFileInUse(package, session.data().projectFiles().packageLock));
    EXPECT_FALSE(QFileInfo::exists(lockFile)) << "closing removes the lock file";
}

TEST_F(ProjectPackage, LocksOfEndedProgramsGoAtStartAndHeldOnesStay)
{
    // The folders a start looks in: those of the recent projects (the last save may have been killed
    // before its package existed) and the user's project folder.
    const QString recent = dir.filePath(QStringLiteral("recent"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    // The trailing slash is needed: the table below appends the lock's name straight to this
    // folder.
    session.program().UserProjectFolder = dir.filePath(QStringLiteral("projects/"));
    QDir().mkpath(session.program().UserProjectFolder);
    QDir().mkpath(recent);
    QDir().mkpath(elsewhere);
    {
        IniFile ini(session.program().ProgramSettingsFile);
        // The entry names a package that is never created. Its folder must still be searched, so
        // the search has to go by the path and not by whether the file exists. Keys in FILES count
        // from 1.
        ini.writeString(QStringLiteral("FILES"), QStringLiteral("1"), recent + QStringLiteral("/gone.qpj"));
        ini.save();
    }
    const QString held = recent + QStringLiteral("/held.qpj");
    vxtest::writeFile(held, "package");
    PackageLock lock;
    ASSERT_EQ(lock.acquire(held), LockResult::Locked);
    // A row is removed when its name is a dot, a package name with the .qpj extension in either
    // letter case, and ".lock", when its content is empty or names a holder, when nobody holds it,
    // and when it lies in a searched folder. The rows marked false each break one of these
    // conditions.
    const struct {
        QString path;
        QByteArray content;
        bool removed;
    } files[] = {
        { recent + QStringLiteral("/.copy_1.qpj.lock"), {}, true }, // a Save As killed
        { recent + QStringLiteral("/.gone.QPJ.lock"), {}, true },
        // A lock that names its holder, left by a program that was killed.
        { recent + QStringLiteral("/.named.qpj.lock"), "program=Verbarix\npid=1\n", true },
        { session.program().UserProjectFolder + QStringLiteral(".left.qpj.lock"), {}, true },
        { PackageLockPath(held), {}, false }, // held by a running program
        { recent + QStringLiteral("/.notes.txt.lock"), {}, false }, // not a package's
        { recent + QStringLiteral("/.data.qpj.lock"), "not empty", false }, // not written by us
        { recent + QStringLiteral("/copy_2.qpj.lock"), {}, false }, // not hidden
        { elsewhere + QStringLiteral("/.copy_3.qpj.lock"), {}, false }, // a folder no start looks in
    };
    // The held lock file already exists through acquire, so it is left alone: writing it here
    // would overwrite the content of a lock in use.
    for (const auto& f : files)
        if (f.path != PackageLockPath(held))
            vxtest::writeFile(f.path, f.content);
    // The link has a fitting name and points to a lock that is removed. The sweep must neither
    // follow nor delete it.
    ASSERT_TRUE(QFile::link(recent + QStringLiteral("/.copy_1.qpj.lock"), recent + QStringLiteral("/.link.qpj.lock")));
    const QStringList removed = RemoveAbandonedProjectLocks(session.program(), QStringLiteral(".qpj"));
    for (const auto& f : files) {
        // A file is gone exactly when its row says so, and the returned list must agree with the
        // disk. The list holds absolute paths, hence the conversion before the lookup.
        EXPECT_EQ(!QFileInfo::exists(f.path), f.removed) << f.path.toStdString();
        EXPECT_EQ(removed.contains(QFileInfo(f.path).absoluteFilePath()), f.removed) << f.path.toStdString();
    }
    // Its target has been removed by now, so exists() would report false for the dangling link.
    // isSymLink looks at the link itself.
    EXPECT_TRUE(QFileInfo(recent + QStringLiteral("/.link.qpj.lock")).isSymLink());
    // The four are .copy_1, .gone, .named and .left. The total also catches a removal outside the
    // table, such as the link.
    EXPECT_EQ(removed.size(), 4);
    // The held lock still works: another program cannot take it.
    PackageLock other;
    // Had the sweep deleted the held file's name, a newcomer could make and lock a fresh file of
    // that name while the first holder still ran. InUse shows that both still meet at the same
    // file, and the release below shows that nothing else was blocking it.
    EXPECT_EQ(other.acquire(held), LockResult::InUse);
    lock.release();
    EXPECT_EQ(other.acquire(held), LockResult::Locked);
}

TEST_F(ProjectPackage, TableOpenedDirectlyGetsItsOptionsFileAndNoPackageIsWrittenOverIt)
{
    const QString table = dir.filePath(QStringLiteral("direct.dbf"));
    VfpTableFiles::create(table, QStringLiteral("R3C_N0,C,12;NAME,C,10"));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    // The options file takes the table's folder and base name with the extension .wpj, and opening
    // the table creates it.
    const QString wpj = dir.filePath(QStringLiteral("direct.wpj"));
    ASSERT_TRUE(QFileInfo::exists(wpj));
    EXPECT_EQ(session.project().ProjectOptionsFile, wpj);
    IniFile ini(wpj);
    // The default passed to these reads is an empty string, so a key that was never written fails
    // the comparison instead of passing by its default.
    EXPECT_EQ(ini.readString(QStringLiteral("DATA"), QStringLiteral("Single"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), QString()),
        QStringLiteral("Case #{CASENUM}"));
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Public File Name"), QString()), table);
    EXPECT_TRUE(session.program().RecentProjects.isEmpty()) << "only packages join the recent list";
    // Packing only the options file goes into packages, never into the table itself.
    const QByteArray before = fileHash(table);
    // The open project is a bare table, so there is no package to put the options into. The call
    // must return false and leave the table's bytes alone, which the hash before and after
    // confirms.
    EXPECT_FALSE(SaveProjectOptions(session.project(), session.program(), session.data().reporter()));
    EXPECT_EQ(fileHash(table), before);
}

TEST_F(ProjectPackage, RecentProjectsWriteEveryEntryAndReadTwenty)
{
    session.program().RecentProjects.clear();
    // The files stay empty: the menu list asks whether they exist, not whether they are usable
    // packages.
    for (int i = 0; i < 25; ++i) {
        const QString p = dir.filePath(QStringLiteral("p%1.qpj").arg(i));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        session.program().RecentProjects << p;
    }
    // The list now has 27 entries: 25 distinct files, p3 a second time, and one path with no file.
    // The menu drops the last two and arrives at 25.
    session.program().RecentProjects << session.program().RecentProjects.at(3)
                                     << dir.filePath(QStringLiteral("gone.qpj"));
    EXPECT_EQ(RecentProjectMenuEntries(session.program()).size(), 25) << "no duplicates, no missing files";
    SaveRecentProjects(session.program());
    // Keys count from 1, so key 25 holds p24, the 25th file. Writing is not cut at twenty; only
    // the load below is, and it keeps the front of the list, starting with p0.
    EXPECT_EQ(IniFile(session.program().ProgramSettingsFile)
                  .readString(QStringLiteral("FILES"), QStringLiteral("25"), QString()),
        dir.filePath(QStringLiteral("p24.qpj")));
    LoadRecentProjects(session.program());
    ASSERT_EQ(session.program().RecentProjects.size(), 20);
    EXPECT_EQ(session.program().RecentProjects.first(), dir.filePath(QStringLiteral("p0.qpj")));
}

TEST_F(ProjectPackage, SaveKeepsUnchangedMembersAndReplacesMembersWhateverTheirCase)
{
    const QString package = dir.filePath(QStringLiteral("mixed.qpj"));
    // The old member is in lower case and the new one below in mixed case. A replacement that
    // compared names exactly would leave two members that collide where letter case does not
    // count.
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
    // Only MRWProj.STR is handed over. README.txt has to be carried across from the old package,
    // since WritePackage keeps members it is given no file for.
    ASSERT_TRUE(WritePackage(
        package, { { QStringLiteral("MRWProj.STR"), s.fileName() } }, true, true, QStringLiteral(".bak"), &error))
        << error.toStdString();
    QStringList members = ListPackageMembers(package);
    // Sorted because the order of members after a replacement is not what is tested. The new
    // spelling of the name wins over the old one.
    members.sort();
    EXPECT_EQ(members, QStringList({ QStringLiteral("MRWProj.STR"), QStringLiteral("README.txt") }));
    // The backup is compared unsorted, with the old spelling: it must be the package as it was
    // before the write.
    EXPECT_EQ(ListPackageMembers(package + QStringLiteral(".bak")),
        QStringList({ QStringLiteral("mrwproj.str"), QStringLiteral("README.txt") }));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Reading the member back shows that the content was replaced too, not just the name in the
    // list.
    ASSERT_EQ(UnpackPackage(package, out), UnpackResult::Done);
    QFile back(out + QStringLiteral("/MRWProj.STR"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("new"));
}

TEST_F(ProjectPackage, AMemberLargerThanTheLimitIsRefusedWithTheSetting)
{
    // 3 MB of zeros packs into a few KB: only its declared size gives it away.
    const QString big = dir.filePath(QStringLiteral("big/MRWProj.DBF"));
    ASSERT_TRUE(vxtest::writeFile(big, QByteArray(3 * 1024 * 1024, '\0')));
    const QString package = dir.filePath(QStringLiteral("bomb.qpj"));
    QString error;
    ASSERT_TRUE(WritePackage(package, { { QStringLiteral("MRWProj.DBF"), big } }, true, false, QString(), &error))
        << error.toStdString();
    IniFile settings(session.program().ProgramSettingsFile);
    // The limit counts whole MB, so 2 refuses the member of 3 MB and 4 further down admits it. It
    // is set after the package has been written and saved to disk before the open, which reads it
    // from the settings file.
    settings.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Package member limit"), 2);
    settings.save();
    EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), package));
    EXPECT_TRUE(
        messageShown(QStringLiteral("bomb.qpj cannot be opened: its member \"MRWProj.DBF\" is larger than 2 MB")))
        << dialogs.shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messageShown(QStringLiteral("\"Package member limit\"")));
    EXPECT_TRUE(QDir(session.program().WorkFolder).entryList(QDir::Files).isEmpty()) << "nothing is unpacked";
    EXPECT_TRUE(session.data().projectFiles().packageLock.package().isEmpty());

    // Within the limit it opens as far as its (empty) table lets it.
    settings.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Package member limit"), 4);
    settings.save();
    dialogs.clear();
    // The result is left unchecked on purpose: a file of zeros is no usable table. What counts is
    // that the size is no longer the reason given.
    OpenTheFile(vxtest::programProject(session), package);
    EXPECT_FALSE(messageShown(QStringLiteral("is larger than")));
}

TEST_F(ProjectPackage, SavingShowsMovingProgressAndStopLeavesThePackage)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QByteArray before = fileHash(package);
    // A change goes to the first record in the order edit, set, post. Until it is posted it is not
    // part of the table, and the posted change is what leaves the project modified.
    auto edit = [this] {
        session.data().DataFirst();
        session.data().DataEdit();
        session.data().SetStringByName(QStringLiteral("NAME"), QStringLiteral("changed"));
        session.data().DataPost();
    };
    edit();
    dialogs.clear();
    // The stop is arranged beforehand because SaveOpenProject does not return until the save has
    // ended, so nothing could press the button in between.
    dialogs.pressStopAfter(2, session.progress());
    const SaveOutcome stopped = SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName);
    EXPECT_EQ(stopped.status, SaveOutcome::Status::Stopped);
    EXPECT_EQ(stopped.message, QStringLiteral("The save was stopped; survey.qpj is unchanged."));
    EXPECT_EQ(fileHash(package), before);
    EXPECT_TRUE(session.project().ProjectModified) << "the change still waits to be saved";
    // The request must be used up by the save it stopped. Left set, it would stop the next save as
    // well.
    EXPECT_FALSE(session.progress().StopRequested);

    dialogs.clear();
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    QList<double> shown;
    for (const auto& call : dialogs.progressCalls()) {
        if (call.text.isEmpty())
            continue;
        EXPECT_TRUE(call.withStop) << call.text.toStdString();
        // Repeats of the same value are folded, so calls at 0, 0, 40, 40, 100 give 0, 40, 100.
        // Together with the sort check this means the recorded values strictly rise, and the
        // minimum of four rules out a bar that jumps from start to end.
        if (shown.isEmpty() || shown.last() != call.percent)
            shown << call.percent;
    }
    EXPECT_GE(shown.size(), 4) << "the bar moves";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.last(), 100);
    EXPECT_NE(fileHash(package), before);
}

TEST_F(ProjectPackage, StaleTemporariesOfTheProjectGoAtOpenAndSave)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    // The names are a dot, the package's file name and one or more random-looking endings. The
    // third comes from the backup's name, so cleaning by the package name must reach that one too.
    const QStringList stale = { QStringLiteral(".survey.qpj.Ab12Cd34"), QStringLiteral(".survey.qpj.Zz99Yy88.a1B2c3"),
        QStringLiteral(".survey.qpj.bak.Qq11Ww22") };
    const QString other = dir.filePath(QStringLiteral(".other.qpj.Ab12Cd34")); // another project's: not ours to judge
    for (const QString& name : stale)
        ASSERT_TRUE(vxtest::writeFile(dir.filePath(name), QByteArray(1000, 'x')));
    ASSERT_TRUE(vxtest::writeFile(other, "x"));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(other));

    // One left while the project is open (a save of it killed in another way) goes at the next save.
    ASSERT_TRUE(vxtest::writeFile(dir.filePath(stale.first()), "x"));
    // Marks the project as changed without editing a record, so that there is something to save.
    session.project().ProjectModified = true;
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(stale.first())));
}

TEST_F(ProjectPackage, ABackupThatCannotBeMadeSaysWhyAndKeepsThePackage)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QByteArray before = fileHash(package);
    // Something that is not a file stands where the backup goes.
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral(".bak")));
    session.project().ProjectModified = true;
    const SaveOutcome failed = SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName);
    EXPECT_EQ(failed.status, SaveOutcome::Status::Failed);
    // A folder with the backup's name makes the copy fail. The message must name both files and
    // carry the system's own reason, here the Linux text for opening a directory for writing.
    EXPECT_TRUE(failed.message.contains(QStringLiteral("cannot copy survey.qpj to survey.qpj.bak: ")))
        << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains(QStringLiteral("Is a directory")));
    // The backup has to come before the package is replaced. In the other order the new package
    // would be in place with no copy of the old one.
    EXPECT_EQ(fileHash(package), before);
    EXPECT_TRUE(session.project().ProjectModified);
}

// A package the program writes opens again: a save whose files pass the limits an open checks is
// refused before it writes, with the setting to change, and the package on disk stays as it was.
TEST_F(ProjectPackage, ASaveBeyondTheOpenLimitsIsRefusedAndKeepsThePackage)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QByteArray before = fileHash(package);
    // A working file of 2 MB (the limits are set in whole MB).
    const QFileInfo data(session.project().DataFileName);
    // The extra file takes the working table's folder and base name, which is how the save comes
    // to treat it as the member MRWProj.QRY.
    const QString query = data.path() + QStringLiteral("/") + data.completeBaseName() + QStringLiteral(".QRY");
    // One byte over 2 MB is the smallest size that breaks a limit of 2. Rounded up it is shown as
    // 3 MB, so the message never reads "has 2 MB, more than 2 MB".
    ASSERT_TRUE(vxtest::writeFile(query, QByteArray(2 * 1024 * 1024 + 1, 'q')));
    struct Case {
        int memberLimitMB;
        int totalLimitMB;
        QString refusal; // empty: saved
    };
    // The saving row must stay last: it changes the package, after which the hash taken at the
    // start no longer fits. In the second row the member limit is wide, so the total limit alone
    // refuses.
    const Case cases[] = {
        { 2, 64,
            QStringLiteral("survey.qpj is not saved: its member \"MRWProj.QRY\" has 3 MB, more than 2 MB, the limit of "
                           "\"Package member limit\" in the [OPTIONS] section of %1, so the package could not be "
                           "opened again. Raise that limit there, or make the project smaller (fewer or shorter "
                           "documents). survey.qpj is unchanged.") },
        { 64, 2, QStringLiteral("the limit of \"Package total limit\" in the [OPTIONS] section of %1") },
        { 64, 64, QString() },
    };
    for (const Case& c : cases) {
        IniFile settings(session.program().ProgramSettingsFile);
        settings.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Package member limit"), c.memberLimitMB);
        settings.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Package total limit"), c.totalLimitMB);
        settings.save();
        session.project().ProjectModified = true;
        const SaveOutcome outcome = SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
            EXPECT_NE(fileHash(package), before);
            continue;
        }
        EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed);
        // The %1 in the expected text is filled with the path of the settings file, so the message
        // must tell the user which file to edit.
        EXPECT_TRUE(outcome.message.contains(c.refusal.arg(session.program().ProgramSettingsFile)))
            << outcome.message.toStdString();
        EXPECT_EQ(fileHash(package), before);
        EXPECT_TRUE(session.project().ProjectModified) << "the change still waits to be saved";
    }
}

TEST_F(ProjectPackage, PackagesThatWouldUnpackTooFarAreRefusedWithTheirSetting)
{
    // Made by Python's zipfile: a member of zeros that deflates a thousandfold (each member within the
    // member limit), and members of random bytes that pass the total limit only together.
    struct Case {
        const char* name;
        const char* script;
        const char* totalLimitMB; // "" leaves the setting out
        QStringList expected;
    };
    // 40 MB of zeros deflate to roughly 41 KB, while 500 times smaller would still be about 84 KB,
    // so the ratio is clearly passed. In the second case two members of 700 KB make 1,433,600
    // bytes, or 1.37 MB, shown as 2 MB against a limit of 1. Random bytes hardly shrink, which
    // keeps the compression limit out of that case.
    const Case cases[] = {
        { "a member compressed a thousandfold", R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('MRWProj.WPJ', '[OPTIONS]\r\n')
    z.writestr('MRWProj.DBF', bytes(40 * 1024 * 1024))
)",
            "",
            { "hostile.qpj cannot be opened: its member \"MRWProj.DBF\" would unpack to more than 500 times its "
              "stored size",
                "\"Package compression limit\"" } },
        { "members larger than the total together", R"(
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('MRWProj.DBF', os.urandom(700 * 1024))
    z.writestr('MRWProj.FPT', os.urandom(700 * 1024))
)",
            "1",
            { "hostile.qpj cannot be opened: its files would take 2 MB, more than 1 MB", "\"Package total limit\"" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = dir.filePath(QStringLiteral("hostile.qpj"));
        QFile::remove(package);
        const auto r = vxtest::runPython(QString::fromUtf8(c.script), { package });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        IniFile settings(session.program().ProgramSettingsFile);
        // The settings file outlives a turn, so the key is deleted first; otherwise one case's
        // total limit would carry over into the next.
        settings.deleteKey(QStringLiteral("OPTIONS"), QStringLiteral("Package total limit"));
        if (*c.totalLimitMB)
            settings.writeString(
                QStringLiteral("OPTIONS"), QStringLiteral("Package total limit"), QLatin1String(c.totalLimitMB));
        settings.save();
        dialogs.clear();
        EXPECT_FALSE(OpenTheFile(vxtest::programProject(session), package));
        // Exactly one message: a refusal must not be followed by a second complaint, for instance
        // about a missing table. ASSERT is needed because first() below requires a list that is
        // not empty.
        ASSERT_EQ(dialogs.shownTexts().size(), 1);
        for (const QString& part : c.expected)
            EXPECT_TRUE(dialogs.shownTexts().first().contains(part)) << dialogs.shownTexts().first().toStdString();
        EXPECT_TRUE(QDir(session.program().WorkFolder).entryList(QDir::Files).isEmpty()) << "nothing is unpacked";
        EXPECT_TRUE(session.data().projectFiles().packageLock.package().isEmpty());
        EXPECT_TRUE(session.project().DataFileName.isEmpty());
    }
}

TEST_F(ProjectPackage, OnlyTheProjectsFilesAreUnpackedAndSaved)
{
    // A package that also carries a note, copies of earlier versions and a file of another program:
    // none of them reaches the work folder, and the next save leaves them out. Python's zipfile lists
    // the saved members.
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    // Two of the names share a project file's base name and differ only by the added .bak, so a
    // test of how the name begins would let them through.
    const QStringList foreign = { "notes.txt", "MRWProj.wpj.bak", "MRWProj.str.bak", "Setup.exe" };
    const auto added = vxtest::runPython(R"(
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED) as z:
    for name in sys.argv[2:]:
        z.writestr(name, os.urandom(200 * 1024))
)",
        QStringList { package } + foreign);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
        << dialogs.shownTexts().join(" | ").toStdString();
    const QStringList unpacked = QDir(session.program().WorkFolder).entryList(QDir::Files);
    for (const QString& name : unpacked)
        EXPECT_TRUE(IsProjectMemberName(name)) << name.toStdString();
    // Compared without regard to case, so a foreign file unpacked under another spelling is found
    // too.
    for (const QString& name : foreign)
        EXPECT_FALSE(unpacked.contains(name, Qt::CaseInsensitive)) << name.toStdString();

    session.data().DataFirst();
    session.data().DataEdit();
    session.data().SetStringByName(QStringLiteral("NAME"), QStringLiteral("changed"));
    session.data().DataPost();
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    const auto listed = vxtest::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print('\n'.join(sorted(z.namelist())))
)",
        { package });
    // testzip reads each member and checks its CRC. A bad member trips the assert in the script,
    // which then ends with a nonzero exit code and is caught here.
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList saved = listed.out.trimmed().split('\n');
    for (const QString& name : saved)
        EXPECT_TRUE(IsProjectMemberName(name.trimmed())) << name.toStdString();
    // The check above would also pass if the save dropped too much. This one names the members
    // that must still be there.
    for (const char* m : { "MRWProj.DBF", "MRWProj.FPT", "MRWProj.STR", "MRWproj.VLB", "MRWProj.WPJ", "MRWProj.OPT" })
        EXPECT_TRUE(saved.contains(QLatin1String(m))) << m;
    // Closing and opening again makes the value come from the saved package and not from the
    // session that made the change. The read is trimmed because a character field in a DBF table
    // is padded with blanks to its width.
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    session.data().DataFirst();
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("NAME")).trimmed(), QStringLiteral("changed"));
}
