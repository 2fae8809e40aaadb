// The verbarix program: settles the start-up environment, runs the program block that creates the
// global windows, and runs the message loop until the main window closes.
#include "classification/ui/ClassificationWindow.h"
#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/files/AtomicFile.h"
#include "common/ui/FlashMessage.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/WidgetDialogs.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/DataServices.h"
#include "data/ui/reports/ReportStores.h"
#include "data/window/SpellChecker.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/preprocess/PythonRoutine.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/RunWindow.h"
#include "engine/ui/dictionary/OverlapWarningDialog.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "export/ui/ExportWindows.h"
#include "extraction/ui/PhraseWindow.h"
#include "import/ui/NewProjectDialog.h"
#include "kwic/ui/KeywordRetrievalWindow.h"
#include "kwic/ui/KwicWindow.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/help/HelpDesk.h"
#include "mainwindow/ui/program/MainCommands.h"
#include "mainwindow/ui/program/ProgramInfo.h"
#include "topics/ui/TopicWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <memory>

namespace
{

// For tests: VERBARIX_STARTUP_REPORT names a file that receives the folders and the argument list
// as settled at start, and VERBARIX_QUIT_AFTER_MS closes the main window after that many
// milliseconds.
void writeStartupReport(const QString& path, const vx::ProgramState& program, bool instanceAlreadyRunning)
{
    QJsonObject o;
    o["ProgramFolder"] = program.ProgramFolder;
    o["UserProjectFolder"] = program.UserProjectFolder;
    o["DataFolder"] = program.DataFolder;
    o["TempRoot"] = program.TempRoot;
    o["WorkFolder"] = program.WorkFolder;
    o["WorkTempFolder"] = program.WorkTempFolder;
    o["PreviousWorkFolder"] = program.PreviousWorkFolder;
    o["MakerDataFolder"] = program.MakerDataFolder;
    o["SharedMakerFolder"] = program.SharedMakerFolder;
    o["ExplorerHandover"] = program.ExplorerHandover;
    o["ArgumentCount"] = program.ArgumentCount;
    o["ArgumentList"] = QJsonArray::fromStringList(program.ArgumentList);
    o["InstanceAlreadyRunning"] = instanceAlreadyRunning;
    vx::WriteFileAtomically(path, QJsonDocument(o).toJson());
}

// Unattended runs (VERBARIX_QUIT_AFTER_MS set): message boxes are answered from
// VERBARIX_DIALOG_ANSWERS ("yes,no,..."; Yes once the list is used up) and their texts appended to
// the file VERBARIX_DIALOG_LOG, so that no run waits on a dialog.
class UnattendedDialogs : public vx::ScriptedDialogs
{
public:
    UnattendedDialogs()
    {
        for (const QString& a : qEnvironmentVariable("VERBARIX_DIALOG_ANSWERS").split(',', Qt::SkipEmptyParts))
            answer(a.trimmed().toLower() == QLatin1String("no") ? vx::mrNo : vx::mrYes);
        log_ = qEnvironmentVariable("VERBARIX_DIALOG_LOG");
    }
    int messageBox(const QString& text, const QString& caption, bool ask) override
    {
        if (!log_.isEmpty()) {
            QFile f(log_);
            if (f.open(QIODevice::Append))
                f.write(text.toUtf8() + "\n");
        }
        const int before = unanswered();
        const int result = vx::ScriptedDialogs::messageBox(text, caption, ask);
        if (unanswered() > before)
            return ask ? vx::mrYes : vx::mrOk;
        return result;
    }

private:
    QString log_;
};

// The result windows of the subsystems that have them, and the data module's services; the program
// block creates and docks the windows.
void registerWindows(vx::ProgramSession& session, vx::StartupHooks& startup, vx::ProgramSpellChecker& spelling)
{
    vx::registerDataServices(session.projectContext());
    vx::registerKwicWindows(spelling);
    vx::registerRetrievalWindows(spelling);
    vx::registerCrosstabWindows();
    vx::registerExtractionWindows(session, startup, spelling);
    vx::registerChartWindows();
    vx::registerDataWindow(spelling);
    vx::registerCooccurrenceWindows();
    vx::registerTopicWindows(spelling);
    vx::registerClassificationWindows();
    vx::registerExportWindows();
}

// A relative path on the command line means a file of the folder the program was started in: it is
// made absolute before the start-up makes the Dictionaries folder the current one.
QStringList absoluteCommandLine()
{
    QStringList commandLine = QApplication::arguments().mid(1);
    if (!commandLine.isEmpty() && !commandLine.first().isEmpty() && QDir::isRelativePath(commandLine.first()))
        commandLine.first() = QDir::current().absoluteFilePath(commandLine.first());
    return commandLine;
}

// For tests: VERBARIX_SCREENSHOT names a PNG file that receives a picture of the main window once it
// has settled (VERBARIX_SCREENSHOT_MS after its first activation, 1000 ms by default), and the window
// caption in the same name with ".txt" added; the main window closes after quitAfter milliseconds
// (never when negative).
void scheduleUnattendedSteps(vx::MainWindow* form1, int quitAfter)
{
    const QString screenshot = qEnvironmentVariable("VERBARIX_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        bool msOk = false;
        const int ms = qEnvironmentVariableIntValue("VERBARIX_SCREENSHOT_MS", &msOk);
        auto* poll = new QTimer(form1);
        QObject::connect(poll, &QTimer::timeout, form1, [form1, poll, screenshot, delay = msOk ? ms : 1000] {
            if (!form1->lifecycle().firstActivationDone())
                return;
            poll->stop();
            QTimer::singleShot(delay, form1, [form1, screenshot] {
                form1->grab().save(screenshot, "PNG");
                vx::WriteFileAtomically(screenshot + QStringLiteral(".txt"), form1->windowTitle().toUtf8());
            });
        });
        poll->start(100);
    }
    if (quitAfter >= 0) {
        QTimer::singleShot(quitAfter, form1, [form1] {
            form1->close();
            if (form1->isVisible())
                QCoreApplication::quit();
        });
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verbarix"));
    QApplication::setApplicationVersion(QStringLiteral(VX_VERSION));

    // The open project's owner, made first: the windows' registration and the start-up take their
    // program's objects from it.
    vx::ProgramSession session;
    // What the start-up steps call out to: the message box, the thesaurus of the spelling windows.
    vx::StartupHooks startup;
    startup.StartupMessageHook = [](const QString& text) { vx::ShowProgramMessage(text); };
    // The program's spell checker, made at its first use over the program's folders: the document
    // editor, the spelling windows and the topics' enrichment check with it.
    vx::ProgramSpellChecker spelling(session.program());
    registerWindows(session, startup, spelling);
    bool quitOk = false;
    const int quitAfter = qEnvironmentVariableIntValue("VERBARIX_QUIT_AFTER_MS", &quitOk);
    // Messages and questions: real windows, or the unattended answers.
    std::unique_ptr<vx::UserDialogs> dialogs;
    if (quitOk)
        dialogs = std::make_unique<UnattendedDialogs>();
    else
        dialogs = std::make_unique<vx::WidgetDialogs>(session.progress(), session.theme());
    vx::setUserDialogs(dialogs.get());

    const QStringList commandLine = absoluteCommandLine();
    // The program's folders and settings files, made here and handed to the steps that fill them.
    vx::ProgramState& program = session.program();
    vx::InitializeSystemUtilities(program);
    // One copy per user. A second start hands its command line over and ends here, before it makes a
    // work folder or writes a setting.
    vx::SingleInstance instance(vx::ProgramSettingsFolder(program));
    if (!instance.acquire(commandLine.size() >= 2 ? commandLine : QStringList())) {
        vx::ShowMessageBox(QCoreApplication::translate("vx::main", "Verbarix is already running!"), QString(), false);
        const QString report = qEnvironmentVariable("VERBARIX_STARTUP_REPORT");
        if (!report.isEmpty())
            writeStartupReport(report, program, true);
        vx::setUserDialogs(nullptr);
        return 0;
    }
    vx::InitializeSharedRoutines(program, commandLine, startup);
    // The user's manual beside the program: F1 in any window opens that window's page, and the help
    // menu's pages open in the same viewer; other addresses go to the desktop.
    const QString helpFile = vx::helpFilePath(program.ProgramFolder);
    vx::HelpDesk help(helpFile.isEmpty() ? QString() : QFileInfo(helpFile).absolutePath());
    app.installEventFilter(&help);
    vx::MainCommands::setUrlHandler([&help](const QUrl& url) {
        if (!help.openUrl(url))
            QDesktopServices::openUrl(url);
    });
    // As with the work folders: the package locks of programs that have ended (a kill during a save)
    // go now; one a running program holds stays.
    vx::RemoveAbandonedProjectLocks(program, session.project().PackageExtension);

    int rc = 0;
    {
        // The import's readers, dialogs and the state of its new-project choices, for the program's life.
        vx::ImportForms importForms;
        // The analysis run the main window and its pages are handed, and the data module behind the
        // main window.
        vx::ProgramReporter runReporter(session.progress());
        vx::installPythonRoutineHooks(session.preprocessing(), *session.python(), runReporter);
        vx::MainServices services(session, session.results(), runReporter);
        // The report pages' confirmations ("Saved!") in a flash panel of the program's look, made on first
        // use and taken back from the report stores before it goes.
        std::unique_ptr<vx::FlashMessage> flash;
        vx::ReportStores& reports = session.data().Reports();
        reports.flash = [&session, &flash](const QString& text, int milliseconds) {
            if (!flash)
                flash = std::make_unique<vx::FlashMessage>(session.theme());
            flash->Execute(text, milliseconds);
        };
        // The block owns the main window's state: the command line goes in before the window is made,
        // and whether another copy runs is read back after.
        vx::ProgramBlock block(session, services.runner(), services.project(), startup);
        vx::SetProgramCommandLine(block.state(), commandLine);
        vx::registerImport(session, block.state(), importForms,
            [&block]() -> vx::ProjectOpeningWindow& { return block.mainWindow()->openingWindow(); });
        const bool started = block.start(&instance);
        const QString report = qEnvironmentVariable("VERBARIX_STARTUP_REPORT");
        if (!started) {
            // A second copy: it only said so. Its own work folder is of no use to anybody.
            if (!report.isEmpty())
                writeStartupReport(report, program, block.state().InstanceAlreadyRunning);
            reports.flash = nullptr;
            block.destroyWindows();
            vx::RemoveWorkFolder(program);
            vx::setUserDialogs(nullptr);
            return 0;
        }
        vx::MainWindow* form1 = block.mainWindow();
        // The Categorization sheet imports dictionary tables with the importers' dialog.
        if (vx::DictionaryTreePanel* panel = form1->dictionaryTreePanel())
            panel->importTableFile = [&session, &importForms](const QString& file, const QString& dictionaryFile) {
                return vx::ImportDictionaryTable(session, importForms, file, dictionaryFile);
            };
        // The runs of the main window ask about overlaps in the dictionary with the "Overlaps detected"
        // window.
        vx::RunWindow& runObserver = form1->runObserver();
        runObserver.overlapQuestion
            = [&session](const QString& message) { return vx::OverlapWarningDialog::ask(session.theme(), message); };
        // The main window made, its run window observes the runs it starts.
        services.observeRunsWith(runObserver);
        form1->show();
        block.finishStart();
        if (!report.isEmpty())
            writeStartupReport(report, program, block.state().InstanceAlreadyRunning);
        scheduleUnattendedSteps(form1, quitOk ? quitAfter : -1);
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
        rc = app.exec();
        reports.flash = nullptr;
        block.destroyWindows();
        vx::FreeThesaurusFile(program, startup);
    }
    // The free-form date reader's month and day tables go with the process.
    vx::WriteTraceLog(QStringLiteral("ED Start"));
    vx::FinalizeSharedRoutines();
    vx::setUserDialogs(nullptr);
    return rc;
}
