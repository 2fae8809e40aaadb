// Monitoring of folders, data files and online sources: the data-file test's limits, the folder mode's
// actions and remembered files, the archive sources with 7-Zip's AES archives, the library sources
// through a double, and the settings window.
#include "import/Monitoring.h"
#include "ImportProjectTest.h"
#include "ProgramProject.h"
#include "common/archive/Compression.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/ui/reports/ReportStores.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "import/DocumentConversion.h"
#include "import/ImportDispatch.h"
#include "import/Monitoring.h"
#include "import/ui/DocumentListDialogs.h"
#include "import/ui/MonitorDialog.h"
#include "import/ui/NewProjectDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTranslator>

using namespace vx;

TEST(MonitoringRules, DataFileChangesFileKindsAndSourceWords)
{
    const QDateTime imported(QDate(2024, 3, 4), QTime(12, 0));
    const qint64 day = QDate(1899, 12, 30).daysTo(imported.date());
    const MonitoredDataFile source { QStringLiteral("/d/survey.csv"), day, 1000 };
    const struct {
        QDateTime time;
        qint64 size;
        bool changed;
    } cases[] = { { imported.addDays(1), 1000, true }, { imported, 1100, false }, { imported, 1101, true },
        { QDateTime(imported.date().addDays(1), QTime(0, 0)), 900, true }, { imported.addSecs(3600), 1000, false } };
    for (const auto& c : cases)
        EXPECT_EQ(MonitoredFileChanged(source, c.time, c.size), c.changed)
            << c.time.toString().toStdString() << " " << c.size;

    const MonitoredDataFile parsed = ParseMonitoredSource(QStringLiteral("File\t/d/x.sav\tnot a day\t12"));
    EXPECT_EQ(parsed.path, QStringLiteral("/d/x.sav"));
    EXPECT_EQ(parsed.day, -1);
    EXPECT_EQ(parsed.size, 12);

    for (const auto& [file, ok] :
        { std::pair { "a.XLSX", true }, { "a.csv", true }, { "a.tab", true }, { "a.Sav", true }, { "a.dat", true },
            { "a.tsv", true }, { "a.xls", false }, { "a.dta", false }, { "csv", false } })
        EXPECT_EQ(IsMonitorableDataFile(QString::fromLatin1(file)), ok) << file;

    // One table of source words for the import and the monitoring.
    EXPECT_EQ(OnlineSourceWord(ImportKind::SurveyMonkey), QStringLiteral("Monkey"));
    EXPECT_EQ(OnlineSourceWord(ImportKind::SurveyGizmo), QStringLiteral("Gizmo"));
    EXPECT_EQ(OnlineSourceWord(ImportKind::Gmail), QStringLiteral("Gmail"));
    for (int kind : { ImportKind::Twitter, ImportKind::RssFeed, ImportKind::Facebook, ImportKind::Reddit }) {
        EXPECT_TRUE(IsArchiveSource(OnlineSourceWord(kind))) << kind;
        EXPECT_FALSE(IsLibrarySource(OnlineSourceWord(kind))) << kind;
    }
    for (const char* word :
        { "Monkey", "Qualtrics", "Voxco", "Gizmo", "QuestionPro", "Zotero", "Mendeley", "Gmail", "Outlook", "Hotmail" })
        EXPECT_TRUE(IsLibrarySource(QString::fromLatin1(word))) << word;
    for (const char* word : { "SurveyMonkey", "GMail", "YouTube", "", "Monkey;Gizmo" }) {
        EXPECT_FALSE(IsLibrarySource(QString::fromLatin1(word))) << word;
        EXPECT_FALSE(IsArchiveSource(QString::fromLatin1(word))) << word;
    }
}

class MonitoringProject : public ImportProjectTest
{
protected:
    // A check of the open project, its documents read and its remembered files kept as the monitor
    // dialog does, a library source answered by `append`.
    int check(const MonitorSettings& s, bool report, bool confirmed = true)
    {
        MonitorLinks links = ProjectMonitorLinks(session.data(), session.settings());
        if (confirmed)
            ConfirmMonitor(links.confirmationsFile, session.project().ProjectFileName, s);
        links.libraryAppend = append;
        // The program's reporter, whose questions and messages the scripted dialogs answer and keep.
        vx::ProgramReporter reporter(session.progress());
        return RunMonitorCheck(session.data(), session.project(), session.progress(), s,
            WithProgramFolders(session.documentConversion(), session.program()), links, report, reporter);
    }
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        forms.documentDialogs.chooseDocuments
            = [this](const QString&) { return QStringList { file("start/first.txt", "first") }; };
        forms.documentDialogs.confirmOptions = [](ImportOptionsDialog& d) {
            d.isImportLocation->setChecked(false);
            d.isImportDate->setChecked(false);
            return true;
        };
        forms.documentDialogs.chooseProject
            = [this](const QString&) { return dir.filePath(QStringLiteral("watch.qpj")); };
        forms.documentDialogs.pause = [] {};
        ASSERT_TRUE(CreateProjectFromDocuments(session, forms.documentDialogs))
            << dialogs.shownTexts().join(" | ").toStdString();
        dialogs.clear();
        QDir().mkpath(dir.filePath(QStringLiteral("inbox")));
        QDir().mkpath(dir.filePath(QStringLiteral("store")));
    }
    void TearDown() override { ImportProjectTest::TearDown(); }
    // The data-import library's answer to a library source (none: nothing available).
    LibraryAppend append;
    QString file(const QString& relative, const QByteArray& text)
    {
        const QString path = dir.filePath(relative);
        vxtest::writeFile(path, text);
        return path;
    }
    MonitorSettings folderSettings(MonitorAction action)
    {
        MonitorSettings s;
        s.mode = MonitorMode::Folder;
        s.folder = dir.filePath(QStringLiteral("inbox"));
        s.documentVariable = QStringLiteral("DOCUMENT");
        s.fileVariable = QStringLiteral("FILE");
        s.action = action;
        s.storageFolder = dir.filePath(QStringLiteral("store"));
        return s;
    }
    void forgetConfirmations()
    {
        IniFile confirmations(session.settings().programFile());
        confirmations.eraseSection(QStringLiteral("MONITOR CONFIRMED"));
        confirmations.save();
    }
    // The folder check's question, as a user reads it.
    QString filesQuestion(int count, const QString& action)
    {
        return QStringLiteral("%1 new file(s) found in %2! Do you want to import them?\n%3")
            .arg(count)
            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("inbox"))), action);
    }
    const QString kLeftInPlace = QStringLiteral("The files imported are left in place.");
    QString lastDocument()
    {
        VfpTable& t = projectTable(session.data());
        t.last();
        return RtfStringToText(t.value(QStringLiteral("DOCUMENT")).toByteArray()).trimmed();
    }
    qint64 cases() { return projectTable(session.data()).recordCount(); }

    // The import's dialogs, answered by the test, and what registerImport installs.
    ImportForms forms;
};

TEST_F(MonitoringProject, FolderModeTakesNewDocumentsAndActsOnThemAsChosen)
{
    // Left in place: the next check finds nothing new; without the remembered rows all are new again.
    file("inbox/b.txt", "beta");
    file("inbox/a.TXT", "alpha");
    file("inbox/skip.png", "not a document");
    dialogs.answer(mrYes);
    EXPECT_EQ(check(folderSettings(MonitorAction::Leave), false), 2);
    EXPECT_EQ(dialogs.shownTexts().first(), filesQuestion(2, kLeftInPlace));
    EXPECT_EQ(cases(), 3);
    EXPECT_EQ(lastDocument(), QStringLiteral("beta"));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("FILE"))->valueLabels,
        QStringList({ "1 = 'first'", "2 = 'a'", "3 = 'b'" }));
    const QString rows = session.data().Reports().ReadMiscData(8);
    EXPECT_TRUE(rows.contains(dir.filePath(QStringLiteral("inbox/a.TXT")))) << rows.toStdString();
    dialogs.clear();
    EXPECT_EQ(check(folderSettings(MonitorAction::Leave), true), 0);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    session.data().Reports().WriteMiscData(8, QString());
    dialogs.answer(mrNo);
    EXPECT_EQ(check(folderSettings(MonitorAction::Leave), false), 0);
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ filesQuestion(2, kLeftInPlace) }));

    // Moved: into the storage folder; a name already there stays, is remembered and reported.
    QDir(dir.filePath(QStringLiteral("inbox"))).removeRecursively();
    file("inbox/c.txt", "gamma");
    file("inbox/d.txt", "delta");
    file("store/d.txt", "an older delta");
    dialogs.clear();
    dialogs.answer(mrYes);
    EXPECT_EQ(check(folderSettings(MonitorAction::Move), false), 2);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("store/c.txt"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/c.txt"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/d.txt"))));
    EXPECT_EQ(vxtest::readFile(dir.filePath(QStringLiteral("store/d.txt"))), QByteArray("an older delta"));
    EXPECT_TRUE(messageShown(QStringLiteral("could not be moved"))) << dialogs.shownTexts().join(" | ").toStdString();
    dialogs.clear();
    // d.txt is not taken twice.
    EXPECT_EQ(check(folderSettings(MonitorAction::Move), false), 0);

    // Deleted after the import; a file that does not convert stays for the next check.
    file("inbox/e.txt", "epsilon");
    file("inbox/f.pdf", "no PDF at all");
    dialogs.clear();
    dialogs.answer(mrYes);
    const qint64 before = cases();
    EXPECT_EQ(check(folderSettings(MonitorAction::Delete), false), 1);
    EXPECT_EQ(cases(), before + 1);
    EXPECT_EQ(lastDocument(), QStringLiteral("epsilon"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/e.txt"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/f.pdf"))));

    // Settings that name no document variable of the project: said at once, nothing asked, nothing taken.
    MonitorSettings noVariable = folderSettings(MonitorAction::Delete);
    noVariable.documentVariable.clear();
    dialogs.clear();
    const qint64 kept = cases();
    EXPECT_EQ(check(noVariable, false), 0);
    EXPECT_TRUE(messageShown(QStringLiteral("name no document variable")))
        << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(dialogs.shownTexts().join(" ").contains(QStringLiteral("Do you want to import them?")));
    EXPECT_EQ(cases(), kept);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/f.pdf"))));
}

TEST_F(MonitoringProject, FolderFromTheProjectOptionsIsAskedAboutWithItsFolderAndAction)
{
    // [MONITOR] as a package from elsewhere brings it: no confirmation of this user on this machine.
    const QString inbox = QDir::toNativeSeparators(dir.filePath(QStringLiteral("inbox")));
    auto options = [&](const char* action) {
        for (const auto& [key, value] :
            { std::pair { "Type", "1" }, { "Folder", "" }, { "Document Variable", "DOCUMENT" } })
            ASSERT_TRUE(session.settings().writeProjectOption(QStringLiteral("MONITOR"), QString::fromLatin1(key),
                *value ? QString::fromLatin1(value) : dir.filePath(QStringLiteral("inbox"))));
        if (action) {
            ASSERT_TRUE(session.settings().writeProjectOption(
                QStringLiteral("MONITOR"), QStringLiteral("Action"), QString::fromLatin1(action)));
        }
    };
    const struct {
        const char* action; // the key's text; null: no key
        MonitorAction read;
        QString said;
    } table[] = {
        { nullptr, MonitorAction::Leave, kLeftInPlace },
        { "7", MonitorAction::Leave, kLeftInPlace },
        { "0", MonitorAction::Delete, QStringLiteral("Each file imported is then DELETED from this folder.") },
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.action ? c.action : "no Action key");
        // Each case starts with nothing confirmed and nothing remembered.
        forgetConfirmations();
        session.data().Reports().WriteMiscData(8, QString());
        QDir(dir.filePath(QStringLiteral("inbox"))).removeRecursively();
        for (const char* name : { "one.txt", "two.txt", "three.txt" })
            file(QStringLiteral("inbox/") + QLatin1String(name), name);
        ASSERT_TRUE(
            session.settings().writeProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Action"), QString()));
        options(c.action);
        const MonitorSettings s = ReadMonitorSettings(session.project());
        EXPECT_EQ(s.action, c.read);
        EXPECT_FALSE(IsMonitorConfirmed(session.settings().programFile(), session.project().ProjectFileName, s));

        // No: nothing read, imported or touched, and the next check asks again.
        const qint64 before = cases();
        dialogs.clear();
        dialogs.answer(mrNo);
        EXPECT_EQ(check(s, false, false), 0);
        ASSERT_EQ(dialogs.shownTexts().size(), 1);
        const QString asked = dialogs.shownTexts().first();
        EXPECT_TRUE(asked.contains(inbox)) << asked.toStdString();
        EXPECT_TRUE(asked.contains(c.said)) << asked.toStdString();
        EXPECT_EQ(cases(), before);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("inbox"))).count(), 5u); // with "." and ".."

        // Yes to the folder, then to the files: the action is the one shown.
        dialogs.clear();
        dialogs.answer(mrYes);
        dialogs.answer(mrYes);
        EXPECT_EQ(check(s, false, false), 3);
        EXPECT_EQ(dialogs.shownTexts().value(1), filesQuestion(3, c.said));
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QStringLiteral("inbox/one.txt"))), c.read != MonitorAction::Delete);
        // Kept in the program's settings, not in the project: the next check asks only about the files.
        EXPECT_TRUE(IsMonitorConfirmed(session.settings().programFile(), session.project().ProjectFileName, s));
        EXPECT_FALSE(vxtest::readFile(session.project().ProjectOptionsFile).contains("MONITOR CONFIRMED"));
        file(QStringLiteral("inbox/four.txt"), "four");
        dialogs.clear();
        dialogs.answer(mrNo);
        EXPECT_EQ(check(s, false, false), 0);
        EXPECT_EQ(dialogs.shownTexts(), QStringList({ filesQuestion(1, c.said) }));
    }

    // A confirmation holds for its project, folder and action only.
    forgetConfirmations();
    MonitorSettings leave = ReadMonitorSettings(session.project());
    leave.action = MonitorAction::Leave;
    ConfirmMonitor(session.settings().programFile(), session.project().ProjectFileName, leave);
    MonitorSettings other = leave;
    other.action = MonitorAction::Delete;
    EXPECT_FALSE(IsMonitorConfirmed(session.settings().programFile(), session.project().ProjectFileName, other));
    EXPECT_FALSE(
        IsMonitorConfirmed(session.settings().programFile(), dir.filePath(QStringLiteral("other.qpj")), leave));
    other = leave;
    other.folder = dir.filePath(QStringLiteral("store"));
    EXPECT_FALSE(IsMonitorConfirmed(session.settings().programFile(), session.project().ProjectFileName, other));
}

TEST_F(MonitoringProject, ArchiveSourcesAndLibrarySources)
{
    if (QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty())
        GTEST_SKIP() << "7zip is not installed";
    // A feed's archive: rows of TITLE (kept), LINK (mapped by [OPERATION] onto FILE's neighbour) and
    // ARTICLE (a file beside the archive, read and deleted; one elsewhere is neither).
    ASSERT_TRUE(session.settings().writeProjectOption(
        QStringLiteral("OPERATION"), QStringLiteral("BODY"), QStringLiteral("DOCUMENT")));
    const QString feed = dir.filePath(QStringLiteral("feed"));
    QDir().mkpath(feed);
    const QString inside = file("feed/article1.txt", "Article text");
    const QString outside = file("elsewhere/article2.txt", "Not to be touched");
    auto makeArchive = [&](const QByteArray& data) {
        const QString archive = dir.filePath(QStringLiteral("feed/rows.zip"));
        QFile::remove(archive);
        vxtest::writeFile(dir.filePath(QStringLiteral("work/Data")), data);
        QProcess p;
        p.setWorkingDirectory(dir.filePath(QStringLiteral("work")));
        p.start(QStringLiteral("7zz"),
            { "a", "-tzip", "-mem=AES256", "-p" + archivePassword(session.settings()), archive, "Data" });
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return archive;
    };
    auto settings = [&](const QString& archive) {
        MonitorSettings s;
        s.mode = MonitorMode::Online;
        s.source = QStringLiteral("RSS\thttps://example.org/feed");
        s.connect = archive + QChar(30) + QStringLiteral("UNKNOWN") + QChar(31) + QStringLiteral("BODY") + QChar(31)
            + QStringLiteral("ARTICLE");
        return s;
    };
    // Only the header: "No new case!" when asked, nothing when the project opens.
    QString archive = makeArchive("UNKNOWN\tBODY\tARTICLE\r\n");
    EXPECT_EQ(check(settings(archive), true), 0);
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "No new case!" }));
    dialogs.clear();
    EXPECT_EQ(check(settings(archive), false), 0);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());

    // The project has no ARTICLE: the file stays either way. With one, only the file beside the archive
    // is read and deleted.
    ASSERT_GE(session.data().CreateVariable(
                  session.project(), QString(), QStringLiteral("ARTICLE"), QStringLiteral("BINARY,10,NULL")),
        0);
    archive = makeArchive("UNKNOWN\tBODY\tARTICLE\r\ndropped\tbody one\t" + inside.toUtf8() + "\r\nx\tbody two\t"
        + outside.toUtf8() + "\r\n");
    // An archive the project's options name, not confirmed here: asked about by its path; No touches
    // nothing.
    forgetConfirmations();
    dialogs.clear();
    dialogs.answer(mrNo);
    EXPECT_EQ(check(settings(archive), true, false), 0);
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts().first().contains(QDir::toNativeSeparators(archive)))
        << dialogs.shownTexts().first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_TRUE(QFileInfo::exists(inside));
    dialogs.clear();
    dialogs.answer(mrYes);
    const qint64 before = cases();
    EXPECT_EQ(check(settings(archive), true), 2);
    EXPECT_EQ(dialogs.shownTexts().first(), QStringLiteral("Do you want to import 2 new cases"));
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_TRUE(QFileInfo::exists(outside));
    VfpTable& t = projectTable(session.data());
    ASSERT_EQ(t.recordCount(), before + 2);
    t.goTo(before + 1);
    EXPECT_EQ(
        QString::fromUtf8(t.value(QStringLiteral("DOCUMENT")).toByteArray()).trimmed(), QStringLiteral("body one"));
    EXPECT_EQ(
        RtfStringToText(t.value(QStringLiteral("ARTICLE")).toByteArray()).trimmed(), QStringLiteral("Article text"));
    t.goTo(before + 2);
    EXPECT_TRUE(t.isNull(t.fieldIndex(QStringLiteral("ARTICLE"))));

    // A library source: the double's folder holds the new cases; names match or go through [OPERATION].
    const QString answer = dir.filePath(QStringLiteral("fetched"));
    QDir().mkpath(answer);
    VfpTableFiles::create(
        answer + QStringLiteral("/MRWProj.dbf"), QStringLiteral("BODY,CHAR,20;FILE,INTEGER,4;OTHER,CHAR,5"));
    {
        VfpTable n;
        n.open(answer + QStringLiteral("/MRWProj.dbf"));
        for (const char* body : { "survey one", "survey two", "survey three" }) {
            n.append();
            n.setValue(0, QString::fromLatin1(body));
            n.setValue(1, 1);
            n.setValue(2, QStringLiteral("x"));
            n.post();
        }
        n.close();
    }
    QStringList asked;
    append = [&](const QString& source, const QString& connect) {
        asked << source << connect;
        return answer;
    };
    MonitorSettings s;
    s.mode = MonitorMode::Online;
    s.source = OnlineSourceWord(ImportKind::SurveyMonkey) + QStringLiteral("\tMy survey");
    s.connect = QStringLiteral("token=1");
    dialogs.clear();
    dialogs.answer(mrYes);
    const qint64 count = cases();
    EXPECT_EQ(check(s, true), 3);
    EXPECT_EQ(asked, QStringList({ "Monkey", "token=1" }));
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Do you want to import 3 new cases" }));
    EXPECT_EQ(cases(), count + 3);
    t.last();
    EXPECT_EQ(
        QString::fromUtf8(t.value(QStringLiteral("DOCUMENT")).toByteArray()).trimmed(), QStringLiteral("survey three"));
    EXPECT_EQ(t.value(QStringLiteral("FILE")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(answer));
    // Nothing available (the program's own answer): "No new case!" when asked.
    append = [](const QString&, const QString&) { return QString(); };
    dialogs.clear();
    EXPECT_EQ(check(s, true), 0);
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "No new case!" }));
}

TEST_F(MonitoringProject, SettingsWindowLoadsSavesAndChecks)
{
    ProjectOpeningWindow opening; // the dictionaries the new-project dialog clears: none here
    registerImport(session, mainState, forms, [&opening]() -> ProjectOpeningWindow& { return opening; });
    // Without [MONITOR]: "No Monitoring", Ok enabled, no check.
    MonitorDialog& d = monitorDialog(session);
    d.LoadMonitoringInfo();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Monitoring Settings"));
    EXPECT_TRUE(d.rbNoMonitoring->isChecked());
    EXPECT_FALSE(d.rbMonitorFile->isEnabled());
    EXPECT_FALSE(d.rbOnline->isEnabled());
    EXPECT_TRUE(d.btnOk->isEnabled());
    EXPECT_FALSE(d.btnCheckNow->isVisibleTo(&d));
    EXPECT_EQ(d.cbDocvar->count(), 1);
    EXPECT_EQ(d.cbFilename->currentText(), QStringLiteral("FILE"));

    // Folder mode needs an existing folder; moving needs an existing storage folder.
    d.rbMonitorFolder->setChecked(true);
    EXPECT_FALSE(d.btnOk->isEnabled());
    d.pnlMonitor->setText(dir.filePath(QStringLiteral("inbox")));
    d.RefreshButtons();
    EXPECT_FALSE(d.btnOk->isEnabled()); // no document variable chosen yet
    d.cbDocvar->setCurrentIndex(0);
    EXPECT_TRUE(d.btnOk->isEnabled());
    d.cbAction->setCurrentIndex(1);
    EXPECT_TRUE(d.pnlStorageFolder->isVisibleTo(&d));
    EXPECT_FALSE(d.btnOk->isEnabled());
    MonitorDialog::folderChooser() = [&](const QString& title, const QString&) {
        EXPECT_EQ(title, QStringLiteral("Document storage folder"));
        return dir.filePath(QStringLiteral("store"));
    };
    d.btnOpen->click();
    EXPECT_TRUE(d.btnOk->isEnabled());
    d.cbAction->setCurrentIndex(2);
    session.project().ProjectModified = false;
    d.btnOk->click();
    EXPECT_TRUE(session.project().ProjectModified);
    EXPECT_EQ(
        session.settings().readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Type")), QStringLiteral("1"));
    EXPECT_EQ(
        session.settings().readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Action")), QStringLiteral("2"));
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Document Variable")),
        QStringLiteral("DOCUMENT"));

    // Opening the project again runs the folder check silently: the new file is asked about.
    file("inbox/new.txt", "arrived while closed");
    const QString project = session.project().ProjectFileName;
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), project, true).saved());
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    dialogs.clear();
    dialogs.answer(mrYes);
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), project));
    // The folder and action were chosen in the window: the question names them, nothing else is asked.
    EXPECT_EQ(dialogs.shownTexts().value(0), filesQuestion(1, kLeftInPlace));
    EXPECT_EQ(lastDocument(), QStringLiteral("arrived while closed"));

    // A data-file source: the option appears with the file; "Check Now" says when it is unchanged.
    const QString data = file("survey.csv", "A,B\n1,2\n");
    session.settings().writeProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Source"),
        QStringLiteral("File\t%1\t%2\t%3").arg(data).arg(MonitorDayNumber()).arg(QFileInfo(data).size()));
    session.settings().writeProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Type"), QStringLiteral("2"));
    d.LoadMonitoringInfo();
    EXPECT_TRUE(d.rbMonitorFile->isEnabled());
    EXPECT_TRUE(d.rbMonitorFile->isChecked());
    EXPECT_EQ(d.lblfile->text(), data);
    EXPECT_TRUE(d.btnCheckNow->isVisibleTo(&d));
    dialogs.clear();
    d.btnCheckNow->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "File not modified" }));
}

namespace
{

// An interface language that renames the list's "no variable" item.
class NoneRenamed : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return QString::fromLatin1(source) == QLatin1String("<none>") ? QStringLiteral("<aucune>") : QString();
    }
};

} // namespace

// The file-name choice "no variable" is stored as the same key whatever the interface language shows,
// and read back from it.
TEST_F(MonitoringProject, NoFileVariableIsStoredTheSameInEveryLanguage)
{
    ProjectOpeningWindow opening; // the dictionaries the new-project dialog clears: none here
    registerImport(session, mainState, forms, [&opening]() -> ProjectOpeningWindow& { return opening; });
    NoneRenamed french;
    QCoreApplication::installTranslator(&french);
    MonitorDialog& d = monitorDialog(session);
    d.LoadMonitoringInfo();
    EXPECT_EQ(d.cbFilename->itemText(0), QStringLiteral("<aucune>"));
    d.rbMonitorFolder->setChecked(true);
    d.pnlMonitor->setText(dir.filePath(QStringLiteral("inbox")));
    d.cbDocvar->setCurrentIndex(0);
    d.cbAction->setCurrentIndex(2);
    d.cbFilename->setCurrentIndex(0);
    d.RefreshButtons();
    ASSERT_TRUE(d.btnOk->isEnabled());
    d.btnOk->click();
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("File variable")),
        QStringLiteral("<none>"));
    d.LoadMonitoringInfo();
    EXPECT_EQ(d.cbFilename->currentIndex(), 0);
    QCoreApplication::removeTranslator(&french);
    d.LoadMonitoringInfo();
    EXPECT_EQ(d.cbFilename->currentIndex(), 0);
    EXPECT_EQ(d.cbFilename->currentText(), QStringLiteral("<none>"));
}

// The check made when a project opens comes after the windows filled their grids from the table: the
// cases it appends are shown (the grid kept the cases it had until the project was opened again).
TEST_F(MonitoringProject, TheCheckAtOpeningHasTheWindowsShowTheCasesItAppended)
{
    struct Hooks : ProjectWindowHooks {
        int reopened = 0;
        void tableReopened() override { ++reopened; }
    } hooks;
    ProjectWindowHooks* was = session.data().setWindowHooks(&hooks);
    for (const auto& [key, value] : { std::pair { "Type", "1" }, { "Document Variable", "DOCUMENT" }, { "Action", "7" } })
        ASSERT_TRUE(session.settings().writeProjectOption(
            QStringLiteral("MONITOR"), QString::fromLatin1(key), QString::fromLatin1(value)));
    ASSERT_TRUE(session.settings().writeProjectOption(
        QStringLiteral("MONITOR"), QStringLiteral("Folder"), dir.filePath(QStringLiteral("inbox"))));
    file(QStringLiteral("inbox/one.txt"), "one");
    file(QStringLiteral("inbox/two.txt"), "two");
    const qint64 before = cases();
    dialogs.clear();
    dialogs.answer(mrYes); // the folder
    dialogs.answer(mrYes); // its two files
    MonitorOpenedProject(session);
    EXPECT_EQ(cases(), before + 2);
    EXPECT_EQ(hooks.reopened, 1);
    // Nothing new: the windows are left as they are.
    MonitorOpenedProject(session);
    EXPECT_EQ(hooks.reopened, 1);
    session.data().setWindowHooks(was);
}
