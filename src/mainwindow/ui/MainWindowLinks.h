// What the analysis run and the project files need of the main window: the run's window hooks
// (dictionary pages, Frequencies grid, pages, wait cursor) and the data module's project hooks as far
// as the main window is concerned (caption, tabs, settings, categorization choice).
#pragma once

#include "data/project/ProjectFiles.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"
#include "mainwindow/choosevars/CreateCategorization.h"
#include "mainwindow/open/ProjectOpening.h"
#include "mainwindow/ui/MainWindowLayout.h"

#include <functional>

class QTabWidget;
class QWidget;

namespace vx
{

class CategorizationModel;
class ChooseVariables;
class DictionaryTreePanel;
struct DropState;
class FrequencyCommands;
class FrequencyDrop;
class MainPager;
struct MainState;
class MainStatus;
class OptionControls;
class ProjectAccess;
class Session;
class WordGrid;

// The Frequencies page's widgets the run greys, switches and enables, and the pager's tabs it opens.
struct RunWidgets {
    WordGrid& wordGrid;
    // Included (0) or Leftover (1) words.
    QTabWidget& listNotebook;
    QTabWidget& pager;
    QWidget& treeButton;
    QWidget& autocodeButton;
    QWidget& recount;
};

class MainRunWindow : public RunWindow
{
public:
    MainRunWindow(Session& session, CategorizationModel& model, DropState& dropState, MainPager& pager,
        FrequencyCommands& frequencies, RunWidgets widgets)
        : session_(session)
        , model_(model)
        , dropState_(dropState)
        , pager_(pager)
        , frequencies_(frequencies)
        , widgets_(widgets)
    {
    }

    DictionarySources dictionarySources() override;
    void setExclusionItems(const QStringList& items) override;
    void clearSentWords() override;
    void setWordGridGreyed(bool greyed) override;
    void setWaitCursor(bool wait) override;
    void showLeftoverPage() override;
    void showWordCountSummary() override;
    bool cooccurrencePageShown() override;
    void showFrequencyPage() override;
    bool includedPageShown() override;
    bool reportsHitCounts() override;
    void setPageAvailability(const PageAvailability& pages) override;
    void resetCrosstabComputed() override;
    void checkCrosstabButtons() override;
    bool crosstabStatisticRows(
        int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows) override;
    // The phrase window's "Options" dialog, as the settings store holds its controls.
    SelectionCriteria phraseSelectionCriteria() override;

    // Releases a wait cursor the run left set (a run that threw).
    ~MainRunWindow() override;

private:
    Session& session_;
    CategorizationModel& model_;
    DropState& dropState_;
    MainPager& pager_;
    FrequencyCommands& frequencies_;
    RunWidgets widgets_;
    int waitCursors_ = 0;
};

// The dictionary page's controls that follow a model or settings read: the tree panel and the options.
struct DictionaryControls {
    DictionaryTreePanel& treePanel;
    OptionControls& optionControls;
};

class MainProjectHooks : public ProjectWindowHooks
{
public:
    // The dialogs it shows are parented to the window given.
    MainProjectHooks(QWidget& window, Session& session, MainState& state, CategorizationModel& model, MainPager& pager,
        MainStatus& status, DictionaryControls controls, WordGrid& wordGrid)
        : window_(window)
        , session_(session)
        , state_(state)
        , model_(model)
        , pager_(pager)
        , status_(status)
        , controls_(controls)
        , wordGrid_(wordGrid)
    {
    }
    // The hooks installed before the window's own (a test's neutral ones), put back when it goes.
    ProjectWindowHooks* before = nullptr;
    // Told first when a project opens.
    std::function<void()> opening;

    void clearCategorizationChoice() override;
    void projectOpened() override;
    void tableReopened() override;
    void recordMoved() override;
    void projectClosed() override;
    void beforeClose() override;
    bool startedWithHandedOverData() override;
    void runNewProjectDialog() override;
    QString chooseNewPackageName(const QString& current) override;
    QString chooseNewStataFile(const QString& folder) override;
    QString categorizationDictionaryName() const override;

private:
    QWidget& window_;
    Session& session_;
    MainState& state_;
    CategorizationModel& model_;
    MainPager& pager_;
    MainStatus& status_;
    DictionaryControls controls_;
    WordGrid& wordGrid_;
};

// The steps of opening the command line's project that touch the main window. The project files' hooks
// (MainProjectHooks) already refresh the caption and the tabs when a package opens, so the steps here
// leave those alone and only do what a hand-over adds.
class MainOpeningWindow : public ProjectOpeningWindow
{
public:
    MainOpeningWindow(Session& session, MainState& state, CategorizationModel& model, DictionaryTreePanel& treePanel,
        MainPager& pager, MainStatus& status, ChooseVariables& chooser, ChooseVariablesHost& chooseHost)
        : session_(session)
        , state_(state)
        , model_(model)
        , treePanel_(treePanel)
        , pager_(pager)
        , status_(status)
        , chooser_(chooser)
        , chooseHost_(chooseHost)
    {
    }

    void resetDictionaryPage() override;
    void loadProjectSettings(bool withGeometry) override;
    void appendToCaption(const QString& name) override;
    void setDataTabVisible(bool visible) override;
    void showTextProcessingPage() override;
    void SetExplorerMode(bool explorer) override;
    void exploreButtonClick() override;
    void clearExclusionList() override;
    void clearSubstitutionRows() override;
    void clearCategorizationTree() override;
    int screenSetting() const override;
    void openReportStore(const QString& file) override;

private:
    Session& session_;
    MainState& state_;
    CategorizationModel& model_;
    DictionaryTreePanel& treePanel_;
    MainPager& pager_;
    MainStatus& status_;
    ChooseVariables& chooser_;
    // EXPLORE's side of the window, which the opening of an explorer hand-over presses.
    ChooseVariablesHost& chooseHost_;
};

// What the dialogs beside the main window ask of it that it keeps itself: reading a model into the
// dictionary pages, and EXPLORE's wizard; and what the project's opening tells it first.
struct ModelCalls {
    // Reads a categorization model into the dictionary pages; the state's current model file names it
    // when it was read.
    std::function<void(const QString& fileName)> loadModel;
    std::function<void()> showConfigurationWizard;
    // A project is being opened, before its options (and its model) are read.
    std::function<void()> projectOpening;
};

// Choose Variables' side of the main window: its model, pages, tabs and mode.
class MainChooseVariablesHost : public ChooseVariablesHost
{
public:
    // Create Categorization's dialog is parented to the window given; the project's model is looked for
    // beside the data file the project access names.
    MainChooseVariablesHost(QWidget& window, Session& session, MainState& state, const ProjectAccess& project,
        CategorizationModel& model, DictionaryControls controls, MainPager& pager, FrequencyCommands& frequencies,
        ModelCalls calls, CategorizationHost& categorizationHost, NeighbourServices neighbours)
        : window_(window)
        , session_(session)
        , state_(state)
        , project_(project)
        , model_(model)
        , controls_(controls)
        , pager_(pager)
        , frequencies_(frequencies)
        , calls_(std::move(calls))
        , categorizationHost_(categorizationHost)
        , neighbours_(neighbours)
    {
    }

    void setTextVariableCount(int count) override;
    bool modelChosen() const override;
    bool loadProjectModel() override;
    void resetDictionaryPage() override;
    void showCreateCategorization() override;
    void resetCrosstabIndepLists() override;
    void RefreshTabs() override;
    void showTextProcessingPage() override;
    void SetExplorerMode(bool explorer) override;
    void showConfigurationWizard() override;

private:
    QWidget& window_;
    Session& session_;
    MainState& state_;
    const ProjectAccess& project_;
    CategorizationModel& model_;
    DictionaryControls controls_;
    MainPager& pager_;
    FrequencyCommands& frequencies_;
    ModelCalls calls_;
    // Create Categorization's side of the window.
    CategorizationHost& categorizationHost_;
    NeighbourServices neighbours_;
};

// The configuration wizard's side of the main window: exclusion list, explorer mode, the run.
class MainConfigurationWizardHost : public ConfigurationWizardHost
{
public:
    // The window given is raised when the topics page is shown.
    MainConfigurationWizardHost(QWidget& window, Session& session, MainState& state, CategorizationModel& model,
        OptionControls& optionControls, MainPager& pager)
        : window_(window)
        , session_(session)
        , state_(state)
        , model_(model)
        , optionControls_(optionControls)
        , pager_(pager)
    {
    }

    void setExclusionList(const QStringList& words) override;
    void SetExplorerMode(bool explorer) override;
    qint64 showFrequenciesAndRun() override;
    int includedItemCount() override;
    void setWindowOption(const QString& name, const QVariant& value) override;
    void findPhrases() override;
    void activateTopics() override;
    void runTopicModeling() override;
    void showTopicsPage() override;

private:
    QWidget& window_;
    Session& session_;
    MainState& state_;
    CategorizationModel& model_;
    OptionControls& optionControls_;
    MainPager& pager_;
};

// Create Categorization's side of the main window: the model commands of the dictionary page and its
// exclusion list (which the model holds).
class MainCategorizationHost : public CategorizationHost
{
public:
    // The new model's name is proposed from the data file the project access names.
    MainCategorizationHost(Session& session, MainState& state, const ProjectAccess& project, CategorizationModel& model,
        DictionaryTreePanel& treePanel, std::function<void(const QString& fileName)> loadModel)
        : session_(session)
        , state_(state)
        , project_(project)
        , model_(model)
        , treePanel_(treePanel)
        , loadModel_(std::move(loadModel))
    {
    }

    QStringList modelList() const override;
    int modelListIndex() const override;
    void openModelCommand() override;
    void clearTreeAndSubstitution() override;
    void prepareModelSaveDialog(const QString& folder, const QString& proposedName) override;
    void saveModelAs() override;
    QString currentModelFile() const override;
    void setCurrentModelFile(const QString& file) override;
    bool saveCategorizationModel(const QString& file) override;
    void saveProgramSettingsToProject() override;
    void refillModelList() override;
    void clearExclusionList() override;
    void selectExistingModel(int index) override;
    QString publicDataFile(const ProjectState& project) const override;

private:
    Session& session_;
    MainState& state_;
    const ProjectAccess& project_;
    CategorizationModel& model_;
    DictionaryTreePanel& treePanel_;
    std::function<void(const QString& fileName)> loadModel_;
};

// The main window's parts the links work on. Each link takes only the parts it uses from these.
struct MainWindowParts {
    // The parts the layout's widgets work on as well: the window (the parent of the dialogs the links show,
    // the context of their queued calls), the session, state, model, drop state, pager, Frequencies page
    // and status side.
    const MainWindowLayout::Parts& core;
    ChooseVariables& chooser;
    // The dictionary pages' pager: the post-processing options are one of its pages.
    QTabWidget& dictionaryNotebook;
    DictionaryControls dictionary;
    RunWidgets run;
    // The drop panel beside the word grid (nullptr when the window has none).
    FrequencyDrop* frequencyDrop;
    ModelCalls calls;
};

// The links above installed for the window's life: the run reads the dictionary pages and refills the
// grid through the window, the project files tell it when a project opens or closes, opening the command
// line's project, Choose Variables, Create Categorization and the wizard work on its pages and model, and
// the shared routines reach the engine and the window. A change of an option or of the model makes the
// results stale. Each seam gets back what it held before when the links go.
class MainWindowLinks
{
public:
    explicit MainWindowLinks(const MainWindowParts& parts);
    ~MainWindowLinks();
    MainWindowLinks(const MainWindowLinks&) = delete;
    MainWindowLinks& operator=(const MainWindowLinks&) = delete;
    // The window's side of the analysis runs, which main and the result windows hand to the runs.
    RunWindow& runObserver() { return runWindow_; }
    // The window's sides that Choose Variables, the command line's opening and EXPLORE's wizard work on.
    ChooseVariablesHost& chooseVariablesHost() { return chooseVariablesHost_; }
    ProjectOpeningWindow& openingWindow() { return openingWindow_; }
    ConfigurationWizardHost& wizardHost() { return wizardHost_; }

private:
    Session& session_;
    CategorizationModel& model_;
    MainRunWindow runWindow_;
    MainProjectHooks projectHooks_;
    MainCategorizationHost categorizationHost_;
    MainChooseVariablesHost chooseVariablesHost_;
    MainOpeningWindow openingWindow_;
    MainConfigurationWizardHost wizardHost_;
};

// LoadProjectModel: the public data file's name with ".wmodel" beside it, else in the Dictionaries
// folder; empty when there is none.
QString FindProjectModel(const QString& publicDataFile, const QString& dictionariesFolder);

// Category names of the categorization tree with their position in it, for the grid's dictionary
// order.
void fillCategoryIndex(const class CategorizationModel& model, FastStringList& index);

} // namespace vx
