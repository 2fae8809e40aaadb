// The one atomic-write routine: a save replaces the file whole or not at all, keeps its rights, leaves no
// temporary, reports what failed with the cause, and clears the temporaries of savers that died.
// Real disk failures (a full disk, a failing flush or rename) are tested on real processes in
// tests/data/faults.
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vx;

namespace
{

// Hidden entries are listed too because the temporaries' names begin with a dot, as in
// ".p.qpj.Ab3dE5gH"; without that flag the checks for leftovers could not see one.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(AtomicFile, ReplacesTheFileWholeAndKeepsItsRights)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    ASSERT_TRUE(vxtest::writeFile(path, "old content"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // Larger than the write buffer, with small and large writes mixed.
    QByteArray expected;
    AtomicFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
    for (int i = 0; i < 3000; ++i) {
        // Every seventh piece carries 900 filler bytes and the others 3, so i = 0 gives 901 bytes
        // and i = 1 gives "1bbb". The 3000 pieces add up to 404703 bytes.
        const QByteArray piece = QByteArray::number(i) + QByteArray(i % 7 == 0 ? 900 : 3, char('a' + i % 26));
        ASSERT_EQ(f.write(piece), piece.size());
        expected += piece;
    }
    EXPECT_EQ(vxtest::readFile(path), QByteArray("old content")) << "nothing changes before commit";
    ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    EXPECT_EQ(vxtest::readFile(path), expected);
    // Qt reports the current user's own access in the User bits beside the stored owner, group and
    // other bits. They are masked out so that the comparison sees only the mode set above, 0600.
    const auto userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(entries(dir.path()), QStringList { "settings.ini" }) << "no temporary is left";
}

TEST(AtomicFile, DiscardedOrUncommittedSavesLeaveTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model.txt");
    ASSERT_TRUE(vxtest::writeFile(path, "keep me"));
    {
        AtomicFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500000, 'x'));
        // Destroyed without commit, as when a writer throws half-way.
    }
    {
        AtomicFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
        // Closing before the commit gives the save up: commit() then returns false and the target
        // stays as it was.
        f.close();
        EXPECT_FALSE(f.commit());
    }
    // Both savers are out of scope by now, so these checks also cover what their destructors leave
    // behind.
    EXPECT_EQ(vxtest::readFile(path), QByteArray("keep me"));
    EXPECT_EQ(entries(dir.path()), QStringList { "model.txt" });
}

TEST(AtomicFile, WritersMaySeekBackToPatchAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.dta");
    AtomicFile f(path);
    // ReadWrite, since the test reads its own output back before the commit.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("COUNT=????;");
    const QByteArray body(400000, 'b'); // flushed in pieces, then patched before and inside the buffer
    f.write(body);
    f.write("tail");
    // "COUNT=" takes offsets 0 to 5, so 6 is the first question mark. The patch must be exactly
    // four characters wide to leave the semicolon at offset 10 intact.
    ASSERT_TRUE(f.seek(6));
    f.write("0042");
    // The head has 11 bytes and the body 400000, so this is offset 400012, the second letter of
    // "tail", which becomes "tAil".
    ASSERT_TRUE(f.seek(11 + body.size() + 1));
    f.write("A");
    // Still 400015 bytes although the position is now 400013: overwriting neither extends nor cuts
    // the file.
    EXPECT_EQ(f.size(), 11 + body.size() + 4);
    ASSERT_TRUE(f.seek(0));
    EXPECT_EQ(f.read(11), QByteArray("COUNT=0042;")) << "what was written can be read back before commit";
    // The position is 11 after the read, yet the commit has to save all 400015 bytes, as the size
    // check below confirms.
    ASSERT_TRUE(f.commit());
    const QByteArray saved = vxtest::readFile(path);
    EXPECT_EQ(saved.left(11), QByteArray("COUNT=0042;"));
    EXPECT_EQ(saved.right(4), QByteArray("tAil"));
    EXPECT_EQ(saved.size(), 11 + body.size() + 4);
}

TEST(AtomicFile, FailuresNameTheFileAndTheCause)
{
    QTemporaryDir dir;
    struct Case {
        QString target;
        QString expected;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // The first target lies in a folder that does not exist, the second is itself a folder. The
    // expected endings are the system's texts for ENOENT and EISDIR.
    const Case cases[] = {
        { dir.filePath("missing/x.ini"), "No such file or directory" },
        { dir.filePath("folder"), "Is a directory" },
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(WriteFileAtomically(c.target, "x", &error)) << c.target.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(c.target).absolutePath())) << error.toStdString();
        EXPECT_TRUE(error.endsWith(c.expected)) << error.toStdString();
    }
    QString error;
    // A missing source must fail without creating an empty destination.
    EXPECT_FALSE(CopyFileOver(dir.filePath("absent"), dir.filePath("copy"), &error));
    EXPECT_TRUE(error.contains("absent")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("copy")));
}

TEST(AtomicFile, ASymbolicLinkKeepsPointingAtTheSavedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/verbarix.ini");
    ASSERT_TRUE(vxtest::writeFile(real, "old"));
    const QString link = dir.filePath("verbarix.ini");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    // Renaming a temporary onto the link's own path would put a plain file in its place and leave
    // the real file old. This check catches the first, the next one the second.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(vxtest::readFile(real), QByteArray("new"));
}

TEST(AtomicFile, TemporariesOfSaversThatDiedAreRemovedAndLiveOnesKept)
{
    // A name is ours when it is a dot, the target's name, a dot and eight letters or digits,
    // optionally followed by a dot and a six-character suffix. "Ab3dE5g" fails with seven
    // characters, "Ab3dE5g!" because of its last one.
    const struct {
        const char* entry;
        bool ours;
    } names[] = {
        { ".p.qpj.Ab3dE5gH", true },
        { ".p.qpj.Ab3dE5gH.x1Y2z3", true }, // the zip library's own temporary inside ours
        { ".p.qpj.lock", false },
        { ".p.qpj.Ab3dE5g", false },
        { ".p.qpj.Ab3dE5g!", false },
        { ".p.qpj.bak.Ab3dE5gH", false }, // the backup's temporary, not the package's
        { "p.qpj.Ab3dE5gH", false },
        { ".p.qpjAb3dE5gHx", false },
        { ".other.qpj.Ab3dE5gH", false },
    };
    for (const auto& n : names)
        EXPECT_EQ(IsTemporaryOf(QLatin1String(n.entry), QStringLiteral("p.qpj")), n.ours) << n.entry;

    QTemporaryDir dir;
    const QString target = dir.filePath("p.qpj");
    ASSERT_TRUE(vxtest::writeFile(target, "package"));
    for (const auto& n : names)
        ASSERT_TRUE(vxtest::writeFile(dir.filePath(QLatin1String(n.entry)), "left over"));
    // A saver still at work holds the lock of its temporary.
    const QString live = dir.filePath(".p.qpj.L1veSav3");
    // "L1veSav3" has eight valid characters, so the name alone would make this file removable;
    // only the lock protects it.
    ASSERT_TRUE(vxtest::writeFile(live, "in progress"));
    const int fd = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, not to the process, so it also holds
    // against another open of the same file within this test. The descriptor must stay open until
    // the checks on the live file are done.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    // Two are the table's entries marked as ours; the locked file is neither removed nor counted.
    EXPECT_EQ(RemoveStaleTemporaries(target), 2);
    for (const auto& n : names)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(n.entry))), !n.ours) << n.entry;
    EXPECT_TRUE(QFileInfo::exists(live));
    ::close(fd);

    // The next save of the target clears what is stale by then.
    ASSERT_TRUE(WriteFileAtomically(target, "saved"));
    // Closing the only descriptor released the lock, which turned the file into a stale temporary.
    EXPECT_FALSE(QFileInfo::exists(live));
    EXPECT_EQ(vxtest::readFile(target), QByteArray("saved"));
}

TEST(AtomicFile, FreeDiskSpaceIsKnownForExistingFolders)
{
    QTemporaryDir dir;
    EXPECT_GT(FreeDiskSpace(dir.path()), 0);
    // -1 means unknown and stays distinct from 0, a full disk.
    EXPECT_EQ(FreeDiskSpace(dir.filePath("missing")), -1);
}
