// The main window `Form1`: its creation, first activation, closing and destruction; the pager with
// the analysis pages and the two modes; the Frequencies page with its word grid.
#pragma once

#include "common/ui/WidgetProgramWindows.h"
#include "engine/model/DropTargets.h"
#include "mainwindow/CloseRules.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/ui/FeatureCommands.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/MainPager.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace vx
{

class AnalysisRunner;
class CategorizationModel;
class ChooseVariables;
class DictionaryTreePanel;
class ExclusionSheet;
class SubstitutionSheet;
class FrequencyOutput;
class FrequencyDrop;
class NormCommands;
class SuggestionPage;
class DockableWindow;
class MainCommands;
class ConfigurationWizardDialog;
class MainOpeningWindow;
struct MainState;
class MainWindowLinks;
class OptionControls;
class Localizer;
class ProjectOpening;
class Session;
struct StartupHooks;
class StatusBar;
class WordGrid;
enum class WindowKey;

class MainWindow : public QMainWindow, public WidgetProgramWindows, public MainWindowPort
{
    Q_OBJECT
public:
    // The window works on the session main (or a test) made: its pages, commands and the windows it
    // creates are given it. The state is its creator's (the program block's), and so is the analysis
    // run behind its result pages. The start-up hooks report the first-run installation of the user's
    // resources while the window is made.
    MainWindow(Session& session, MainState& state, AnalysisRunner& runner, const StartupHooks& startup,
        QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() const override { return session_; }
    // The widgets of the pages, the pager's corner and the Frequencies page.
    const MainWindowLayout& ui() const { return ui_; }
    MainState& state() const override { return state_; }
    // The analysis run of the result pages, for the pages the program block makes beside the window.
    AnalysisRunner& analysisRunner() const override { return runner_; }
    // What the settings files are read into and written from: the session's option store and states
    // with the window's state.
    SettingsTarget settingsTarget() const { return vx::settingsTarget(session_, state_); }

    // --- Life cycle
    void FormCreate(const StartupHooks& startup);
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void askSaveCategorizationModel();
    void FormDestroy();
    void SetMainCaption();
    void LangSwitchStart();
    void LangSwitched();
    bool firstActivationDone() const { return !FirstActivation_(); }

    // --- Pages and modes
    QTabWidget* MainNotebook() const override { return ui_.mainNotebook; }
    MainPage currentPage() const override;
    void showPage(MainPage p) override;
    void RecountClick() override;
    // The pager: the page shown, its analysis, the tabs and modes, the docked result windows.
    MainPager& pager() { return pager_; }
    const MainPager& pager() const { return pager_; }
    // The status text the page showed when it was last shown (panel 2).
    void showPageStatus(int index);
    void FillIndepList();
    void AdjustSelectionVar();
    // The name of the data file of a hand-over after the program's name in the caption.
    void appendToCaption(const QString& name);
    // The Data page's Analyze command: Choose Variables over the open project, shown modally. It
    // stands for the data window's command until that window docks into the page.
    void AnalyzeClick();
    // The state of the Choose Variables dialog over the session's project: its two check lists and its
    // EXPLORE and RUN EXPERT MODE commands.
    ChooseVariables& chooser() const { return *chooser_; }
    // EXPLORE's project configuration wizard, shown without waiting (nullptr before the first showing).
    void showConfigurationWizard();
    ConfigurationWizardDialog* configurationWizard() const { return wizard_; }

    // --- Dictionary pages
    // The categorization model the dictionary pages edit and the analysis compiles.
    CategorizationModel& model() const override { return *model_; }
    DictionaryTreePanel* dictionaryTreePanel() const override { return ui_.treePanel; }
    // Loads a categorization model (the program settings' "Process name").
    void loadModel(const QString& fileName);
    QTabWidget* dictionaryNotebook() const override { return ui_.dictNotebook; }

    // --- Frequencies page
    WordGrid* wordGrid() const override { return ui_.wordGrid; }
    // Print, keep, copy and chart of the word-count table.
    FrequencyOutput* frequencyOutput() const override { return ui_.frequencyOutput; }
    // The drop panel beside the word grid and the commands that send words to the dictionaries.
    FrequencyDrop* frequencyDrop() const override { return ui_.frequencyDrop; }
    // The drop panel's state and the words sent to the dictionaries since the last run (the
    // suggestions leave them out).
    DropState& dropState() { return dropState_; }
    SuggestionPage* suggestionPage() const override { return ui_.suggestionPage; }
    QTabWidget* listNotebook() const override { return ui_.listNotebook; }
    // Refills the grid from the list ShowLst chooses.
    void ShowLstChange() override;
    void CheckIfButtonsAvailable() override;
    // The Frequencies page's commands: the lists into the grid, the grid's menu, the bar, the right panel.
    FrequencyCommands& frequencies() { return frequencies_; }
    // The commands other windows installed (export, mapping, geocoding, the word-by-word crosstab).
    const FeatureCommands& features() const { return features_; }
    void mapItemsFor(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
        const QStringList& variables = {}) override;
    void exportToTableauFor(QWidget* parent) override;
    void installCommand(FeatureCommand command, std::function<void(QWidget* parent)> run) override;
    void runCommand(FeatureCommand command, QWidget* parent) override;
    void installMapItems(MapItemsCommand run) override;
    void installSaveGeocodes(std::function<void()> run) override;
    QPushButton* Recount() const override { return ui_.recount; }
    // The number display changed in the program settings: the grid is refilled on the next visit.
    Q_INVOKABLE void markNumberDisplayChanged();

    // "Leave Verbarix" was confirmed: closing asks no more.
    void confirmClosing() { closeRules_.confirm(); }

    // The command line handed over by a second start.
    void commandLineHandedOver(const QStringList& commandLine);

    // --- ProgramWindows
    QWidget* mainWindow() override { return this; }
    QWidget* widget() override { return this; }
    StatusBar* mainStatusBar() override { return ui_.statusBar; }
    bool mainStopButtonVisible() override;
    void setRecountButtonsVisible(bool visible) override;
    void enableRecount() override;
    QString baseCaption() override;
    void setMainCaption(const QString& caption) override { setWindowTitle(caption); }
    void dictionaryChanged() override;
    bool caseFilterActive() override;
    void countCases(qint64& filtered, qint64& total) override;
    bool cooccurrenceWindowActive() override;
    QProgressBar* cooccurrenceGauge() override;
    // The status text (panel 2) belongs to the page shown when it was written: each page shows its own
    // again when it is shown, none of another page's.
    void setStatusPanelText(int panel, const QString& text) override;
    // A project opened or closed: no page keeps a text of the project before, and the case count is
    // the open project's (none without one).
    void resetStatusForProject();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FirstActivation_() const;
    // The first activation: the interface language, the outputs of earlier runs removed, the program's
    // settings applied (applyStartupSettings), the work folder of the previous run removed.
    void firstActivationSteps();
    void removeOutputsOfEarlierRuns();
    // Window geometry and folders, options, the command line's project, docked windows, panel widths.
    void applyStartupSettings();
    void restoreGeometryAndFolders();
    void removePreviousWorkFolder();
    void openCommandLineProject(bool& explorer);

    Session& session_;
    MainState& state_;
    AnalysisRunner& runner_;
    DropState dropState_;
    MainWindowLayout ui_ { *this };
    MainPager pager_ { *this, ui_ };
    FrequencyCommands frequencies_ { *this, ui_ };
    FeatureCommands features_;
    // The project the program was started on, opened at the creation and the first activation.
    std::unique_ptr<ProjectOpening> opening_;
    // The interface languages and the one shown.
    std::unique_ptr<Localizer> localizer_;
    std::unique_ptr<CategorizationModel> model_;
    std::unique_ptr<ChooseVariables> chooser_;
    std::unique_ptr<MainWindowLinks> links_;
    ConfigurationWizardDialog* wizard_ = nullptr;
    QString caption_;
    bool handoverCaption_ = false;
    // Each page's status text, by page index.
    QHash<int, QString> pageStatus_;
    bool activationQueued_ = false;
    bool activating_ = false;
    bool destroyed_ = false;
    // What closing asks and saves (the tree panel's model, the settings store's writers).
    CloseRules closeRules_ { { [this] { askSaveCategorizationModel(); },
        [this](const QString& optionsFile) { SaveProgramSettings(settingsTarget(), optionsFile); },
        [this] { SaveProgramSettingsToDefault(settingsTarget()); },
        [this] { features_.saveGeocodes(); } } };
    bool applyingSettings_ = false;
    bool languageSwitching_ = false;
};

} // namespace vx
