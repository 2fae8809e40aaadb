// Start-up: the real verbarix program run offscreen against folders of the test's own, and the
// start-up routines called directly for the cases a real run cannot easily set up.
#include "common/environment/Startup.h"
#include "common/environment/ProgramState.h"
#include "common/environment/WorkFolderLock.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <utime.h>

using namespace vx;

namespace
{

// A home of the test's own: every folder the program uses lies below it.
class FakeHome
{
public:
    // Makes the folders that the environment in run() points to. The maker's own subfolders and
    // the documents folder are left for the program to create.
    FakeHome()
    {
        for (const char* sub : { "home/.config", "home/.local/share", "home/.cache", "tmp", "prog" })
            QDir().mkpath(dir.filePath(sub));
    }
    QString path(const QString& sub) const { return dir.filePath(sub); }
    // Ends with a slash because folder names are appended to it directly and it is compared with
    // the reported TempRoot as it stands.
    QString cacheRoot() const { return path("home/.cache/Quennick Labs/"); }
    QString settingsFile() const { return path("home/.config/Quennick Labs/verbarix.ini"); }
    QString traceLog() const { return path("home/Documents/My Quennick Labs Projects/trace.log"); }

    // An exit code of -1 with an empty report means that the program did not finish in time.
    struct Run {
        int exitCode = -1;
        QJsonObject report;
        QString err;
    };
    // Starts the real program with its folders redirected below this home, waits for it to end and
    // collects the exit code, the error output and the JSON report it wrote. The home is kept
    // between calls, so a second run finds the settings and folders that the first one left.
    Run run(const QStringList& args)
    {
        // Taken afresh for each run, so a variable that a test sets with qputenv just before the
        // call reaches the program too.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("home/.config"));
        env.insert("XDG_DATA_HOME", path("home/.local/share"));
        env.insert("XDG_CACHE_HOME", path("home/.cache"));
        env.insert("TMPDIR", path("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VERBARIX_PROGRAM_FOLDER", path("prog"));
        env.insert("VERBARIX_QUIT_AFTER_MS", "200");
        env.insert("VERBARIX_STARTUP_REPORT", path("report.json"));
        // A run that writes no report must give an empty object, not the report of the run before
        // it.
        QFile::remove(path("report.json"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(vxtest::binaryPath(QStringLiteral("src/app/verbarix")), args);
        Run r;
        if (!p.waitForFinished(30000)) {
            p.kill();
            // After the kill the process still has to be waited for, so that it is gone before its
            // QProcess is destroyed.
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitCode();
        r.err = QString::fromUtf8(p.readAllStandardError());
        r.report = QJsonDocument::fromJson(vxtest::readFile(path("report.json"))).object();
        return r;
    }
    QTemporaryDir dir;
};

// Gives the reported list as it is, with the program's path at index 0; tests that want the
// arguments alone take mid(1).
QStringList argumentList(const QJsonObject& report)
{
    QStringList out;
    for (const auto& v : report["ArgumentList"].toArray())
        out << v.toString();
    return out;
}

} // namespace

TEST(StartupProgram, WorkFolderTraceMarksArgumentsAndPurge)
{
    FakeHome home;
    // Work folders of earlier runs: one 3 days old with its MRW_Temp (left by a crash), one 2 days
    // and 23 hours old, and a folder of another name.
    const QString old = home.cacheRoot() + "VXDir_OLD00000";
    vxtest::writeFile(old + "/MRW_Temp/x.tmp", "x");
    vxtest::writeFile(old + "/a.txt", "a");
    // The ages are set after the files are written, because making an entry in a folder renews the
    // folder's modification time.
    vxtest::setFileAge(old + "/MRW_Temp", 3 * 86400 + 60);
    vxtest::setFileAge(old, 3 * 86400 + 60);
    const QString recent = home.cacheRoot() + "VXDir_NEW00000";
    vxtest::writeFile(recent + "/a.txt", "a");
    // 3 * 86400 - 3600 seconds are 71 hours, one hour short of the limit, while the old folder is
    // 60 seconds past it.
    vxtest::setFileAge(recent, 3 * 86400 - 3600);
    const QString other = home.cacheRoot() + "Other";
    QDir().mkpath(other);
    // Far older than the limit, so only its name can keep this folder from being purged.
    vxtest::setFileAge(other, 30 * 86400);

    const auto r = home.run({ "/data/survey.dta", "AGE", "SEX" });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString work = r.report["WorkFolder"].toString();
    EXPECT_EQ(r.report["TempRoot"].toString(), home.cacheRoot());
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(home.cacheRoot()) + "VXDir_[0-9A-Za-z]{8}/$")
                    .match(work)
                    .hasMatch())
        << work.toStdString();
    EXPECT_EQ(r.report["WorkTempFolder"].toString(), work + "MRW_Temp/");
    // The count leaves out the program's path, which the list holds at index 0: three arguments,
    // four entries.
    EXPECT_EQ(r.report["ArgumentCount"].toInt(), 3);
    const QStringList args = argumentList(r.report);
    ASSERT_EQ(args.size(), 4);
    EXPECT_TRUE(args[0].endsWith("/verbarix"));
    EXPECT_EQ(args.mid(1), (QStringList { "/data/survey.dta", "AGE", "SEX" }));

    EXPECT_FALSE(QFileInfo::exists(work)) << "the work folder is removed on exit";
    EXPECT_FALSE(QFileInfo::exists(old)) << "a work folder 3 days old is purged, subfolder and all";
    EXPECT_TRUE(QFileInfo::exists(recent + "/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(other));

    // The entry stays in the settings after the folder itself has been removed, and the next run
    // reads it as its previous work folder. The section is written here in another case than in
    // other tests, as names are found regardless of case.
    EXPECT_EQ(IniFile(home.settingsFile()).readString("Verbarix", "TEMPPATH", ""), work);
    const QString trace = QString::fromUtf8(vxtest::readFile(home.traceLog()));
    for (const char* mark : { "------------------------", "DM2  ", "Intro  ", "END  ", "WM Start   ", "Finished  " })
        EXPECT_TRUE(trace.contains(mark)) << mark << "\n" << trace.toStdString();
    // The multiline option lets ^ match at the start of each line of the log, not just at the
    // start of the text.
    EXPECT_EQ(trace.count(QRegularExpression("^END  ", QRegularExpression::MultilineOption)), 2);

    // The next run finds this run's work folder in "TEMPPATH" and gets a new one.
    const auto second = home.run({});
    EXPECT_EQ(second.report["PreviousWorkFolder"].toString(), work);
    EXPECT_NE(second.report["WorkFolder"].toString(), work);
    EXPECT_EQ(second.report["ArgumentCount"].toInt(), 0) << "no arguments, no stata.cfg: an empty list";
}

TEST(StartupProgram, StataHandoverIsReadAndDeleted)
{
    FakeHome home;
    const QString cfg = home.path("prog/stata.cfg");
    vxtest::writeFile(cfg, "/data/My Files/Survey.DTA AGE SEX\r\nignored second line\r\n");
    // The hand-over file is already there, so this run shows that a single argument keeps it from
    // being read. It has to come first, because the run without arguments deletes the file.
    const auto one = home.run({ "project.qpj" });
    EXPECT_EQ(one.report["ArgumentCount"].toInt(), 0) << "one argument: the list stays empty";
    EXPECT_TRUE(QFileInfo::exists(cfg)) << "and stata.cfg is not read";

    const auto r = home.run({});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.report["ArgumentCount"].toInt(), 3);
    EXPECT_EQ(argumentList(r.report).mid(1), (QStringList { "/data/My Files/Survey.DTA", "AGE", "SEX" }));
    EXPECT_FALSE(QFileInfo::exists(cfg));
}

TEST(StartupProgram, ExplorerHandoverUsesTheTableFolder)
{
    FakeHome home;
    // The slash at the end matters: the reported work folder is compared with this text.
    const QString handover = home.path("handover/");
    vxtest::writeFile(handover + "VXProj.DBF", "0");
    vxtest::writeFile(handover + "VXProj.wpj", "[DATA]\n");
    const QString old = home.cacheRoot() + "VXDir_OLD00000";
    QDir().mkpath(old);
    vxtest::setFileAge(old, 10 * 86400);

    // A single argument that names this table makes its folder the work folder, in place of a new
    // VXDir_ folder.
    const auto r = home.run({ handover + "VXProj.DBF" });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.report["WorkFolder"].toString(), handover);
    EXPECT_TRUE(r.report["ExplorerHandover"].toBool());
    EXPECT_TRUE(QFileInfo::exists(old)) << "nothing is purged";
    // The fallback text tells a missing entry from one that is present but empty.
    EXPECT_EQ(IniFile(home.settingsFile()).readString("VERBARIX", "TEMPPATH", "<none>"), "<none>");
    EXPECT_TRUE(QFileInfo::exists(handover + "VXProj.DBF")) << "the hand-over files belong to the other program";
    EXPECT_TRUE(QFileInfo::exists(handover + "VXProj.wpj"));
    // The files handed over stay, but no temporary subfolder may remain in the other program's
    // folder after the run.
    EXPECT_FALSE(QFileInfo::exists(handover + "MRW_Temp"));
}

// A settings file the program cannot use (too large; damaged bytes) never ends the start: the program
// starts with its defaults, says what is wrong with the file and leaves the file as it is.
TEST(StartupProgram, SettingsFileTooLargeOrDamagedStillStarts)
{
    struct Case {
        const char* name;
        qint64 zerosAfter; // the file grown with zeros to this size (0: as written)
        bool refused;
    };
    // Bytes of every value, with brackets, equal signs and line ends among them.
    QByteArray garbage;
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits, and the top byte is taken because the low bits of such a
    // generator repeat after short cycles.
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.append(char(seed >> 24));
    }
    // The first file is one byte over the bound, the smallest size that must be refused; the
    // second keeps its 200000 bytes and is within it.
    const Case cases[] = {
        { "too large", kSettingsFileBound.bytes + 1, true },
        { "damaged", 0, false },
    };
    for (const Case& c : cases) {
        FakeHome home;
        ASSERT_TRUE(vxtest::writeFile(home.settingsFile(), garbage));
        if (c.zerosAfter > 0)
            ASSERT_TRUE(QFile::resize(home.settingsFile(), c.zerosAfter));
        // Taken after the file has been resized, so a difference later on can only come from the
        // run.
        const QByteArray stamp = vxtest::fileStamp(home.settingsFile());
        qputenv("VERBARIX_DIALOG_LOG", home.path("dialogs.log").toUtf8());
        const auto r = home.run({});
        // Unset before the first assertion, since a failed ASSERT leaves the test at once and the
        // variable would reach later runs.
        qunsetenv("VERBARIX_DIALOG_LOG");
        ASSERT_EQ(r.exitCode, 0) << c.name << r.err.toStdString();
        EXPECT_FALSE(r.report["WorkFolder"].toString().isEmpty()) << c.name;
        const QString said = QString::fromUtf8(vxtest::readFile(home.path("dialogs.log")));
        if (c.refused) {
            EXPECT_TRUE(said.contains("The settings file " + home.settingsFile() + " cannot be used."))
                << said.toStdString();
            EXPECT_TRUE(said.contains("more than the 16 MB a settings file may have")) << said.toStdString();
            EXPECT_EQ(vxtest::fileStamp(home.settingsFile()), stamp) << "the user's file is left as it is";
        }
    }
}

// ---- The routines called directly

namespace
{

// Calls the start-up routines inside the test process, with the folder roots set to a temporary
// folder and start-up messages collected in a list. The roots and the current folder belong to the
// whole process, so both are put back after each test.
class StartupRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* sub : { "docs", "config", "cache", "share", "tmp", "prog" })
            QDir().mkpath(dir.filePath(sub));
        roots.documents = dir.filePath("docs");
        roots.appData = dir.filePath("config");
        roots.localAppData = dir.filePath("cache");
        roots.sharedData = dir.filePath("share");
        roots.temp = dir.filePath("tmp");
        // Only the folder of this path exists. The routines take the program's folder and name
        // from the path, here prog/ and verbarix.
        roots.programFile = dir.filePath("prog/verbarix");
        setFolderRoots(roots);
        messages.clear();
        // Messages are collected instead of shown, so a test can check their number and wording.
        hooks.StartupMessageHook = [this](const QString& m) { messages << m; };
        // InitializeSharedRoutines makes the dictionaries folder the current one, which lies in
        // the temporary folder of the test.
        savedCwd = QDir::currentPath();
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time that is deleted.
    void TearDown() override
    {
        QDir::setCurrent(savedCwd);
        setFolderRoots(FolderRoots::fromSystem());
    }
    QTemporaryDir dir;
    // The program's folders and files as the start-up routines fill them.
    ProgramState program;
    FolderRoots roots;
    StartupHooks hooks;
    QStringList messages;
    QString savedCwd;
};

} // namespace

// InitializeSystemUtilities picks the first candidate folder that exists and tries to write
// TestWrite.txt there. If that fails it goes straight to the temporary folder and does not try the
// shared one, as the second step shows.
TEST_F(StartupRoutines, DataFolderWriteTest)
{
    InitializeSystemUtilities(program);
    EXPECT_EQ(program.DataFolder, dir.filePath("cache/Quennick Labs/"));
    EXPECT_FALSE(QFileInfo::exists(program.DataFolder + "TestWrite.txt"));

    vxtest::writeFile(program.DataFolder + "TestWrite.txt", "left behind");
    InitializeSystemUtilities(program);
    EXPECT_EQ(program.DataFolder, dir.filePath("tmp/")) << "a left-over TestWrite.txt makes the write test fail";

    // With the left-over file gone, the result below depends on the missing folder alone.
    QFile::remove(dir.filePath("cache/Quennick Labs/TestWrite.txt"));
    roots.localAppData = dir.filePath("missing");
    // The changed roots have to be handed over again before the routine runs.
    setFolderRoots(roots);
    InitializeSystemUtilities(program);
    EXPECT_EQ(program.DataFolder, dir.filePath("share/Quennick Labs/")) << "the first existing candidate is used";
}

// The custom folder is used only if "Default temporary" reads 0 and the folder exists. An empty
// value counts like 1, and in the other cases the data folder is the root.
TEST_F(StartupRoutines, CustomTemporaryFolder)
{
    // Fills DataFolder, which the rows below expect as the fallback root.
    InitializeSystemUtilities(program);
    const QString custom = dir.filePath("mytemp");
    struct Case {
        QByteArray defaultTemporary;
        bool folderExists;
        bool custom;
    };
    const Case cases[] = { { "0", true, true }, { "0", false, false }, { "1", true, false }, { "", true, false } };
    for (const Case& c : cases) {
        // The first row creates the folder, so without this the second row would not find it
        // missing.
        QDir(custom).removeRecursively();
        if (c.folderExists)
            QDir().mkpath(custom);
        // Written anew for each row, which also drops the TEMPPATH entry of the round before.
        vxtest::writeFile(dir.filePath("config/Quennick Labs/verbarix.ini"),
            "[OPTIONS]\nDefault temporary=" + c.defaultTemporary + "\nTemporary folder=" + custom.toUtf8() + "\n");
        InitializeSharedRoutines(program, {}, hooks);
        EXPECT_EQ(program.TempRoot, c.custom ? custom + "/" : program.DataFolder)
            << c.defaultTemporary.constData() << c.folderExists;
        EXPECT_TRUE(program.WorkFolder.startsWith(program.TempRoot + "VXDir_"));
        // Each round makes a work folder of its own, so the current one is removed while the
        // program state still names it.
        RemoveWorkFolder(program);
    }
}

TEST_F(StartupRoutines, WorkFolderThatCannotBeCreatedIsReportedAndNotUsed)
{
    InitializeSystemUtilities(program);
    // A file where the temporary root should be: no folder can be made below it.
    vxtest::writeFile(dir.filePath("blocker"), "file");
    // Set after InitializeSystemUtilities, which would choose the data folder itself and overwrite
    // this one.
    program.DataFolder = dir.filePath("blocker/");
    InitializeSharedRoutines(program, {}, hooks);
    ASSERT_EQ(messages.size(), 1);
    // WorkFolder keeps the path that was tried even though nothing exists there, so code that
    // needs the folder has to look at WorkFolderUsable first.
    EXPECT_EQ(messages[0], program.WorkFolder + " cannot be created!");
    EXPECT_FALSE(program.WorkFolderUsable);
    EXPECT_EQ(IniFile(program.ProgramSettingsFile).readString("VERBARIX", "TEMPPATH", "<none>"), "<none>");
    // An unusable work folder is passed on as an empty path, and the conversion answers with an
    // error text instead of writing somewhere else.
    const QString usable = program.WorkFolderUsable ? program.WorkFolder : QString();
    EXPECT_TRUE(ConvertPdfToText(dir.filePath("a.pdf"), program.ProgramFolder, usable)
                    .startsWith("ERROR! Cannot import a.pdf"));
    RemoveWorkFolder(program); // must not touch anything
    EXPECT_TRUE(QFileInfo(dir.filePath("blocker")).isFile());
}

// The settings file cannot be written (a full disk; here its folder is a file) while the work folder can
// be made: the message names the settings file and the cause, not the work folder.
TEST_F(StartupRoutines, SettingsThatCannotBeWrittenAreReportedWithTheirCause)
{
    ASSERT_TRUE(vxtest::writeFile(dir.filePath("config/Quennick Labs"), "file"));
    InitializeSystemUtilities(program);
    InitializeSharedRoutines(program, {}, hooks);
    // The work folder lies below the cache root, which the blocked settings folder does not
    // affect.
    EXPECT_TRUE(program.WorkFolderUsable);
    const QString prefix = "Unable to write to " + program.ProgramSettingsFile + ": ";
    // Other messages may be in the list as well, so one match is enough. It has to be longer than
    // the prefix, which means that a cause follows the file name.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const QString& m) {
        return m.startsWith(prefix) && m.size() > prefix.size();
    })) << messages.join(" | ").toStdString();
    EXPECT_FALSE(messages.join("\n").contains("cannot be created")) << messages.join(" | ").toStdString();
    RemoveWorkFolder(program);
}

TEST_F(StartupRoutines, FoldersAndFirstRunResources)
{
    // A resource archive made by Python's zipfile, with an entry that tries to leave its folder.
    const QString archive = dir.filePath("prog/Resources/Verbarix Data.zip");
    QDir().mkpath(QFileInfo(archive).absolutePath());
    // Besides the two stop lists the archive holds an empty folder entry, a path that climbs out
    // of the target and an absolute path. The last two must not be written anywhere.
    const auto py = vxtest::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('Dictionaries/English.stop', 'the\nof\n')
    z.writestr('Dictionaries/Swedish.stop', 'och\n')
    z.writestr('Models/', '')
    z.writestr('../escaped.txt', 'no')
    z.writestr('/abs.txt', 'no')
)",
        { archive });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    // The default settings lie beside the program and are copied to the user's folder, where no
    // such file exists yet.
    vxtest::writeFile(dir.filePath("prog/verbarix.ini"), "[OPTIONS]\nDisplay startup=1\n");

    // The order counts: the first call finds the data folder, the second fills in the remaining
    // folders and records the work folder, and the third relies on the folders that are then
    // known.
    InitializeSystemUtilities(program);
    InitializeSharedRoutines(program, {}, hooks);
    InstallUserResources(program, hooks); // the main window's second call, with the application-data folder known

    EXPECT_EQ(program.ProgramFolder, dir.filePath("prog/"));
    EXPECT_EQ(program.UserProjectFolder, dir.filePath("docs/My Quennick Labs Projects/"));
    EXPECT_EQ(program.DictionariesFolder, program.UserProjectFolder + "Dictionaries/");
    EXPECT_EQ(program.ModelsFolder, program.ProgramFolder)
        << "the models folder is chosen before the first-run resources arrive";
    EXPECT_EQ(program.MakerDataFolder, dir.filePath("config/Quennick Labs/"));
    EXPECT_EQ(program.ProgramSettingsFile, program.MakerDataFolder + "verbarix.ini");
    EXPECT_EQ(program.MakerSettingsFile, program.MakerDataFolder + "quennick.ini");
    EXPECT_EQ(program.SharedMakerFolder, dir.filePath("share/Quennick Labs/"));
    EXPECT_EQ(program.SpellingFolder, program.SharedMakerFolder + "Proof/");
    EXPECT_EQ(program.ScriptFolder, program.SharedMakerFolder + "Script/");
    EXPECT_TRUE(QFileInfo(program.ScriptFolder).isDir());
    EXPECT_EQ(program.ProgramName, "verbarix");
    // QDir gives the current folder without a slash at its end, while the program's folder names
    // carry one.
    EXPECT_EQ(QDir::currentPath() + "/", program.DictionariesFolder);
    EXPECT_EQ(vxtest::readFile(program.DictionariesFolder + "English.stop"), "the\nof\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("docs/escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists("/abs.txt"));
    EXPECT_EQ(IniFile(program.ProgramSettingsFile).readString("options", "display startup", ""), "1")
        << "the default settings file is installed where the user has none";
    // The entry is there beside the installed defaults, so neither the copying nor the second
    // installation has wiped it out.
    EXPECT_EQ(IniFile(program.ProgramSettingsFile).readString("VERBARIX", "TEMPPATH", ""), program.WorkFolder)
        << "the work folder is recorded in the installed defaults";

    // A user's settings survive a later run that finds a stop list missing.
    IniFile user(program.ProgramSettingsFile);
    user.writeString("OPTIONS", "Mine", "yes");
    // The settings have to be on disk before the resources are installed again, or the check below
    // would prove nothing about the user's file.
    user.save();
    // ... and so does a list the user edited: only missing files are installed.
    vxtest::writeFile(program.DictionariesFolder + "English.stop", "mine\n");
    // One missing list makes the installation do its work again, while the edited list beside it
    // has to stay.
    QFile::remove(program.DictionariesFolder + "Swedish.stop");
    InstallUserResources(program, hooks);
    EXPECT_EQ(IniFile(program.ProgramSettingsFile).readString("OPTIONS", "Mine", ""), "yes");
    EXPECT_TRUE(QFileInfo::exists(program.DictionariesFolder + "Swedish.stop")) << "the missing stop list is restored";
    EXPECT_EQ(vxtest::readFile(program.DictionariesFolder + "English.stop"), "mine\n") << "the user's list is kept";
    RemoveWorkFolder(program);
}

// The path runs up to and including .dta in either case, so it may contain blanks. The rest is
// split at single blanks: "A  B" gives A, an empty name and B, and a path with nothing after it
// gives one empty name.
TEST_F(StartupRoutines, StataHandoverTable)
{
    struct Case {
        QByteArray line;
        QStringList expected; // after the program path; empty: the file is ignored
    };
    const Case cases[] = {
        { "/d/My Data/Survey.DTA AGE SEX", { "/d/My Data/Survey.DTA", "AGE", "SEX" } },
        { "/d/x.dta", { "/d/x.dta", "" } },
        { "/d/x.dta A  B", { "/d/x.dta", "A", "", "B" } },
        { "/d/x.sav A", {} },
    };
    // The only folder set here, as the hand-over file is looked for in the program's folder; the
    // other start-up steps are not run.
    program.ProgramFolder = dir.filePath("prog/");
    for (const Case& c : cases) {
        const QString cfg = program.ProgramFolder + "stata.cfg";
        vxtest::writeFile(cfg, c.line + "\n");
        // The state is used again for each row. Without the reset, the ignored last row would
        // still show the count of 4 from the row before it.
        program.ArgumentList.clear();
        program.ArgumentCount = 0;
        ReadStataHandover(program);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(program.ArgumentCount, 0);
            EXPECT_TRUE(QFileInfo::exists(cfg)) << "a file without .dta is left in place";
            QFile::remove(cfg);
            continue;
        }
        // The count covers the path of the data file and the names after it, but not the program's
        // own path at index 0.
        EXPECT_EQ(program.ArgumentCount, c.expected.size()) << c.line.constData();
        EXPECT_EQ(program.ArgumentList.mid(1), c.expected) << c.line.constData();
        EXPECT_FALSE(QFileInfo::exists(cfg));
    }
}

// An empty path stays empty, because a slash added to it would name the root folder. Doubled
// slashes shrink to one, also at the start, and a slash already at the end is not doubled.
TEST(StartupPaths, IncludeTrailingSlash)
{
    struct Case {
        QString in, out;
    };
    const Case cases[]
        = { { "", "" }, { "/a/b", "/a/b/" }, { "/a//b", "/a/b/" }, { "/a/b/", "/a/b/" }, { "//srv/x", "/srv/x/" } };
    for (const Case& c : cases)
        EXPECT_EQ(IncludeTrailingSlash(c.in), c.out) << c.in.toStdString();
}

TEST(WorkFolders, OnlyThoseOfProgramsThatHaveEndedAreRemoved)
{
    // The lock of a work folder belongs to the open file of the program that made it: held here by a
    // lock of this process, let go by one released as a killed program's would be. Folders without a
    // lock (older versions) keep to the age rule.
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    // Holds its lock until the release at the end of the test, so its folder counts as one in use
    // throughout.
    WorkFolderLock running;
    ASSERT_TRUE(running.create(root + "VXDir_RUNNING0/"));
    WorkFolderLock killed;
    ASSERT_TRUE(killed.create(root + "VXDir_KILLED00/"));
    // A file in a subfolder shows that the removal takes the whole tree.
    vxtest::writeFile(root + "VXDir_KILLED00/MRW_Temp/part.tmp", "x");
    vxtest::writeFile(root + "VXDir_KILLED00/MRWProj.DBF", "x");
    killed.release();
    // A start killed between making its folder and renaming it.
    WorkFolderLock staging;
    // A folder is first made under its temporary .VXNew_ name and then renamed. The unfinished
    // state is built backwards here: made, let go, and renamed back.
    ASSERT_TRUE(staging.create(root + "VXDir_STAGED00/"));
    staging.release();
    ASSERT_TRUE(QDir().rename(root + "VXDir_STAGED00", root + ".VXNew_STAGED00"));
    vxtest::writeFile(root + "VXDir_OLDNOLCK/a.txt", "a");
    // Four days is past the limit of three passed below. With no lock to ask, age alone decides
    // for this folder.
    vxtest::setFileAge(root + "VXDir_OLDNOLCK", 4 * 86400);
    vxtest::writeFile(root + "VXDir_NEWNOLCK/a.txt", "a");
    vxtest::writeFile(root + "Other/VXDir.lock", "");

    struct Case {
        const char* folder;
        WorkFolderOwner owner;
        bool stays;
    };
    // A held lock keeps a folder and a released one gives it up at once, however new it is.
    // Without a lock the owner is unknown and the age decides, so the two folders of that kind end
    // differently.
    const Case cases[] = {
        { "VXDir_RUNNING0", WorkFolderOwner::Running, true },
        { "VXDir_KILLED00", WorkFolderOwner::Gone, false },
        { ".VXNew_STAGED00", WorkFolderOwner::Gone, false },
        { "VXDir_OLDNOLCK", WorkFolderOwner::Unknown, false },
        { "VXDir_NEWNOLCK", WorkFolderOwner::Unknown, true },
        { "Other", WorkFolderOwner::Gone, true }, // not a work folder of ours by its name
    };
    // The owners are asked for before the removal, since afterwards some of the folders no longer
    // exist.
    for (const Case& c : cases)
        EXPECT_EQ(workFolderOwner(root + c.folder), c.owner) << c.folder;
    const QStringList removed = RemoveAbandonedWorkFolders(root, 3);
    for (const Case& c : cases) {
        EXPECT_EQ(QFileInfo(root + c.folder).isDir(), c.stays) << c.folder;
        // The returned list has to match what happened on disk: a removed folder is named, without
        // a slash at its end, and one that stays is not.
        EXPECT_EQ(removed.contains(root + c.folder), !c.stays) << c.folder;
    }
    WorkFolderLock again;
    EXPECT_FALSE(again.create(root + "VXDir_RUNNING0/")) << "a folder that exists is not made again";
    EXPECT_FALSE(QFileInfo::exists(root + ".VXNew_RUNNING0")) << "nor is anything left of the attempt";
    // The failed attempt must not disturb the lock held by the folder's first owner.
    EXPECT_EQ(workFolderOwner(root + "VXDir_RUNNING0"), WorkFolderOwner::Running);
    // Releasing the lock leaves the folder in place, and from then on it counts as abandoned.
    running.release();
    EXPECT_EQ(workFolderOwner(root + "VXDir_RUNNING0"), WorkFolderOwner::Gone);
}
