// The main window `Form1`: the widgets of its pages and the parts that work them (life cycle, status,
// pager, Frequencies page, the commands other windows install), and the port the feature windows use.
#pragma once

#include "common/ui/ProgramReporter.h"
#include "common/userio/WorkReporter.h"
#include "engine/model/DropTargets.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/ui/FeatureCommands.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/MainNeighbourServices.h"
#include "mainwindow/ui/MainPager.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/MainWindowLifecycle.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"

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
class ConfigurationWizardHost;
class MainOpeningWindow;
struct MainState;
class MainWindowLinks;
// The links' side of opening the command line's project (MainWindowLinks is complete only in its files).
ProjectOpeningWindow& openingWindowOf(MainWindowLinks& links);
class OptionControls;
class ProjectAccess;
class Session;
struct StartupHooks;
class WordGrid;
enum class WindowKey;

class MainWindow : public QMainWindow, public MainWindowPort
{
    Q_OBJECT
public:
    // The window works on the session main (or a test) made: its pages, commands and the windows it
    // creates are given it. The state is its creator's (the program block's), and so are the analysis
    // run behind its result pages and the project access its parts ask whether a project is open and
    // which (main's data module over the session, or a test's). The start-up hooks report the first-run
    // installation of the user's resources while the window is made.
    MainWindow(Session& session, MainState& state, AnalysisRunner& runner, ProjectAccess& project,
        const StartupHooks& startup, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() const override { return session_; }
    // The widgets of the pages, the pager's corner and the Frequencies page.
    const MainWindowLayout& ui() const { return ui_; }
    MainState& state() const override { return state_; }
    // The analysis run of the result pages, for the pages the program block makes beside the window.
    AnalysisRunner& analysisRunner() const override { return runner_; }
    RunWindow& runObserver() const override;
    // The window's side of opening a project (the dictionaries and options it clears, its caption...).
    ProjectOpeningWindow& openingWindow() { return openingWindowOf(*links_); }
    // Creation, activations, closing and destruction, the interface language, a second start's hand-over.
    MainWindowLifecycle& lifecycle() { return lifecycle_; }
    // The status bar, caption, recount buttons, case counts and co-occurrence gauge: the program's
    // ProgramWindows while the window lives.
    MainStatus& status() { return status_; }

    // --- Pages and modes
    void setPageEnabled(MainPage page, bool enabled) override;
    void setPageTabsShown(bool shown) override;
    MainPage currentPage() const override;
    void showPage(MainPage p) override;
    void RecountClick() override;
    // The pager: the page shown, its analysis, the tabs and modes, the docked result windows.
    MainPager& pager() { return pager_; }
    const MainPager& pager() const { return pager_; }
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
    NeighbourServices neighbourServices() override { return neighbours_.services(); }
    DictionaryTreePanel* dictionaryTreePanel() const override { return ui_.treePanel; }
    // Loads a categorization model (the program settings' "Process name").
    void loadModel(const QString& fileName);
    void showDictionarySheet(QWidget* sheet) override;

    // --- Frequencies page
    WordGrid* wordGrid() const override { return ui_.wordGrid; }
    void installWordRowsChart(std::function<void(WordGrid* grid)> chart) override;
    // The drop panel beside the word grid and the commands that send words to the dictionaries.
    FrequencyDrop* frequencyDrop() const override { return ui_.frequencyDrop; }
    // The drop panel's state and the words sent to the dictionaries since the last run (the
    // suggestions leave them out).
    DropState& dropState() { return dropState_; }
    void useSuggestionSources(SuggestionSources& sources) override;
    bool leftoverWordsShown() const override;
    // Refills the grid from the list ShowLst chooses.
    void ShowLstChange() override;
    void CheckIfButtonsAvailable() override;
    // The Frequencies page's commands: the lists into the grid, the grid's menu, the bar, the right panel.
    FrequencyCommands& frequencies() { return frequencies_; }
    // "Find..." of the word grid's menu and Ctrl+F on the Frequencies page: the Find dialog over the
    // grid's words, each search going on after the current row.
    void findInWordGrid();
    // Ctrl+F of the main window: the Find dialog over the word grid, or over the list of the dictionary
    // sheet shown (the substitution grid, the exclusion list or the categorization tree).
    void findOnPage();
    // The commands other windows installed (export, mapping, geocoding, the word-by-word crosstab).
    void mapItemsFor(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
        const QStringList& variables = {}) override;
    void exportToTableauFor(QWidget* parent) override;
    void installCommand(FeatureCommand command, std::function<void(QWidget* parent)> run) override;
    void runCommand(FeatureCommand command, QWidget* parent) override;
    void installMapItems(MapItemsCommand run) override;
    void installSaveGeocodes(std::function<void()> run) override;
    void setRecountShown(bool shown) override;
    // The number display changed in the program settings: the grid is refilled on the next visit.
    Q_INVOKABLE void markNumberDisplayChanged();

    QWidget* widget() override { return this; }
    // The place and size of the window in its normal state, as it last had them.
    // The "Recompute statistics" buttons enabled, through the status side.
    void enableRecount() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& session_;
    MainState& state_;
    AnalysisRunner& runner_;
    ProjectAccess& project_;
    DropState dropState_;
    // What the model, its file and its change log tell and ask the user.
    ProgramReporter modelReporter_;
    // The categorization model the dictionary pages edit: made before the parts that work on it.
    std::unique_ptr<CategorizationModel> model_;
    // What the shared dictionary routines ask of the engine and of this window, for the pages and the
    // windows it makes.
    MainNeighbourServices neighbours_ { *this, session_, *model_, ui_ };
    // The parts after the layout are bound here and made before build() runs.
    MainWindowLayout ui_ { { *this, session_, state_, project_, *model_, dropState_, pager_, frequencies_, status_,
        features_, neighbours_.services(), [this] { AnalyzeClick(); }, [this] { lifecycle_.confirmClosing(); },
        [this] { findInWordGrid(); } } };
    MainPager pager_ { *this, ui_, session_, state_, runner_, project_, *model_, frequencies_, status_ };
    FrequencyCommands frequencies_ { *this, ui_, session_, state_, *model_, dropState_, features_, status_ };
    FeatureCommands features_;
    MainStatus status_ { *this, ui_, session_, project_ };
    MainWindowLifecycle lifecycle_ { *this, session_, state_, project_, pager_, frequencies_, status_, features_,
        { [this](const QString& fileName) { loadModel(fileName); }, [this] { return normalPlace_; },
            [this]() -> ProjectOpeningWindow& { return openingWindowOf(*links_); } } };
    QRect normalPlace_;
    std::unique_ptr<ChooseVariables> chooser_;
    std::unique_ptr<MainWindowLinks> links_;
    ConfigurationWizardDialog* wizard_ = nullptr;
};

} // namespace vx
