// The main window's pager: page changes and their analysis, tabs, modes and docked windows.
#include "mainwindow/ui/MainPager.h"

#include "common/ui/DockableWindow.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/SlotGuard.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/OverlapListDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/PhrasePort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace vx
{

MainPager::MainPager(QWidget& window, MainWindowLayout& ui, Session& session, MainState& state, AnalysisRunner& runner,
    ProjectAccess& project, CategorizationModel& model, FrequencyCommands& frequencies, MainStatus& status)
    : window_(window)
    , ui_(ui)
    , session_(session)
    , state_(state)
    , runner_(runner)
    , project_(project)
    , model_(model)
    , frequencies_(frequencies)
    , status_(status)
{
}

MainPage MainPager::currentPage() const
{
    return MainPage(ui_.mainNotebook->currentIndex());
}

bool MainPager::isTabVisible(MainPage p) const
{
    return ui_.mainNotebook->isTabVisible(int(p));
}

void MainPager::showPage(MainPage p)
{
    if (ui_.mainNotebook->currentIndex() == int(p))
        return;
    ui_.mainNotebook->setCurrentIndex(int(p));
}

void MainPager::onCurrentChanged(int index)
{
    if (revertingPage_ || index < 0)
        return;
    if (!AnalysisTrigger::pageChangeAllowed(state_, ui_.stopButton->isVisible())) {
        revertingPage_ = true;
        ui_.mainNotebook->setCurrentIndex(lastPageIndex_);
        revertingPage_ = false;
        return;
    }
    lastPageIndex_ = index;
    status_.showPageStatus(index);
    // The page's analysis reads the project: a damaged table or memo file is reported, and the
    // project stays open on the page chosen.
    RunGuarded(QCoreApplication::translate("MainWindow", "The analysis"), [&] { MainNotebookChange(MainPage(index)); });
}

void MainPager::MainNotebookChange(MainPage p)
{
    if (state_.StartupSettingsPending)
        return;
    project_.setDataControlsEnabled(p == MainPage::PageData);
    switch (p) {
    case MainPage::PageFrequency: {
        // The drop panel and the chart panel come back from the window that showed them last.
        if (ui_.frequencyDrop)
            ui_.frequencyDrop->attachHome();
        if (auto* panel = docked(WindowKey::ChartPanel); panel && panel->host() != ui_.rightNotebook->widget(0))
            panel->Attach(ui_.rightNotebook->widget(0));
        ui_.wordGrid->pagePreparation = true;
        try {
            if (session_.project().SettingsChanged) {
                ui_.listNotebook->blockSignals(true);
                ui_.listNotebook->setCurrentIndex(kIncludedWordsTab);
                ui_.listNotebook->blockSignals(false);
                frequencies_.NotebookChange(false);
                ui_.mainNotebook->repaint();
                runAnalysis();
            } else {
                SetStatusTextNow(session_.progress().WordCountSummary);
                if (numberDisplayChanged_)
                    frequencies_.NotebookChange(true);
                numberDisplayChanged_ = false;
            }
        } catch (...) {
            ui_.wordGrid->pagePreparation = false;
            throw;
        }
        ui_.wordGrid->setFocus();
        frequencies_.NotebookChange(false);
        ui_.wordGrid->pagePreparation = false;
        const QList<int> rows = ui_.wordGrid->selectedGridRows();
        ui_.wordGrid->selectionChangedNow(rows.isEmpty() ? 0 : rows.first(), rows.isEmpty() ? 0 : rows.last());
        break;
    }
    case MainPage::PageCrosstab:
    case MainPage::PageKWIC:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            runAnalysis();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        if (p == MainPage::PageCrosstab)
            if (CrosstabPort* crosstab = crosstabPort())
                crosstab->crosstabPageShown();
        if (p == MainPage::PageKWIC)
            if (KwicPort* kwic = kwicPort())
                kwic->kwicPageShown();
        break;
    case MainPage::PageDendro:
        if (CooccurrencePort* cooccurrence = cooccurrencePort())
            cooccurrence->closeResults();
        runAnalysis();
        if (session_.results().IncludedList.count() < 2)
            showPage(MainPage::PageFrequency);
        else if (CooccurrencePort* cooccurrence = cooccurrencePort())
            cooccurrence->pageOpened();
        break;
    case MainPage::PageDictionaries:
        ui_.optionControls->refresh();
        break;
    case MainPage::PageClassification:
        if (ClassificationPort* classification = classificationPort())
            classification->classificationPageOpened(ui_.page(MainPage::PageClassification));
        break;
    case MainPage::PageData:
    case MainPage::PageExtraction:
    case MainPage::PageExplorePhrases:
    case MainPage::PageExploreTopics:
        break;
    }
    frequencies_.CheckIfButtonsAvailable();
}

void MainPager::topicWindowDocked()
{
    if (docked(WindowKey::TopicModeling))
        if (CooccurrencePort* cooccurrence = cooccurrencePort())
            cooccurrence->topicWindowDocked();
}

void MainPager::extractionPageChanged(int index)
{
    SetStatusTextNow(QString());
    // Each sub-page's window keeps a place for the drop panel beside its grid.
    static const WindowKey windows[]
        = { WindowKey::TopicModeling, WindowKey::Phrase, WindowKey::NamedEntity, WindowKey::UnknownWords };
    if (index >= 0 && index < int(std::size(windows)))
        dockDropPanelInto(windows[index]);
    // The unknown words' categories mean something only while categorization is active; without it the
    // other words are shown.
    if (index == 3)
        if (DockableWindow* unknown = docked(WindowKey::UnknownWords))
            if (QTabWidget* pages = unknown->notebook(); pages && pages->count() > 1) {
                const bool categories = session_.options().CategorizationActive;
                pages->setTabEnabled(0, categories);
                if (!categories)
                    pages->setCurrentIndex(1);
            }
    if (index == 1)
        if (PhrasePort* phrases = phrasePort())
            phrases->phrasePageShown();
}

void MainPager::runAnalysis(bool force)
{
    // Without a project there is nothing to analyse. Closing one hides the result pages, and the tab
    // bar passes over one of them on the way: a run then would read a table that is closed.
    if (!project_.isOpen())
        return;
    // A completed run refills the frequency grid, whichever page started it.
    if (AnalysisTrigger::run(runner_, session_.project(), state_, force))
        frequencies_.ShowLstChange();
    showOverlapsToReview();
}

void MainPager::showOverlapsToReview()
{
    // "Cancel and review duplicates": the list of overlaps of the compilation that stopped the run.
    CompileOutcome& outcome = session_.runs().LastCompileOutcome;
    if (outcome.overlapAnswer != OverlapAnswer::ReviewDuplicates || outcome.overlapRows.isEmpty())
        return;
    QList<OverlapRow> rows;
    for (const auto& r : outcome.overlapRows)
        rows << r;
    outcome.overlapRows.clear();
    outcome.overlapAnswer = OverlapAnswer::None;
    OverlapListDialog dialog(model_, rows, &window_);
    QObject::connect(&dialog, &OverlapListDialog::treeChanged, &window_, [this] {
        ui_.treePanel->refresh();
        MarkDictionaryChanged();
    });
    dialog.exec();
}

void MainPager::RecountClick()
{
    RunGuarded(QCoreApplication::translate("MainWindow", "The analysis"), [this] {
        const MainPage p = currentPage();
        if (p == MainPage::PageFrequency || p == MainPage::PageCrosstab)
            runAnalysis(true);
        if (p == MainPage::PageCrosstab)
            if (CrosstabPort* crosstab = crosstabPort())
                crosstab->recountFinished();
    });
}

void MainPager::analysisAgain()
{
    const MainPage p = currentPage();
    if (!project_.isOpen() || p == MainPage::PageData || p == MainPage::PageDictionaries)
        return;
    RunGuarded(QCoreApplication::translate("MainWindow", "The analysis"), [&] { MainNotebookChange(p); });
}

void MainPager::setTabsVisible(const QSet<MainPage>& pages, bool visible)
{
    for (MainPage p : pages)
        ui_.mainNotebook->setTabVisible(int(p), visible);
    // The tab bar lays its tabs out again only when its size changes.
    QTabBar* bar = ui_.mainNotebook->tabBar();
    bar->adjustSize();
    bar->updateGeometry();
    bar->update();
}

void MainPager::RefreshTabs()
{
    if (state_.InstanceAlreadyRunning)
        return;
    const TabVisibility v = refreshTabsVisibility(project_.isOpen(), !session_.project().TextVariables.isEmpty());
    // Hiding the shown tab moves the pager to another one; that move is no page change of the user's
    // (it would start a run on a project that has just been closed).
    revertingPage_ = true;
    setTabsVisible(v.shown, true);
    setTabsVisible(v.hidden, false);
    revertingPage_ = false;
    if (!v.hidden.isEmpty()) {
        revertingPage_ = true;
        ui_.mainNotebook->setCurrentIndex(int(MainPage::PageData));
        revertingPage_ = false;
        lastPageIndex_ = int(MainPage::PageData);
        state_.StandaloneProject = true;
        ui_.wordGrid->wordModel()->clear();
        ui_.rightNotebook->setCurrentIndex(0);
    }
}

void MainPager::DatatabOnly()
{
    if (!session_.project().TextVariables.isEmpty())
        return;
    setTabsVisible(refreshTabsVisibility(false, false).hidden, false);
    setTabsVisible({ MainPage::PageExplorePhrases, MainPage::PageExploreTopics }, false);
}

void MainPager::SetExplorerMode(bool explorer)
{
    state_.ExplorerMode = explorer;
    const TabVisibility v = explorerModeVisibility(explorer);
    setTabsVisible(v.shown, true);
    setTabsVisible(v.hidden, false);
    if (auto* w = docked(WindowKey::Phrase))
        w->Attach(explorer ? ui_.page(MainPage::PageExplorePhrases) : ui_.fNotebook->widget(1));
    if (auto* w = docked(WindowKey::TopicModeling))
        w->Attach(explorer ? ui_.page(MainPage::PageExploreTopics) : ui_.fNotebook->widget(0));
    topicWindowDocked();
    (explorer ? ui_.explorerAction : ui_.expertAction)->setChecked(true);
    ui_.dropPanel->setEnabled(!explorer);
    ui_.dropPanel->setVisible(!explorer);
    ui_.expertBtn->setVisible(explorer);
    placeExpertButton();
    if (auto* w = docked(WindowKey::Drop))
        w->hide();
    // Text Processing has no tab in explorer mode; Frequencies is shown there instead.
    showPage(isTabVisible(MainPage::PageDictionaries) ? MainPage::PageDictionaries : MainPage::PageFrequency);
}

void MainPager::placeExpertButton()
{
    // Centred on the pager's tab row; the corner widget's layout keeps it beside the menu button.
    ui_.expertBtn->setMinimumWidth(ui_.expertBtn->sizeHint().width());
}

void MainPager::setDataTabVisible(bool visible)
{
    setTabsVisible({ MainPage::PageData }, visible);
}

void MainPager::dockDropPanelInto(WindowKey key)
{
    DockableWindow* w = docked(key);
    QWidget* host = w ? w->dropPanelHost() : nullptr;
    if (host && ui_.frequencyDrop)
        ui_.frequencyDrop->attachTo(host, false);
}

DockableWindow* MainPager::docked(WindowKey key) const
{
    return programWindowAs<DockableWindow>(key);
}

void MainPager::dockResultWindows()
{
    // The drop panel is the window's own (FrequencyDrop docks it beside the word grid).
    const std::pair<WindowKey, MainPage> order[]
        = { { WindowKey::Data, MainPage::PageData }, { WindowKey::Kwic, MainPage::PageKWIC },
              { WindowKey::Crosstab, MainPage::PageCrosstab }, { WindowKey::Dendrogram, MainPage::PageDendro } };
    for (const auto& [key, p] : order)
        if (auto* w = docked(key))
            w->Attach(ui_.page(p));
    // The data window's own Analyze takes the place of the page's stand-in.
    if (auto* data = qobject_cast<DataDock*>(docked(WindowKey::Data))) {
        if (QWidget* bar = ui_.analyzeBar) {
            bar->hide();
            ui_.page(MainPage::PageData)->layout()->removeWidget(bar);
            ui_.analyzeBar = nullptr;
        }
        ui_.analyzeBtn = data->window()->button(QStringLiteral("RunBtn"));
        data->window()->projectOpened();
    }
    if (auto* w = docked(WindowKey::NamedEntity))
        w->Attach(ui_.fNotebook->widget(2));
    if (auto* w = docked(WindowKey::UnknownWords))
        w->Attach(ui_.fNotebook->widget(3));
    if (auto* w = docked(WindowKey::TopicModeling))
        w->Attach(state_.ExplorerMode ? ui_.page(MainPage::PageExploreTopics) : ui_.fNotebook->widget(0));
    topicWindowDocked();
    if (auto* w = docked(WindowKey::Phrase))
        w->Attach(state_.ExplorerMode ? ui_.page(MainPage::PageExplorePhrases) : ui_.fNotebook->widget(1));
    if (auto* w = docked(WindowKey::ChartPanel))
        w->Attach(ui_.rightNotebook->widget(0));
}

} // namespace vx
