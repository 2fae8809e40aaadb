// The main window's side of the analysis run and of the project files.
#include "mainwindow/ui/MainWindowLinks.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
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
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindow.h"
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
    while (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

DictionarySources MainRunWindow::dictionarySources()
{
    return form_.model().dictionarySources();
}

void MainRunWindow::setExclusionItems(const QStringList& items)
{
    form_.model().exclusion = items;
}

void MainRunWindow::clearSentWords()
{
    form_.dropState().SentWordsList.clear();
}

void MainRunWindow::setWordGridGreyed(bool greyed)
{
    WordGrid* grid = form_.wordGrid();
    QPalette p = grid->palette();
    p.setColor(QPalette::Text, greyed ? QColor(Qt::gray) : QApplication::palette().color(QPalette::Text));
    grid->setPalette(p);
    grid->viewport()->update();
}

void MainRunWindow::setWaitCursor(bool wait)
{
    if (wait) {
        ++waitCursors_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

void MainRunWindow::showLeftoverPage()
{
    form_.session().optionStore().setValue("ShowLst", 2);
    QTabWidget* notebook = form_.listNotebook();
    notebook->blockSignals(true);
    notebook->setCurrentIndex(1);
    notebook->blockSignals(false);
    form_.frequencies().NotebookChange(false);
}

void MainRunWindow::showWordCountSummary()
{
    takeRunTotals(form_.session().lastOutcome(), form_.session().results());
    fillCategoryIndex(form_.model(), form_.session().results().DictionaryCategoryIndex);
    form_.ShowLstChange();
}

bool MainRunWindow::cooccurrencePageShown()
{
    return form_.currentPage() == MainPage::PageDendro;
}

void MainRunWindow::showFrequencyPage()
{
    form_.showPage(MainPage::PageFrequency);
}

bool MainRunWindow::includedPageShown()
{
    return form_.listNotebook()->currentIndex() == 0;
}

void MainRunWindow::setPageAvailability(const PageAvailability& pages)
{
    RunWindow::setPageAvailability(pages);
    QTabWidget* pager = form_.MainNotebook();
    pager->setTabEnabled(int(MainPage::PageDendro), pages.cooccurrenceTab);
    pager->setTabEnabled(int(MainPage::PageClassification), pages.classificationTab);
    form_.ui().treeButton->setEnabled(pages.keywordTreeButton);
    form_.ui().autocodeBtn->setEnabled(
        pages.autocodeButton && form_.session().data().Records().offers().supportsRichText);
    form_.Recount()->setEnabled(true);
}

void MainRunWindow::resetCrosstabComputed()
{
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
    return crosstab && crosstab->statisticRows(statisticItem, variable, rows);
}

SelectionCriteria MainRunWindow::phraseSelectionCriteria()
{
    return PhraseSelectionCriteria(form_.session().optionStore());
}

void fillCategoryIndex(const CategorizationModel& model, FastStringList& index)
{
    index.Clear();
    index.setSorted(false);
    for (int i = 0; i < model.tree.nodes.size(); ++i)
        if (model.isCategory(i))
            index.addObject(CategorizationModel::LastPathPart(model.path(i)), i);
    index.setSorted(true);
}

// ---------------------------------------------------------------- the project's hooks

void MainProjectHooks::clearCategorizationChoice()
{
    form_.session().optionStore().setValue("CategorizationList", -1);
    form_.state().CurrentModelFile.clear();
}

void MainProjectHooks::projectOpened()
{
    // The project's options file holds its model ("Process name") and the options the user left: they
    // come back into the controls and drive the next run.
    if (!form_.session().project().ProjectOptionsFile.isEmpty()
        && QFileInfo::exists(form_.session().project().ProjectOptionsFile)) {
        const bool geometry
            = IniFile(form_.session().project().ProjectOptionsFile).readInteger("MRW", "Screen", 1) == 1;
        LoadProjectSettings(form_.settingsTarget(), false, geometry);
        form_.ui().optionControls->refresh();
        form_.dictionaryTreePanel()->refresh();
    }
    form_.status().SetMainCaption();
    form_.session().project().SettingsChanged = true;
    form_.pager().RefreshTabs();
    if (DataWindow* w = dataWindow())
        w->projectOpened();
    form_.status().resetStatusForProject();
}

void MainProjectHooks::tableReopened()
{
    form_.session().project().SettingsChanged = true;
    if (DataWindow* w = dataWindow())
        w->tableReopened();
}

void MainProjectHooks::projectClosed()
{
    form_.session().results().clear();
    form_.wordGrid()->wordModel()->clear();
    form_.session().project().SettingsChanged = true;
    form_.status().SetMainCaption();
    form_.pager().RefreshTabs();
    if (DataWindow* w = dataWindow())
        w->projectClosed();
    form_.status().resetStatusForProject();
}

void MainProjectHooks::beforeClose()
{
    form_.dictionaryTreePanel()->commands().AskSaveCategorizationModel();
    // The save question's save packs the options file: the settings go into it first.
    SaveProgramSettingsToProject(form_.settingsTarget(), form_.session().project().ProjectOptionsFile);
}

bool MainProjectHooks::startedWithHandedOverData()
{
    return !form_.state().StandaloneProject && form_.session().program().ArgumentList.size() > 1;
}

void MainProjectHooks::runNewProjectDialog()
{
    const ProjectImportHooks& imports = form_.session().data().imports();
    if (imports.newProjectDialog)
        imports.newProjectDialog();
}

QString MainProjectHooks::chooseNewPackageName(const QString& current)
{
    const QString folder = QFileInfo(current).absolutePath();
    return QFileDialog::getSaveFileName(&form_,
        QCoreApplication::translate("MainWindow", "Save the read-only project as"), folder,
        QCoreApplication::translate("MainWindow", "Verbarix project (*.qpj)"));
}

QString MainProjectHooks::chooseNewStataFile(const QString& folder)
{
    return QFileDialog::getSaveFileName(
        &form_, QString(), folder, QCoreApplication::translate("MainWindow", "Stata 13 (*.dta);;Stata 14-15 (*.dta)"));
}

QString MainProjectHooks::categorizationDictionaryName() const
{
    if (!form_.session().options().CategorizationActive)
        return QString();
    return QFileInfo(form_.model().options().CategorizationList).completeBaseName();
}

// ---------------------------------------------------------------- opening the command line's project

void MainOpeningWindow::resetDictionaryPage()
{
    ResetDictionaryPage(form_.settingsTarget());
    form_.model().clearLists(false, true, true);
    form_.dictionaryTreePanel()->refresh();
}

void MainOpeningWindow::loadProjectSettings(bool withGeometry)
{
    LoadProjectSettings(form_.settingsTarget(), false, withGeometry, form_.session().program().ArgumentList.value(1));
}

void MainOpeningWindow::appendToCaption(const QString& name)
{
    form_.status().appendToCaption(name);
}

void MainOpeningWindow::FillIndepList()
{
    form_.FillIndepList();
}

void MainOpeningWindow::setDataTabVisible(bool visible)
{
    form_.pager().setDataTabVisible(visible);
}

void MainOpeningWindow::showTextProcessingPage()
{
    // The tabs follow the variables just chosen before the page can be shown.
    form_.pager().RefreshTabs();
    form_.showPage(MainPage::PageDictionaries);
}

void MainOpeningWindow::SetExplorerMode(bool explorer)
{
    form_.pager().SetExplorerMode(explorer);
}

void MainOpeningWindow::exploreButtonClick()
{
    ProgramReporter reporter(form_.session().progress());
    MainChooseVariablesHost host(form_);
    form_.chooser().ExploreBtnClick(host, reporter);
}

void MainOpeningWindow::clearExclusionList()
{
    form_.model().clearLists(true, false, false);
    ContentAnalysis_SetExclusionList(QString(), 0);
}

void MainOpeningWindow::clearSubstitutionRows()
{
    form_.model().clearLists(false, false, true);
}

void MainOpeningWindow::clearCategorizationTree()
{
    form_.model().clearLists(false, true, false);
    form_.dictionaryTreePanel()->refresh();
}

int MainOpeningWindow::screenSetting() const
{
    return form_.state().ScreenSetting;
}

void MainOpeningWindow::openReportStore(const QString& file)
{
    reportStoreLink().open(file);
}

// ---------------------------------------------------------------- Choose Variables

QString FindProjectModel(const QString& publicDataFile, const QString& dictionariesFolder)
{
    if (publicDataFile.isEmpty())
        return QString();
    const QFileInfo fi(publicDataFile);
    const QString name = fi.completeBaseName() + QStringLiteral(".wmodel");
    const QString beside = fi.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString inDictionaries = dictionariesFolder + name;
    return QFileInfo::exists(inDictionaries) ? inDictionaries : QString();
}

void MainChooseVariablesHost::setTextVariableCount(int count)
{
    form_.state().TextVariableCount = count;
}

bool MainChooseVariablesHost::modelChosen() const
{
    return !form_.state().CurrentModelFile.isEmpty();
}

bool MainChooseVariablesHost::loadProjectModel()
{
    const QString model
        = FindProjectModel(projectAccess().publicDataFile(), form_.session().program().DictionariesFolder);
    if (model.isEmpty())
        return false;
    form_.loadModel(model);
    return form_.state().CurrentModelFile == model;
}

void MainChooseVariablesHost::resetDictionaryPage()
{
    // The model read before (the one the program settings name, with the changes taken back from its
    // change log) leaves the page now: its real changes are offered for saving while the page still
    // holds them.
    form_.dictionaryTreePanel()->commands().AskSaveCategorizationModel();
    ResetDictionaryPage(form_.settingsTarget());
    form_.model().clearLists(false, true, true);
    form_.dictionaryTreePanel()->refresh();
}

void MainChooseVariablesHost::showCreateCategorization()
{
    MainCategorizationHost host(form_);
    EmptyCategorizationDialog dialog(form_.session(), host, &form_);
    dialog.exec();
    // The dialog set the dictionary options (exclusion on, categorization off): the controls show them.
    form_.dictionaryTreePanel()->refresh();
    form_.ui().optionControls->refresh();
}

void MainChooseVariablesHost::FillIndepList()
{
    form_.FillIndepList();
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
    form_.pager().RefreshTabs();
}

void MainChooseVariablesHost::showTextProcessingPage()
{
    form_.showPage(MainPage::PageDictionaries);
}

void MainChooseVariablesHost::SetExplorerMode(bool explorer)
{
    form_.pager().SetExplorerMode(explorer);
}

void MainChooseVariablesHost::showConfigurationWizard()
{
    form_.showConfigurationWizard();
}

void MainConfigurationWizardHost::setExclusionList(const QStringList& words)
{
    form_.model().exclusion.clear();
    ContentAnalysis_SetExclusionList(QString(), 0);
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            form_.model().exclusion << w.trimmed();
    form_.model().markChanged();
}

void MainConfigurationWizardHost::SetExplorerMode(bool explorer)
{
    form_.pager().SetExplorerMode(explorer);
    form_.ui().optionControls->refresh();
}

qint64 MainConfigurationWizardHost::showFrequenciesAndRun()
{
    form_.showPage(MainPage::PageFrequency);
    if (form_.session().project().SettingsChanged)
        form_.pager().runAnalysis(true);
    QCoreApplication::processEvents();
    return form_.session().results().wordsProcessed();
}

int MainConfigurationWizardHost::includedItemCount()
{
    return form_.session().lastOutcome().included->count();
}

void MainConfigurationWizardHost::setWindowOption(const QString& name, const QVariant& value)
{
    form_.session().optionStore().setValue(name, value);
}

void MainConfigurationWizardHost::findPhrases()
{
    form_.pager().dockDropPanelInto(WindowKey::TopicModeling, QStringLiteral("DropPanel"));
    if (PhrasePort* phrases = phrasePort())
        phrases->FindPhrasesBtnClick();
    form_.showPage(MainPage::PageExplorePhrases);
    QCoreApplication::processEvents();
}

void MainConfigurationWizardHost::activateTopics()
{
    TopicPort* topics = topicPort();
    if (!topics)
        return;
    if (form_.state().CommandLineIndependentVariables)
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
    form_.showPage(MainPage::PageExploreTopics);
    form_.raise();
    form_.activateWindow();
}

// ---------------------------------------------------------------- Create Categorization

QStringList MainCategorizationHost::modelList() const
{
    ModelCommands& commands = form_.dictionaryTreePanel()->commands();
    // Before a model is chosen the list has not been filled: it offers the models of the folder the
    // user keeps them in (the Dictionaries folder, or the folder of the last model).
    if (commands.modelList.isEmpty() && QDir(commands.modelFolder).exists())
        commands.FillCategorizationList(commands.currentModel());
    return commands.modelList;
}

int MainCategorizationHost::modelListIndex() const
{
    return form_.dictionaryTreePanel()->commands().selectedModel;
}

void MainCategorizationHost::openModelCommand()
{
    if (form_.dictionaryTreePanel()->commands().OpenCategorizationBtnClick())
        form_.state().CurrentModelFile = form_.dictionaryTreePanel()->commands().currentModel();
    form_.dictionaryTreePanel()->refresh();
}

void MainCategorizationHost::clearTreeAndSubstitution()
{
    form_.model().clearLists(false, true, true);
    form_.dictionaryTreePanel()->refresh();
}

void MainCategorizationHost::prepareModelSaveDialog(const QString& folder, const QString& proposedName)
{
    Q_UNUSED(proposedName);
    if (form_.session().program().ModelDialogFolder.isEmpty())
        form_.session().program().ModelDialogFolder = folder;
}

void MainCategorizationHost::saveModelAs()
{
    ModelCommands& commands = form_.dictionaryTreePanel()->commands();
    if (commands.SaveCategorizationAsBtnClick())
        form_.state().CurrentModelFile = commands.currentModel();
}

QString MainCategorizationHost::currentModelFile() const
{
    return form_.state().CurrentModelFile;
}

void MainCategorizationHost::setCurrentModelFile(const QString& file)
{
    form_.state().CurrentModelFile = file;
    form_.dictionaryTreePanel()->commands().setCurrentModel(file);
}

bool MainCategorizationHost::saveCategorizationModel(const QString& file)
{
    // Written as every later save of the model writes it: the extended option lines belong to the
    // temporary copy of the current model only (nothing reads them from a model file the user opens),
    // and a first save from the Categorization page dropped them again.
    return !SaveCategorizationModel(form_.model(), file, false).isEmpty();
}

void MainCategorizationHost::saveProgramSettingsToProject()
{
    if (!form_.session().project().ProjectOptionsFile.isEmpty())
        SaveProgramSettings(form_.settingsTarget(), form_.session().project().ProjectOptionsFile);
}

void MainCategorizationHost::refillModelList()
{
    form_.dictionaryTreePanel()->commands().FillCategorizationList(form_.state().CurrentModelFile);
    form_.dictionaryTreePanel()->refresh();
}

void MainCategorizationHost::clearExclusionList()
{
    form_.model().clearLists(true, false, false);
    // The engine still holds the list of the last run; its verdicts ("already excluded") must follow the
    // emptied list, or the words of the list read next would all be skipped.
    ContentAnalysis_SetExclusionList(QString(), 0);
}

void MainCategorizationHost::selectExistingModel(int index)
{
    const QStringList models = modelList();
    if (index < 0 || index >= models.size())
        return;
    QString file = models.at(index);
    const QString folder = form_.dictionaryTreePanel()->commands().modelFolder;
    if (QFileInfo(file).isRelative() && !folder.isEmpty())
        file = QDir(folder).filePath(file);
    // The dictionary page was emptied before this dialog came (the project names no model), while the
    // model read earlier (the one the program settings name) may still be the current file: what the page
    // holds now is not that model, and must not be offered for saving over it (its changes were offered
    // before the page was emptied).
    form_.model().setModified(false);
    form_.loadModel(file);
    // A model just read is as its file, unless changes the program ended without saving were taken
    // back from its change log: those are saved when the user leaves or opens another model.
    if (!form_.dictionaryTreePanel()->commands().restoredOnOpen())
        form_.model().setModified(false);
}

QString MainCategorizationHost::publicDataFile(const ProjectState&) const
{
    return projectAccess().publicDataFile();
}

// ---------------------------------------------------------------- the shared routines' seams

int MainNeighbourServices::isExpressionExcluded(const QString& word, int flags)
{
    Q_UNUSED(flags);
    return ContentAnalysis_IsExpressionExcluded(word, 0) ? 1 : 0;
}

QString MainNeighbourServices::lemmatize(const QString& word)
{
    QString lemma;
    ContentAnalysis_Lemmatize(word, QString(), 0, lemma);
    return lemma;
}

bool MainNeighbourServices::dictionaryHasDuplicates() const
{
    return form_.session().runs().LastCompileOutcome.overlapCount > 0;
}

QStringList* MainNeighbourServices::lemmaPairList()
{
    // The run records no lemma pairs for the scanning routines.
    return nullptr;
}

bool MainNeighbourServices::saveCategorizationModel(const QString& fileName, int flags)
{
    return !SaveCategorizationModel(form_.model(), fileName, flags != 0).isEmpty();
}

QStringList MainNeighbourServices::exclusionListItems() const
{
    return form_.model().exclusion;
}

void MainNeighbourServices::addExclusionListItem(const QString& word)
{
    form_.model().exclusion.append(word);
}

int MainNeighbourServices::newUndoId()
{
    // The shared exclusion routines append their line once the identifier is drawn: the change log
    // takes it right after.
    QTimer::singleShot(0, &form_, [this] { form_.model().changes().writeAsChanged(); });
    return int(UndoId());
}

void MainNeighbourServices::checkIfCanUndo()
{
    if (form_.frequencyDrop())
        form_.frequencyDrop()->panel()->CheckIfCanUndo();
}

bool MainNeighbourServices::startingUp() const
{
    return form_.state().FirstActivation;
}

QString MainNeighbourServices::currentModelFile() const
{
    return form_.state().CurrentModelFile;
}

MainWindowServices::Answer MainNeighbourServices::askYesNo(const QString& question)
{
    return AskYesNo(question) ? Answer::Yes : Answer::No;
}

int MainNeighbourServices::deepestCategorizationLevel() const
{
    return std::max(0, form_.model().tree.deepestLevel());
}

int MainNeighbourServices::includeLevelMaximum() const
{
    return form_.session().options().IncludeLevelMax;
}

void MainNeighbourServices::setIncludeLevelMaximum(int value)
{
    form_.session().options().IncludeLevelMax = value;
    form_.ui().optionControls->refresh();
}

int MainNeighbourServices::includeLevelValue() const
{
    return form_.session().options().IncludeLevel;
}

void MainNeighbourServices::setIncludeLevelValue(int value)
{
    form_.session().options().setIncludeLevel(value);
    form_.ui().optionControls->refresh();
}

bool MainNeighbourServices::lemmatizationActive() const
{
    return form_.session().options().LemmatizationActive;
}

QString MainNeighbourServices::validCharsField() const
{
    return form_.session().options().WordCharacters;
}

// ---------------------------------------------------------------- the links installed

MainWindowLinks::MainWindowLinks(MainWindow& form)
    : form_(form)
    , runWindow_(form)
    , projectHooks_(form)
    , openingWindow_(form)
    , neighbourServices_(form)
{
    setRunWindow(&runWindow_);
    projectHooks_.before = form_.session().data().setWindowHooks(&projectHooks_);
    setProjectOpeningWindow(&openingWindow_);
    setMainWindowServices(&neighbourServices_);
    setTextEngineServices(&neighbourServices_);
    OptionNotifications& notify = form_.session().options().notify;
    notify.simplyReActivate = [&form] { form.frequencies().SimplyReActivate(); };
    notify.markDictionaryChanged = [] { MarkDictionaryChanged(); };
    notify.postprocessingPageShown = [&form] {
        QWidget* w = form.ui().dictNotebook->currentWidget();
        return form.isVisible() && form.currentPage() == MainPage::PageDictionaries && w
            && w->objectName() == QLatin1String("NewPageOptions");
    };
    form_.model().onChanged = [] { MarkDictionaryChanged(); };
    QObject::connect(
        form_.dictionaryTreePanel(), &DictionaryTreePanel::dictionaryChanged, &form_, [] { MarkDictionaryChanged(); });
}

MainWindowLinks::~MainWindowLinks()
{
    uninstallService<RunWindow>(setRunWindow, &runWindow_);
    ProjectWindowHooks* current = form_.session().data().setWindowHooks(nullptr);
    form_.session().data().setWindowHooks(current == &projectHooks_ ? projectHooks_.before : current);
    uninstallService<ProjectOpeningWindow>(setProjectOpeningWindow, &openingWindow_);
    if (&mainWindowServices() == &neighbourServices_)
        setMainWindowServices(nullptr);
    if (&textEngineServices() == &neighbourServices_)
        setTextEngineServices(nullptr);
    form_.session().options().notify = OptionNotifications();
    form_.model().onChanged = nullptr;
    // The store outlives the window: a window made after this one must not call back into it.
    form_.session().optionStore().changed = nullptr;
}

} // namespace vx
