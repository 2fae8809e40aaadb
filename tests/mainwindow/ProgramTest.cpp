// The verbarix program run offscreen against folders of the test's own: the trace marks of the
// program block and of the main window in their order, the settings written on closing, one copy at
// a time; and the single-copy lock with its hand-over of the command line, in process.
#include "common/settings/IniFile.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <utility>
#include "TestSupport.h"

using namespace vx;

namespace
{

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Home
{
public:
    Home()
    {
        for (const char* sub : { "home/.config", "home/.local/share", "home/.cache", "tmp", "prog" })
            QDir().mkpath(dir.filePath(sub));
    }
    QString path(const QString& sub) const { return dir.filePath(sub); }
    QString settingsFile() const { return path("home/.config/Quennick Labs/verbarix.ini"); }
    QString traceLog() const { return path("home/Documents/My Quennick Labs Projects/trace.log"); }
    QProcessEnvironment env(int quitAfterMs, const QString& tag) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", path("home"));
        e.insert("XDG_CONFIG_HOME", path("home/.config"));
        e.insert("XDG_DATA_HOME", path("home/.local/share"));
        e.insert("XDG_CACHE_HOME", path("home/.cache"));
        e.insert("TMPDIR", path("tmp"));
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("VERBARIX_PROGRAM_FOLDER", path("prog"));
        e.insert("VERBARIX_QUIT_AFTER_MS", QString::number(quitAfterMs));
        e.insert("VERBARIX_STARTUP_REPORT", path(tag + "-report.json"));
        e.insert("VERBARIX_DIALOG_LOG", path(tag + "-dialogs.log"));
        return e;
    }
    void start(QProcess& p, int quitAfterMs, const QString& tag, const QStringList& args = {}) const
    {
        p.setProcessEnvironment(env(quitAfterMs, tag));
        p.start(vxtest::binaryPath(QStringLiteral("src/app/verbarix")), args);
    }
    QTemporaryDir dir;
};

// The marks of the first block of the trace log, without their times.
QStringList traceMarks(const QString& log)
{
    QStringList marks;
    bool dateLine = false;
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts)) {
        if (std::exchange(dateLine, line.startsWith("----")) || line.startsWith("----"))
            continue; // block header and its date, in the user's locale
        marks << line.section("  ", 0, 0).trimmed();
    }
    return marks;
}

} // namespace

TEST(Program, StartsWritesItsMarksInOrderAndClosesSavingTheSettings)
{
    Home home;
    QProcess p;
    home.start(p, 300, "run");
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // Every mark stands where its step ran: a global window's mark only for a window that was made,
    // and no run of marks around steps that do nothing.
    const QStringList expected { "DM2", "FMc", "FMc 2", "FMc 3", "FMc 3b", "FMc 4", "FMc 4a", "FMc 4b", "FMc 5",
        "FMc 6", "FMc 7", "Intro", "Intro.Show", "PhraseDlg", "DataDlg", "Crosstab", "ChartPanel",
        "TagOptions", // the tag-cloud options, made before the frequency chart window
        "BarChart",
        "NamedEntityDlg", "ExtractionSettings", "TopicModeling",
        "GISMapping", "SelectVarDlg", "GeocodingDlg", // the mapping and geocoding dialogs
        "KWIC",
        "SaveInfo", // "Export to data file"
        "Dendro",
        "DefWindow", // the definitions window
        "KeywordRetrieve", // the keyword retrieval window
        "CaseDesc", "SimpleQuery", // the data window's filter and case-description dialogs
        "UnknownDlg", "ClusterPhrases", "Classification", "END",
        "END", // the mark and the block's total
        "FM Activate", "FMa 1", "FMa 2", "FMa 3", "FMa 4", "FMa 6", "FMa 7", "FMa 8", "FMa 10", "FMa 11", "FMa 15",
        "FMa 16", "FMa 17", "FMa 22", "FMa 24", "FMa 25", "FMa 25", "FMa 26", "FMa 30", "FMa End", "FMq Start",
        "FMq End", "FMc start", "FMc end",
        "CL Start", "CL End", // the classification window
        "CD Start", // the case-description dialog
        "DW Start", // the definitions window
        "DE Start", "DE End", // the co-occurrence window writes its settings
        "PX Start", // the proximity plot
        "EB Start", // the link diagram's level styles
        "TG Start", // the target value dialog
        "TM Start", // the topic window
        "TE Start", // the topic enrichment, which goes with it
        "EF Start", // the topic run window
        "BC Start", // the frequency chart window
        "TO Start", // the tag-cloud options
        "DD Start", "DD End", // the data window writes the recent projects
        "CP Start", // the cluster palette
        "PH Start", "PH End", // the phrase window frees its phrases
        "FM 2", "FM 3", "FM 5", "FM 11", "FM 14", "FM 15", "FM End",
        "ED Start", // the date reader's tables
        "WM Start", "Finished" };
    QStringList marks = traceMarks(QString::fromUtf8(readFile(home.traceLog())));
    // The variable statistics and recode dialogs go in no fixed order among the data window's dialogs.
    for (const char* freed : { "VS Start", "RC Start" })
        EXPECT_EQ(marks.removeAll(QLatin1String(freed)), 1) << freed;
    EXPECT_EQ(marks, expected);

    // Closing asked, then the settings were written.
    EXPECT_EQ(QString::fromUtf8(readFile(home.path("run-dialogs.log"))), "Do you want to quit Verbarix?\n");
    const IniFile ini(home.settingsFile());
    EXPECT_TRUE(ini.valueExists("Verbarix", "Maximized"));
    EXPECT_TRUE(ini.valueExists("Verbarix", "PCT Decimals"));
    EXPECT_TRUE(ini.valueExists("Verbarix", "Sort words by"));
    EXPECT_EQ(ini.readInteger("OPTIONS", "Language", 0), 9);
    EXPECT_TRUE(ini.valueExists("Verbarix", "Disable Internet"));
    EXPECT_FALSE(ini.valueExists("Verbarix", "Minimum frequency")) << "text options belong to the project";

    // The settings are read back at the next start: a changed value survives a second run.
    IniFile edit(home.settingsFile());
    edit.writeInteger("Verbarix", "PCT Decimals", 4);
    edit.writeBool("Verbarix", "FGridlines", true);
    edit.save();
    QProcess again;
    home.start(again, 300, "again");
    ASSERT_TRUE(again.waitForFinished(30000));
    const IniFile after(home.settingsFile());
    EXPECT_EQ(after.readInteger("Verbarix", "PCT Decimals", 0), 4);
    EXPECT_TRUE(after.readBool("Verbarix", "FGridlines", false));
}

// The main window on screens of several sizes and scales: a first start fills the screen's free
// area, maximised; a place left in the normal state comes back as it was, kept inside the screen; the
// place is written back at the end, maximised or not. The offscreen screen takes each size from a
// file of its own.
TEST(Program, TheMainWindowFitsTheScreenAndComesBackWhereItWasLeft)
{
    struct Case {
        const char* what;
        QSize screen;
        const char* scale;
        QByteArray stored;
        QRect place; // as written back
        bool maximized;
    };
    const QList<Case> cases {
        { "first start", QSize(1366, 768), "1", "", QRect(0, 0, 1366, 768), true },
        { "first start at scale 2", QSize(1920, 1080), "2", "", QRect(0, 0, 960, 540), true },
        { "left in the normal state", QSize(1920, 1080), "1",
            "[Verbarix]\nMaximized=0\nWidth=1000\nHeight=700\nLeft=100\nTop=80\n", QRect(100, 80, 1000, 700), false },
        { "left maximised: its normal place stays for later", QSize(1920, 1080), "1",
            "[Verbarix]\nMaximized=1\nWidth=1000\nHeight=700\nLeft=100\nTop=80\n", QRect(100, 80, 1000, 700), true },
        { "the old size and place at scale 2", QSize(1920, 1080), "2",
            "[Verbarix]\nMaximized=0\nWidth=1062\nHeight=641\nLeft=-51\nTop=-50\n", QRect(0, 0, 960, 540), false },
        { "left on a screen no longer there", QSize(1366, 768), "1",
            "[Verbarix]\nMaximized=0\nWidth=1000\nHeight=700\nLeft=3000\nTop=500\n", QRect(366, 68, 1000, 700), false },
    };
    for (const Case& c : cases) {
        Home home;
        QFile screens(home.path("screens.json"));
        ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
        screens.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"s\", \"x\": 0, "
                                     "\"y\": 0, \"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                          .arg(c.screen.width())
                          .arg(c.screen.height())
                          .toUtf8());
        screens.close();
        if (!c.stored.isEmpty()) {
            QDir().mkpath(QFileInfo(home.settingsFile()).path());
            QFile settings(home.settingsFile());
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(c.stored);
        }
        QProcess p;
        QProcessEnvironment env = home.env(1500, "place");
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + home.path("screens.json"));
        env.insert("QT_SCALE_FACTOR", c.scale);
        p.setProcessEnvironment(env);
        p.start(vxtest::binaryPath(QStringLiteral("src/app/verbarix")));
        ASSERT_TRUE(p.waitForFinished(30000)) << c.what;
        const IniFile ini(home.settingsFile());
        const QRect written(ini.readInteger("Verbarix", "Left", -1), ini.readInteger("Verbarix", "Top", -1),
            ini.readInteger("Verbarix", "Width", -1), ini.readInteger("Verbarix", "Height", -1));
        EXPECT_EQ(written, c.place) << c.what;
        EXPECT_EQ(ini.readBool("Verbarix", "Maximized", !c.maximized), c.maximized) << c.what;
    }
}

TEST(Program, ASecondCopySaysSoAndDoesNothingElse)
{
    Home home;
    QProcess first;
    home.start(first, 6000, "first");
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(home.path("first-report.json")) && t.elapsed() < 20000)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(home.path("first-report.json")));

    QProcess second;
    home.start(second, 200, "second", { "/data/project.qpj" });
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(readFile(home.path("second-dialogs.log"))), "Verbarix is already running!\n");
    const QJsonObject report = QJsonDocument::fromJson(readFile(home.path("second-report.json"))).object();
    EXPECT_TRUE(report["InstanceAlreadyRunning"].toBool());
    EXPECT_FALSE(QFileInfo::exists(report["WorkFolder"].toString())) << "the second copy leaves no work folder";
    EXPECT_FALSE(IniFile(home.settingsFile()).valueExists("Verbarix", "Maximized"))
        << "the second copy's main window writes no settings";

    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    const QString trace = QString::fromUtf8(readFile(home.traceLog()));
    const QStringList marks = traceMarks(trace);
    EXPECT_EQ(marks.count("FMc"), 1) << "only the first copy's main window was created";
    EXPECT_EQ(marks.count("FM End"), 1);
}

TEST(Program, StartsAndClosesUnderXvfb)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    Home home;
    QProcess p;
    QProcessEnvironment env = home.env(800, "x11");
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(xvfb, { "-a", vxtest::binaryPath(QStringLiteral("src/app/verbarix")) });
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList marks = traceMarks(QString::fromUtf8(readFile(home.traceLog())));
    EXPECT_TRUE(marks.contains("FMa End"));
    EXPECT_EQ(marks.last(), "Finished");
    EXPECT_TRUE(IniFile(home.settingsFile()).valueExists("Verbarix", "Maximized"));
}

// The README's first command ends here: the program started on the sample project shows its main
// window with the project open (picture kept in the build folder).
TEST(Program, OpensTheSampleProjectUnderXvfb)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    Home home;
    // A copy: the program locks the package it opens and may save into it on closing.
    const QString copy = home.path("sample.qpj");
    ASSERT_TRUE(QFile::copy(sample, copy));
    const QString shot = vxtest::binaryPath(QStringLiteral("mainwindow-sample-xvfb.png"));
    QFile::remove(shot);
    QFile::remove(shot + ".txt");
    QProcessEnvironment env = home.env(12000, "sample");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VERBARIX_SCREENSHOT", shot);
    env.insert("VERBARIX_SCREENSHOT_MS", "1500");
    // xvfb-run -a can lose the race for a display number to another server starting at the same
    // time: a second attempt then takes the next one.
    for (int attempt = 0; attempt < 2 && !QFileInfo::exists(shot + ".txt"); ++attempt) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(
            xvfb, { "-a", "-s", "-screen 0 1600x1000x24", vxtest::binaryPath(QStringLiteral("src/app/verbarix")), copy });
        ASSERT_TRUE(p.waitForFinished(90000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (!err.contains("Xvfb failed to start"))
            EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    }

    const QString caption = QString::fromUtf8(readFile(shot + ".txt"));
    EXPECT_TRUE(caption.startsWith("Verbarix ")) << caption.toStdString();
    EXPECT_TRUE(caption.contains("sample.qpj")) << caption.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no picture";
    EXPECT_GE(image.width(), 890);
    EXPECT_GE(image.height(), 532);
    // Drawn controls: many colours and a fair share of dark (text) pixels.
    QSet<QRgb> colours;
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            colours.insert(c);
            if (qGray(c) < 100)
                ++dark;
        }
    EXPECT_GT(colours.size(), 8);
    EXPECT_GT(dark, 30);
    const QString dialogs = QString::fromUtf8(readFile(home.path("sample-dialogs.log")));
    EXPECT_FALSE(dialogs.contains("cannot", Qt::CaseInsensitive)) << dialogs.toStdString();
    EXPECT_TRUE(caption.contains("sample.qpj")) << dialogs.toStdString();
    // Nothing was changed: closing asks only whether to quit (the windows' own layout, written into the
    // project's options on the way out, is no change of the project) and leaves the package as it was.
    EXPECT_EQ(dialogs, "Do you want to quit Verbarix?\n");
    EXPECT_TRUE(readFile(copy) == readFile(sample)) << "the unchanged project was written";
}

// A project named by a relative path is the file of the folder the program was started in, and the
// first start in an empty home leaves the user's folders and the shipped exclusion lists in place; the
// caption names the program and the project only.
TEST(Program, ARelativeProjectPathMeansTheStartFolder)
{
    const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    Home home;
    QDir().mkpath(home.path("start"));
    ASSERT_TRUE(QFile::copy(sample, home.path("start/mine.qpj")));
    QProcessEnvironment env = home.env(4000, "relative");
    // The program's own folder of the build: its resources are installed on the first start.
    env.remove("VERBARIX_PROGRAM_FOLDER");
    env.insert("VERBARIX_SCREENSHOT", home.path("relative.png"));
    env.insert("VERBARIX_SCREENSHOT_MS", "200");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path("start"));
    p.start(vxtest::binaryPath(QStringLiteral("src/app/verbarix")), { "mine.qpj" });
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString dialogs = QString::fromUtf8(readFile(home.path("relative-dialogs.log")));
    EXPECT_FALSE(dialogs.contains("does not exist")) << dialogs.toStdString();
    const QString caption = QString::fromUtf8(readFile(home.path("relative.png.txt")));
    EXPECT_TRUE(QRegularExpression("^Verbarix [0-9.]+ - mine\\.qpj$").match(caption).hasMatch())
        << caption.toStdString();
    const QString dictionaries = home.path("home/Documents/My Quennick Labs Projects/Dictionaries/");
    EXPECT_TRUE(QFileInfo(dictionaries).isDir());
    const QString english = QString::fromUtf8(readFile(dictionaries + "English.exc"));
    EXPECT_TRUE(english.contains("\r\nabout\r\n")) << english.left(200).toStdString();
    EXPECT_TRUE(QFileInfo::exists(dictionaries + "English.stop"));
}

TEST(SingleInstance, SecondCopyHandsOverItsCommandLine)
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire({}));
    QList<QStringList> received;
    QObject::connect(&first, &SingleInstance::commandLineReceived,
        [&received](const QStringList& commandLine) { received << commandLine; });
    {
        SingleInstance second(dir.path());
        EXPECT_FALSE(second.acquire({ "/data/my project.qpj" }));
        EXPECT_FALSE(second.isPrimary());
    }
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), QStringList { "/data/my project.qpj" });

    // Another user's (another settings folder's) copy is not in the way.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire({}));
}

// A lock file that cannot be made (here its folder is a file; a full disk does the same) is no other copy:
// the first start runs, and a second one still finds it through its server.
TEST(SingleInstance, ALockFileThatCannotBeMadeIsNoOtherCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(vxtest::writeFile(dir.filePath(QStringLiteral("settings")), "not a folder"));
    const QString key = dir.filePath(QStringLiteral("settings/Quennick Labs"));
    SingleInstance first(key);
    ASSERT_TRUE(first.acquire({}));
    EXPECT_TRUE(first.isPrimary());
    EXPECT_FALSE(QFileInfo::exists(first.lockFileName()));
    SingleInstance second(key);
    EXPECT_FALSE(second.acquire({ "/data/p.qpj" }));
    EXPECT_FALSE(second.isPrimary());
}

// A lock left by a copy that was killed, which cannot be taken over (its removal needs a file of its own
// beside it: here a folder stands in its place, a full disk refuses it the same way), is no other copy.
TEST(SingleInstance, AStaleLockThatCannotBeRemovedIsNoOtherCopy)
{
    QTemporaryDir dir;
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 0x7ffffff0;
    SingleInstance first(dir.path());
    ASSERT_TRUE(vxtest::writeFile(first.lockFileName(),
        QStringLiteral("%1\nverbarix\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8()));
    ASSERT_TRUE(QDir().mkpath(first.lockFileName() + QStringLiteral(".rmlock")));
    EXPECT_TRUE(first.acquire({}));
    EXPECT_TRUE(first.isPrimary());
    // A lock of a living copy (this test's own process) still means another copy runs.
    QTemporaryDir other;
    SingleInstance living(other.path());
    ASSERT_TRUE(vxtest::writeFile(living.lockFileName(),
        QStringLiteral("%1\nverbarix\n%2\n").arg(QCoreApplication::applicationPid()).arg(QSysInfo::machineHostName()).toUtf8()));
    ASSERT_TRUE(QDir().mkpath(living.lockFileName() + QStringLiteral(".rmlock")));
    EXPECT_FALSE(living.acquire({}));
}

TEST(SingleInstance, TheLockIsFreeAgainAfterTheFirstCopyEnds)
{
    QTemporaryDir dir;
    {
        SingleInstance first(dir.path());
        ASSERT_TRUE(first.acquire({}));
    }
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire({}));
}

// A colour scheme chosen in the settings dialog ("Windows 10") recolours the main window at the next
// start: its page colour fills the window's background in the picture.
TEST(Program, TheChosenColourSchemePaintsTheMainWindowUnderXvfb)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    Home home;
    QDir().mkpath(QFileInfo(home.settingsFile()).path());
    {
        QFile f(home.settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Verbarix]\nTheme=16\n[OPTIONS]\nStyle name=Windows 10\nDisplay startup=0\n");
    }
    const QString shot = vxtest::binaryPath(QStringLiteral("mainwindow-scheme-xvfb.png"));
    QFile::remove(shot);
    QFile::remove(shot + ".txt");
    QProcessEnvironment env = home.env(6000, "scheme");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VERBARIX_SCREENSHOT", shot);
    env.insert("VERBARIX_SCREENSHOT_MS", "800");
    for (int attempt = 0; attempt < 2 && !QFileInfo::exists(shot + ".txt"); ++attempt) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xvfb, { "-a", "-s", "-screen 0 1280x900x24", vxtest::binaryPath(QStringLiteral("src/app/verbarix")) });
        ASSERT_TRUE(p.waitForFinished(90000));
    }
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no picture";
    // The scheme's page colour (0xE6F0FA) is the background of a large share of the window.
    int page = 0, all = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++all)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xE6F0FA)
                ++page;
    EXPECT_GT(page, all / 20) << page << " of " << all;
}

TEST(Program, WorkFoldersOfKilledRunsGoAtTheNextStartAndASecondCopyMakesNone)
{
    // Runs killed with SIGKILL leave their work folders; the next start removes them (their locks are
    // held by nobody) and keeps its own. A second copy started meanwhile makes no folder, records
    // nothing and removes nothing of the first's.
    Home home;
    auto waitForReport = [&](const QString& tag) {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(home.path(tag + "-report.json")) && t.elapsed() < 30000)
            QThread::msleep(50);
        return QJsonDocument::fromJson(readFile(home.path(tag + "-report.json"))).object();
    };
    QStringList killedFolders;
    for (int i = 0; i < 3; ++i) {
        const QString tag = QStringLiteral("killed%1").arg(i);
        QProcess run;
        home.start(run, 60000, tag);
        const QJsonObject report = waitForReport(tag);
        const QString work = report["WorkFolder"].toString();
        ASSERT_TRUE(QFileInfo(work).isDir()) << work.toStdString();
        EXPECT_TRUE(QFileInfo::exists(work + "VXDir.lock"));
        ::kill(pid_t(run.processId()), SIGKILL);
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_TRUE(QFileInfo(work).isDir()) << "a killed run cannot remove its folder";
        killedFolders << work;
    }

    QProcess next;
    home.start(next, 8000, "next");
    const QJsonObject report = waitForReport("next");
    const QString own = report["WorkFolder"].toString();
    ASSERT_TRUE(QFileInfo(own).isDir());
    for (const QString& gone : killedFolders)
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    const QString root = report["TempRoot"].toString();
    auto ourFolders = [&] {
        return QDir(root).entryList({ "VXDir_*", ".VXNew_*" }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(ourFolders(), QStringList { QDir(own).dirName() });

    QProcess second;
    home.start(second, 200, "second");
    ASSERT_TRUE(second.waitForFinished(30000));
    const QJsonObject secondReport = waitForReport("second");
    EXPECT_TRUE(secondReport["InstanceAlreadyRunning"].toBool());
    EXPECT_TRUE(secondReport["WorkFolder"].toString().isEmpty()) << "the second copy made no work folder";
    EXPECT_EQ(ourFolders(), QStringList { QDir(own).dirName() }) << "the first copy's folder is left alone";
    EXPECT_EQ(IniFile(home.settingsFile()).readString("VERBARIX", "TEMPPATH", ""), own)
        << "the second copy recorded nothing";

    ASSERT_TRUE(next.waitForFinished(30000));
    EXPECT_EQ(next.exitCode(), 0);
    EXPECT_TRUE(ourFolders().isEmpty()) << "a run that ends removes its own folder";
}
