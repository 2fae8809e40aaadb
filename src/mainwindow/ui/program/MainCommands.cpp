// The help menu and the main pop-up menu's commands.
#include "mainwindow/ui/program/MainCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/ui/casedesc/CaseDescriptionDialog.h"
#include "data/ui/filter/FilterCasesDialog.h"
#include "data/window/SpellingDictionaries.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/program/HelpTopics.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/program/ProgramInfo.h"
#include "mainwindow/ui/program/ProgramSettingsDialog.h"
#include "mainwindow/ui/program/StartDialog.h"
#include "mainwindow/ui/program/WebUpdateDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace vx
{

namespace
{
    // Carries out the commands of the main pop-up menu and its help menu, and a few steps of
    // starting and closing the program. Each command is a QAction found again by its object name,
    // and refreshCommands enables those that depend on the open project whenever the menu opens.
    // Other windows are reached through the window registry or by method name, so a command has to
    // cope with one that is absent. The address handler, the start dialog's commands and the modal
    // switch are function statics, shared by all MainCommands objects.
    MainCommands::UrlHandler& urlHandler()
    {
        static MainCommands::UrlHandler handler = [](const QUrl& url) { QDesktopServices::openUrl(url); };
        return handler;
    }
    // The start dialog's commands a test installed; empty: those over the main window's session.
    StartDialogCommands& startCommands()
    {
        static StartDialogCommands commands;
        return commands;
    }
    // When true, dialogs run through exec() and the command waits for them; when false they are
    // only shown and the command returns at once. Code that follows a dialog must work both ways.
    bool& modalDialogs()
    {
        static bool modal = true;
        return modal;
    }
    QString internetForbidden()
    {
        return QCoreApplication::translate("MainCommands", "Internet connection forbidden!");
    }
} // namespace

void MainCommands::setUrlHandler(UrlHandler handler)
{
    // Replaces the handler for the whole process, not for one object. An empty one makes openUrl
    // do nothing.
    urlHandler() = std::move(handler);
}

void MainCommands::setStartDialogCommands(const StartDialogCommands& commands)
{
    startCommands() = commands;
}

void MainCommands::setModalDialogs(bool modal)
{
    modalDialogs() = modal;
}

// The main window becomes the QObject parent and so deletes this object; the session, state and
// project are held by reference and must outlive it.
MainCommands::MainCommands(Session& session, MainState& state, ProjectAccess& project, QWidget* mainWindow)
    : QObject(mainWindow)
    , session_(session)
    , state_(state)
    , project_(project)
    , mainWindow_(mainWindow)
{
}

MainCommands::~MainCommands() = default;

QAction* MainCommands::addCommand(
    QMenu* menu, const char* objectName, const QString& caption, void (MainCommands::*slot)())
{
    QAction* a = menu->addAction(caption, this, slot);
    // The name is the key for action(), which returns the first match, so a second command with
    // the same name could not be found.
    a->setObjectName(QLatin1String(objectName));
    actions_ << a;
    return a;
}

QAction* MainCommands::action(const QString& objectName) const
{
    for (QAction* a : actions_)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void MainCommands::addToMainPopup(QMenu* popup)
{
    addCommand(popup, "FilterCases", tr("Filter Cases..."), &MainCommands::FilterButtonClick);
    addCommand(popup, "Editdocument1", tr("Edit Document..."), &MainCommands::EditBtnClick);
    addCommand(popup, "CaseDescBtn", tr("Edit Case Descriptors"), &MainCommands::CaseDescBtnClick);
    popup->addSeparator();
    // Added by hand because addCommand takes only slots without parameters, while importSettings
    // has one for the file name.
    QAction* import = popup->addAction(tr("Import Settings..."), this, [this] { importSettings(); });
    import->setObjectName(QStringLiteral("ImportSettings1"));
    actions_ << import;
    addCommand(popup, "Programsettings1", tr("Program Settings..."), &MainCommands::showProgramSettings);
    helpMenu_ = popup->addMenu(tr("Help"));
    helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
    addCommand(helpMenu_, "MenuItem4", tr("Table of Content..."), &MainCommands::showTableOfContents);
    addCommand(helpMenu_, "VerbarixHomePage1", tr("Verbarix Home Page"), &MainCommands::openProgramHomePage);
    addCommand(helpMenu_, "MenuItem6", tr("Quennick Labs Home Page"), &MainCommands::openMakerHomePage);
    addCommand(helpMenu_, "Whatsnewinv601", whatsNewCaption(GetProgramVersion()), &MainCommands::showWhatsNew);
    addCommand(helpMenu_, "EmailQuennickLabs1", tr("Email Quennick Labs"), &MainCommands::writeToMaker);
    addCommand(helpMenu_, "CheckforUpdates1", tr("Check for Updates..."), &MainCommands::checkForUpdates);
    addCommand(helpMenu_, "MenuItem8", tr("About..."), &MainCommands::showAbout);
    // The project and the windows can change while the menu is closed, so the state is worked out
    // at each opening. The call below covers the time before the first one.
    connect(popup, &QMenu::aboutToShow, this, &MainCommands::refreshCommands);
    refreshCommands();
}

void MainCommands::refreshCommands()
{
    const bool open = project_.isOpen();
    // The lookup gives nullptr until addToMainPopup has run, hence the test before each use. A
    // command is enabled only when its window is registered as well, since its click handler would
    // otherwise return without doing anything.
    if (QAction* a = action(QStringLiteral("FilterCases")))
        a->setEnabled(open && programWindow(WindowKey::CaseFilter));
    // The editor needs a document variable to open on, so an empty TextVariables also disables the
    // command.
    if (QAction* a = action(QStringLiteral("Editdocument1")))
        a->setEnabled(open && programWindow(WindowKey::DocumentEditor) && !session_.project().TextVariables.isEmpty());
    if (QAction* a = action(QStringLiteral("CaseDescBtn")))
        a->setEnabled(open && programWindow(WindowKey::CaseDescription));
}

bool MainCommands::internetAllowed() const
{
    // Shows the refusal itself, so callers only have to stop on false. The manual's pages are
    // local files and open without asking here.
    if (!state_.InternetDisabled)
        return true;
    ShowProgramMessage(internetForbidden());
    return false;
}

void MainCommands::openUrl(const QUrl& url)
{
    if (urlHandler())
        urlHandler()(url);
}

void MainCommands::showTableOfContents()
{
    // An empty path stands for a manual that is not there; testing it first keeps an empty address
    // from reaching the handler.
    const QString help = helpFilePath(session_.program().ProgramFolder);
    if (help.isEmpty())
        ShowProgramMessage(tr("The help of Verbarix is not installed."));
    else
        openUrl(QUrl::fromLocalFile(help));
}

void MainCommands::openProgramHomePage()
{
    if (internetAllowed())
        openUrl(QUrl(programHomePage(session_.settings())));
}

void MainCommands::openMakerHomePage()
{
    if (internetAllowed())
        openUrl(QUrl(makerHomePage(session_.settings())));
}

void MainCommands::showWhatsNew()
{
    // The changes of this version are a page of the installed manual: no web page is needed.
    const QString help = helpFilePath(session_.program().ProgramFolder);
    if (help.isEmpty())
        ShowProgramMessage(tr("The help of Verbarix is not installed."));
    else
        openUrl(QUrl::fromLocalFile(QFileInfo(help).dir().filePath(QLatin1String(kHelpWhatsNewPage))));
}

void MainCommands::writeToMaker()
{
    // Writing a mail counts as using the internet, so the same switch forbids it.
    if (internetAllowed())
        openUrl(QUrl(supportMailLink(session_.settings())));
}

void MainCommands::checkForUpdates()
{
    if (!internetAllowed())
        return;
    auto* dialog = new WebUpdateDialog(session_.program(), session_.settings(), mainWindow_);
    // The dialog deletes itself on closing, in both modes, so the pointer must not be used after
    // exec() or show().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (modalDialogs())
        dialog->exec();
    else
        dialog->show();
}

void MainCommands::showAbout()
{
    const ProgramState& program = session_.program();
    auto* about = new SplashWindow(true, mainWindow_,
        AboutLink { &state_, program.ProgramFolder, makerHomePage(session_.settings()), program.MakerDataFolder,
            program.SharedMakerFolder });
    // As with the update dialog, closing frees the window; nothing here may keep the pointer. It
    // works on the address of state_, which therefore has to outlive it.
    about->setAttribute(Qt::WA_DeleteOnClose);
    if (modalDialogs())
        about->exec();
    else
        about->show();
}

ProgramSettingsDialog* MainCommands::settingsDialog()
{
    // Built on first use and then reused, which is why showProgramSettings has to clear its
    // earlier connections to it.
    if (!settings_) {
        settings_ = new ProgramSettingsDialog(session_, state_, mainWindow_);
        settings_->displayFormatChanged = [this] {
            // The main window is known here only as a QWidget, so the method is looked up by its
            // name. The test skips a window without it, where invokeMethod would print a warning.
            if (mainWindow_ && mainWindow_->metaObject()->indexOfMethod("markNumberDisplayChanged()") >= 0)
                QMetaObject::invokeMethod(mainWindow_, "markNumberDisplayChanged", Qt::DirectConnection);
        };
    }
    return settings_;
}

void MainCommands::showProgramSettings()
{
    ProgramSettingsDialog* dialog = settingsDialog();
    OptionStore& o = session_.optionStore();
    // The temporary folder choice is read before the dialog opens, because finish compares it with
    // the store afterwards.
    const bool custom = o.boolValue(QStringLiteral("isCustomTempDir"));
    const QString folder = o.stringValue(QStringLiteral("TempDir"));
    const QString settingsFile = session_.program().ProgramSettingsFile;
    // Holds its values by copy: without modal dialogs it runs after this function has returned,
    // when references to the locals would be dead.
    const auto finish = [this, custom, folder, settingsFile](bool accepted) {
        // What OK kept is written at once, not only when the program quits: a program that ends
        // otherwise (a crash, a kill) keeps the settings the user confirmed.
        if (accepted && !settingsFile.isEmpty()) {
            // Caught here so that a failed save is reported and the temporary folder below is
            // still written.
            try {
                SaveProgramSettings(settingsTarget(session_, state_), settingsFile);
            } catch (const std::exception& e) {
                ShowErrorMessage(tr("The program settings could not be saved: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        // Whatever closed the dialog, the temporary folder choice is written.
        OptionStore& o = session_.optionStore();
        // A try of its own: if this write fails, the comparison after it still runs and the user
        // still hears about the restart.
        try {
            Settings& settings = session_.settings();
            settings.writeBool(QStringLiteral("OPTIONS"), QStringLiteral("Default temporary"),
                o.boolValue(QStringLiteral("isWindowsTempDir")));
            settings.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Temporary folder"),
                o.stringValue(QStringLiteral("TempDir")));
        } catch (const SettingsWriteError& e) {
            ShowErrorMessage(e.message());
        }
        // Either difference is enough: switching isCustomTempDir from false to true with the same
        // folder shows the message, and so does a new folder with the switch unchanged.
        if (custom != o.boolValue(QStringLiteral("isCustomTempDir"))
            || folder != o.stringValue(QStringLiteral("TempDir")))
            ShowProgramMessage(
                tr("Changes to the temporary folder location will only be implemented after restarting Verbarix"));
    };
    if (modalDialogs()) {
        finish(dialog->exec() == QDialog::Accepted);
    } else {
        // The dialog is reused, so asking for it again while it is still open would leave two
        // connections, and closing it would run finish twice. SingleShotConnection covers the
        // other case, removing the connection once it has fired.
        disconnect(dialog, &QDialog::finished, this, nullptr);
        connect(
            dialog, &QDialog::finished, this, [finish](int result) { finish(result == QDialog::Accepted); },
            Qt::SingleShotConnection);
        dialog->show();
    }
}

void MainCommands::importSettings(const QString& chosen)
{
    QString fileName = chosen;
    // A caller that already has a name skips the file dialog; an empty name after it means the
    // user cancelled.
    if (fileName.isEmpty())
        fileName = QFileDialog::getOpenFileName(
            mainWindow_, tr("Import Settings"), QString(), tr("Quennick Project (*.qpj *.wpj)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!ImportSettingsFrom(settingsTarget(session_, state_), session_.settings(), fileName, &error))
        ShowErrorMessage(error);
}

void MainCommands::CloseBtnClick()
{
    SetStatusText(tr("Save ini"));
    // Without an open project, or without a settings file to write to, nothing is saved and the
    // window just closes.
    if (project_.isOpen() && !session_.program().ProgramSettingsFile.isEmpty()) {
        // A failure to write the settings is shown, never swallowed; the program still closes.
        try {
            SaveProgramSettings(settingsTarget(session_, state_), session_.program().ProgramSettingsFile);
        } catch (const std::exception& e) {
            ShowErrorMessage(tr("The program settings could not be saved: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    if (mainWindow_)
        mainWindow_->close();
}

void MainCommands::FilterButtonClick()
{
    auto* dialog = programWindowAs<FilterCasesDialog>(WindowKey::CaseFilter);
    if (!dialog || !project_.isOpen())
        return;
    // The dialog lives in the registry and is reused, so it is brought up to date before each run.
    dialog->FormActivate();
    // Three results count: Cancel leaves the filter and all flags as they were, Ignore removes the
    // filter, and what remains is taken as Apply.
    const int result = dialog->exec();
    if (result == FilterCasesDialog::ResultCancel)
        return;
    // Apply: the dialog's expression becomes the case filter (an empty one, or one the table refuses,
    // leaves none); Ignore: no filter.
    if (result == FilterCasesDialog::ResultIgnore)
        RemoveCaseFilter(session_.data(), session_.project());
    else if (!ApplyCaseFilter(session_.data(), session_.project(), session_.project().FilterExpression))
        session_.project().FilterExpression.clear();
    // Reached after Ignore and after Apply, even when the expression was refused, since the filter
    // before may be gone in each case.
    session_.project().ProjectModified = true;
    session_.project().SettingsChanged = true;
    MarkDictionaryChanged();
    // The results shown counted the cases of the filter before.
    if (analysisAgain)
        analysisAgain();
    // Follows the filter change and the new analysis, so that the caption is made from the final
    // state.
    UpdateMainCaption(session_.progress());
    // The data window lists the cases the filter lets through.
    if (DataWindow* w = dataWindow()) {
        w->FixAllColumnGrid(false);
        w->RefreshButtons();
    }
}

void MainCommands::EditBtnClick()
{
    QObject* editor = programWindow(WindowKey::DocumentEditor);
    // Checked again although the menu entry is disabled in these cases: first() below must not be
    // called on an empty list.
    if (!editor || session_.project().TextVariables.isEmpty())
        return;
    // Without keyword-in-context rows the editor opens on the first chosen document variable of case 1.
    int caseNumber = 1;
    QString variable = session_.project().TextVariables.first();
    if (QObject* kwic = programWindow(WindowKey::Kwic)) {
        // Zero means that no row is current, and it also stays when the call fails; both keep case
        // 1 and the first variable.
        int kwicCase = 0;
        QString kwicVariable;
        // The case number comes back as the return value and the variable through a pointer to a
        // local, so the call has to be direct: a queued one would write after the local is gone.
        if (QMetaObject::invokeMethod(kwic, "currentDocument", Qt::DirectConnection, Q_RETURN_ARG(int, kwicCase),
                Q_ARG(QString*, &kwicVariable))
            && kwicCase > 0) {
            caseNumber = kwicCase;
            // With TextVariables "NOTES" and "TITLE" and a row of case 7 in "TITLE", the editor
            // opens "TITLE" of case 7. With "NOTES" alone it opens "NOTES" of case 7, whatever
            // name the row gave.
            if (session_.project().TextVariables.size() > 1 && !kwicVariable.isEmpty())
                variable = kwicVariable;
        }
    }
    QMetaObject::invokeMethod(
        editor, "editDocument", Qt::DirectConnection, Q_ARG(QString, variable), Q_ARG(int, caseNumber));
}

void MainCommands::CaseDescBtnClick()
{
    auto* dialog = programWindowAs<QDialog>(WindowKey::CaseDescription);
    if (!dialog)
        return;
    // Only an accepted dialog marks the project as modified; closing it otherwise leaves the flag
    // alone, not cleared.
    if (dialog->exec() == QDialog::Accepted)
        session_.project().ProjectModified = true;
}

void MainCommands::AddRemoveLanguages()
{
    if (!internetAllowed())
        return;
    ShowProgramMessage(tr("Spelling dictionaries come from the system's hunspell-* packages "
                          "(for example hunspell-fr); install or remove them with the system's package "
                          "manager. The list of dictionaries is now read again."));
    // Comes after the message, so that packages changed before it returns are already seen.
    FillDictionaryList();
}

void MainCommands::FillDictionaryList()
{
    OptionStore& o = session_.optionStore();
    // Read before the lists are stored, since the ticks are worked out from the old choice and
    // written back under the same key.
    const QStringList checked = o.value(QStringLiteral("DictionaryList")).toStringList();
    // The program's names ("American.adm"); a name stored by its locale ("en_US") keeps its tick.
    const QStringList items = installedSpellingDictionaries(session_.program());
    o.setValue(QStringLiteral("DictionaryListItems"), items);
    QStringList kept;
    for (const QString& name : checked) {
        // A stored "en_US" is not among the items, so it is turned into "American.adm" and keeps
        // its tick if that is installed. If both forms were stored, the second is dropped as a
        // duplicate; a dictionary no longer installed loses its tick.
        const QString listed = items.contains(name) ? name : spellingDictionaryName(name);
        if (items.contains(listed) && !kept.contains(listed))
            kept << listed;
    }
    o.setValue(QStringLiteral("DictionaryList"), kept);
}

void MainCommands::applyStoredColorScheme()
{
    if (session_.program().ProgramSettingsFile.isEmpty())
        return;
    const IniFile ini(session_.program().ProgramSettingsFile);
    // Applied only when a theme was really stored. Without the entry the option's value is not a
    // choice of the user, and the look stays as it is.
    if (ini.valueExists(QStringLiteral("Verbarix"), QStringLiteral("Theme")))
        applyColorScheme(session_.optionStore(), session_.optionStore().intValue(QStringLiteral("MirrorStyleList")));
}

void MainCommands::showStartDialogIfWanted(bool projectOpen)
{
    // A start dialog that is already there is not joined by a second one.
    if (!startDialogWanted(session_.settings(), projectOpen) || start_)
        return;
    // newProject tells whether a set of commands was installed: if it is empty, the whole set is
    // replaced by the default one over the session, so an installed set must fill it.
    start_ = new StartDialog(startCommands().newProject ? startCommands() : defaultStartDialogCommands(session_),
        session_.optionStore(), session_.settings(), mainWindow_);
    start_->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the main window, without holding up the first activation's remaining steps.
    start_->setWindowModality(Qt::WindowModal);
    start_->show();
}

} // namespace vx
