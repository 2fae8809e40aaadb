// The main window's life cycle: its creation, the first activation with the start-up settings and the
// later ones, closing and destruction, the interface language, and the command line a second start
// hands over.
#pragma once

#include "common/ui/ProgramReporter.h"
#include "mainwindow/CloseRules.h"
#include "mainwindow/open/ProjectOpening.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

class QCloseEvent;
class QMainWindow;
class QMenu;
class QTabWidget;
class QWidget;

namespace vx
{

class DictionaryTreePanel;
class FeatureCommands;
class FrequencyCommands;
class Localizer;
class MainCommands;
class MainPager;
class MainStatus;
struct MainState;
class OptionControls;
class ProjectAccess;
class ProjectOpening;
class Session;
struct StartupHooks;
class WordGrid;

class MainWindowLifecycle
{
public:
    // What the life cycle asks of the window beyond its widgets and parts.
    struct WindowCalls {
        // Loads a categorization model (the settings' "Process name").
        std::function<void(const QString& fileName)> loadModel;
        // The window's place in its normal state, as it last had it.
        std::function<QRect()> normalPlace;
        // The window's side of opening the command line's project (its pages, lists and caption).
        std::function<ProjectOpeningWindow&()> openingWindow;
    };

    // The widgets the life cycle sets up, restores and empties. They are made after the life cycle and
    // handed over when the window is made.
    struct Widgets {
        QTabWidget* pager = nullptr;
        QMenu* languageMenu = nullptr;
        DictionaryTreePanel* treePanel = nullptr;
        OptionControls* optionControls = nullptr;
        WordGrid* wordGrid = nullptr;
        // The help menu's and the corner menu's commands (the colour scheme, the start dialog).
        MainCommands* commands = nullptr;
        // Shown only with the developer features and the developer mode.
        QWidget* scriptButton = nullptr;
        QWidget* crosswordsButton = nullptr;
    };

    // The life cycle of the window given (its place, state and caption), whose pager, Frequencies page,
    // status side and installed commands it starts and closes; the project the program was started on is
    // opened over the session, with the main state. Whether a project is open, opening a handed-over
    // one and closing the report store go through the project access.
    MainWindowLifecycle(QMainWindow& window, Session& session, MainState& state, ProjectAccess& project,
        MainPager& pager, FrequencyCommands& frequencies, MainStatus& status, const FeatureCommands& features,
        WindowCalls calls);
    ~MainWindowLifecycle();
    MainWindowLifecycle(const MainWindowLifecycle&) = delete;
    MainWindowLifecycle& operator=(const MainWindowLifecycle&) = delete;

    // --- Creation and activation
    // The window is made: the interface language and its menu, the user's resources (the start-up
    // hooks report their first-run installation), a hand-over's data file, the option store's watch. The
    // widgets are the window's, made by then.
    void FormCreate(const StartupHooks& startup, const Widgets& widgets);
    // The window is shown: the tabs refreshed, the first activation queued for the message loop.
    void shown();
    // The window became the active one: a later activation (the first runs from shown()).
    void activated();
    void FormActivate();
    bool firstActivationDone() const;
    // The Choose Variables' statistic criteria follow whether independent variables are chosen.
    void AdjustSelectionVar();

    // --- The model's description on opening
    // A model file was read into the dictionary pages. Its description, when the model asks for it, is
    // shown once per file: at once when a project is open, the Text Processing page is shown and the
    // window has been painted since the start-up and the last project opening; at the next paint when
    // it has not.
    void modelLoaded(const QString& modelFile);
    // A project is being opened: the description of the model it reads waits for the next paint.
    void projectOpening();
    // The window was painted: a waiting description is shown (after the paint) when a project is open,
    // the window is not in explorer mode and the Text Processing tab is shown.
    void painted();

    // --- Closing and destruction
    // The close of the window: refused (the event ignored) when FormCloseQuery says no.
    void closeRequested(QCloseEvent& event);
    bool FormCloseQuery();
    void FormClose();
    // "Leave Verbarix" was confirmed: closing asks no more.
    void confirmClosing() { closeRules_.confirm(); }
    // Saves the interface settings, empties the lists and removes the work folder; once.
    void FormDestroy();

    // --- Interface language and hand-over
    void LangSwitchStart();
    void LangSwitched();
    // The command line handed over by a second start.
    void commandLineHandedOver(const QStringList& commandLine);

private:
    // The first activation: the interface language, the outputs of earlier runs removed, the program's
    // settings applied (applyStartupSettings), the work folder of the previous run removed.
    void firstActivationSteps();
    void removeOutputsOfEarlierRuns();
    // Window geometry and folders, options, the command line's project, docked windows, panel widths.
    void applyStartupSettings();
    void restoreGeometryAndFolders();
    // The emoji table of "Convert Emojis to text", handed to the session's document readers.
    void loadEmojiTable();
    // The window's minimum size, no larger than the screen's free area.
    void fitMinimumSizeTo(const QRect& screen);
    void removePreviousWorkFolder();
    void openCommandLineProject(bool& explorer);
    // The model's open folders (section "OPEN FOLDERS" of its file) shown in the tree, then taken out
    // of the file.
    void showOpenFolders();

    QMainWindow& window_;
    Widgets ui_;
    Session& session_;
    MainState& state_;
    ProjectAccess& project_;
    MainPager& pager_;
    FrequencyCommands& frequencies_;
    MainStatus& status_;
    const FeatureCommands& features_;
    WindowCalls calls_;
    // The project the program was started on, opened at the creation and the first activation.
    std::unique_ptr<ProjectOpening> opening_;
    // The interface languages and the one shown.
    std::unique_ptr<Localizer> localizer_;
    // Where closing's questions and the failed saves of settings go: the program's message boxes.
    ProgramReporter reporter_;
    // What closing asks and saves (the tree panel's model, the settings store's writers).
    CloseRules closeRules_;
    bool activationQueued_ = false;
    bool activating_ = false;
    bool destroyed_ = false;
    bool applyingSettings_ = false;
    bool languageSwitching_ = false;
    // A model's description waits for the next paint; the window has been painted since the start-up
    // and the last project opening.
    bool descriptionPending_ = false;
    bool paintedSinceProjectOpening_ = false;
    // The open folders the start-up took out of its model's file, shown again each time that file is
    // read anew (the project opened next names the same model) until another model is read.
    QString openFoldersModel_;
    QStringList openFolders_;
    // The first activation ends maximised unless the window was left in its normal state.
    bool startMaximized_ = true;
    QRect startPlace_;
};

} // namespace vx
