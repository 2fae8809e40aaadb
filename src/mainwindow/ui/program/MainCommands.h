// The main window's commands that leave its pages: the help menu (help, web pages, e-mail, update
// check, About), "Program Settings...", "Import Settings...", the start dialog, "Leave Verbarix", and the
// commands that hand work to windows of other subsystems (Filter Cases, Edit Document, case descriptors)
// through the registry of global windows: a command whose window is not registered is disabled.
#pragma once

#include "mainwindow/ui/program/ProgramSettingsDialog.h"
#include "mainwindow/ui/program/StartDialog.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace vx
{

class ProjectAccess;
class Session;
struct MainState;

class MainCommands : public QObject
{
    Q_OBJECT
public:
    // The commands work on the main window's session and state; whether a project is open they ask the
    // project access.
    MainCommands(Session& session, MainState& state, ProjectAccess& project, QWidget* mainWindow);
    ~MainCommands() override;

    // Adds the help menu and the commands of this class to the main pop-up menu.
    void addToMainPopup(QMenu* mainPopup);
    QMenu* helpMenu() const { return helpMenu_; }
    // Enables the commands by what is registered and open (the menu's about-to-show).
    void refreshCommands();

    // --- Help menu
    void showTableOfContents(); // "Table of Content..."
    void openProgramHomePage();
    void openMakerHomePage(); // the maker's home page
    void showWhatsNew();
    void writeToMaker();
    void checkForUpdates();
    void showAbout();

    // --- Main pop-up menu
    void showProgramSettings();
    // With an empty name the open dialog asks for the file.
    void importSettings(const QString& fileName = QString());
    // "Leave Verbarix": the settings are written when a project is open (a failure is shown), then the
    // main window closes.
    void CloseBtnClick();
    void FilterButtonClick();
    void EditBtnClick();
    void CaseDescBtnClick();
    // "Add or Remove Language Resources": no tool is started; the spelling dictionaries are those of the
    // system's hunspell packages, listed again with the checked ones kept.
    void AddRemoveLanguages();
    // The spelling dictionaries of the Proof folders and the system's hunspell folder become the
    // Languages tab's list (the Proof folders of the commands' session); the checked ones that are still
    // listed stay checked.
    void FillDictionaryList();

    // At the first activation: the colour scheme the user chose ("Theme" of the program settings); until
    // one is chosen the program keeps the desktop's look.
    void applyStoredColorScheme();

    // --- Start dialog, at the first paint without a project while "Display startup" is set.
    void showStartDialogIfWanted(bool projectOpen);
    StartDialog* startDialog() const { return start_; }
    // Prepares the analysis of the page shown again (set by the main window).
    std::function<void()> analysisAgain;
    ProgramSettingsDialog* settingsDialog();

    // Where web addresses, "mailto:" links and the help file go (the desktop's handler by default).
    using UrlHandler = std::function<void(const QUrl&)>;
    static void setUrlHandler(UrlHandler handler);
    // The project commands of the start dialog (tests and the data window install theirs).
    static void setStartDialogCommands(const StartDialogCommands& commands);
    // Whether dialogs run modally (false in tests: they are shown and driven by the caller).
    static void setModalDialogs(bool modal);

    QAction* action(const QString& objectName) const;
    // True unless Internet access is disabled; then "Internet connection forbidden!" is shown.
    bool internetAllowed() const;

private:
    void openUrl(const QUrl& url);
    QAction* addCommand(QMenu* menu, const char* objectName, const QString& caption, void (MainCommands::*slot)());

    Session& session_;
    MainState& state_;
    ProjectAccess& project_;
    QWidget* mainWindow_;
    QMenu* helpMenu_ = nullptr;
    QPointer<ProgramSettingsDialog> settings_;
    QPointer<StartDialog> start_;
    QList<QAction*> actions_;
};

} // namespace vx
