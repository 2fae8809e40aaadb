// What the analysis run and the project files need of the main window: the run's window hooks
// (dictionary pages, Frequencies grid, pages, wait cursor) and the data module's project hooks as far
// as the main window is concerned (caption, tabs, settings, categorization choice).
#pragma once

#include "common/text/NeighbourServices.h"
#include "data/project/ProjectFiles.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"
#include "mainwindow/choosevars/CreateCategorization.h"
#include "mainwindow/open/ProjectOpening.h"

namespace vx
{

class MainWindow;

class MainRunWindow : public RunWindow
{
public:
    explicit MainRunWindow(MainWindow& form)
        : form_(form)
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
    MainWindow& form_;
    int waitCursors_ = 0;
};

class MainProjectHooks : public ProjectWindowHooks
{
public:
    explicit MainProjectHooks(MainWindow& form)
        : form_(form)
    {
    }
    // The hooks installed before the window's own (a test's neutral ones), put back when it goes.
    ProjectWindowHooks* before = nullptr;

    void clearCategorizationChoice() override;
    void projectOpened() override;
    void tableReopened() override;
    void projectClosed() override;
    void beforeClose() override;
    bool startedWithHandedOverData() override;
    void runNewProjectDialog() override;
    QString chooseNewPackageName(const QString& current) override;
    QString chooseNewStataFile(const QString& folder) override;
    QString categorizationDictionaryName() const override;

private:
    MainWindow& form_;
};

// The steps of opening the command line's project that touch the main window. The project files' hooks
// (MainProjectHooks) already refresh the caption and the tabs when a package opens, so the steps here
// leave those alone and only do what a hand-over adds.
class MainOpeningWindow : public ProjectOpeningWindow
{
public:
    explicit MainOpeningWindow(MainWindow& form)
        : form_(form)
    {
    }

    void resetDictionaryPage() override;
    void loadProjectSettings(bool withGeometry) override;
    void appendToCaption(const QString& name) override;
    void FillIndepList() override;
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
    MainWindow& form_;
};

// Choose Variables' side of the main window: its model, pages, tabs and mode.
class MainChooseVariablesHost : public ChooseVariablesHost
{
public:
    explicit MainChooseVariablesHost(MainWindow& form)
        : form_(form)
    {
    }

    void setTextVariableCount(int count) override;
    bool modelChosen() const override;
    bool loadProjectModel() override;
    void resetDictionaryPage() override;
    void showCreateCategorization() override;
    void FillIndepList() override;
    void resetCrosstabIndepLists() override;
    void RefreshTabs() override;
    void showTextProcessingPage() override;
    void SetExplorerMode(bool explorer) override;
    void showConfigurationWizard() override;

private:
    MainWindow& form_;
};

// The configuration wizard's side of the main window: exclusion list, explorer mode, the run.
class MainConfigurationWizardHost : public ConfigurationWizardHost
{
public:
    explicit MainConfigurationWizardHost(MainWindow& form)
        : form_(form)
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
    MainWindow& form_;
};

// Create Categorization's side of the main window: the model commands of the dictionary page and its
// exclusion list (which the model holds).
class MainCategorizationHost : public CategorizationHost
{
public:
    explicit MainCategorizationHost(MainWindow& form)
        : form_(form)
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
    MainWindow& form_;
};

// What the shared word-scanning and dictionary routines ask of the engine and of the main window,
// answered by the real engine binding, the window's model and its options. The window installs it when
// it is made.
class MainNeighbourServices : public TextEngineServices, public MainWindowServices
{
public:
    explicit MainNeighbourServices(MainWindow& form)
        : form_(form)
    {
    }

    // TextEngineServices
    int isExpressionExcluded(const QString& word, int flags) override;
    QString lemmatize(const QString& word) override;
    bool dictionaryHasDuplicates() const override;
    QStringList* lemmaPairList() override;
    bool saveCategorizationModel(const QString& fileName, int flags) override;

    // MainWindowServices
    QStringList exclusionListItems() const override;
    void addExclusionListItem(const QString& word) override;
    int newUndoId() override;
    void checkIfCanUndo() override;
    bool startingUp() const override;
    QString currentModelFile() const override;
    Answer askYesNo(const QString& question) override;
    int deepestCategorizationLevel() const override;
    int includeLevelMaximum() const override;
    void setIncludeLevelMaximum(int value) override;
    int includeLevelValue() const override;
    void setIncludeLevelValue(int value) override;
    bool lemmatizationActive() const override;
    QString validCharsField() const override;

private:
    MainWindow& form_;
};

// The links above installed for the window's life: the run reads the dictionary pages and refills the
// grid through the window, the project files tell it when a project opens or closes, opening the command
// line's project, Choose Variables, Create Categorization and the wizard work on its pages and model, and
// the shared routines reach the engine and the window. A change of an option or of the model makes the
// results stale. Each seam gets back what it held before when the links go.
class MainWindowLinks
{
public:
    explicit MainWindowLinks(MainWindow& form);
    ~MainWindowLinks();
    MainWindowLinks(const MainWindowLinks&) = delete;
    MainWindowLinks& operator=(const MainWindowLinks&) = delete;

private:
    MainWindow& form_;
    MainRunWindow runWindow_;
    MainProjectHooks projectHooks_;
    MainOpeningWindow openingWindow_;
    MainNeighbourServices neighbourServices_;
};

// LoadProjectModel: the public data file's name with ".wmodel" beside it, else in the Dictionaries
// folder; empty when there is none.
QString FindProjectModel(const QString& publicDataFile, const QString& dictionariesFolder);

// Category names of the categorization tree with their position in it, for the grid's dictionary
// order.
void fillCategoryIndex(const class CategorizationModel& model, FastStringList& index);

} // namespace vx
