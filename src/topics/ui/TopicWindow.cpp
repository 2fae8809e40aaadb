// The topic window (see TopicWindow.h).
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/Chart.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/SlotGuard.h"
#include "common/ui/StatusBar.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WidgetProgramWindows.h"
#include "common/userio/Messages.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/lists/FastStringList.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ModelCommands.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "topics/EngineTopicSource.h"
#include "topics/TopicEditing.h"
#include "topics/TopicRunState.h"
#include "topics/ui/EngineEnrichmentSource.h"
#include "topics/ui/EnrichmentWindow.h"
#include "topics/ui/TopicCommands.h"
#include "topics/ui/TopicDictionaryDrop.h"
#include "topics/ui/TopicModelViews.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/TopicRightPanel.h"
#include "topics/ui/TopicRunWindow.h"
#include "topics/ui/TopicSuggestions.h"

#include "common/environment/ProgramState.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    // Runs topic extractions into a grid and lets the user edit, enrich, chart and save the rows.
    // FindTopicsClick is the main path: it reruns a stale analysis, extracts through the run
    // window, fills the grid, enriches and sorts it; RunTopicBatch repeats that path over a range
    // of topic counts. The grid's cells are the working data, which merging, frequencies, charts
    // and saving read back. runState_ carries stop flags, weights and coherence figures between
    // the steps, and setting currentRow_ to -1 makes the right panel draw again. installDefaults
    // sets the functions that reach the engine and other windows.
    constexpr int kTopicFindTag = 11;

    // Gives one row of frequencies per analysed record. UpdateFrequencies takes the number of rows
    // as the number of analysed cases for its percentages.
    std::vector<std::vector<double>> engineRecordFrequencies(const RunOutcome& last, WorkReporter& reporter)
    {
        // The table is computed first, because the call in the loop takes just a record number and
        // relies on what the engine has already counted.
        ComputeRecordFrequencyTable(*last.included, reporter);
        std::vector<std::vector<double>> records;
        const FastStringList& cases = *last.results.CaseWordCounts;
        for (int i = 0; i < cases.count(); ++i) {
            bool ok = false;
            // The entries of CaseWordCounts are record numbers written as text; one that is not a
            // number yields no row.
            const int record = cases.at(i).toInt(&ok);
            if (!ok)
                continue;
            EngineDoubles result;
            ContentAnalysis_RecordCategoryFrequencies(record, 0, result);
            records.emplace_back(result.begin(), result.end());
        }
        return records;
    }
} // namespace

// The order of the steps matters. panels_ and commands_ must exist before connectControls, which
// takes raw pointers to them, and installDefaults stores functions in commands_. enrichment_ is
// made before suggestions_, which keeps a reference to it.
TopicWindow::TopicWindow(Session& session, OptionStore& settings, const MainState& main, RunWindow& runs,
    ProgramSpellChecker& spelling, MainWindowPort* form)
    : DockableWindow(QStringLiteral("TopicModelingDlg"), tr("Topic Modeling"), widgetOf(form))
    , session_(session)
    , settings_(settings)
    , main_(main)
    , runs_(runs)
    , spelling_(spelling)
    , form_(form)
    , ui_(this, session)
{
    panels_ = std::make_unique<TopicRightPanel>(*this, ui_, settings_, session_);
    commands_ = std::make_unique<TopicCommands>(
        TopicCommands::WindowState { *this, ui_, runState_, chartTopicText_, title_, description_, form }, session_,
        settings_, main_, runs_);
    drop_ = std::make_unique<TopicDictionaryDrop>(
        ui_, runState_, [this] { DeleteFactorBtnClick(); }, session_, form);
    // The run window keeps a reference to runState_, so a stop and the results of a run land in
    // this window's own state, where the batch and the buttons look for them.
    runWindow_ = new TopicRunWindow(runState_, widgetOf(form), this);
    enrichment_ = std::make_unique<TopicEnrichment>();
    connectControls();
    installDefaults();
    // The page gets the unique_ptr itself by reference, not the object in it, so it follows when
    // FindTopicsClick replaces the enrichment.
    suggestions_ = std::make_unique<TopicSuggestions>(*this, ui_, enrichment_,
        TopicSuggestions::GridUpdates { [this] { FitRowHeights(); }, [this](int row) { UpdateFrequencies(row); },
            [this] { UpdateColumnVisibility(); } },
        session_, settings_);
    bindOptionControl(settings_, ui_.nbTopics, QStringLiteral("TopicModelingDlg.NbTopics"));
    // Connected after the option is bound, so a count put into the box by the binding does not
    // reach NbTopicsChange, which can start an analysis.
    connect(ui_.nbTopics, &QSpinBox::valueChanged, this, &TopicWindow::NbTopicsChange);
    ui_.nbTopics->installEventFilter(this);
    CheckButtons();
}

// Wires the controls once. Commands and panels are captured as raw pointers, so both objects must
// stay in place as long as the window takes signals. suggestions_ is looked up at the time of a
// signal, since it is made after this call.
void TopicWindow::connectControls()
{
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        showFindDialog(this, kTopicFindTag, session_.options().CaseSensitive,
            [this](const FindRequest& r) { FindInTableView(*ui_.grid, r, true); });
    });
    TopicCommands* commands = commands_.get();
    connect(ui_.copyText, &QAction::triggered, this, [commands] { commands->CopyTableAsText(); });
    connect(ui_.copyHtml, &QAction::triggered, this, [commands] { commands->CopyTableAsHtml(); });
    connect(ui_.copyBitmap, &QAction::triggered, this, [commands] { commands->CopyTableAsBitmap(); });
    connect(ui_.editTopic, &QAction::triggered, this, &TopicWindow::EditTopicClick);
    connect(ui_.deleteTopic, &QAction::triggered, this, &TopicWindow::DeleteFactorBtnClick);
    connect(ui_.mergeTopic, &QAction::triggered, this, &TopicWindow::MergeFactorBtnClick);
    connect(ui_.splitTopic, &QAction::triggered, this, &TopicWindow::splitCurrentTopic);
    connect(ui_.kwicOfTopic, &QAction::triggered, this, [commands] { commands->showTopicInContext(); });
    connect(ui_.retrievalOfTopic, &QAction::triggered, this, [commands] { commands->retrieveTopic(); });
    connect(ui_.saveTopic, &QAction::triggered, this, [this] { drop_->saveTopicAsCategory(); });
    connect(ui_.sortBySimilarity, &QAction::triggered, this, &TopicWindow::sortRowsBySimilarity);
    connect(ui_.hideMenus, &QAction::triggered, this, &TopicWindow::toggleMenus);
    connect(ui_.topicInfo, &QAction::triggered, this, [commands] { commands->TopicInfoClick(); });
    // F11 works wherever the window has the focus, the menu closed.
    auto* f11 = new QAction(this);
    f11->setShortcut(QKeySequence(Qt::Key_F11));
    f11->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f11);
    connect(f11, &QAction::triggered, this, &TopicWindow::toggleMenus);
    connect(ui_.grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu's states are set just before it opens, from the flags as they stand then.
        updateGridMenu();
        ui_.popup->popup(ui_.grid->viewport()->mapToGlobal(at));
    });

    // The search reads every text of the project: a damaged file is reported, the window stays.
    connect(ui_.runBtn, &QPushButton::clicked, this,
        [this] { RunGuarded(tr("Finding topics"), [this] { FindTopicsClick(); }); });
    connect(ui_.saveBtn, &QPushButton::clicked, this, [this] { SaveDictBtnClick(); });
    connect(ui_.editBtn, &QPushButton::clicked, this, &TopicWindow::EditTopicClick);
    connect(ui_.deleteBtn, &QPushButton::clicked, this, &TopicWindow::DeleteFactorBtnClick);
    connect(ui_.multipleBtn, &QPushButton::clicked, this, &TopicWindow::MultipleTopicsBtnClick);
    connect(ui_.mergeBtn, &QPushButton::clicked, this, &TopicWindow::MergeFactorBtnClick);
    connect(ui_.settingsBtn, &QPushButton::clicked, this, &TopicWindow::SettingsBtnClick);
    connect(ui_.optionsBtn, &QPushButton::clicked, this, &TopicWindow::TopicOptionsBtnClick);
    connect(ui_.savePhrasesBtn, &QPushButton::clicked, this, [commands] { commands->SavePhrasesBtnClick(); });
    connect(ui_.printPhrasesBtn, &QPushButton::clicked, this, [commands] { commands->PrintPhrasesBtnClick(); });
    connect(ui_.keep3, &QPushButton::clicked, this, [commands] { commands->appendGridToReport(); });
    connect(ui_.retrievalBtn, &QPushButton::clicked, this, [commands] { commands->retrieveTopic(); });
    connect(ui_.mappingBtn, &QPushButton::clicked, this, [commands] { commands->MappingBtnClick(); });
    connect(ui_.infoBtn, &QPushButton::clicked, this, [commands] { commands->InfoBtnClick(); });
    connect(ui_.crossTabBtn, &QPushButton::clicked, this, [commands] { commands->CrossTabBtnClick(); });
    connect(ui_.dendro2Btn, &QPushButton::clicked, this, [commands] { commands->Dendro2BtnClick(); });
    connect(ui_.tableauBtn, &QPushButton::clicked, this, [commands] { commands->TableauBtnClick(); });
    // The selection model counts rows without the fixed ones, so with one header row the first
    // topic is 0 there and 1 in the grid. An invalid index means that no row is current and is
    // ignored.
    connect(
        ui_.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            if (current.isValid())
                TopicGridSelectCell(current.row() + ui_.grid->fixedRows());
        });
    // A header click sorts the rows: they are no longer in similarity order.
    connect(ui_.grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { similarityOrder_ = false; });
    // After TOPIC or KEYWORDS was resized, the next mouse release refits the row heights.
    connect(ui_.grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        // A drag can send many of these signals. They just set the flag, and eventFilter refits
        // the rows once at the release.
        if (col == ColTopic || col == ColKeywords)
            columnSized_ = true;
    });
    // The grid's viewport brings topic drags, tooltips and mouse releases to eventFilter, the
    // phrase bar its Ctrl click, and the header's viewport the release after a column was resized.
    ui_.grid->viewport()->installEventFilter(this);
    ui_.phraseBar->installEventFilter(this);
    ui_.grid->horizontalHeader()->viewport()->installEventFilter(this);

    // The right panel and its charts; the drop panel's host.
    TopicRightPanel* panels = panels_.get();
    connect(
        ui_.split, &QSplitter::splitterMoved, this, [panels] { panels->RightPanelResize(panels->rightPanelWidth()); });
    connect(ui_.openRightBtn, &QToolButton::clicked, this, &TopicWindow::OpenRightPanelClick);
    connect(ui_.closeRightBtn, &QToolButton::clicked, this, [panels] { panels->CloseRightPanelClick(); });
    for (ComparisonChart* chart : ui_.charts) {
        // A change in one chart sizes the panel and redraws the whole set of charts, and stores
        // the panel's settings last.
        chart->redraw = [this, panels] {
            panels->ComparisonPanelResize();
            drawCharts();
            panels->storePanelSettings();
        };
        chart->selectVariables = [this] { return ChooseIndependentVariables(session_, this, {}); };
        for (int style = 0; style < 3; ++style)
            connect(chart->styleButton(style), &QToolButton::clicked, this, [panels] { panels->storePanelSettings(); });
        chart->search = [commands](const QString& variable, const QString& label) {
            commands->searchValueCases(variable, label);
        };
    }
    ui_.comparisonsPage->installEventFilter(this);
    // Releasing the splitter between the charts keeps their heights as the weights.
    connect(ui_.chartSplit, &QSplitter::splitterMoved, this, [panels] { panels->chartsResized(); });
    connect(ui_.rightNotebook, &QTabWidget::currentChanged, this, &TopicWindow::RightNotebookChange);
    connect(ui_.openDropBtn, &QToolButton::clicked, this, [this] { drop_->OpenDropPanelClick(); });
    connect(ui_.dropSplit, &QSplitter::splitterMoved, this, [this] { drop_->DropPanelResize(ui_.dropHost->width()); });

    // The suggestion page.
    connect(ui_.confidence, &QSlider::valueChanged, this, [this] { suggestions_->ConfidenceLevelChange(); });
    connect(ui_.addAsException, &QAction::triggered, this, [this] { suggestions_->addItemAsException(); });
    connect(ui_.addAsPhrase, &QAction::triggered, this, [this] { suggestions_->addItemAsTopicPhrase(); });
    connect(ui_.addCurrent, &QAction::triggered, this, [this] { suggestions_->addCurrentItem(); });
    connect(ui_.addChecked, &QAction::triggered, this, [this] { suggestions_->AddAllCheckedItems(); });
    connect(ui_.suggestKwic, &QAction::triggered, this, [this] { suggestions_->showSuggestionInContext(); });
    connect(ui_.saveSuggestedTopic, &QAction::triggered, this, [this] { drop_->saveTopicAsCategory(); });
    // Group rows that have children are set, not the children. A group whose mark changes raises
    // itemChanged, and SuggestTreeItemChecked then hands the mark to its children and to the
    // enrichment.
    const auto checkAll = [this](Qt::CheckState state) {
        ui_.suggestTree->setUpdatesEnabled(false);
        for (int i = 0; i < ui_.suggestTree->topLevelItemCount(); ++i)
            if (ui_.suggestTree->topLevelItem(i)->childCount() > 0)
                ui_.suggestTree->topLevelItem(i)->setCheckState(0, state);
        ui_.suggestTree->setUpdatesEnabled(true);
    };
    connect(ui_.checkAll, &QAction::triggered, this, [checkAll] { checkAll(Qt::Checked); });
    connect(ui_.uncheckAll, &QAction::triggered, this, [checkAll] { checkAll(Qt::Unchecked); });
    connect(ui_.suggestTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        suggestions_->SuggestPopupPopup();
        ui_.suggestMenu->popup(ui_.suggestTree->viewport()->mapToGlobal(at));
    });
    connect(ui_.suggestTree, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* item) { suggestions_->SuggestTreeItemChecked(item); });
}

// Sets the functions through which the window and its commands reach the engine and other windows.
// It must run after commands_ is made, because some of the functions are stored there.
void TopicWindow::installDefaults()
{
    // The last outcome is looked up when a source is asked for, not here, so an extraction after a
    // new analysis works on that analysis's items.
    sourceFactory = [this] {
        const RunOutcome& last = session_.lastOutcome();
        return std::make_unique<EngineTopicSource>(*last.included, last.results.ProcessedCaseCount);
    };
    recordFrequencies = [this] {
        ProgramReporter reporter(session_.progress());
        return engineRecordFrequencies(session_.lastOutcome(), reporter);
    };
    // A short-lived source is made just to list the items, so the list belongs to the latest
    // outcome. After runAnalysis the list has to be asked for again; one taken before is out of
    // date.
    includedItems = [this] {
        const RunOutcome& last = session_.lastOutcome();
        return EngineTopicSource(*last.included, last.results.ProcessedCaseCount).items();
    };
    // Without a main window this is false, and NbTopicsChange then leaves the maximum alone.
    onExtractionPage = [this] { return form_ && form_->currentPage() == MainPage::PageExtraction; };
    runAnalysis = [this] {
        ProgramReporter reporter(session_.progress());
        RunSessionAnalysis(session_, runs_, reporter);
    };
    chartSource = [](const QStringList& words) {
        ComparisonSource source;
        source.panel = 1;
        source.items = words;
        source.hits = [](const QStringList& items) { return ComparisonHits(items, false); };
        source.oneLocationPerCase = words.size() == 1 || ContentAnalysis_LeftoverToCategoryIsFinished(0);
        return source;
    };
    TopicCommands& commands = *commands_;
    commands.retrieveCodes = [](const QString& codes, int unit, const QString& filter, int atLeast) {
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(codes, unit, QString(), 3, filter, atLeast);
    };
    commands.showContexts = [this](const QString& pattern) {
        KwicPort* kwic = kwicPort();
        if (!kwic)
            return;
        kwic->showContexts(2, pattern, true);
        // The free window stands a little right of and below the topic window's corner.
        if (auto* w = dynamic_cast<QWidget*>(kwic); w && w->isWindow())
            w->move(mapToGlobal(QPoint(20, 20)));
    };
    // Mapping, the Tableau export and the model commands need the main window; without one they
    // are not set here.
    if (MainWindowPort* main = form_) {
        commands.mapItems = [main, this](int source, const QStringList& items, const QStringList& ticked) {
            main->mapItemsFor(this, source, items, ticked);
        };
        commands.exportToTableau = [main, this] { main->exportToTableauFor(this); };
        commands.modelCommands = [main]() -> ModelCommands* {
            DictionaryTreePanel* panel = main->dictionaryTreePanel();
            return panel ? &panel->commands() : nullptr;
        };
    }
    commands.chartPanel = [] { return programWindowAs<ChartPanel>(WindowKey::ChartPanel); };
    enrichmentSource = [this] { return std::make_unique<EngineEnrichmentSource>(session_); };
    enrichmentSpeller = [this] { return programEnrichmentSpeller(spelling_, session_, settings_); };
    enrichmentProgress = [this] { return std::make_unique<ProgramEnrichmentProgress>(session_.progress()); };
}

// Adjusts the greatest topic count to the number of items. It does nothing while another page is
// in front, so changing the box there does not start an analysis.
void TopicWindow::NbTopicsChange()
{
    if (ui_.nbTopics->value() == 0 || !onExtractionPage())
        return;
    QStringList items = includedItems();
    // Showing the page straight after the variables were chosen: the items come from the analysis, which
    // has not run yet (a run already in progress refuses to start again).
    if (items.isEmpty() && session_.project().SettingsChanged) {
        // The list is read again after the analysis, since the first one was taken before it ran.
        // If it is still empty, the maximum stays as it is.
        runAnalysis();
        items = includedItems();
    }
    if (items.isEmpty())
        return;
    setTopicMaximum(int(items.size()));
    ui_.nbTopics->setSingleStep(1);
}

TopicWindow::~TopicWindow()
{
    WriteTraceLog(QStringLiteral("TM Start"));
    // The enrichment's lists live as long as this window, which lives as long as the program.
    WriteTraceLog(QStringLiteral("TE Start"));
}

void TopicWindow::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    ui_.rightNotebook->setCurrentIndex(0);
    // Docking sets the buttons but leaves the charts' variable lists to showEvent, which calls
    // FormActivate with true.
    FormActivate(false);
    panels_->LoadPanelSettings();
}

void TopicWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    FormActivate(true);
    // Once the page is up: the analysis it may start shows its progress over the page.
    QTimer::singleShot(0, this, [this] {
        RunGuarded(QCoreApplication::translate("MainWindow", "The analysis"), [this] { NbTopicsChange(); });
    });
    // The zero timer lets this event finish first, so the pending width is applied from the event
    // loop.
    if (panels_->widthPending())
        QTimer::singleShot(0, this, [this] { panels_->applyPendingWidth(); });
}

namespace
{

    // The whole text of the TOPIC, KEYWORDS, EXCEPTIONS or SPELLING CORRECTIONS cell under a point of the
    // grid's viewport, as a tooltip's rich text; empty elsewhere.
    QString cellToolTip(const StringGrid& grid, const QPoint& viewportPos)
    {
        const QModelIndex index = grid.indexAt(viewportPos);
        if (!index.isValid())
            return QString();
        const int col = index.column();
        // The view counts rows from the first topic. With one fixed row, view row 0 is grid row 1.
        const int row = index.row() + grid.fixedRows();
        if (col != ColTopic && col != ColKeywords && col != ColExceptions && col != ColCorrections)
            return QString();
        const QString text = grid.cell(col, row).trimmed();
        // The text is converted from plain text, so an angle bracket or ampersand in a keyword
        // shows as typed and is not read as markup. WhiteSpaceNormal lets a long keyword list
        // wrap.
        return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
    }

} // namespace

bool TopicWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.nbTopics && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Shift held: the arrows step by 5.
        const auto* key = static_cast<QKeyEvent*>(event);
        // On the release of Shift itself the reported modifiers may still name Shift, so that
        // event counts as Shift being up. Otherwise the step could stay at 5 after the key is let
        // go.
        const bool shiftUp = event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Shift;
        const int step = !shiftUp && (key->modifiers() & Qt::ShiftModifier) ? 5 : 1;
        // Setting the step rewrites the box from its value: a number being typed ("2" on the way to 20,
        // below the least) would be lost at every key.
        if (ui_.nbTopics->singleStep() != step)
            ui_.nbTopics->setSingleStep(step);
        // The key goes on to the box, which does the stepping with the step just set.
        return false;
    }
    // A press with Ctrl on the phrase bar opens the enrichment window. The press is consumed, so
    // the bar does not handle it as well.
    if (watched == ui_.phraseBar && event->type() == QEvent::MouseButtonPress
        && (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        openEnrichmentWindow();
        return true;
    }
    // Events of the grid are offered to the drop panel first; one that it uses ends here and does
    // not reach the grid's own handling.
    if (ui_.grid && watched == ui_.grid->viewport() && drop_->topicDragEvent(event))
        return true;
    if (ui_.grid && watched == ui_.grid->viewport() && event->type() == QEvent::ToolTip) {
        // Rows keep one line: a cell's whole text (every keyword and phrase) shows under the mouse.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cellToolTip(*ui_.grid, help->pos());
        // Moving onto a cell without a text to show takes down the tooltip of the cell before.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, ui_.grid->viewport());
        return true;
    }
    // The filters are installed in connectControls, before suggestions_ is made, so an event
    // during construction can find it empty. The page looks at the event without consuming it.
    if (suggestions_)
        suggestions_->handleEvent(watched, event, enrichmentRunning_);
    if (event->type() == QEvent::MouseButtonRelease && columnSized_
        && (watched == ui_.grid->viewport() || watched == ui_.grid->horizontalHeader()->viewport())) {
        columnSized_ = false;
        FitRowHeights();
    } else if (watched == ui_.comparisonsPage && event->type() == QEvent::Resize) {
        panels_->ComparisonPanelResize();
    }
    return DockableWindow::eventFilter(watched, event);
}

// Refreshes the state that can change while the window is not in use. With false, as from Attach,
// it stops after the buttons and leaves the chart variables alone.
void TopicWindow::FormActivate(bool realActivation)
{
    ui_.noise->setVisible(main_.DeveloperMode);
    CheckButtons();
    if (!realActivation)
        return;
    for (ComparisonChart* chart : ui_.charts) {
        chart->SetIndepList();
        // A chart with no statistic selected gets entry 3; a selection made before stays.
        if (chart->statList()->currentIndex() < 0)
            chart->statList()->setCurrentIndex(3);
    }
}

void TopicWindow::showComparisonsPage()
{
    ui_.rightNotebook->setCurrentWidget(ui_.comparisonsPage);
}

void TopicWindow::OpenRightPanelClick()
{
    panels_->open();
    // While the panel was closed, selections moved currentRow_ on without drawing. The value -1
    // matches no row, so the call below fills the panel even for the row already current.
    currentRow_ = -1;
    TopicGridSelectCell(ui_.grid->currentGridRow());
}

// Charts the single words of the topic text. From "price; good service; cost" the phrase becomes
// good_service and is left out, and cost and price are passed on in sorted order.
void TopicWindow::drawCharts()
{
    QStringList words;
    for (const QString& line : SplitKeywords(chartTopicText_)) {
        QString item = line.trimmed();
        item.replace(QLatin1Char(' '), QLatin1Char('_'));
        // Phrases are not charted.
        if (!item.isEmpty() && !item.contains(QLatin1Char('_')))
            words << item;
    }
    words.sort();
    const ComparisonSource source = chartSource ? chartSource(words) : ComparisonSource {};
    for (ComparisonChart* chart : ui_.charts)
        chart->ShowBarChart(source);
}

// Brings the right panel to a row. It draws when the panel is visible and the row differs from
// currentRow_, so code that changes the topic behind a row number sets currentRow_ to -1 first.
void TopicWindow::TopicGridSelectCell(int row)
{
    if (row < 1 || row >= ui_.grid->rowCount())
        return;
    // A batch does not redraw the right panel between its models.
    if (ui_.rightNotebook->isVisible() && row != currentRow_ && !batchRunning_) {
        if (ui_.rightNotebook->currentWidget() == ui_.comparisonsPage) {
            chartTopicText_ = ui_.grid->cell(ColKeywords, row);
            // Without independent variables there is nothing to compare the words by, so no chart
            // is drawn. The topic text is stored all the same.
            if (!session_.project().IndependentVariables.isEmpty() && !chartTopicText_.isEmpty())
                drawCharts();
        }
        if (ui_.rightNotebook->currentWidget() == ui_.suggestionsPage && enrichment_->suggestionsReady()
            && !ui_.grid->cell(ColKeywords, row).isEmpty()) {
            // Set before the page is filled, so a second call for this row while showRow is at
            // work does not fill it again.
            currentRow_ = row;
            suggestions_->showRow(row);
        }
    }
    // The row is noted even when nothing was drawn. Code that brings the panel or another page
    // into view later has to reset it, as OpenRightPanelClick and RightNotebookChange do.
    currentRow_ = row;
}

void TopicWindow::RightNotebookChange()
{
    // The page now in front may still show another topic, so the current row is treated as new.
    currentRow_ = -1;
    TopicGridSelectCell(ui_.grid->currentGridRow());
}

// Hides or brings back what surrounds the grid: the phrase bar, the page tabs, the status bar and
// the main window's frame. menusHidden_ decides the direction, and the menu's check mark is set
// from it at the end.
void TopicWindow::toggleMenus()
{
    QWidget* form = widgetOf(form_);
    // The page controls the window sits in: the inner one (the "Extraction " page's) and the outer one.
    QList<QTabWidget*> pagers;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            pagers << tabs;
    // value() gives null when the window sits in fewer than two page controls, for instance as a
    // free window. The code below checks for that before it uses either one.
    QTabWidget* inner = pagers.value(0);
    QTabWidget* outer = pagers.value(1);
    if (!menusHidden_) {
        menusHidden_ = true;
        // The present state of the tabs is kept, so a tab bar that was hidden before the first F11
        // is still hidden after the second.
        innerTabsShown_ = inner && inner->tabBar()->isVisible();
        outerTabsShown_ = outer && outer->tabBar()->isVisible();
        ui_.phraseBar->hide();
        for (QTabWidget* tabs : pagers)
            tabs->tabBar()->hide();
        if (StatusBar* status = programStatusBar())
            status->hide();
        if (form) {
            // Changing a window flag hides the window in Qt, so show has to follow or the main
            // window would vanish from the screen.
            form->setWindowFlag(Qt::FramelessWindowHint, true);
            form->show();
        }
    } else {
        menusHidden_ = false;
        ui_.phraseBar->show();
        if (inner)
            inner->tabBar()->setVisible(innerTabsShown_);
        if (outer)
            outer->tabBar()->setVisible(outerTabsShown_);
        if (StatusBar* status = programStatusBar())
            status->show();
        if (form) {
            form->setWindowFlag(Qt::FramelessWindowHint, false);
            form->show();
        }
    }
    ui_.hideMenus->setChecked(menusHidden_);
}

void TopicWindow::sortRowsBySimilarity()
{
    // ORDER has width 0 after a run but still holds its numbers, so the rows can be sorted back by
    // it after a header click.
    ui_.grid->sortByColumn(ColOrder, true);
    similarityOrder_ = true;
}

void TopicWindow::updateGridMenu()
{
    // The command is offered once a header click or the sort by coherence has taken the rows out
    // of similarity order.
    ui_.sortBySimilarity->setEnabled(!similarityOrder_);
    ui_.hideMenus->setChecked(menusHidden_);
}

void TopicWindow::FitRowHeights()
{
    // Rows keep one line of keywords, so that a run's topics fit the window side by side; only a TOPIC
    // label of several lines takes a second line. The whole texts are in the cells' tooltips.
    QFont boldFont = ui_.grid->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int twoLines = 2 * bold.lineSpacing() + 4;
    for (int r = ui_.grid->fixedRows(); r < ui_.grid->rowCount(); ++r) {
        // A label's own line break makes its second line; a long label is cut like the keywords.
        const bool twoLineLabel = ui_.grid->cell(ColTopic, r).trimmed().contains(QLatin1Char('\n'));
        // A row without a line break in its label gets the default height, which also takes back a
        // greater height set earlier.
        ui_.grid->setRowHeight(r, std::max(twoLineLabel ? twoLines : 0, ui_.grid->defaultRowHeight()));
    }
}

void TopicWindow::closeEvent(QCloseEvent* event)
{
    // Closing the free window docks it again.
    if (!isAttached() && parentWidget() == nullptr) {
        event->ignore();
        return;
    }
    DockableWindow::closeEvent(event);
}

void TopicWindow::setTopicMaximum(int includedCount)
{
    // One topic per five items, at most 300 and not below the box's minimum: 400 items allow 80
    // topics, while 2000 would give 400 and stop at 300. A count in the box above the new maximum
    // is lowered to it.
    const int maximum = std::max(ui_.nbTopics->minimum(), std::min(300, includedCount / 5));
    ui_.nbTopics->setMaximum(maximum);
}

void TopicWindow::projectClosed()
{
    clearRows();
    // Reset together with the rows, so an extraction from the closed project does not count as
    // finished.
    lastRunDone_ = false;
    status_.clear();
    ui_.statusLabel->clear();
    for (ComparisonChart* chart : ui_.charts)
        if (chart)
            chart->chart()->hide();
    CheckButtons();
}

void TopicWindow::clearRows()
{
    // A grid without topics keeps the header and one blank row. CheckButtons recognises this state
    // by the empty KEYWORDS cell of row 1, not by the row count.
    ui_.grid->setRowCount(2);
    for (int c = 0; c < kTopicColumns; ++c)
        ui_.grid->setCell(c, 1, QString());
}

void TopicWindow::SettingsBtnClick()
{
    if (auto* dialog = programWindowAs<ExtractionSettingsDialog>(WindowKey::ExtractionSettings))
        dialog->showOnPage(ExtractionSettingsDialog::TopicsPage);
}

void TopicWindow::TopicOptionsBtnClick()
{
    // Made at the first use and kept with the window, so its choices last for the whole process.
    if (!options_)
        options_ = new TopicOptionsDialog(this);
    // OK takes the minimum weight the extraction settings hold now, which the run would use next.
    if (options_->exec() != QDialog::Accepted)
        return;
    const double loading = currentExtractionSettings(settings_).loading;
    topicMinWeight_ = loading;
    runState_.TopicMinWeight = loading;
}

void TopicWindow::CheckButtons()
{
    const bool rows = ui_.grid->rowCount() > 1 && !ui_.grid->cell(ColKeywords, 1).isEmpty();
    ui_.deleteBtn->setEnabled(rows);
    ui_.editBtn->setEnabled(rows);
    ui_.multipleBtn->setEnabled(!batchRunning_);
    // Merging needs a second topic, hence more than two rows with the header counted.
    ui_.mergeBtn->setEnabled(rows && ui_.grid->rowCount() > 2);
    // A stopped run leaves the flag set, which keeps saving off until the flag is cleared and the
    // buttons are set again.
    ui_.saveBtn->setEnabled(rows && !runState_.TopicRunStopped);
    for (QPushButton* b : { ui_.savePhrasesBtn, ui_.printPhrasesBtn, ui_.keep3, ui_.retrievalBtn, ui_.mappingBtn,
             ui_.crossTabBtn, ui_.dendro2Btn, ui_.tableauBtn })
        b->setEnabled(rows);
    // The button needs a result file in the work folder. With an empty folder name the check is
    // skipped, since the bare file names would be looked up in the current directory.
    const QString work = session_.program().WorkFolder;
    ui_.infoBtn->setEnabled(!work.isEmpty()
        && (QFile::exists(work + QStringLiteral("FACTORS.OUT")) || QFile::exists(work + QStringLiteral("NMF.OUT"))));
}

// Runs one extraction from start to finish, for the button and for the models of a batch.
// lastRunDone_ is false from the first step and becomes true at the last, so a return on the way
// tells the batch that there is no model to measure.
void TopicWindow::FindTopicsClick()
{
    TopicRunState& st = runState_;
    lastRunDone_ = false;
    // A batch keeps its run note, the stop flag and the cached matrices.
    if (!batchRunning_) {
        st.TopicRunNote.clear();
        st.TopicRunStopped = false;
        st.CachedUnitCode.clear();
    }
    // Settings changed since the last analysis (fewer items kept, another dictionary): the topics come
    // from the analysis run again, not from the items of the one before.
    if (session_.project().SettingsChanged && runAnalysis)
        runAnalysis();
    // Read after the analysis above, whose rerun may have changed the list.
    const QStringList items = includedItems();
    clearRows();
    // Lets the emptied grid appear before the long work starts.
    ProcessPendingEvents();

    const ExtractionSettings options = currentExtractionSettings(settings_);
    st.UseNNMF = options.nnmf;
    // The eigenvalue column is closed for NNMF. For factor analysis it is as wide as its caption
    // plus 8, but at least 90.
    ui_.grid->setColWidth(
        ColEigenvalue, options.nnmf ? 0 : std::max(90, ui_.grid->textWidth(ui_.grid->cell(ColEigenvalue, 0)) + 8));
    // Too few items end the run with the grid already emptied and lastRunDone_ still false, which
    // ends a running batch as well.
    if (items.size() < 20) {
        ShowProgramMessage(tr("Not enough items for topic extraction (minimum 20)!"));
        return;
    }
    ui_.saveBtn->setEnabled(false);
    setTopicMaximum(int(items.size()));
    topicMinWeight_ = options.loading;
    st.TopicMinWeight = options.loading;
    // The old enrichment describes the old topics. The page is cleared along with it, so none of
    // its suggestions stay in the tree during the new run.
    enrichment_ = std::make_unique<TopicEnrichment>();
    suggestions_->clear();

    TopicRunSettings settings;
    // A negative segmentation becomes 1, which GetTopicModelDescription names "by Paragraph".
    settings.segmentBy = options.segmentBy < 0 ? 1 : options.segmentBy;
    settings.minWeight = options.loading;
    settings.factorAnalysis = !options.nnmf;
    settings.pruning = options.pruning;
    settings.correlType = ui_.correlType->currentIndex();
    settings.randomSeed = options.randomSeed;
    settings.fixedSeed = options.fixedSeed();
    settings.topicCount = ui_.nbTopics->value();
    settings.workFolder = session_.program().WorkFolder;
    std::unique_ptr<TopicRunSource> source = sourceFactory();
    // Records read for an earlier run are dropped; UpdateFrequencies fetches them anew for the
    // first row it counts.
    recordsReady_ = false;
    // The run window is modal and gives back the outcome when it closes, so the settings and the
    // source on this stack frame outlive the whole run.
    const TopicRunOutcome outcome = runWindow_->execute(settings, *source);
    if (!outcome.message.isEmpty())
        ShowProgramMessage(outcome.message);
    if (outcome.status != TopicRunOutcome::Done) {
        // An outcome other than Done counts as a stop, whatever its cause, so saving stays off and
        // a running batch ends.
        st.TopicRunStopped = true;
        clearRows();
        CheckButtons();
        return;
    }
    // The rows come first, because the enrichment takes numbers, names and keywords from the
    // cells. Sorting comes after it, because the enrichment's results are written back by row
    // number and would land on other topics in a sorted grid.
    fillRows(outcome);
    RunEnrichment();
    // The rows stand in similarity order: ORDER keeps it, and without clustering they go by coherence.
    similarityOrder_ = true;
    if (options.clusterTopics) {
        ui_.grid->sortByColumn(ColOrder, true);
    } else {
        similarityOrder_ = false;
        ui_.grid->sortByColumn(ColCoherence, false);
    }
    ui_.grid->setColWidth(ColOrder, 0);
    UpdateColumnVisibility();
    // Rows whose TOPIC has more than one line get twice the header's height; every row then as high as
    // its keywords need.
    const int header = ui_.grid->horizontalHeader()->height();
    for (int r = 1; r < ui_.grid->rowCount(); ++r) {
        const QString topic = ui_.grid->cell(ColTopic, r);
        const int crlf = int(topic.indexOf(QStringLiteral("\r\n"))) + 1;
        if (crlf < topic.size() - 4 && ui_.grid->rowHeight(r) < 1.5 * header)
            ui_.grid->setRowHeight(r, 2 * header);
    }
    FitRowHeights();
    const bool suggestions = options.topicEnrichment;
    // The suggestion page is shown when the enrichment was asked for. Otherwise the comparisons
    // page is put in front, as the hidden page may have been the current one.
    ui_.rightNotebook->setTabVisible(ui_.rightNotebook->indexOf(ui_.suggestionsPage), suggestions);
    if (!suggestions)
        ui_.rightNotebook->setCurrentWidget(ui_.comparisonsPage);
    // Row 1 may already have been current before the run, but it holds a new topic now, so the
    // panel has to be drawn again.
    currentRow_ = -1;
    if (ui_.grid->rowCount() > 1) {
        ui_.grid->selectGridRow(1);
        TopicGridSelectCell(1);
    }
    const QString r = QString::number(st.CoherenceR, 'f', 3), q = QString::number(st.CoherenceQ, 'f', 3);
    status_ = st.UseNNMF ? tr("Coherence:  R= %1    Q=%2   Seed=%3").arg(r, q, QString::number(st.TopicSeed))
                         : tr("Coherence:  R= %1    Q=%2").arg(r, q);
    GetTopicModelDescription(settings);
    ui_.statusLabel->setText(status_);
    SetStatusTextNow(status_);
    CheckButtons();
    lastRunDone_ = true;
}

void TopicWindow::openEnrichmentWindow()
{
    // The wait cursor covers the building of the window, not the time it is open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnrichmentWindow window(session_, settings_, spelling_, *enrichment_, form_, this);
    window.speller = enrichmentSpeller;
    QApplication::restoreOverrideCursor();
    window.exec();
}

void TopicWindow::MultipleTopicsBtnClick()
{
    // A new batch starts with no cached matrices. FindTopicsClick leaves the cache alone while
    // batchRunning_ is set, so it lasts from one model of the batch to the next.
    runState_.CachedUnitCode.clear();
    runState_.TopicRunStopped = false;
    // The range is remembered while the program runs.
    static BatchRequest remembered;
    BatchRequest request = remembered;
    // The present analysis may allow fewer topics than the remembered range, so its upper end is
    // cut to the box's maximum.
    request.greatest = std::min(request.greatest, ui_.nbTopics->maximum());
    bool accepted = false;
    // A chooseBatch function takes the place of the dialog and can change the request it is given.
    if (chooseBatch) {
        accepted = chooseBatch(request);
    } else {
        const ExtractionSettings options = currentExtractionSettings(settings_);
        QDialog d(this);
        d.setWindowTitle(tr("Topic model generator"));
        auto* form = new QVBoxLayout(&d);
        const auto spin = [&](const QString& label, int low, int high, int value) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(label, &d));
            auto* box = new QSpinBox(&d);
            box->setRange(low, high);
            box->setValue(value);
            row->addWidget(box);
            form->addLayout(row);
            return box;
        };
        QSpinBox* least = spin(tr("Extract from:"), 3, ui_.nbTopics->maximum(), request.least);
        QSpinBox* greatest = spin(tr("to:"), 3, ui_.nbTopics->maximum(), request.greatest);
        QSpinBox* step = spin(tr("topics by increment of:"), 1, 100, request.step);
        QSpinBox* replications = spin(tr("Replications:"), 1, 100, request.replications);
        // Factor analysis runs once per topic count, so the box is open for NNMF alone.
        replications->setEnabled(options.nnmf);
        static const char* const units[] = { "documents", "paragraphs", "sentences" };
        form->addWidget(new QLabel(tr("Method: %1 (Segmentation: %2, Loading: %3)")
                                       .arg(options.nnmf ? tr("NNMF") : tr("Factor Analysis"))
                                       .arg(QString::fromLatin1(units[std::clamp(options.segmentBy, 0, 2)]))
                                       .arg(QString::number(options.loading, 'f', 2)),
            &d));
        // The upper end follows the lower one: raising the first box to 12 lifts a 10 in the
        // second to 12.
        connect(least, &QSpinBox::valueChanged, greatest, [greatest](int v) { greatest->setMinimum(v); });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        form->addWidget(buttons);
        accepted = d.exec() == QDialog::Accepted;
        request = { least->value(), greatest->value(), step->value(), replications->value() };
    }
    remembered = request;
    if (accepted)
        RunTopicBatch(request);
}

// Extracts one model per topic count and replication and collects a line of figures for each
// finished one. The models go to the report as grid pages, and the table of figures follows them,
// also when the batch was stopped on the way.
QStringList TopicWindow::RunTopicBatch(const BatchRequest& request)
{
    TopicRunState& st = runState_;
    const ExtractionSettings options = currentExtractionSettings(settings_);
    st.CoherenceUnitCode = QStringLiteral("S");
    st.UseSignedSqrt = true;
    QElapsedTimer clock;
    clock.start();
    st.TopicRunStopped = false;
    st.FactorCancel = false;
    QStringList lines { BatchStatisticsHeader(options.nnmf) };
    // Its destructor runs on a normal end, a failed save and an exception alike. Without it
    // batchRunning_ could stay set, which would keep the right panel from following the rows and
    // the Multiple button off.
    struct Cleanup {
        TopicWindow* w;
        ~Cleanup()
        {
            w->batchRunning_ = false;
            w->session_.data().Reports().state().MultipleTopicsRunning = false;
            // The buttons were last set while the batch ran (Multiple off): a finished or stopped batch
            // offers them again, before the stop flag of its last model is reset.
            w->CheckButtons();
            ShowProgress(QString(), false, 0);
            w->runState_.CachedUnitCode.clear();
            w->runState_.TopicRunStopped = false;
            w->runState_.FactorCancel = false;
        }
    } cleanup { this };
    try {
        session_.data().Reports().OpenSessionStore();
        batchRunning_ = true;
        session_.data().Reports().state().MultipleTopicsRunning = true;
        const std::vector<int> counts = BatchTopicCounts(request.least, request.greatest, request.step);
        // Repeats are made for NNMF with a random seed; otherwise there is one run per count.
        // Three counts with four replications make 12 models.
        const int replications = options.nnmf && options.randomSeed ? std::max(1, request.replications) : 1;
        const int total = int(counts.size()) * replications;
        ++batchCount_;
        session_.data().Reports().state().ChangeMarkerText
            = QStringLiteral("Topic modeling batch #") + QString::number(batchCount_);
        int model = 0;
        for (int count : counts) {
            // FindTopicsClick takes the topic count from the box, so the box carries it for the
            // batch too.
            ui_.nbTopics->setValue(count);
            for (int r = 1; r <= replications; ++r) {
                ++model;
                // For the fifth of twelve models the note ends in "5 of 12 topic models".
                // FindTopicsClick does not clear it, because batchRunning_ is set.
                st.TopicRunNote = QStringLiteral(" (%1 of %2 topic models)").arg(model).arg(total);
                FindTopicsClick();
                // Only finished models are measured and kept.
                if (!lastRunDone_ || st.TopicRunStopped || st.FactorCancel)
                    break;
                BatchModelStatistics s;
                s.topics = count;
                s.run = r;
                // With a random seed the number the run used is recorded, otherwise the text of
                // the setting.
                s.seed = options.randomSeed ? QString::number(st.TopicSeed) : options.seedText;
                s.coherenceR = st.CoherenceR;
                s.coherenceQ = st.CoherenceQ;
                s.coherenceNpmi = st.CoherenceNpmi;
                // The share of different words among the topics' word places: 80 unique words in
                // 100 places give 0.8. With no places it is 0, which avoids a division by zero.
                s.diffWords = st.TopicWordSlots ? double(st.UniqueTopicWords) / st.TopicWordSlots : 0.0;
                s.relativeR = st.RelativeCoherenceR;
                s.relativeQ = st.RelativeCoherenceQ;
                s.relativeNpmi = st.RelativeCoherenceNpmi;
                s.ratioR = st.RatioWithinBetweenR;
                s.ratioQ = st.RatioWithinBetweenQ;
                s.ratioNpmi = st.RatioWithinBetweenNpmi;
                if (options.nnmf)
                    description_ = QStringLiteral("Seed = ") + s.seed + QStringLiteral("\r\n");
                lines << BatchStatisticsLine(s, options.nnmf);
                // The page is made from the grid as it stands now, so it has to be added before
                // the next model clears the rows.
                session_.data().Reports().AddGridPage(title_, description_, true, *ui_.grid);
            }
            // The break above leaves just the replications; the same test here ends the loop over
            // the counts as well.
            if (st.TopicRunStopped || st.FactorCancel || !lastRunDone_)
                break;
        }
        batchRunning_ = false;
        QString error;
        // A failed save ends the method before the statistics page is added, but the lines are
        // still returned and the cleanup still runs.
        if (!SaveBatchStatistics(session_.program().WorkFolder, lines, &error)) {
            ShowErrorMessage(error);
            return lines;
        }
        StringGrid table;
        // The header line decides the number of columns: n tabs separate n + 1 fields.
        table.setColCount(int(lines.first().count(QLatin1Char('\t'))) + 1);
        table.setRowCount(int(lines.size()));
        table.setFixedRows(1);
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList fields = lines[r].split(QLatin1Char('\t'));
            for (int c = 0; c < fields.size(); ++c)
                table.setCell(c, r, fields[c]);
        }
        session_.data().Reports().AddGridPage(tr("Statistics"),
            tr("Run time = %1 seconds").arg(QString::number(clock.elapsed() / 1000.0, 'f', 1)), true, table);
        session_.data().Reports().WriteChangeMarker(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    return lines;
}

void TopicWindow::fillRows(const TopicRunOutcome& outcome)
{
    // Topics without keywords get no row but keep their place in the numbering. If the third of
    // five is empty, the rows carry the numbers 1, 2, 4 and 5.
    std::vector<int> kept;
    for (std::size_t t = 0; t < outcome.topics.size(); ++t)
        if (!outcome.topics[t].keywords.isEmpty())
            kept.push_back(int(t));
    ui_.grid->beginUpdate();
    // Row 0 is the header, and one blank row remains when no topic was kept.
    ui_.grid->setRowCount(std::max(2, int(kept.size()) + 1));
    int row = 1;
    for (int t : kept) {
        const ExtractedTopic& topic = outcome.topics[std::size_t(t)];
        ui_.grid->setCell(ColNo, row, QString::number(t + 1));
        ui_.grid->setCell(ColKeywords, row, topic.keywords);
        ui_.grid->setCell(ColCoherence, row, QString::number(topic.coherence, 'f', 3));
        if (topic.hasEigenvalue)
            ui_.grid->setCell(ColEigenvalue, row, QString::number(topic.eigenvalue, 'f', 2));
        ++row;
    }
    ui_.grid->endUpdate();
    // ORDER starts as the order of extraction. RunEnrichment replaces it where the enrichment
    // gives the row a position of its own.
    for (int r = 1; r <= int(kept.size()); ++r)
        ui_.grid->setCell(ColOrder, r, QString::number(r));
}

// Passes the grid's topics to the enrichment and writes names, keywords and order back by row
// number, so the rows must not be moved in between. The frequencies are counted last, because they
// depend on the final keywords.
void TopicWindow::RunEnrichment()
{
    const ExtractionSettings settings = currentExtractionSettings(settings_);
    EnrichmentOptions o;
    o.enrichment = settings.topicEnrichment;
    o.misspellings = settings.topicMisspellings;
    o.fast = settings.fastTopics;
    o.shortNames = settings.shortTopicNames;
    o.suggestionScoreLimit = topicConfidenceThreshold(settings.topicConfidence);
    o.segmentBy = settings.segmentBy < 0 ? 1 : settings.segmentBy;
    std::vector<EnrichmentTopic> topics;
    // Grid row r becomes entry r - 1 of this list, while the results are read back with r itself,
    // counted from 1 as in the grid.
    for (int r = 1; r < ui_.grid->rowCount(); ++r)
        topics.push_back({ ui_.grid->cell(ColNo, r), ui_.grid->cell(ColTopic, r), ui_.grid->cell(ColKeywords, r) });
    // Both stay with the window: the later passes and the suggestion tree read them.
    enrichmentSource_ = enrichmentSource();
    enrichmentProgress_ = enrichmentProgress();
    EnrichmentSource* source = enrichmentSource_.get();
    EnrichmentProgress* progress = enrichmentProgress_.get();
    // A stop request left over from earlier work could otherwise end the enrichment before it has
    // done anything.
    session_.progress().StopRequested = false;
    // While this is set, a new width does not make the suggestion page refit its hit rows. The
    // error path and the normal end both clear it.
    enrichmentRunning_ = true;
    try {
        // The speller is made when misspellings are wanted and there is a function to make one;
        // otherwise an empty one is passed.
        enrichment_->run(topics, runState_.TopicWordTable, *source, *progress, o,
            o.misspellings && enrichmentSpeller ? enrichmentSpeller() : EnrichmentSpeller {});
    } catch (const std::exception& e) {
        // The rows keep what fillRows wrote, without names or frequencies, and FindTopicsClick
        // goes on to sort and show them.
        enrichmentRunning_ = false;
        ShowProgress(QString(), false, 0);
        ShowErrorMessage(tr("Topic enrichment failed: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    ui_.grid->beginUpdate();
    // Both row counts bound the loop, so a grid with more rows than the enrichment does not read
    // past its end.
    for (int r = 1; r < ui_.grid->rowCount() && r < enrichment_->rowCount(); ++r) {
        ui_.grid->setCell(ColTopic, r, enrichment_->topicName(r));
        if (o.enrichment) {
            ui_.grid->setCell(ColKeywords, r, enrichment_->keywordText(r));
            // A position of zero or less leaves the number written by fillRows.
            if (enrichment_->order(r) > 0)
                ui_.grid->setCell(ColOrder, r, QString::number(enrichment_->order(r)));
        }
    }
    ui_.grid->endUpdate();
    QElapsedTimer shown;
    for (int r = 1; r < ui_.grid->rowCount(); ++r) {
        // The first row reports at once, as the clock has not started yet. Later ones wait for
        // half a second to pass, so the display does not slow the counting down.
        if (!shown.isValid() || shown.elapsed() >= 500) {
            progress->show(tr("Computing frequencies"), 100.0 * r / ui_.grid->rowCount(), false);
            shown.start();
        }
        UpdateFrequencies(r);
    }
    ShowProgress(QString(), false, 0);
    enrichmentRunning_ = false;
}

void TopicWindow::UpdateColumnVisibility()
{
    // EXCEPTIONS and CORRECTIONS are opened to 300 as soon as one row has an entry and closed to 0
    // otherwise. The inner loop ends at the first entry found.
    for (int c : { int(ColExceptions), int(ColCorrections) }) {
        bool any = false;
        for (int r = 1; r < ui_.grid->rowCount() && !any; ++r)
            any = !ui_.grid->cell(c, r).isEmpty();
        ui_.grid->setColWidth(c, any ? 300 : 0);
    }
}

// Counts a row's frequency, cases and percentage again from its KEYWORDS cell, so a caller that
// changes the keywords has to write the cell first.
void TopicWindow::UpdateFrequencies(int row)
{
    // The records are the same for the whole grid, so they are fetched once and kept until the
    // next extraction resets recordsReady_.
    if (!recordsReady_) {
        records_ = recordFrequencies();
        recordsReady_ = true;
    }
    const QStringList included = includedItems();
    const QString key = QLatin1Char(' ') + ui_.grid->cell(ColNo, row) + QLatin1Char(' ');
    QStringList items;
    for (QString item : SplitKeywords(ui_.grid->cell(ColKeywords, row))) {
        // A quoted keyword loses its outer quotes, and doubled inner ones become single: "say
        // ""yes""" is read as say "yes". The size test keeps a lone quote mark from counting as
        // both ends.
        if (item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')) && item.size() >= 2)
            item = item.mid(1, item.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        item.remove(QLatin1Char(';'));
        // The item list is searched with underscores for blanks, so good service is looked up as
        // good_service.
        item.replace(QLatin1Char(' '), QLatin1Char('_'));
        items << item;
    }
    items.sort();
    std::vector<std::pair<int, double>> weighted;
    for (const QString& item : items) {
        // The binary search relies on the list being sorted by QString comparison. An item that is
        // not in it gets position -1 and is still handed on with its weight.
        const auto it = std::lower_bound(included.begin(), included.end(), item);
        const int position = it != included.end() && *it == item ? int(it - included.begin()) : -1;
        weighted.emplace_back(position, GetTopicWordLoading(runState_.TopicWordTable, item, key));
    }
    const TopicFrequency f = SumTopicFrequencies(weighted, records_);
    ui_.grid->setCell(ColFreq, row, QString::number(f.frequency));
    ui_.grid->setCell(ColCases, row, QString::number(f.cases));
    const int analysed = int(records_.size());
    // 50 cases out of 200 records give 25.00%. With no records the cell shows 0.00% and the
    // division is avoided.
    ui_.grid->setCell(ColPercentCases, row,
        QString::number(analysed > 0 ? 100.0 * f.cases / analysed : 0.0, 'f', 2) + QLatin1Char('%'));
}

// Writes the title and the text that go with the model in the report. The topic count is read from
// the box and the figures from the run state, so it has to be called after the run and before
// either of them changes.
void TopicWindow::GetTopicModelDescription(const TopicRunSettings& settings)
{
    const TopicRunState& st = runState_;
    static const char* const units[] = { "by Document", "by Paragraph", "by Sentence" };
    // For 20 topics, NNMF, segmentation 1 and a least weight of 0.3 the title reads: Extraction of
    // 20 topics with NNMF by Paragraph (Loading >= 0.30).
    title_ = QStringLiteral("Extraction of ") + QString::number(ui_.nbTopics->value()) + QStringLiteral(" topics with ")
        + (st.UseNNMF ? QStringLiteral("NNMF by ") : QStringLiteral("FA by "))
        + QString::fromLatin1(units[std::clamp(settings.segmentBy, 0, 2)]) + QStringLiteral(" (Loading >= ")
        + QString::number(settings.minWeight, 'f', 2) + QLatin1Char(')');
    const QString crlf = QStringLiteral("\r\n");
    auto fixed = [](double v, int d = 3) { return QString::number(v, 'f', d); };
    description_.clear();
    if (st.UseNNMF)
        description_ = QStringLiteral("Seed = ")
            + (settings.randomSeed ? QString::number(st.TopicSeed) : QString::number(settings.fixedSeed)) + crlf;
    description_ += QStringLiteral("Coherence R = ") + fixed(st.CoherenceR) + crlf;
    description_ += QStringLiteral("Coherence Q = ") + fixed(st.CoherenceQ) + crlf;
    description_ += QStringLiteral("Proportion of unique words = ")
        + fixed(st.TopicWordSlots ? double(st.UniqueTopicWords) / st.TopicWordSlots : 0.0, 2) + crlf + crlf;
    description_ += QStringLiteral("Coherence R = ") + fixed(st.CoherenceR) + crlf;
    description_ += QStringLiteral("Coherence Q = ") + fixed(st.CoherenceQ) + crlf;
    description_ += QStringLiteral("Coherence NPMI = ") + fixed(st.CoherenceNpmi) + crlf;
    description_ += QStringLiteral("Ratio within/between R= ") + fixed(st.RatioWithinBetweenR) + crlf;
    description_ += QStringLiteral("Ratio within/between Q = ") + fixed(st.RatioWithinBetweenQ) + crlf;
    description_ += QStringLiteral("Ratio within/between NPMI = ") + fixed(st.RatioWithinBetweenNpmi) + crlf;
}

namespace
{
    // Moves the rows below up by one and drops the last (heights go with their rows).
    void removeGridRow(StringGrid& g, int row)
    {
        // The copy goes from the removed row down, so a row is read before it is overwritten. With
        // the rows A, B and C and B removed, C is copied into B's place and the last row is then
        // dropped.
        for (int r = row; r + 1 < g.rowCount(); ++r) {
            for (int c = 0; c < g.colCount(); ++c)
                g.setCell(c, r, g.cell(c, r + 1));
            g.setRowHeight(r, g.rowHeight(r + 1));
        }
        g.setRowCount(g.rowCount() - 1);
    }

    // Returns the text of the chosen entry, or an empty string on Cancel or without a selection,
    // which MergeTopicInto takes as no merge.
    QString chooseFromList(QWidget* parent, const QStringList& entries, int preselected)
    {
        QDialog d(parent);
        d.setWindowTitle(QCoreApplication::translate("vx::TopicWindow", "Merge Topic"));
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(
            new QLabel(QCoreApplication::translate("vx::TopicWindow", "Select the topic to merge into:"), &d));
        auto* list = new QListWidget(&d);
        list->setObjectName(QStringLiteral("FactorList"));
        list->addItems(entries);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        layout->addWidget(buttons);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QObject::connect(list, &QListWidget::currentRowChanged, ok, [ok](int r) { ok->setEnabled(r >= 0); });
        list->setCurrentRow(preselected);
        // Set once directly, because preselecting sends no signal when it does not change the
        // current row, as with an empty list.
        ok->setEnabled(list->currentRow() >= 0);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted || !list->currentItem())
            return QString();
        return list->currentItem()->text();
    }
} // namespace

// Turns the rows into category lines and writes them as a model. It fills the main window's model,
// or a scratch one when there is no main window. The result is empty when no file was chosen, and
// otherwise what the save returned.
QString TopicWindow::SaveDictBtnClick()
{
    MainWindowPort* form = form_;
    DictionaryTreePanel* panel = form ? form->dictionaryTreePanel() : nullptr;
    QString file;
    if (chooseModelFile) {
        file = chooseModelFile();
    } else {
        QFileDialog save(this, tr("Save topics into a dictionary"), session_.program().ModelsFolder,
            tr("Categorization model (*.wmodel)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.setDefaultSuffix(QStringLiteral("wmodel"));
        if (save.exec() == QDialog::Accepted && !save.selectedFiles().isEmpty())
            file = save.selectedFiles().first();
    }
    if (file.isEmpty())
        return QString();
    // The tree in memory is replaced further down, so a current model that has a name and is not
    // empty is offered for saving first.
    if (form && panel && !form->model().tree.isEmpty() && !panel->commands().currentModel().isEmpty())
        panel->commands().AskSaveCategorizationModel();
    ProgramReporter scratchReporter(session_.progress());
    CategorizationModel scratch { session_.options(), session_.dictionaryLists(), scratchReporter };
    CategorizationModel& model = form ? form->model() : scratch;
    QStringList lines;
    QElapsedTimer shown;
    for (int r = 1; r < ui_.grid->rowCount(); ++r) {
        if (!shown.isValid() || shown.elapsed() >= 500) {
            ShowProgress(tr("Saving dictionary"), false, 100.0 * r / ui_.grid->rowCount());
            shown.start();
        }
        if (ui_.grid->cell(ColKeywords, r).trimmed().isEmpty())
            continue;
        // A label with the lines "Price;" and "Cost" and blanks around it becomes "Price & Cost":
        // the ends lose blanks and line breaks, the semicolon goes, and the inner line break turns
        // into the ampersand.
        QString name = ui_.grid->cell(ColTopic, r);
        while (!name.isEmpty() && QStringLiteral("\r\n ").contains(name.back()))
            name.chop(1);
        while (!name.isEmpty() && QStringLiteral("\r\n ").contains(name.front()))
            name.remove(0, 1);
        name.remove(QLatin1Char(';'));
        name.replace(QStringLiteral("\r\n"), QStringLiteral(" & "));
        // A label with nothing left after the cleaning falls back to its number, such as TOPIC 4,
        // so the category still has a name.
        if (name.isEmpty())
            name = QStringLiteral("TOPIC ") + ui_.grid->cell(ColNo, r).trimmed();
        lines << name;
        const QString number = ui_.grid->cell(ColNo, r);
        // The leading tab puts an item one level below the category name, and the bracket after it
        // holds the weight looked up for this item in this topic.
        for (const QString& item : SplitKeywords(ui_.grid->cell(ColKeywords, r)))
            lines << QStringLiteral("\t") + QString(item).replace(QLatin1Char(' '), QLatin1Char('_'))
                    + QStringLiteral(" (") + ShortestNumber(GetTopicWordLoading(runState_.TopicWordTable, item, number))
                    + QLatin1Char(')');
        // Exceptions go into the same category as the keywords, but with weight 0.
        for (const QString& item : SplitKeywords(ui_.grid->cell(ColExceptions, r)))
            lines << QStringLiteral("\t") + QString(item).replace(QLatin1Char(' '), QLatin1Char('_'))
                    + QStringLiteral(" (0)");
        for (const QString& item : SplitKeywords(ui_.grid->cell(ColCorrections, r))) {
            // From recieve = receive the two sides are added as a substitution, without the blanks
            // around them. An entry without an equals sign, or with nothing before it, is passed
            // over.
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq > 0)
                AddSubstitution(model, item.left(eq).trimmed(), item.mid(eq + 1).trimmed(), true, true);
        }
    }
    ShowProgress(QString(), false, 0);
    // The tree is replaced as a whole once the lines are complete. The substitutions were added to
    // the model itself during the loop.
    model.tree = CategoryTree::fromLines(lines);
    // Switched on before the model is written, and left on for the session afterwards.
    session_.options().Overlap = true;
    const QString written = SaveCategorizationModel(model, file, true);
    // The main window's model dialogs start where the topics were saved, as after its own Save as.
    if (!written.isEmpty())
        session_.program().ModelDialogFolder = QFileInfo(written).absolutePath() + u'/';
    if (!written.isEmpty() && panel) {
        panel->commands().setCurrentModel(written);
        panel->commands().FillCategorizationList(written);
        panel->commands().CategorizationListChange(QFileInfo(written).fileName());
        panel->refresh();
    }
    return written;
}

void TopicWindow::DeleteFactorBtnClick()
{
    const int row = ui_.grid->currentGridRow();
    // The last topic is emptied instead of removed, which keeps the one blank row that clearRows
    // also leaves and that CheckButtons reads.
    if (ui_.grid->rowCount() <= 2) {
        for (int c = 0; c < kTopicColumns; ++c)
            ui_.grid->setCell(c, 1, QString());
    } else if (row >= 1 && row < ui_.grid->rowCount()) {
        removeGridRow(*ui_.grid, row);
        // The topics below have moved up, so the same row number now stands for another topic and
        // has to be drawn again.
        currentRow_ = -1;
        // Deleting row 2 of several selects the topic that moved into row 2. Deleting the last of
        // five topics, row 5, leaves rows up to 4 and selects 4.
        const int next = std::min(row, ui_.grid->rowCount() - 1);
        ui_.grid->selectGridRow(next);
        TopicGridSelectCell(next);
    }
    CheckButtons();
}

// Folds the source row into the row whose list entry matches, then selects that row. It returns
// false and changes nothing for a source outside the topic rows, an empty entry or an entry that
// matches no other row.
bool TopicWindow::MergeTopicInto(int source, const QString& entry)
{
    if (source < 1 || source >= ui_.grid->rowCount() || entry.isEmpty())
        return false;
    int target = 0;
    for (int r = 1; r < ui_.grid->rowCount(); ++r)
        if (r != source && MergeListEntry(ui_.grid->cell(ColTopic, r)) == entry)
            target = r;
    if (target == 0)
        return false;
    ui_.grid->beginUpdate();
    // Keywords and number are merged while the source row still exists, since it is removed right
    // after.
    ui_.grid->setCell(ColKeywords, target,
        MergedKeywordText(ui_.grid->cell(ColKeywords, target), ui_.grid->cell(ColKeywords, source)));
    ui_.grid->setCell(ColNo, target, MergedTopicNumber(ui_.grid->cell(ColNo, target), ui_.grid->cell(ColNo, source)));
    removeGridRow(*ui_.grid, source);
    // Removing a row moves those below it up, so merging row 2 into row 4 leaves the merged topic
    // in row 3.
    if (source < target)
        --target;
    FitRowHeights();
    // Counted from the merged keywords and number, at the row the target has now.
    UpdateFrequencies(target);
    ui_.grid->endUpdate();
    ui_.grid->selectGridRow(target);
    currentRow_ = -1;
    TopicGridSelectCell(target);
    CheckButtons();
    return true;
}

void TopicWindow::MergeFactorBtnClick()
{
    const int source = ui_.grid->currentGridRow();
    if (source < 1 || ui_.grid->rowCount() <= 2)
        return;
    QStringList entries;
    for (int r = 1; r < ui_.grid->rowCount(); ++r)
        if (r != source)
            entries << MergeListEntry(ui_.grid->cell(ColTopic, r));
    // The list leaves out the source row, so list index and row number differ. For row 4 the index
    // is 2, which is row 3, the topic above; for row 1 it is 0, which is row 2.
    const int preselected = source == 1 ? 0 : source - 2;
    const QString entry
        = chooseMergeTarget ? chooseMergeTarget(entries, preselected) : chooseFromList(this, entries, preselected);
    MergeTopicInto(source, entry);
}

void registerTopicWindows(ProgramSpellChecker& spelling)
{
    // The function keeps the spell checker by reference, so the checker has to live as long as
    // windows can be made from it. The new window is returned hidden.
    registerWindow(WindowKey::TopicModeling, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new TopicWindow(session, session.optionStore(), main.state(), main.runObserver(), spelling, &main);
        w->hide();
        return w;
    });
}

} // namespace vx
