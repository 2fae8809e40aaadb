// File, folder and program routines: folders, sizes, copies, programs with time limits, the
// PDF-to-text tool, version texts and spelling resources.
#include "common/files/FileUtils.h"
#include "common/environment/ProgramState.h"
#include "common/files/DesktopOpen.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utime.h>

using namespace vx;

namespace
{

// Runs the routines on real files and real processes, mostly inside a QTemporaryDir that takes its
// contents away when the test ends. Larger sets of inputs stand in tables, and a failing row
// prints its name or input. writeScript puts a shell script where a program is expected, so a test
// can decide what that program writes, returns or how long it runs. Steps inside a test build on
// the files left by earlier steps, so their order matters. In the RunProgram checks, 1 goes with a
// program that was started and 0 with one that could not start or was stopped.
void writeScript(const QString& path, const QByteArray& body)
{
    vxtest::writeFile(path, "#!/bin/sh\n" + body);
    // The execute rights are added to the present ones, so the script stays readable for the shell
    // that interprets it; without them it could not be started by its path.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

TEST(Folders, DeleteFolderLeavesSubfolders)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("work");
    vxtest::writeFile(f + "/a.txt", "a");
    vxtest::writeFile(f + "/.hidden", "h");
    vxtest::writeFile(f + "/sub/b.txt", "b");
    DeleteFolder(f); // no trailing "/": one is added
    EXPECT_FALSE(QFileInfo::exists(f + "/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(f + "/.hidden"));
    EXPECT_TRUE(QFileInfo::exists(f + "/sub/b.txt"));

    // rmdir takes only an empty folder, so b.txt goes first. With no subfolder left, DeleteFolder
    // can remove the folder itself and not just the files in it.
    QFile::remove(f + "/sub/b.txt");
    QDir().rmdir(f + "/sub");
    vxtest::writeFile(f + "/c.txt", "c");
    DeleteFolder(f + "/");
    EXPECT_FALSE(QFileInfo::exists(f));
}

TEST(Folders, PurgeOldFolders)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("root/");
    struct Entry {
        const char* name;
        qint64 ageSeconds;
        bool survives;
    };
    // The limit of 3 days is 259200 seconds: the first entry is 259210 seconds old and goes, while
    // the third, at 255600 seconds (2 days and 23 hours), stays.
    const Entry entries[] = {
        { "VXDir_3DAYS000", 3 * 86400 + 10, false },
        { "VXDir_OLDEST00", 40 * 86400, false },
        { "VXDir_2D23H000", 3 * 86400 - 3600, true },
        { "VXDir_NEW00000", 0, true },
        { "vxdir_lower000", 10 * 86400, true }, // the prefix is case-sensitive
        { "Other", 10 * 86400, true },
    };
    for (const Entry& e : entries) {
        // The file lies two levels down, so an old folder disappears only if its whole tree is
        // deleted.
        vxtest::writeFile(root + e.name + "/MRW_Temp/x", "x");
        // The age is set after the content is written, because creating something in a folder
        // renews that folder's modification time.
        vxtest::setFileAge(root + e.name, e.ageSeconds);
    }
    PurgeOldFolders(root, "VXDir_", 3);
    for (const Entry& e : entries)
        EXPECT_EQ(QFileInfo::exists(root + e.name), e.survives) << e.name;

    // This root holds nothing but one expired folder, whereas the root above still has survivors
    // in it after the purge.
    const QString empty = dir.filePath("empty/");
    vxtest::writeFile(empty + "VXDir_GONE0000/a", "a");
    vxtest::setFileAge(empty + "VXDir_GONE0000", 5 * 86400);
    PurgeOldFolders(empty, "VXDir_", 3);
    EXPECT_FALSE(QFileInfo::exists(empty)) << "an emptied root is removed too";
}

TEST(Files, SizesCopiesAndDeletes)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.bin");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 5 GiB is more than 32 bits can hold: a size cut to 32 bits would come out as 1 GiB.
        ASSERT_TRUE(f.resize(5LL * 1024 * 1024 * 1024)); // sparse: no disk space used
    }
    EXPECT_EQ(GetFileSize64(big), 5LL * 1024 * 1024 * 1024);
    QFile::remove(big);
    // A missing file is reported as size 0, not as a negative number or an error.
    EXPECT_EQ(GetFileSize64(big), 0);

    const QString ro = dir.filePath("ro/readonly.txt");
    vxtest::writeFile(ro, "x");
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    // On Unix, deleting a file needs write permission on its folder, so taking that away as well
    // makes ForceDeleteFile deal with both obstacles.
    QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ForceDeleteFile(ro);
    EXPECT_FALSE(QFileInfo::exists(ro));
    // Write permission comes back so that the temporary folder can be cleared even if the file is
    // still there.
    QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
    vxtest::writeFile(a, "new content");
    vxtest::writeFile(b, "old");
    EXPECT_TRUE(CopyFileOver(a, b));
    EXPECT_EQ(vxtest::readFile(b), "new content");
    EXPECT_FALSE(CopyFileOver(dir.filePath("missing"), b));
    EXPECT_EQ(vxtest::readFile(b), "new content") << "a failed copy leaves the target as it was";
    // The copy does not create missing folders for its target; it fails instead.
    EXPECT_FALSE(CopyFileOver(a, dir.filePath("no/folder/c.txt")));
}

TEST(Files, VisualFoxProTablesAndNamesWithoutCase)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        bool vfp;
    };
    // The first byte decides: the characters '0' to '2' (0x30 to 0x32) are accepted, and '3'
    // (0x33) is the nearest value outside. One byte is enough, and an empty file is simply not
    // such a table.
    const Case cases[] = { { "0abc", true }, { "1", true }, { "2", true }, { "3", false }, { "\x03", false },
        { "\x83", false }, { "", false } };
    for (const Case& c : cases) {
        vxtest::writeFile(dir.filePath("t.dbf"), c.bytes);
        EXPECT_EQ(IsVisualFoxProTable(dir.filePath("t.dbf")), c.vfp) << c.bytes.toHex().constData();
    }
    EXPECT_FALSE(IsVisualFoxProTable(dir.filePath("missing.dbf")));

    vxtest::writeFile(dir.filePath("Resources/Verbarix Data.ZIP"), "z");
    // The result carries the name as it is spelled on disk, not as it was asked for, so it can be
    // opened on a case-sensitive file system.
    EXPECT_EQ(
        FindFileNoCase(dir.filePath("Resources"), "verbarix data.zip"), dir.filePath("Resources/Verbarix Data.ZIP"));
    EXPECT_EQ(FindFileNoCase(dir.filePath("Resources/"), "none.zip"), "");
}

TEST(Programs, ArgumentVectorsAndTimeLimits)
{
    QTemporaryDir dir;
    // An argument with blanks and shell characters reaches the program as one literal argument.
    const QString odd = dir.filePath("a b; touch injected");
    EXPECT_EQ(RunProgram("/usr/bin/touch", { odd }, dir.path(), true), 1);
    EXPECT_TRUE(QFileInfo::exists(odd));
    // The program runs in this folder, so a shell splitting the argument at the semicolon would
    // have left the file here.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("injected")));

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(RunProgram("/bin/sleep", { "30" }, dir.path(), true, 300), 0) << "stopped after the time limit";
    // The bound is loose enough for a busy machine, yet far below the 30 seconds that sleep would
    // take if nobody stopped it.
    EXPECT_LT(t.elapsed(), 5000);

    EXPECT_EQ(RunProgram(dir.filePath("no-such-program"), {}, dir.path(), true), 0);
    EXPECT_EQ(RunProgram("/bin/true", {}, dir.path(), false), 1);
}

// A program stopped at its time limit takes every process it started with it: a shell's children
// in the background and in the foreground.
TEST(Programs, NoChildOutlivesTheTimeLimit)
{
    QTemporaryDir dir;
    const QString pids = dir.filePath("pids");
    const QString script = dir.filePath("spawn.sh");
    // Three process numbers are recorded: the background sleep, a child shell that keeps its
    // number when exec turns it into sleep, and the script's own shell. The file name is relative,
    // so it relies on the working folder given to RunProgram.
    ASSERT_TRUE(vxtest::writeFile(script,
        "#!/bin/sh\nsleep 30 &\necho $! >> pids\nsh -c 'echo $$ >> pids; exec sleep 30' &\necho $$ >> pids\n"
        "sleep 1\nsleep 30\n"));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // At 1500 ms the "sleep 1" is over, which gave the children time to write their lines, and the
    // script is in its last foreground sleep.
    EXPECT_EQ(RunProgram(script, {}, dir.path(), true, 1500), 0);
    const QStringList listed = QString::fromUtf8(vxtest::readFile(pids)).split('\n', Qt::SkipEmptyParts);
    // With an empty list the check below would pass without having looked at a single process.
    ASSERT_EQ(listed.size(), 3);
    // A process is gone when it no longer exists or only waits to be reaped.
    auto alive = [](const QString& pid) {
        const QByteArray stat = vxtest::readFile("/proc/" + pid + "/stat");
        // The program name stands in parentheses and may itself contain blanks or a ')', so the
        // last one is sought; the state letter follows after one blank. For "12 (sleep) S", the
        // ')' is at 9 and the state at 11. A vanished process reads as empty and gives -1.
        const qsizetype close = stat.lastIndexOf(')');
        return close > 0 && stat.size() > close + 2 && stat[close + 2] != 'Z';
    };
    EXPECT_TRUE(vxtest::waitUntil([&] { return std::none_of(listed.begin(), listed.end(), alive); }, 3000))
        << listed.join(' ').toStdString();
}

TEST(Programs, PdfToTextNeverReturnsAnOlderResult)
{
    ProgramState program;
    QTemporaryDir dir;
    program.ProgramFolder = dir.filePath("prog/");
    program.WorkFolder = dir.filePath("work/");
    program.WorkFolderUsable = true;
    QDir().mkpath(program.WorkFolder);
    const QString tool = program.ProgramFolder + PdfToTextToolName;
    const QString pdf = dir.filePath("in put.pdf");
    vxtest::writeFile(pdf, "%PDF");

    writeScript(tool, "[ \"$1\" = \"" + pdf.toUtf8() + "\" ] || exit 1\nprintf 'line 1\\nline 2' > \"$2\"\n");
    EXPECT_EQ(ConvertPdfToText(pdf, program.ProgramFolder, program.WorkFolder), "line 1\r\nline 2\r\n");

    writeScript(tool, "exit 3\n"); // writes nothing; the previous pdf.txt is still there
    EXPECT_EQ(ConvertPdfToText(pdf, program.ProgramFolder, program.WorkFolder), "ERROR! Cannot import in put.pdf");
    EXPECT_FALSE(QFileInfo::exists(program.WorkFolder + "pdf.txt"));

    writeScript(tool, "sleep 30\n");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ConvertPdfToText(pdf, program.ProgramFolder, program.WorkFolder, 300), "ERROR! Cannot import in put.pdf");
    EXPECT_LT(t.elapsed(), 5000);

    // A missing tool gives the same message as one that fails or runs too long, so callers cannot
    // tell these cases apart by the text.
    QFile::remove(tool);
    EXPECT_EQ(ConvertPdfToText(pdf, program.ProgramFolder, program.WorkFolder), "ERROR! Cannot import in put.pdf");
}

// A saved file is opened only by a program the desktop has for its kind: an entry listing its type (or a
// type it derives from), a default application or an added association; an entry for bytes in general,
// or none at all, opens nothing, and the message names the kind and the saved file.
TEST(Programs, DesktopProgramForAFileKind)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        GTEST_SKIP() << "xdg-open (xdg-utils) is not installed";
    QTemporaryDir dir;
    const QString apps = dir.filePath(QStringLiteral("apps"));
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(apps);
    QDir().mkpath(config);
    vxtest::writeFile(apps + QStringLiteral("/stats.desktop"),
        "[Desktop Entry]\nName=Stats\nExec=stats %f\nMimeType=application/x-spss-sav;application/x-spss-por;\n");
    vxtest::writeFile(apps + QStringLiteral("/bytes.desktop"),
        "[Desktop Entry]\nName=Bytes\nExec=hex %f\nMimeType=application/octet-stream;\n");
    vxtest::writeFile(config + QStringLiteral("/mimeapps.list"),
        "[Removed Associations]\ntext/csv=gone.desktop\n[Default Applications]\napplication/pdf=reader.desktop\n");
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        { "table.sav", true }, // listed by an entry
        { "report.pdf", true }, // a default application
        { "list.csv", false }, // only a removed association
        { "book.xlsx", false }, // nothing for it
        { "blob.qqq", false }, // unknown: only the entry for any bytes
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(QLatin1String(c.name));
        // The content is the same in every row, so only the file name can tell the kinds apart.
        vxtest::writeFile(file, "x");
        EXPECT_EQ(DesktopOpensFile(file, { config, apps }), c.opens) << c.name;
    }
    // Without the folder of desktop entries the same file finds no program, so the match above
    // came from stats.desktop.
    EXPECT_FALSE(DesktopOpensFile(dir.filePath(QStringLiteral("table.sav")), { config }));
    vxtest::writeFile(config + QStringLiteral("/mimeapps.list"), "[Added Associations]\ntext/plain=editor.desktop;\n");
    // A table of comma-separated values is text: an editor of text opens it.
    EXPECT_TRUE(DesktopOpensFile(dir.filePath(QStringLiteral("list.csv")), { config }));
    EXPECT_EQ(NoProgramOpensText(QStringLiteral("/data/out/book.xlsx")),
        QStringLiteral("No program on this computer opens .xlsx files; the file is saved as /data/out/book.xlsx."));
}

TEST(Programs, SlashArgumentIndex)
{
    struct Case {
        QStringList list;
        int expected;
    };
    // When a "/" is found, the result is its index plus 1, and the last one wins: the second row
    // has them at 3 and 5 and gives 6. When none is found, the result is the last index plus 2, as
    // 3 + 2 = 5 in the fourth row.
    const Case cases[] = {
        { { "prog", "data.dta", "A", "B", "/", "C" }, 5 },
        { { "prog", "data.dta", "A", "/", "B", "/", "C" }, 6 },
        { { "prog", "data.dta", "/", "A" }, 5 }, // item 2 is not looked at
        { { "prog", "data.dta", "A", "B" }, 5 },
        { { "prog", "data.dta", "A" }, 4 },
        { {}, 2 },
    };
    // An empty list passes 0 rather than -1 as its last index, which gives 0 + 2 = 2.
    for (const Case& c : cases)
        EXPECT_EQ(GetSlashArgIndex(c.list, c.list.isEmpty() ? 0 : int(c.list.size()) - 1), c.expected)
            << c.list.join(' ').toStdString();
}

TEST(ProgramInfo, VersionAndInfoLink)
{
    ProgramState program;
    struct Case {
        const char *full, *shown;
    };
    const Case cases[]
        = { { "8.0.12.0", "8.0.12" }, { "8.0.0.5", "8.0" }, { "0.1", "0.1" }, { "x.1", "" }, { "", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(FormatProgramVersion(c.full), c.shown) << c.full;

    QTemporaryDir dir;
    program.ProgramFolder = dir.path() + "/";
    EXPECT_EQ(ReadInfoLink(program.ProgramFolder), "");
    vxtest::writeFile(program.ProgramFolder + "info.lnk", "");
    EXPECT_EQ(ReadInfoLink(program.ProgramFolder), "") << "an empty file gives an empty link";
    // Only the first line counts, and its carriage return is not part of the link.
    vxtest::writeFile(program.ProgramFolder + "info.lnk", "https://example.org/verbarix\r\nsecond\r\n");
    EXPECT_EQ(ReadInfoLink(program.ProgramFolder), "https://example.org/verbarix");
}

TEST(Spelling, ProofFiles)
{
    ProgramState program;
    QTemporaryDir dir;
    program.SpellingFolder = dir.filePath("shared/Proof/");
    program.ProgramProofFolder = dir.filePath("prog/Proof/");
    // English.adu exists in both folders, with different content, to show which folder each
    // routine prefers.
    vxtest::writeFile(program.SpellingFolder + "English.adu", "s");
    vxtest::writeFile(program.ProgramProofFolder + "English.adu", "p");
    vxtest::writeFile(program.ProgramProofFolder + "French.adu", "p");
    vxtest::writeFile(program.ProgramProofFolder + "French.adm", "p");

    EXPECT_EQ(FindProofFile(program, "English.adu"), program.SpellingFolder + "English.adu");
    // The third argument replaces the extension of the name asked for, so French.adm leads to
    // French.adu.
    EXPECT_EQ(FindProofFile(program, "French.adm", ".adu"), program.ProgramProofFolder + "French.adu");
    EXPECT_EQ(FindProofFile(program, "German.adu"), "");
    // The list takes the program's folder first, the reverse of FindProofFile, and keeps
    // duplicates, so English appears twice. The last argument drops the extensions; no line end
    // follows the last name.
    EXPECT_EQ(ListProofFiles(program, "*.adu", true), "English\r\nFrench\r\nEnglish");
    EXPECT_EQ(ListProofFiles(program, "*.adm", false), "French.adm");
}
