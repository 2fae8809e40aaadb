// The main window's side of the analysis run and of the project files.
#include "mainwindow/ui/MainWindowLinks.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectImport.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DictionaryChangeLog.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainPager.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/PhraseCriteria.h"
#include "mainwindow/ui/PhrasePort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/TopicPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/choosevars/EmptyCategorizationDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vx
{

// ---------------------------------------------------------------- the run's window

MainRunWindow::~MainRunWindow()
{
    // Qt keeps override cursors on a stack, so each setOverrideCursor needs its own restore. A run
    // that ends with waits still open is unwound here; otherwise the whole application would keep
    // the hourglass after this object is gone.
    while (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

DictionarySources MainRunWindow::dictionarySources()
{
    return model_.dictionarySources();
}

void MainRunWindow::setExclusionItems(const QStringList& items)
{
    // The list is replaced as a whole and markChanged is not called here, unlike in the wizard's
    // setExclusionList.
    model_.exclusion = items;
}

void MainRunWindow::clearSentWords()
{
    dropState_.SentWordsList.clear();
}

void MainRunWindow::setWordGridGreyed(bool greyed)
{
    WordGrid& grid = widgets_.wordGrid;
    QPalette p = grid.palette();
    // Setting the Text role without naming a colour group changes it for the active, inactive and
    // disabled states alike. The normal colour is read from the application's palette at each
    // call, not from a remembered value, so it fits the colour scheme in force by then.
    p.setColor(QPalette::Text, greyed ? QColor(Qt::gray) : QApplication::palette().color(QPalette::Text));
    grid.setPalette(p);
    grid.viewport()->update();
}

void MainRunWindow::setWaitCursor(bool wait)
{
    if (wait) {
        // The counter mirrors this object's own entries on Qt's cursor stack. Calls may nest:
        // after true, true, false the count is 1 and the wait cursor stays. A false at count 0 is
        // ignored, so an override cursor set elsewhere is not taken off.
        ++waitCursors_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

void MainRunWindow::showLeftoverPage()
{
    session_.options().ShowLst = WordListChoice::Leftover;
    QTabWidget& notebook = widgets_.listNotebook;
    // With the signals blocked, the tab change does not reach the notebook's listeners;
    // NotebookChange is then called once by hand, after both the ShowLst option and the tab
    // already stand on the leftover words. Unblocking before that call or setting the option later
    // would let the handler work from a mixed state.
    notebook.blockSignals(true);
    notebook.setCurrentIndex(kLeftoverWordsTab);
    notebook.blockSignals(false);
    frequencies_.NotebookChange(false);
}

void MainRunWindow::showWordCountSummary()
{
    takeRunTotals(session_.lastOutcome(), session_.results());
    // The index is rebuilt from the model before ShowLstChange, so whatever the list change looks
    // up there belongs to the run just finished.
    fillCategoryIndex(model_, session_.results().DictionaryCategoryIndex);
    frequencies_.ShowLstChange();
}

bool MainRunWindow::cooccurrencePageShown()
{
    return pager_.currentPage() == MainPage::PageDendro;
}

void MainRunWindow::showFrequencyPage()
{
    pager_.showPage(MainPage::PageFrequency);
}

bool MainRunWindow::includedPageShown()
{
    return widgets_.listNotebook.currentIndex() == kIncludedWordsTab;
}

bool MainRunWindow::reportsHitCounts()
{
    return IsDeveloperMode();
}

void MainRunWindow::setPageAvailability(const PageAvailability& pages)
{
    // The base class takes the availability first; the widgets then follow the same values.
    RunWindow::setPageAvailability(pages);
    widgets_.pager.setTabEnabled(int(MainPage::PageDendro), pages.cooccurrenceTab);
    widgets_.pager.setTabEnabled(int(MainPage::PageClassification), pages.classificationTab);
    widgets_.treeButton.setEnabled(pages.keywordTreeButton);
    // Autocoding needs both the run's permission and records that can hold rich text, so the
    // button can stay disabled even though the run allows it. Recount, by contrast, is enabled
    // after every call, whatever the run found.
    widgets_.autocodeButton.setEnabled(pages.autocodeButton && session_.data().Records().offers().supportsRichText);
    widgets_.recount.setEnabled(true);
}

void MainRunWindow::resetCrosstabComputed()
{
    // The result windows are reached through ports that may be null. Here and in the other port
    // calls a null port means the request is dropped, so callers need not check whether the window
    // exists.
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->resetCrosstabComputed();
}

void MainRunWindow::checkCrosstabButtons()
{
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->checkCrosstabButtons();
}

bool MainRunWindow::crosstabStatisticRows(
    int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows)
{
    CrosstabPort* crosstab = crosstabPort();
    // Without a crosstab port the answer is false and rows is left as the caller passed it.
    return crosstab && crosstab->statisticRows(statisticItem, variable, rows);
}

SelectionCriteria MainRunWindow::phraseSelectionCriteria()
{
    return PhraseSelectionCriteria(session_.optionStore());
}

void fillCategoryIndex(const CategorizationModel& model, FastStringList& index)
{
    index.Clear();
    // Sorting is off while the names are added and switched on once at the end. Each name carries
    // its node number as its object, so the link to the tree survives the reordering: categories
    // "Zeal" at node 0 and "Apple" at node 1 end up as Apple with 1, then Zeal with 0. The numbers
    // are positions in tree.nodes, so the index must be refilled when nodes are added, removed or
    // moved.
    index.setSorted(false);
    for (int i = 0; i < model.tree.nodes.size(); ++i)
        if (model.isCategory(i))
            index.addObject(CategorizationModel::LastPathPart(model.path(i)), i);
    index.setSorted(true);
}

// ---------------------------------------------------------------- the project's hooks

void MainProjectHooks::clearCategorizationChoice()
{
    // The option and the state are cleared together. The empty CurrentModelFile is what makes
    // modelChosen() answer false afterwards.
    session_.optionStore().setValue("CategorizationList", -1);
    state_.CurrentModelFile.clear();
}

void MainProjectHooks::projectOpened()
{
    // The callback comes before the settings are loaded, because loading them can read the
    // project's model, and the life cycle must know by then that a project is being opened to hold
    // back that model's description until the next paint.
    if (opening)
        opening();
    // The project's options file holds its model ("Process name") and the options the user left: they
    // come back into the controls and drive the next run.
    if (!session_.project().ProjectOptionsFile.isEmpty() && QFileInfo::exists(session_.project().ProjectOptionsFile)) {
        // The window's placement is taken from the project only when "Screen" is 1. A file without
        // the entry counts as 1, so it restores the placement; any other number leaves the window
        // where it is. The controls are refreshed after the load, since they show the options and
        // the model just read.
        const bool geometry = IniFile(session_.project().ProjectOptionsFile).readInteger("MRW", "Screen", 1) == 1;
        LoadProjectSettings(settingsTarget(session_, state_), false, geometry);
        controls_.optionControls.refresh();
        controls_.treePanel.refresh();
    }
    status_.SetMainCaption();
    // Set whether or not an options file was found, and after the load, so the next visit to the
    // frequencies makes a new run instead of showing earlier counts.
    session_.project().SettingsChanged = true;
    pager_.RefreshTabs();
    if (DataWindow* w = dataWindow())
        w->projectOpened();
    status_.resetStatusForProject();
}

void MainProjectHooks::tableReopened()
{
    session_.project().SettingsChanged = true;
    if (DataWindow* w = dataWindow())
        w->tableReopened();
}

void MainProjectHooks::recordMoved()
{
    ShowRecordPosition();
}

void MainProjectHooks::projectClosed()
{
    // The results and the word grid are emptied first, so the caption, tabs and windows updated
    // below no longer find anything of the closed project in them.
    session_.results().clear();
    wordGrid_.wordModel()->clear();
    // Nothing of the project closed stays in the result windows: its phrases, topics and charts.
    for (const WindowKey key : { WindowKey::ChartPanel, WindowKey::Phrase, WindowKey::TopicModeling })
        if (auto* window = programWindowAs<DockableWindow>(key))
            window->projectClosed();
    session_.project().SettingsChanged = true;
    status_.SetMainCaption();
    pager_.RefreshTabs();
    if (DataWindow* w = dataWindow())
        w->projectClosed();
    status_.resetStatusForProject();
}

void MainProjectHooks::beforeClose()
{
    controls_.treePanel.commands().AskSaveCategorizationModel();
    // The save question's save packs the options file: the settings go into it first.
    SaveProgramSettingsToProject(settingsTarget(session_, state_), session_.project().ProjectOptionsFile);
}

bool MainProjectHooks::startedWithHandedOverData()
{
    // Entry 1 of the argument list is the file that loadProjectSettings reads, so more than one
    // entry is needed. A list of one entry gives false, and so does a standalone project, however
    // many arguments there are.
    return !state_.StandaloneProject && session_.program().ArgumentList.size() > 1;
}

void MainProjectHooks::runNewProjectDialog()
{
    const ProjectImportHooks& imports = session_.data().imports();
    if (imports.newProjectDialog)
        imports.newProjectDialog();
}

QString MainProjectHooks::chooseNewPackageName(const QString& current)
{
    const QString folder = QFileInfo(current).absolutePath();
    // A cancelled dialog returns an empty string, which the caller has to take as "no new name".
    // The same holds for chooseNewStataFile.
    return QFileDialog::getSaveFileName(&window_,
        QCoreApplication::translate("MainWindow", "Save the read-only project as"), folder,
        QCoreApplication::translate("MainWindow", "Verbarix project (*.qpj)"));
}

QString MainProjectHooks::chooseNewStataFile(const QString& folder)
{
    return QFileDialog::getSaveFileName(&window_, QString(), folder,
        QCoreApplication::translate("MainWindow", "Stata 13 (*.dta);;Stata 14-15 (*.dta)"));
}

QString MainProjectHooks::categorizationDictionaryName() const
{
    if (!session_.options().CategorizationActive)
        return QString();
    // Only the last extension is dropped and the folder is left out: "dict/My.Themes.wmodel" gives
    // "My.Themes". With categorization off the name is empty even if a model is still set in the
    // options.
    return QFileInfo(model_.options().CategorizationList).completeBaseName();
}

// ---------------------------------------------------------------- opening the command line's project

void MainOpeningWindow::resetDictionaryPage()
{
    ResetDictionaryPage(settingsTarget(session_, state_));
    // The flags of clearLists stand, in order, for the exclusion list, the categorization tree and
    // the substitution rows, as the single clear methods below show. This call therefore keeps the
    // exclusion list. The panel is refreshed last, when the model is already empty.
    model_.clearLists(false, true, true);
    treePanel_.refresh();
}

void MainOpeningWindow::loadProjectSettings(bool withGeometry)
{
    // value(1) gives an empty name instead of failing when the command line has no second entry.
    LoadProjectSettings(
        settingsTarget(session_, state_), false, withGeometry, session_.program().ArgumentList.value(1));
}

void MainOpeningWindow::appendToCaption(const QString& name)
{
    status_.appendToCaption(name);
}

void MainOpeningWindow::setDataTabVisible(bool visible)
{
    pager_.setDataTabVisible(visible);
}

void MainOpeningWindow::showTextProcessingPage()
{
    // The tabs follow the variables just chosen before the page can be shown.
    pager_.RefreshTabs();
    pager_.showPage(MainPage::PageDictionaries);
}

void MainOpeningWindow::SetExplorerMode(bool explorer)
{
    pager_.SetExplorerMode(explorer);
}

void MainOpeningWindow::exploreButtonClick()
{
    ProgramReporter reporter(session_.progress());
    chooser_.ExploreBtnClick(chooseHost_, reporter);
}

void MainOpeningWindow::clearExclusionList()
{
    model_.clearLists(true, false, false);
    ContentAnalysis_SetExclusionList(QString(), 0);
}

void MainOpeningWindow::clearSubstitutionRows()
{
    model_.clearLists(false, false, true);
}

void MainOpeningWindow::clearCategorizationTree()
{
    model_.clearLists(false, true, false);
    treePanel_.refresh();
}

int MainOpeningWindow::screenSetting() const
{
    return state_.ScreenSetting;
}

void MainOpeningWindow::openReportStore(const QString& file)
{
    session_.data().projectFiles().reportStore().open(file);
}

// ---------------------------------------------------------------- Choose Variables

QString FindProjectModel(const QString& publicDataFile, const QString& dictionariesFolder)
{
    if (publicDataFile.isEmpty())
        return QString();
    const QFileInfo fi(publicDataFile);
    // Only the last extension is replaced: "survey.2020.qpj" looks for "survey.2020.wmodel". A
    // model beside the data file wins over one of the same name in the dictionaries folder, and an
    // empty result means that neither exists.
    const QString name = fi.completeBaseName() + QStringLiteral(".wmodel");
    const QString beside = fi.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside))
        return beside;
    // The name is appended without a separator, so dictionariesFolder has to end with one.
    const QString inDictionaries = dictionariesFolder + name;
    return QFileInfo::exists(inDictionaries) ? inDictionaries : QString();
}

void MainChooseVariablesHost::setTextVariableCount(int count)
{
    state_.TextVariableCount = count;
}

bool MainChooseVariablesHost::modelChosen() const
{
    return !state_.CurrentModelFile.isEmpty();
}

bool MainChooseVariablesHost::loadProjectModel()
{
    const QString model = FindProjectModel(project_.publicDataFile(), session_.program().DictionariesFolder);
    if (model.isEmpty())
        return false;
    calls_.loadModel(model);
    // The loader returns nothing, so success is read from the state: it must have recorded this
    // very path in CurrentModelFile. The strings are compared as they stand, so a loader that
    // stored the same file in another spelling would count as a failure.
    return state_.CurrentModelFile == model;
}

void MainChooseVariablesHost::resetDictionaryPage()
{
    // The model read before (the one the program settings name, with the changes taken back from its
    // change log) leaves the page now: its real changes are offered for saving while the page still
    // holds them.
    controls_.treePanel.commands().AskSaveCategorizationModel();
    ResetDictionaryPage(settingsTarget(session_, state_));
    model_.clearLists(false, true, true);
    controls_.treePanel.refresh();
}

void MainChooseVariablesHost::showCreateCategorization()
{
    // The dialog's result is not looked at; the tree and the option controls are refreshed after a
    // cancel too, because the dialog may have changed the options by then.
    EmptyCategorizationDialog dialog(session_, categorizationHost_, neighbours_, &window_);
    dialog.exec();
    // The dialog set the dictionary options (exclusion on, categorization off): the controls show them.
    controls_.treePanel.refresh();
    controls_.optionControls.refresh();
}

void MainChooseVariablesHost::resetCrosstabIndepLists()
{
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->resetIndependentLists();
    if (KwicPort* kwic = kwicPort())
        kwic->AdjustKwicGridAndList();
    if (ClassificationPort* classification = classificationPort())
        classification->classificationProjectChanged();
}

void MainChooseVariablesHost::RefreshTabs()
{
    pager_.RefreshTabs();
}

void MainChooseVariablesHost::showTextProcessingPage()
{
    pager_.showPage(MainPage::PageDictionaries);
}

void MainChooseVariablesHost::SetExplorerMode(bool explorer)
{
    pager_.SetExplorerMode(explorer);
}

void MainChooseVariablesHost::showConfigurationWizard()
{
    calls_.showConfigurationWizard();
}

void MainConfigurationWizardHost::setExclusionList(const QStringList& words)
{
    model_.exclusion.clear();
    // The engine's list is emptied, while the new words go only into the model. They are trimmed
    // and blank ones dropped: " the ", "", "of" becomes "the", "of". Repeated words are kept.
    // markChanged comes last, so its listeners see the complete list.
    ContentAnalysis_SetExclusionList(QString(), 0);
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            model_.exclusion << w.trimmed();
    model_.markChanged();
}

void MainConfigurationWizardHost::SetExplorerMode(bool explorer)
{
    pager_.SetExplorerMode(explorer);
    optionControls_.refresh();
}

qint64 MainConfigurationWizardHost::showFrequenciesAndRun()
{
    pager_.showPage(MainPage::PageFrequency);
    // A new run is made only when something has changed since the last one; otherwise the returned
    // word count is that of the existing results.
    if (session_.project().SettingsChanged)
        pager_.runAnalysis(true);
    // Lets the page be drawn before the wizard goes on. Other queued events, user input included,
    // are handled here as well, so the state may have changed when the call returns.
    QCoreApplication::processEvents();
    return session_.results().wordsProcessed();
}

int MainConfigurationWizardHost::includedItemCount()
{
    // Reads the outcome of the last run, so a run must have been made first, as
    // showFrequenciesAndRun does when the settings have changed.
    return session_.lastOutcome().included->count();
}

void MainConfigurationWizardHost::setWindowOption(const QString& name, const QVariant& value)
{
    session_.optionStore().setValue(name, value);
}

void MainConfigurationWizardHost::findPhrases()
{
    pager_.dockDropPanelInto(WindowKey::TopicModeling);
    // The search is started before the page is brought up. Without a phrase port the search is
    // skipped, but the page is still requested.
    if (PhrasePort* phrases = phrasePort())
        phrases->FindPhrasesBtnClick();
    pager_.showPage(MainPage::PageExplorePhrases);
    QCoreApplication::processEvents();
}

void MainConfigurationWizardHost::activateTopics()
{
    TopicPort* topics = topicPort();
    if (!topics)
        return;
    // Independent variables from the command line choose the comparisons page first; the
    // activation that follows takes place in both cases.
    if (state_.CommandLineIndependentVariables)
        topics->showComparisonsPage();
    topics->FormActivate(true);
}

void MainConfigurationWizardHost::runTopicModeling()
{
    if (TopicPort* topics = topicPort())
        topics->FindTopicsClick();
}

void MainConfigurationWizardHost::showTopicsPage()
{
    pager_.showPage(MainPage::PageExploreTopics);
    window_.raise();
    window_.activateWindow();
}

// ---------------------------------------------------------------- Create Categorization

QStringList MainCategorizationHost::modelList() const
{
    ModelCommands& commands = treePanel_.commands();
    // Before a model is chosen the list has not been filled: it offers the models of the folder the
    // user keeps them in (the Dictionaries folder, or the folder of the last model).
    if (commands.modelList.isEmpty() && QDir(commands.modelFolder).exists())
        commands.FillCategorizationList(commands.currentModel());
    return commands.modelList;
}

int MainCategorizationHost::modelListIndex() const
{
    return treePanel_.commands().selectedModel;
}

void MainCategorizationHost::openModelCommand()
{
    // The state takes over the panel's model only when the command reports success; after a cancel
    // the earlier file stays current. saveModelAs follows the same rule.
    if (treePanel_.commands().OpenCategorizationBtnClick())
        state_.CurrentModelFile = treePanel_.commands().currentModel();
    treePanel_.refresh();
}

void MainCategorizationHost::clearTreeAndSubstitution()
{
    model_.clearLists(false, true, true);
    treePanel_.refresh();
}

void MainCategorizationHost::prepareModelSaveDialog(const QString& folder, const QString& proposedName)
{
    // The proposed folder is used only if no dialog folder is set yet, so an earlier choice is
    // kept. The proposed name is replaced each time.
    if (session_.program().ModelDialogFolder.isEmpty())
        session_.program().ModelDialogFolder = folder;
    treePanel_.commands().proposedName = proposedName;
}

void MainCategorizationHost::saveModelAs()
{
    ModelCommands& commands = treePanel_.commands();
    if (commands.SaveCategorizationAsBtnClick())
        state_.CurrentModelFile = commands.currentModel();
}

QString MainCategorizationHost::currentModelFile() const
{
    return state_.CurrentModelFile;
}

void MainCategorizationHost::setCurrentModelFile(const QString& file)
{
    // The current model is kept twice, in the state and in the panel's commands. Both must be set
    // together: modelChosen() reads the first, while opening and saving take the name from the
    // second.
    state_.CurrentModelFile = file;
    treePanel_.commands().setCurrentModel(file);
}

bool MainCategorizationHost::saveCategorizationModel(const QString& file)
{
    // Written as every later save of the model writes it: the extended option lines belong to the
    // temporary copy of the current model only (nothing reads them from a model file the user opens),
    // and a first save from the Categorization page dropped them again.
    return !SaveCategorizationModel(model_, file, false).isEmpty();
}

void MainCategorizationHost::saveProgramSettingsToProject()
{
    // Without a project options file nothing is written.
    if (!session_.project().ProjectOptionsFile.isEmpty())
        SaveProgramSettings(settingsTarget(session_, state_), session_.project().ProjectOptionsFile);
}

void MainCategorizationHost::refillModelList()
{
    treePanel_.commands().FillCategorizationList(state_.CurrentModelFile);
    treePanel_.refresh();
}

void MainCategorizationHost::clearExclusionList()
{
    model_.clearLists(true, false, false);
    // The engine still holds the list of the last run; its verdicts ("already excluded") must follow the
    // emptied list, or the words of the list read next would all be skipped.
    ContentAnalysis_SetExclusionList(QString(), 0);
}

void MainCategorizationHost::selectExistingModel(int index)
{
    // The index refers to the list as modelList() returns it; -1 for no selection, or a position
    // past the end, does nothing. A relative entry is resolved against the model folder:
    // "a.wmodel" with folder "D:/dict" becomes "D:/dict/a.wmodel". With no folder set it is passed
    // on unchanged.
    const QStringList models = modelList();
    if (index < 0 || index >= models.size())
        return;
    QString file = models.at(index);
    const QString folder = treePanel_.commands().modelFolder;
    if (QFileInfo(file).isRelative() && !folder.isEmpty())
        file = QDir(folder).filePath(file);
    // The dictionary page was emptied before this dialog came (the project names no model), while the
    // model read earlier (the one the program settings name) may still be the current file: what the page
    // holds now is not that model, and must not be offered for saving over it (its changes were offered
    // before the page was emptied).
    model_.setModified(false);
    loadModel_(file);
    // A model just read is as its file, unless changes the program ended without saving were taken
    // back from its change log: those are saved when the user leaves or opens another model.
    if (!treePanel_.commands().restoredOnOpen())
        model_.setModified(false);
}

QString MainCategorizationHost::publicDataFile(const ProjectState&) const
{
    return project_.publicDataFile();
}

// ---------------------------------------------------------------- the links installed

ProjectOpeningWindow& openingWindowOf(MainWindowLinks& links)
{
    return links.openingWindow();
}

// The hosts keep hold of the window's parts and of each other: the categorization host goes to the
// Choose Variables host, and that one to the opening window. The parts must therefore outlive the
// links.
MainWindowLinks::MainWindowLinks(const MainWindowParts& parts)
    : session_(parts.core.session)
    , model_(parts.core.model)
    , runWindow_(parts.core.session, parts.core.model, parts.core.dropState, parts.core.pager, parts.core.frequencies,
          parts.run)
    , projectHooks_(parts.core.window, parts.core.session, parts.core.state, parts.core.model, parts.core.pager,
          parts.core.status, parts.dictionary, parts.run.wordGrid)
    , categorizationHost_(parts.core.session, parts.core.state, parts.core.project, parts.core.model,
          parts.dictionary.treePanel, parts.calls.loadModel)
    , chooseVariablesHost_(parts.core.window, parts.core.session, parts.core.state, parts.core.project,
          parts.core.model, parts.dictionary, parts.core.pager, parts.core.frequencies, parts.calls,
          categorizationHost_, parts.core.neighbours)
    , openingWindow_(parts.core.session, parts.core.state, parts.core.model, parts.dictionary.treePanel,
          parts.core.pager, parts.core.status, parts.chooser, chooseVariablesHost_)
    , wizardHost_(parts.core.window, parts.core.session, parts.core.state, parts.core.model,
          parts.dictionary.optionControls, parts.core.pager)
{
    // The hooks installed before are remembered, so that the destructor can put them back. The
    // data module holds the address of projectHooks_, so this object must stay in place while it
    // is installed.
    projectHooks_.before = session_.data().setWindowHooks(&projectHooks_);
    projectHooks_.opening = parts.calls.projectOpening;
    OptionNotifications& notify = session_.options().notify;
    FrequencyCommands& frequencies = parts.core.frequencies;
    // The captured names are references, so the handlers refer to the window's parts themselves
    // and not to locals of this constructor. They stay valid as long as those parts do, which is
    // why the destructor removes them.
    notify.simplyReActivate = [&frequencies] { frequencies.SimplyReActivate(); };
    notify.markDictionaryChanged = [] { MarkDictionaryChanged(); };
    notify.warn = [](const QString& text) { ShowProgramMessage(text); };
    Session& session = session_;
    notify.deleteLemmatizerTemp = [&session] { DeleteLemmatizerTemp(session.program().WorkFolder); };
    QWidget& window = parts.core.window;
    MainPager& pager = parts.core.pager;
    QTabWidget& dictionaryNotebook = parts.dictionaryNotebook;
    // Answered anew at each call: the window is visible, the dictionaries page is current and the
    // notebook's current page has this object name. The match is by name, so renaming the page
    // would make the answer false for good; the test of w covers a notebook without pages.
    notify.postprocessingPageShown = [&window, &pager, &dictionaryNotebook] {
        QWidget* w = dictionaryNotebook.currentWidget();
        return window.isVisible() && pager.currentPage() == MainPage::PageDictionaries && w
            && w->objectName() == QLatin1String("NewPageOptions");
    };
    // Changes made to the model directly and edits made in the tree panel arrive by separate ways,
    // and both mark the dictionary as changed.
    model_.onChanged = [] { MarkDictionaryChanged(); };
    // The window is the connection's context object, so Qt drops the connection when either the
    // panel or the window is destroyed; the destructor need not undo it.
    QObject::connect(&parts.dictionary.treePanel, &DictionaryTreePanel::dictionaryChanged, &parts.core.window,
        [] { MarkDictionaryChanged(); });
}

MainWindowLinks::~MainWindowLinks()
{
    // The installed hooks can only be learned by exchanging them, so null is put in first. If they
    // are this object's, the earlier ones return; if another window has installed its own since,
    // those are put back unchanged.
    ProjectWindowHooks* current = session_.data().setWindowHooks(nullptr);
    session_.data().setWindowHooks(current == &projectHooks_ ? projectHooks_.before : current);
    // The handlers refer to parts of the window, while the options and the model may be used after
    // it; empty handlers keep them from calling into destroyed objects.
    session_.options().notify = OptionNotifications();
    model_.onChanged = nullptr;
    // The store outlives the window: a window made after this one must not call back into it.
    session_.optionStore().changed = nullptr;
}

} // namespace vx
