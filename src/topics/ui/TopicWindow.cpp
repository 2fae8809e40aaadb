// The topic window (see TopicWindow.h).
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/userio/ProgramWindows.h"
#include "common/ui/StatusBar.h"
#include "common/ui/WidgetProgramWindows.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WordGrid.h"
#include "data/periods/DatePeriods.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/SlotGuard.h"
#include "common/ui/StringGrid.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisRun.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ModelCommands.h"
#include "engine/model/ModelFile.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/options/TextProcessingOptions.h"
#include "common/text/DictionaryLists.h"
#include "topics/EngineTopicSource.h"
#include "topics/TopicEditing.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicModelViews.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/EngineEnrichmentSource.h"
#include "topics/ui/EnrichmentWindow.h"
#include "topics/ui/TopicRunWindow.h"

#include "common/environment/ProgramState.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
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
    constexpr int kTopicFindTag = 11;

    const char* const kHeaders[kTopicColumns] = { "NO", "TOPIC", "KEYWORDS", "ORDER", "COHERENCE", "EIGENVALUE",
        "FREQ", "CASES", "% CASES", "EXCEPTIONS", "SPELLING CORRECTIONS" };
    const int kWidths[kTopicColumns] = { 29, 206, 366, 53, 80, 81, 64, 64, 64, 64, 64 };

    // The option-store names of the "Topic panels" keys.
    const QString kTopKey = QStringLiteral("TopicModelingDlg.TopRightPanel");
    const QString kMiddleKey = QStringLiteral("TopicModelingDlg.MiddleRightPanel");
    const QString kStat1Key = QStringLiteral("TopicModelingDlg.TheStat");
    const QString kStat2Key = QStringLiteral("TopicModelingDlg.TheStat2");
    const QString kWidthKey = QStringLiteral("TopicModelingDlg.RightPanel");
    const QString kType1Key = QStringLiteral("TopicModelingDlg.ChartType1");
    const QString kType2Key = QStringLiteral("TopicModelingDlg.ChartType2");
    const QString kPaletteSection = QStringLiteral("Topic Modeling");
    constexpr int kClosedWidth = 25;
    constexpr int kOpenWidth = 450;
    constexpr int kChartBarHeight = 33;

    // The chart style buttons are 0 vertical bars, 1 horizontal bars, 2 line; the stored codes are 1
    // vertical bars, 2 horizontal bars, 3 line (anything else horizontal bars).
    int styleButtonOfCode(int code)
    {
        return code == 1 ? 0 : code == 3 ? 2 : 1;
    }

    int storedInteger(const OptionStore& settings, const QString& name, int defaultValue)
    {
        const QVariant v = settings.value(name);
        bool ok = false;
        const int value = v.toInt(&ok);
        return v.isValid() && ok ? value : defaultValue;
    }

    // A narrow strip with an upright caption, shown while the right panel is closed.
    class RotatedCaption : public QWidget
    {
    public:
        RotatedCaption(const QString& text, QWidget* parent)
            : QWidget(parent)
            , text_(text)
        {
            setFixedWidth(kClosedWidth - 2);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.translate(0, height());
            p.rotate(-90);
            p.drawText(QRect(8, 0, height() - 8, width()), Qt::AlignLeft | Qt::AlignVCenter, text_);
        }

    private:
        QString text_;
    };

    std::vector<std::vector<double>> engineRecordFrequencies(const RunOutcome& last)
    {
        ComputeRecordFrequencyTable(*last.included);
        std::vector<std::vector<double>> records;
        const FastStringList& cases = *last.results.CaseWordCounts;
        for (int i = 0; i < cases.count(); ++i) {
            bool ok = false;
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

TopicWindow::TopicWindow(
    Session& session, OptionStore& settings, const MainState& main, ProgramSpellChecker& spelling, QWidget* mainWindow)
    : DockableWindow(QStringLiteral("TopicModelingDlg"), QStringLiteral("Topic Modeling"), mainWindow)
    , session_(session)
    , settings_(settings)
    , main_(main)
    , spelling_(spelling)
{
    mainWindow_ = mainWindow;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    phraseBar_ = new QWidget(this);
    phraseBar_->setObjectName(QStringLiteral("PhraseBar"));
    auto* bar = new QHBoxLayout(phraseBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(QStringLiteral("No. topics:"), phraseBar_));
    nbTopics_ = new QSpinBox(phraseBar_);
    nbTopics_->setObjectName(QStringLiteral("NbTopics"));
    nbTopics_->setRange(3, 500);
    nbTopics_->setValue(30);
    bar->addWidget(nbTopics_);
    bar->addSpacing(10);
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, phraseBar_);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    runBtn_ = button("FindTopics", QStringLiteral("Run"), QStringLiteral("Perform topic modeling"));
    multipleBtn_ = button("MultipleTopicsBtn", QStringLiteral("Multiple"), QStringLiteral("Run multiple topic modeling"));
    editBtn_ = button("EditTopicBtn", QStringLiteral("Edit"), QStringLiteral("Edit the selected topic"));
    deleteBtn_ = button("DeleteFactorBtn", QStringLiteral("Delete"), QStringLiteral("Remove selected topic"));
    mergeBtn_ = button("MergeFactorBtn", QStringLiteral("Merge"), QStringLiteral("Merge this topic into another one"));
    bar->addSpacing(20);
    retrievalBtn_ = button("KeywordRetrievalBtn", QStringLiteral("Retrieval"), QStringLiteral("Keyword retrieval"));
    infoBtn_ = button("InfoBtn", QStringLiteral("Info"), QStringLiteral("Get detailled results"));
    infoBtn_->setEnabled(false);
    mappingBtn_ = button("MappingBtn", QStringLiteral("Map"), QStringLiteral("Map selected items"));
    bar->addSpacing(20);
    saveBtn_ = button("SaveDictBtn", QStringLiteral("Save"), QStringLiteral("Store topics in a dictionary"));
    saveBtn_->setEnabled(false);
    settingsBtn_ = button("SettingsBtn", QStringLiteral("Settings"), QStringLiteral("Adjust extraction settings"));
    optionsBtn_ = button("TopicOptionsBtn", QStringLiteral("Options"), QStringLiteral("Recompute statistics"));
    optionsBtn_->hide();
    correlType_ = new QComboBox(phraseBar_);
    correlType_->setObjectName(QStringLiteral("CorrelType"));
    correlType_->addItems({ QStringLiteral("First order"), QStringLiteral("Second order"), QStringLiteral("Mixed") });
    correlType_->hide();
    // Shown only in developer mode.
    noise_ = new QSpinBox(phraseBar_);
    noise_->setObjectName(QStringLiteral("Noise"));
    noise_->setRange(0, 300);
    noise_->setSingleStep(5);
    noise_->hide();
    bar->addStretch();
    // The table commands, right-aligned.
    savePhrasesBtn_ = button("SavePhrasesBtn", QStringLiteral("Save table"), QStringLiteral("Save table"));
    printPhrasesBtn_ = button("PrintPhrasesBtn", QStringLiteral("Print"), QStringLiteral("Print table"));
    keep3_ = button("Keep3", QStringLiteral("Keep"),
        QStringLiteral("Append table to report\nPress SHIFT key to edit/enter description"));
    crossTabBtn_ = button("CrossTabBtn", QStringLiteral("Crosstab"), QStringLiteral("Perform crosstab on extracted topics"));
    dendro2Btn_ = button("Dendro2Btn", QStringLiteral("Cooccurrences"), QStringLiteral("Perform cooccurrence analysis on topics"));
    tableauBtn_ = button("TableauBtn", QStringLiteral("Tableau"), QStringLiteral("Run Tableau on selected data..."));
    // A narrow window cuts the bar's right end rather than growing wider than its place.
    phraseBar_->setMinimumWidth(1);
    layout->addWidget(phraseBar_);

    // The drop panel's host on the left, then the grid and the right panel.
    dropSplit_ = new QSplitter(Qt::Horizontal, this);
    dropSplit_->setObjectName(QStringLiteral("DropSplitter"));
    dropSplit_->setChildrenCollapsible(false);
    buildDropPanel();
    split_ = new QSplitter(Qt::Horizontal, dropSplit_);
    split_->setObjectName(QStringLiteral("TopicSplitter"));
    split_->setChildrenCollapsible(false);
    grid_ = new StringGrid(split_);
    grid_->setObjectName(QStringLiteral("TopicGrid"));
    grid_->setColCount(kTopicColumns);
    grid_->setRowCount(2);
    grid_->setFixedRows(1);
    for (int c = 0; c < kTopicColumns; ++c) {
        grid_->setCell(c, 0, QString::fromLatin1(kHeaders[c]));
        grid_->setColWidth(c, kWidths[c]);
        if (c != ColKeywords && c != ColExceptions && c != ColCorrections)
            grid_->setColAlignment(c, Qt::AlignCenter);
    }
    grid_->setColAlignment(ColKeywords, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setWordWrap(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSortOnHeaderClick(true);
    // The columns after KEYWORDS sort as numbers, a trailing "%" removed.
    for (int c = ColOrder; c < kTopicColumns; ++c)
        grid_->gridModel()->setColumnSortKey(c, [](const QString& cell) {
            QString t = cell.trimmed();
            if (t.endsWith(QLatin1Char('%')))
                t.chop(1);
            return t.toDouble();
        });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    split_->addWidget(grid_);
    buildRightPanel(split_);
    split_->addWidget(rightPanel_);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 0);
    dropSplit_->addWidget(split_);
    dropSplit_->setStretchFactor(0, 0);
    dropSplit_->setStretchFactor(1, 1);
    dropSplit_->setSizes({ 25, 1000 });
    layout->addWidget(dropSplit_, 1);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("TopicStatus"));
    layout->addWidget(statusLabel_);

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        showFindDialog(this, kTopicFindTag, false, [this](const FindRequest& r) { FindInTableView(*grid_, r, false); });
    });

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* copy = popup_->addMenu(QStringLiteral("Copy"));
    copy->addAction(QStringLiteral("Table as text"), this, &TopicWindow::CopyTableAsText)
        ->setObjectName(QStringLiteral("Copytable1"));
    copy->addAction(QStringLiteral("Table as HTML"), this, &TopicWindow::CopyTableAsHtml)
        ->setObjectName(QStringLiteral("ableasHTML1"));
    copy->addAction(QStringLiteral("Table as bitmap"), this, &TopicWindow::CopyTableAsBitmap)
        ->setObjectName(QStringLiteral("asbitmap2"));
    popup_->addAction(QStringLiteral("Edit topic..."), this, &TopicWindow::EditTopicClick)
        ->setObjectName(QStringLiteral("Edittopic1"));
    popup_->addAction(QStringLiteral("Delete Topic"), this, &TopicWindow::DeleteFactorBtnClick)
        ->setObjectName(QStringLiteral("DeleteTopic1"));
    popup_->addAction(QStringLiteral("Merge Topic..."), this, &TopicWindow::MergeFactorBtnClick)
        ->setObjectName(QStringLiteral("MergeTopic1"));
    QAction* split = popup_->addAction(QStringLiteral("Split topic..."), this, &TopicWindow::Splittopic1Click);
    split->setObjectName(QStringLiteral("Splittopic1"));
    split->setVisible(false);
    popup_->addAction(QStringLiteral("Keyword-in-Context..."), this, &TopicWindow::KeywordinContext2Click)
        ->setObjectName(QStringLiteral("KeywordinContext2"));
    popup_->addAction(QStringLiteral("Keyword Retrieval..."), this, &TopicWindow::KeywordRetrieval1Click)
        ->setObjectName(QStringLiteral("KeywordRetrieval1"));
    popup_->addAction(QStringLiteral("Save topic to a category..."), this, &TopicWindow::Savefactorintoacategory1Click)
        ->setObjectName(QStringLiteral("Savefactorintoacategory1"));
    sortBySimilarity_ = popup_->addAction(QStringLiteral("Sort by similarity"), this, &TopicWindow::Sortbysimilarity1Click);
    sortBySimilarity_->setObjectName(QStringLiteral("Sortbysimilarity1"));
    sortBySimilarity_->setVisible(false);
    popup_->addSeparator();
    hideMenus_ = popup_->addAction(QStringLiteral("Hide menus"), this, &TopicWindow::Hidemenus1Click);
    hideMenus_->setObjectName(QStringLiteral("Hidemenus1"));
    hideMenus_->setCheckable(true);
    QAction* topicInfo = popup_->addAction(QStringLiteral("Topic info..."), this, &TopicWindow::TopicInfoClick);
    topicInfo->setObjectName(QStringLiteral("TopicInfo"));
    topicInfo->setVisible(false);
    // F11 works wherever the window has the focus, the menu closed.
    auto* f11 = new QAction(this);
    f11->setShortcut(QKeySequence(Qt::Key_F11));
    f11->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f11);
    connect(f11, &QAction::triggered, this, &TopicWindow::Hidemenus1Click);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        popup_->popup(grid_->viewport()->mapToGlobal(at));
    });

    runWindow_ = new TopicRunWindow(runState_, this);
    // The search reads every text of the project: a damaged file is reported, the window stays.
    connect(runBtn_, &QPushButton::clicked, this,
        [this] { RunGuarded(QStringLiteral("Finding topics"), [this] { FindTopicsClick(); }); });
    connect(saveBtn_, &QPushButton::clicked, this, [this] { SaveDictBtnClick(); });
    connect(editBtn_, &QPushButton::clicked, this, &TopicWindow::EditTopicClick);
    connect(deleteBtn_, &QPushButton::clicked, this, &TopicWindow::DeleteFactorBtnClick);
    connect(multipleBtn_, &QPushButton::clicked, this, &TopicWindow::MultipleTopicsBtnClick);
    connect(mergeBtn_, &QPushButton::clicked, this, &TopicWindow::MergeFactorBtnClick);
    connect(settingsBtn_, &QPushButton::clicked, this, &TopicWindow::SettingsBtnClick);
    connect(optionsBtn_, &QPushButton::clicked, this, &TopicWindow::TopicOptionsBtnClick);
    connect(savePhrasesBtn_, &QPushButton::clicked, this, &TopicWindow::SavePhrasesBtnClick);
    connect(printPhrasesBtn_, &QPushButton::clicked, this, [this] { PrintPhrasesBtnClick(); });
    connect(keep3_, &QPushButton::clicked, this, &TopicWindow::Keep3Click);
    connect(retrievalBtn_, &QPushButton::clicked, this, &TopicWindow::KeywordRetrieval1Click);
    connect(mappingBtn_, &QPushButton::clicked, this, &TopicWindow::MappingBtnClick);
    connect(infoBtn_, &QPushButton::clicked, this, &TopicWindow::InfoBtnClick);
    connect(crossTabBtn_, &QPushButton::clicked, this, &TopicWindow::CrossTabBtnClick);
    connect(dendro2Btn_, &QPushButton::clicked, this, &TopicWindow::Dendro2BtnClick);
    connect(tableauBtn_, &QPushButton::clicked, this, &TopicWindow::TableauBtnClick);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (current.isValid())
                TopicGridSelectCell(current.row() + grid_->fixedRows());
        });
    // A header click sorts the rows: they are no longer in similarity order.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { similarityOrder_ = false; });
    // After TOPIC or KEYWORDS was resized, the next mouse release refits the row heights.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        if (col == ColTopic || col == ColKeywords)
            columnSized_ = true;
    });
    grid_->viewport()->installEventFilter(this);
    phraseBar_->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    connect(split_, &QSplitter::splitterMoved, this, [this] { RightPanelResize(rightPanelWidth()); });

    sourceFactory = [this] {
        const RunOutcome& last = session_.lastOutcome();
        return std::make_unique<EngineTopicSource>(*last.included, last.results.ProcessedCaseCount);
    };
    recordFrequencies = [this] { return engineRecordFrequencies(session_.lastOutcome()); };
    includedItems = [this] {
        const RunOutcome& last = session_.lastOutcome();
        return EngineTopicSource(*last.included, last.results.ProcessedCaseCount).items();
    };
    chartSource = [](const QStringList& words) {
        ComparisonSource source;
        source.panel = 1;
        source.items = words;
        source.hits = [](const QStringList& items) { return ComparisonHits(items, false); };
        source.oneLocationPerCase = words.size() == 1 || ContentAnalysis_LeftoverToCategoryIsFinished(0);
        return source;
    };
    retrieveCodes = [](const QString& codes, int unit, const QString& filter, int atLeast) {
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(codes, unit, QString(), 3, filter, atLeast);
    };
    showContexts = [this](const QString& pattern) {
        KwicPort* kwic = kwicPort();
        if (!kwic)
            return;
        kwic->showContexts(2, pattern, true);
        // The free window stands a little right of and below the topic window's corner.
        if (auto* w = dynamic_cast<QWidget*>(kwic); w && w->isWindow())
            w->move(mapToGlobal(QPoint(20, 20)));
    };
    if (auto* main = qobject_cast<MainWindow*>(mainWindow)) {
        mapItems = [main, this](int source, const QStringList& items, const QStringList& ticked) {
            main->mapItemsFor(this, source, items, ticked);
        };
        exportToTableau = [main, this] { main->exportToTableauFor(this); };
        modelCommands = [main]() -> ModelCommands* {
            DictionaryTreePanel* panel = main->dictionaryTreePanel();
            return panel ? &panel->commands() : nullptr;
        };
    }
    chartPanel = [] { return globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel")); };
    for (ComparisonChart* chart : charts_)
        chart->search = [this](const QString& variable, const QString& label) { Search2Click(variable, label); };
    enrichment_ = std::make_unique<TopicEnrichment>();
    enrichmentSource = [this] { return std::make_unique<EngineEnrichmentSource>(session_); };
    enrichmentSpeller = [this] { return programEnrichmentSpeller(spelling_, session_, settings_); };
    enrichmentProgress = [this] { return std::make_unique<ProgramEnrichmentProgress>(session_.progress()); };
    connect(confidence_, &QSlider::valueChanged, this, &TopicWindow::ConfidenceLevelChange);
    // The suggestion tree's menu.
    suggestTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    suggestMenu_ = new QMenu(this);
    suggestMenu_->setObjectName(QStringLiteral("SuggestPopup"));
    addCurrentMenu_ = suggestMenu_->addMenu(QStringLiteral("Add current item"));
    addCurrentMenu_->menuAction()->setObjectName(QStringLiteral("Addcurrentitem1"));
    addCurrentMenu_->addAction(QStringLiteral("as an exception"), this, &TopicWindow::Anexception1Click)
        ->setObjectName(QStringLiteral("Anexception1"));
    addCurrentMenu_->addAction(QStringLiteral("as a topic phrase"), this, &TopicWindow::Asatopicphrase1Click)
        ->setObjectName(QStringLiteral("Asatopicphrase1"));
    addCurrent_ = suggestMenu_->addAction(QStringLiteral("Add current item"), this, &TopicWindow::Currentitem1Click);
    addCurrent_->setObjectName(QStringLiteral("Currentitem1"));
    addChecked_ = suggestMenu_->addAction(QStringLiteral("Add all checked items"), this, &TopicWindow::AddAllCheckedItems);
    addChecked_->setObjectName(QStringLiteral("Checkeditems1"));
    suggestKwic_ = suggestMenu_->addAction(QStringLiteral("Keyword-in-context..."), this, &TopicWindow::KeywordinContext1Click);
    suggestKwic_->setObjectName(QStringLiteral("KeywordinContext1"));
    QAction* saveTopic = suggestMenu_->addAction(
        QStringLiteral("Save topic to a category..."), this, &TopicWindow::Savefactorintoacategory1Click);
    saveTopic->setObjectName(QStringLiteral("Savefactorintoacategory2"));
    saveTopic->setVisible(false);
    suggestMenu_->addSeparator();
    const auto checkAll = [this](Qt::CheckState state) {
        suggestTree_->setUpdatesEnabled(false);
        for (int i = 0; i < suggestTree_->topLevelItemCount(); ++i)
            if (suggestTree_->topLevelItem(i)->childCount() > 0)
                suggestTree_->topLevelItem(i)->setCheckState(0, state);
        suggestTree_->setUpdatesEnabled(true);
    };
    suggestMenu_->addAction(QStringLiteral("Check all"), this, [checkAll] { checkAll(Qt::Checked); });
    suggestMenu_->addAction(QStringLiteral("Uncheck all"), this, [checkAll] { checkAll(Qt::Unchecked); });
    connect(suggestTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        SuggestPopupPopup();
        suggestMenu_->popup(suggestTree_->viewport()->mapToGlobal(at));
    });
    connect(suggestTree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { SuggestTreeItemChecked(item); });
    installSuggestionHandlers();
    bindOptionControl(settings_, nbTopics_, QStringLiteral("TopicModelingDlg.NbTopics"));
    connect(nbTopics_, &QSpinBox::valueChanged, this, &TopicWindow::NbTopicsChange);
    nbTopics_->installEventFilter(this);
    CheckButtons();
}

void TopicWindow::NbTopicsChange()
{
    // Only on the "Extraction " page after a run that found items.
    auto* form = qobject_cast<MainWindow*>(dialogOwnerWindow());
    if (nbTopics_->value() == 0 || !form || form->currentPage() != MainPage::PageExtraction)
        return;
    const QStringList items = includedItems();
    if (items.isEmpty())
        return;
    setTopicMaximum(int(items.size()));
    nbTopics_->setSingleStep(1);
}

void TopicWindow::buildRightPanel(QWidget* parent)
{
    rightPanel_ = new QWidget(parent);
    rightPanel_->setObjectName(QStringLiteral("RightPanel"));
    rightPanel_->setMinimumWidth(kClosedWidth);
    auto* row = new QHBoxLayout(rightPanel_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Closed: the "«" button over the upright caption.
    rightStrip_ = new QWidget(rightPanel_);
    rightStrip_->setObjectName(QStringLiteral("RightStrip"));
    auto* strip = new QVBoxLayout(rightStrip_);
    strip->setContentsMargins(1, 1, 1, 1);
    strip->setSpacing(2);
    auto* open = new QToolButton(rightStrip_);
    open->setObjectName(QStringLiteral("OpenRightPanelBtn"));
    open->setText(QStringLiteral("\u00AB"));
    open->setToolTip(QStringLiteral("Comparisons / Suggestions"));
    open->setFixedSize(kClosedWidth - 2, kClosedWidth - 2);
    strip->addWidget(open);
    strip->addWidget(new RotatedCaption(QStringLiteral("Comparisons / Suggestions"), rightStrip_), 1);
    row->addWidget(rightStrip_);
    connect(open, &QToolButton::clicked, this, &TopicWindow::OpenRightPanelClick);

    rightNotebook_ = new QTabWidget(rightPanel_);
    rightNotebook_->setObjectName(QStringLiteral("RightNotebook"));
    auto* close = new QToolButton(rightNotebook_);
    close->setObjectName(QStringLiteral("CloseRightPanelBtn"));
    close->setText(QStringLiteral("\u00BB"));
    close->setToolTip(QStringLiteral("Close the panel"));
    rightNotebook_->setCornerWidget(close, Qt::TopRightCorner);
    connect(close, &QToolButton::clicked, this, &TopicWindow::CloseRightPanelClick);

    comparisonsPage_ = new QWidget(rightNotebook_);
    comparisonsPage_->setObjectName(QStringLiteral("PageComparisons"));
    auto* compare = new QVBoxLayout(comparisonsPage_);
    compare->setContentsMargins(0, 0, 0, 0);
    chartSplit_ = new QSplitter(Qt::Vertical, comparisonsPage_);
    chartSplit_->setObjectName(QStringLiteral("ChartSplitter"));
    chartSplit_->setChildrenCollapsible(false);
    for (int i = 0; i < 2; ++i) {
        charts_[i] = new ComparisonChart(session_, i + 1, chartSplit_);
        charts_[i]->setObjectName(i == 0 ? QStringLiteral("TopRightPanel") : QStringLiteral("MiddleRightPanel"));
        charts_[i]->setMinimumHeight(kChartBarHeight);
        charts_[i]->redraw = [this] {
            ComparisonPanelResize();
            drawCharts();
            storePanelSettings();
        };
        charts_[i]->selectVariables = [this] { return ChooseIndependentVariables(session_, this, {}); };
        for (int style = 0; style < 3; ++style)
            connect(charts_[i]->styleButton(style), &QToolButton::clicked, this, [this] { storePanelSettings(); });
        palettes_[i] = session_.settings().readInteger(
            kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), charts_[i]->chart()->palette());
        charts_[i]->chart()->setPalette(palettes_[i]);
        chartSplit_->addWidget(charts_[i]);
    }
    compare->addWidget(chartSplit_);
    comparisonsPage_->installEventFilter(this);
    // Releasing the splitter between the charts keeps their heights as the weights.
    connect(chartSplit_, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = chartSplit_->sizes();
        panelTop_ = sizes.value(0);
        panelMiddle_ = sizes.value(1);
        panelThird_ = 0;
        storePanelSettings();
    });
    rightNotebook_->addTab(comparisonsPage_, QStringLiteral("Comparisons"));

    suggestionsPage_ = new QWidget(rightNotebook_);
    suggestionsPage_->setObjectName(QStringLiteral("PageSuggestions"));
    auto* suggest = new QVBoxLayout(suggestionsPage_);
    suggest->setContentsMargins(2, 2, 2, 2);
    auto* level = new QHBoxLayout;
    level->addWidget(new QLabel(QStringLiteral("Confidence:"), suggestionsPage_));
    levelStr_ = new QLabel(QStringLiteral("Lower"), suggestionsPage_);
    levelStr_->setObjectName(QStringLiteral("LevelStr"));
    level->addWidget(levelStr_);
    confidence_ = new QSlider(Qt::Horizontal, suggestionsPage_);
    confidence_->setObjectName(QStringLiteral("ConfidenceLevel"));
    confidence_->setRange(0, 100);
    confidence_->setValue(20);
    level->addWidget(confidence_, 1);
    suggest->addLayout(level);
    auto* lists = new QSplitter(Qt::Vertical, suggestionsPage_);
    suggestTree_ = new QTreeWidget(lists);
    suggestTree_->setObjectName(QStringLiteral("SuggestTree"));
    suggestTree_->setHeaderHidden(true);
    hitGrid_ = new StringGrid(lists);
    hitGrid_->setObjectName(QStringLiteral("HitGrid"));
    hitGrid_->setColCount(1);
    hitGrid_->setRowCount(1);
    hitGrid_->setFixedRows(0);
    hitGrid_->setWordWrap(true);
    lists->addWidget(suggestTree_);
    lists->addWidget(hitGrid_);
    suggest->addWidget(lists, 1);
    rightNotebook_->addTab(suggestionsPage_, QStringLiteral("Suggestions"));
    connect(rightNotebook_, &QTabWidget::currentChanged, this, &TopicWindow::RightNotebookChange);
    row->addWidget(rightNotebook_, 1);
    rightNotebook_->hide();
}

void TopicWindow::buildDropPanel()
{
    // The host of the shared dictionary drop panel: closed to its open button over the upright caption.
    dropHost_ = new QWidget(dropSplit_);
    dropHost_->setObjectName(QStringLiteral("DropPanel"));
    dropHost_->setMinimumWidth(kClosedWidth);
    auto* open = new QToolButton(dropHost_);
    open->setObjectName(QStringLiteral("OpenDropPanelBtn"));
    open->setText(QStringLiteral("\u00BB"));
    open->setToolTip(QStringLiteral("Dictionaries"));
    open->setGeometry(1, 1, kClosedWidth - 2, kClosedWidth - 2);
    auto* caption = new RotatedCaption(QStringLiteral("Dictionaries"), dropHost_);
    caption->setGeometry(1, kClosedWidth + 1, kClosedWidth - 2, 120);
    // The panel, once docked, fills the host over the button and the caption.
    auto* fill = new QVBoxLayout(dropHost_);
    fill->setContentsMargins(0, 0, 0, 0);
    dropSplit_->addWidget(dropHost_);
    connect(open, &QToolButton::clicked, this, &TopicWindow::OpenDropPanelClick);
    connect(dropSplit_, &QSplitter::splitterMoved, this, [this] { DropPanelResize(dropHost_->width()); });
}

TopicWindow::~TopicWindow()
{
    // The charts' palettes go back to section "Topic Modeling" when the user changed them.
    for (int i = 0; i < 2; ++i)
        if (charts_[i] && charts_[i]->chart()->palette() != palettes_[i])
            session_.settings().writeInteger(
                kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), charts_[i]->chart()->palette());
}

void TopicWindow::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    rightNotebook_->setCurrentIndex(0);
    FormActivate(false);
    LoadPanelSettings();
}

void TopicWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    FormActivate(true);
    if (widthPending_)
        QTimer::singleShot(0, this, &TopicWindow::applyPendingWidth);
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
    const int row = index.row() + grid.fixedRows();
    if (col != ColTopic && col != ColKeywords && col != ColExceptions && col != ColCorrections)
        return QString();
    const QString text = grid.cell(col, row).trimmed();
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace

bool TopicWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nbTopics_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Shift held: the arrows step by 5.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shiftUp = event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Shift;
        nbTopics_->setSingleStep(!shiftUp && (key->modifiers() & Qt::ShiftModifier) ? 5 : 1);
        return false;
    }
    if (watched == phraseBar_ && event->type() == QEvent::MouseButtonPress
        && (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        Panel1Click();
        return true;
    }
    if (grid_ && watched == grid_->viewport() && topicDragEvent(event))
        return true;
    if (grid_ && watched == grid_->viewport() && event->type() == QEvent::ToolTip) {
        // Rows keep one line: a cell's whole text (every keyword and phrase) shows under the mouse.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cellToolTip(*grid_, help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, grid_->viewport());
        return true;
    }
    // The suggestion page's contexts: a selection change waits for the release of the mouse or key.
    if (!suggestTree_ || !hitGrid_) {
    } else if ((watched == suggestTree_->viewport() && event->type() == QEvent::MouseButtonRelease)
        || (watched == suggestTree_ && event->type() == QEvent::KeyRelease)) {
        if (kwicPending_ && suggestTree_->currentItem()) {
            kwicPending_ = false;
            ShowTopicKwic(suggestTree_->currentItem()->text(0).replace(QLatin1Char(' '), QLatin1Char('_')));
        }
    } else if (watched == hitGrid_ && event->type() == QEvent::Resize && !enrichmentRunning_) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            fitHitRows();
    }
    if (event->type() == QEvent::MouseButtonRelease && columnSized_
        && (watched == grid_->viewport() || watched == grid_->horizontalHeader()->viewport())) {
        columnSized_ = false;
        FitRowHeights();
    } else if (watched == comparisonsPage_ && event->type() == QEvent::Resize) {
        ComparisonPanelResize();
    }
    return DockableWindow::eventFilter(watched, event);
}

void TopicWindow::FormActivate(bool realActivation)
{
    noise_->setVisible(main_.DeveloperMode);
    CheckButtons();
    if (!realActivation)
        return;
    for (ComparisonChart* chart : charts_) {
        chart->SetIndepList();
        if (chart->statList()->currentIndex() < 0)
            chart->statList()->setCurrentIndex(3);
    }
}

int TopicWindow::mainWindowWidth() const
{
    if (QWidget* owner = dialogOwnerWindow())
        return owner->width();
    return window()->width();
}

void TopicWindow::LoadPanelSettings()
{
    // Everything is read before anything is shown: showing stores the values shown.
    panelSettingsRead_ = false;
    panelTop_ = storedInteger(settings_, kTopKey, 1);
    panelMiddle_ = storedInteger(settings_, kMiddleKey, 1);
    panelThird_ = 0;
    const int stats[2] = { storedInteger(settings_, kStat1Key, 3), storedInteger(settings_, kStat2Key, 3) };
    const int types[2] = { storedInteger(settings_, kType1Key, 2), storedInteger(settings_, kType2Key, 2) };
    const int mainWidth = mainWindowWidth();
    int width = storedInteger(settings_, kWidthKey, mainWidth / 3);
    for (int i = 0; i < 2; ++i) {
        charts_[i]->statList()->setCurrentIndex(std::clamp(stats[i], 0, 3));
        QToolButton* style = charts_[i]->styleButton(styleButtonOfCode(types[i]));
        if (!style->isChecked())
            style->click();
    }
    width = std::min(std::max(width, 100), std::max(100, mainWidth / 2));
    rightWidth_ = width;
    panelSettingsRead_ = true;
    rightNotebook_->setVisible(true);
    rightStrip_->setVisible(false);
    // The width is applied once the window is laid out at its size.
    widthPending_ = true;
    QTimer::singleShot(0, this, &TopicWindow::applyPendingWidth);
}

void TopicWindow::applyPendingWidth()
{
    if (!widthPending_ || !isVisible() || split_->width() <= 0)
        return;
    widthPending_ = false;
    setRightPanelWidth(rightWidth_);
    RightPanelResize(rightWidth_);
    ComparisonPanelResize();
}

void TopicWindow::storePanelSettings()
{
    if (!panelSettingsRead_)
        return;
    OptionStore& o = settings_;
    o.setValue(kTopKey, panelTop_);
    o.setValue(kMiddleKey, panelMiddle_);
    o.setValue(kStat1Key, charts_[0]->statList()->currentIndex());
    o.setValue(kStat2Key, charts_[1]->statList()->currentIndex());
    o.setValue(kWidthKey, rightWidth_);
    const auto typeCode = [](const ComparisonChart* chart) {
        return chart->styleButton(1)->isChecked() ? 2 : chart->styleButton(2)->isChecked() ? 3 : 1;
    };
    o.setValue(kType1Key, typeCode(charts_[0]));
    o.setValue(kType2Key, typeCode(charts_[1]));
}

int TopicWindow::rightPanelWidth() const
{
    return split_->sizes().value(1);
}

void TopicWindow::setRightPanelWidth(int width)
{
    const int total = split_->width() - split_->handleWidth();
    if (total <= 0) {
        split_->setSizes({ std::max(1, 1000 - width), width });
        return;
    }
    width = std::min(width, std::max(kClosedWidth, total - 50));
    split_->setSizes({ total - width, width });
}

void TopicWindow::RightPanelResize(int width)
{
    if (width < 100) {
        if (width != kClosedWidth)
            setRightPanelWidth(kClosedWidth);
        rightNotebook_->hide();
        rightStrip_->show();
        rightWidth_ = kClosedWidth;
    } else {
        rightStrip_->hide();
        rightNotebook_->show();
        rightWidth_ = width;
    }
    storePanelSettings();
}

void TopicWindow::OpenRightPanelClick()
{
    setRightPanelWidth(kOpenWidth);
    rightStrip_->hide();
    rightNotebook_->show();
    rightWidth_ = rightPanelWidth();
    storePanelSettings();
    currentRow_ = -1;
    TopicGridSelectCell(grid_->currentGridRow());
}

void TopicWindow::CloseRightPanelClick()
{
    rightNotebook_->hide();
    rightStrip_->show();
    setRightPanelWidth(kClosedWidth);
    rightWidth_ = kClosedWidth;
    storePanelSettings();
}

void TopicWindow::ComparisonPanelResize()
{
    if (!isVisible() || !chartSplit_)
        return;
    const int height = chartSplit_->height();
    const int weights = panelTop_ + panelMiddle_ + panelThird_;
    if (weights <= 0 || height <= 0)
        return;
    const auto none = [](const ComparisonChart* chart) {
        return chart->indepList()->currentText() == QStringLiteral("<none>");
    };
    int middle = int(std::lround(double(panelMiddle_) * (comparisonsPage_->height() - 6) / weights));
    middle = std::clamp(middle, kChartBarHeight, std::max(kChartBarHeight, height - kChartBarHeight));
    if (none(charts_[1]))
        middle = kChartBarHeight;
    else if (none(charts_[0]))
        middle = height - kChartBarHeight;
    chartSplit_->setSizes({ std::max(kChartBarHeight, height - middle), middle });
}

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
    for (ComparisonChart* chart : charts_)
        chart->ShowBarChart(source);
}

void TopicWindow::TopicGridSelectCell(int row)
{
    if (row < 1 || row >= grid_->rowCount())
        return;
    // A batch does not redraw the right panel between its models.
    if (rightNotebook_->isVisible() && row != currentRow_ && !batchRunning_) {
        if (rightNotebook_->currentWidget() == comparisonsPage_) {
            chartTopicText_ = grid_->cell(ColKeywords, row);
            if (!session_.project().IndependentVariables.isEmpty() && !chartTopicText_.isEmpty())
                drawCharts();
        }
        if (rightNotebook_->currentWidget() == suggestionsPage_ && enrichment_->suggestionsReady()
            && !grid_->cell(ColKeywords, row).isEmpty()) {
            FillSuggestionTree(row, confidence_->value());
            // The contexts of the first suggestion.
            currentRow_ = row;
            lastKwicItem_.clear();
            for (int i = 0; i < suggestTree_->topLevelItemCount(); ++i)
                if (suggestTree_->topLevelItem(i)->childCount() > 0) {
                    ShowTopicKwic(suggestTree_->topLevelItem(i)->child(0)->text(0).replace(QLatin1Char(' '), QLatin1Char('_')));
                    break;
                }
        }
    }
    currentRow_ = row;
}

void TopicWindow::RightNotebookChange()
{
    currentRow_ = -1;
    TopicGridSelectCell(grid_->currentGridRow());
}

void TopicWindow::Hidemenus1Click()
{
    auto* form = qobject_cast<MainWindow*>(dialogOwnerWindow());
    // The page controls the window sits in: the inner one (the "Extraction " page's) and the outer one.
    QList<QTabWidget*> pagers;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            pagers << tabs;
    QTabWidget* inner = pagers.value(0);
    QTabWidget* outer = pagers.value(1);
    if (!menusHidden_) {
        menusHidden_ = true;
        innerTabsShown_ = inner && inner->tabBar()->isVisible();
        outerTabsShown_ = outer && outer->tabBar()->isVisible();
        phraseBar_->hide();
        for (QTabWidget* tabs : pagers)
            tabs->tabBar()->hide();
        if (StatusBar* status = programStatusBar())
            status->hide();
        if (form) {
            form->setWindowFlag(Qt::FramelessWindowHint, true);
            form->show();
        }
    } else {
        menusHidden_ = false;
        phraseBar_->show();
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
    hideMenus_->setChecked(menusHidden_);
}

void TopicWindow::Sortbysimilarity1Click()
{
    grid_->sortByColumn(ColOrder, true);
    similarityOrder_ = true;
}

void TopicWindow::PopupMenu1Popup()
{
    sortBySimilarity_->setEnabled(!similarityOrder_);
    hideMenus_->setChecked(menusHidden_);
}

void TopicWindow::SavePhrasesBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), true, QStringLiteral("Topics"), true, *grid_);
}

void TopicWindow::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    const ExtractionSettings options = currentExtractionSettings(settings_);
    static const char* const units[] = { "by Document", "by Paragraph", "by Sentence" };
    const QString title = QStringLiteral("Extraction of %1 topics %2 (loading >= %3)")
                              .arg(nbTopics_->value())
                              .arg(QString::fromLatin1(units[std::clamp(options.segmentBy, 0, 2)]))
                              .arg(QString::number(options.loading, 'f', 2));
    PrintTheGrid(title, grid_, device);
}

void TopicWindow::Keep3Click()
{
    try {
        session_.data().Reports().AddGridPage(title_, description_, false, *grid_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TopicWindow::CopyTableAsText()
{
    QRect block = grid_->selectedBlock();
    QApplication::clipboard()->setText(block.isValid() ? grid_->blockToText(block) : grid_->toText());
}

void TopicWindow::CopyTableAsHtml()
{
    CopyGridToClipboard(grid_);
}

void TopicWindow::CopyTableAsBitmap()
{
    // Drawn without a current row, which comes back afterwards.
    const int row = grid_->currentGridRow();
    grid_->clearSelection();
    grid_->setCurrentIndex(QModelIndex());
    CopyGridAsPicture(grid_);
    if (row >= grid_->fixedRows())
        grid_->selectGridRow(row);
}

void TopicWindow::FitRowHeights()
{
    // Rows keep one line of keywords, so that a run's topics fit the window side by side; only a TOPIC
    // label of several lines takes a second line. The whole texts are in the cells' tooltips.
    QFont boldFont = grid_->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int twoLines = 2 * bold.lineSpacing() + 4;
    for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r) {
        // A label's own line break makes its second line; a long label is cut like the keywords.
        const bool twoLineLabel = grid_->cell(ColTopic, r).trimmed().contains(QLatin1Char('\n'));
        grid_->setRowHeight(r, std::max(twoLineLabel ? twoLines : 0, grid_->defaultRowHeight()));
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
    const int maximum = std::max(nbTopics_->minimum(), std::min(300, includedCount / 5));
    nbTopics_->setMaximum(maximum);
}

void TopicWindow::clearRows()
{
    grid_->setRowCount(2);
    for (int c = 0; c < kTopicColumns; ++c)
        grid_->setCell(c, 1, QString());
}

void TopicWindow::SettingsBtnClick()
{
    if (auto* dialog = qobject_cast<ExtractionSettingsDialog*>(globalWindow(QStringLiteral("ExtractionSettings"))))
        dialog->showOnPage(ExtractionSettingsDialog::TopicsPage);
}

void TopicWindow::TopicOptionsBtnClick()
{
    // Made at the first use and kept with the window, so its choices last for the whole process.
    if (!options_)
        options_ = new TopicOptionsDialog(this);
    options_->exec();
}

void TopicWindow::CheckButtons()
{
    const bool rows = grid_->rowCount() > 1 && !grid_->cell(ColKeywords, 1).isEmpty();
    deleteBtn_->setEnabled(rows);
    editBtn_->setEnabled(rows);
    multipleBtn_->setEnabled(!batchRunning_);
    mergeBtn_->setEnabled(rows && grid_->rowCount() > 2);
    saveBtn_->setEnabled(rows && !runState_.TopicRunStopped);
    for (QPushButton* b : { savePhrasesBtn_, printPhrasesBtn_, keep3_, retrievalBtn_, mappingBtn_, crossTabBtn_, dendro2Btn_, tableauBtn_ })
        b->setEnabled(rows);
    const QString work = session_.program().WorkFolder;
    infoBtn_->setEnabled(!work.isEmpty()
        && (QFile::exists(work + QStringLiteral("FACTORS.OUT")) || QFile::exists(work + QStringLiteral("NMF.OUT"))));
}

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
    const QStringList items = includedItems();
    clearRows();
    ProcessPendingEvents();

    const ExtractionSettings options = currentExtractionSettings(settings_);
    st.UseNNMF = options.nnmf;
    grid_->setColWidth(ColEigenvalue, options.nnmf ? 0 : 90);
    if (items.size() < 20) {
        ShowProgramMessage(QStringLiteral("Not enough items for topic extraction (minimum 20)!"));
        return;
    }
    saveBtn_->setEnabled(false);
    setTopicMaximum(int(items.size()));
    topicMinWeight_ = options.loading;
    st.TopicMinWeight = options.loading;
    enrichment_ = std::make_unique<TopicEnrichment>();
    suggestTree_->clear();
    hitGrid_->setRowCount(1);
    hitGrid_->setCell(0, 0, QString());
    lastKwicItem_.clear();

    TopicRunSettings settings;
    settings.segmentBy = options.segmentBy < 0 ? 1 : options.segmentBy;
    settings.minWeight = options.loading;
    settings.factorAnalysis = !options.nnmf;
    settings.pruning = options.pruning;
    settings.correlType = correlType_->currentIndex();
    settings.randomSeed = options.randomSeed;
    settings.fixedSeed = options.fixedSeed();
    settings.topicCount = nbTopics_->value();
    settings.workFolder = session_.program().WorkFolder;
    std::unique_ptr<TopicRunSource> source = sourceFactory();
    recordsReady_ = false;
    const TopicRunOutcome outcome = runWindow_->execute(settings, *source);
    if (!outcome.message.isEmpty())
        ShowProgramMessage(outcome.message);
    if (outcome.status != TopicRunOutcome::Done) {
        st.TopicRunStopped = true;
        clearRows();
        CheckButtons();
        return;
    }
    fillRows(outcome);
    RunEnrichment();
    // The rows stand in similarity order: ORDER keeps it, and without clustering they go by coherence.
    similarityOrder_ = true;
    if (options.clusterTopics) {
        grid_->sortByColumn(ColOrder, true);
    } else {
        similarityOrder_ = false;
        grid_->sortByColumn(ColCoherence, false);
    }
    grid_->setColWidth(ColOrder, 0);
    UpdateColumnVisibility();
    // Rows whose TOPIC has more than one line get twice the header's height; every row then as high as
    // its keywords need.
    const int header = grid_->horizontalHeader()->height();
    for (int r = 1; r < grid_->rowCount(); ++r) {
        const QString topic = grid_->cell(ColTopic, r);
        const int crlf = int(topic.indexOf(QStringLiteral("\r\n"))) + 1;
        if (crlf < topic.size() - 4 && grid_->rowHeight(r) < 1.5 * header)
            grid_->setRowHeight(r, 2 * header);
    }
    FitRowHeights();
    const bool suggestions = options.topicEnrichment;
    rightNotebook_->setTabVisible(rightNotebook_->indexOf(suggestionsPage_), suggestions);
    if (!suggestions)
        rightNotebook_->setCurrentWidget(comparisonsPage_);
    currentRow_ = -1;
    if (grid_->rowCount() > 1) {
        grid_->selectGridRow(1);
        TopicGridSelectCell(1);
    }
    status_ = QStringLiteral("Coherence:  R= ") + QString::number(st.CoherenceR, 'f', 3) + QStringLiteral("    Q=")
        + QString::number(st.CoherenceQ, 'f', 3);
    if (st.UseNNMF)
        status_ += QStringLiteral("   Seed=") + QString::number(st.TopicSeed);
    GetTopicModelDescription(settings);
    statusLabel_->setText(status_);
    SetStatusTextNow(status_);
    CheckButtons();
    lastRunDone_ = true;
}

std::vector<TopicCells> TopicWindow::topicCells() const
{
    std::vector<TopicCells> rows;
    for (int r = 1; r < grid_->rowCount(); ++r)
        rows.push_back({ grid_->cell(ColNo, r), grid_->cell(ColTopic, r), grid_->cell(ColKeywords, r),
            grid_->cell(ColExceptions, r), grid_->cell(ColCorrections, r) });
    return rows;
}

void TopicWindow::PrepareTempDict()
{
    QStringList substitutions;
    const QStringList text = TopicsToDictionaryText(
        topicCells(), currentExtractionSettings(settings_).topicWeights, runState_.TopicWordTable, &substitutions);
    // Engine session 2 with the topics as its dictionary and their corrections as its substitutions.
    RunDictionarySession(session_, vx::runWindow(), EngineInstance::Topics, TempDictionaryLinesOf(text), substitutions);
}

void TopicWindow::onTopicSession(const std::function<void()>& command)
{
    // The main window's word grid is not redrawn while the topics' session is in place.
    auto* form = qobject_cast<MainWindow*>(dialogOwnerWindow());
    QPointer<QWidget> words = form ? form->wordGrid() : nullptr;
    if (words)
        words->setUpdatesEnabled(false);
    RunThenRestoreMainAnalysis(session_, vx::runWindow(), [&] {
        PrepareTempDict();
        command();
    });
    if (words)
        words->setUpdatesEnabled(true);
}

void TopicWindow::showFreeOnTopics(DockableWindow* window, const std::function<void()>& open)
{
    onTopicSession([&] {
        if (window)
            ShowDetachedUntilHidden(*window, open, runUntilHidden);
    });
}

int TopicWindow::retrievalUnit(bool keywords) const
{
    // "Same case", "Same document": documents; "Same paragraph": paragraphs; "Same sentence", "Window
    // of n words": sentences (documents without keywords).
    const auto* window = dynamic_cast<const QWidget*>(cooccurrencePort());
    const auto* occurrence = window ? window->findChild<QComboBox*>(QStringLiteral("OccIndicator")) : nullptr;
    switch (occurrence ? occurrence->currentIndex() : -1) {
    case 2:
        return 1;
    case 3:
    case 4:
        return keywords ? 2 : 0;
    default:
        return 0;
    }
}

namespace
{
    // The topic's items as codes of retrieval (character 31 between them; a phrase's blanks as "_").
    QString retrievalCodes(const QString& keywords)
    {
        QStringList codes;
        for (const QString& item : SplitKeywords(keywords))
            codes << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
        return codes.join(QChar(31));
    }
} // namespace

void TopicWindow::Search2Click(const QString& variable, const QString& label)
{
    const QString keywords = chartTopicText_.isEmpty() ? grid_->cell(ColKeywords, grid_->currentGridRow()) : chartTopicText_;
    if (retrieveCodes)
        retrieveCodes(retrievalCodes(keywords), retrievalUnit(!keywords.isEmpty()), variable + QLatin1Char('\t') + label, 2);
}

void TopicWindow::KeywordRetrieval1Click()
{
    const int row = grid_->currentGridRow();
    const QString keywords = row >= 1 ? grid_->cell(ColKeywords, row) : QString();
    if (keywords.trimmed().isEmpty() || !retrieveCodes)
        return;
    retrieveCodes(retrievalCodes(keywords), retrievalUnit(true), QString(), 2);
}

void TopicWindow::KeywordinContext2Click()
{
    const int row = grid_->currentGridRow();
    if (row < 1 || !showContexts)
        return;
    QStringList items;
    for (const QString& item : SplitKeywords(grid_->cell(ColKeywords, row)))
        items << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!items.isEmpty())
        showContexts(items.join(QLatin1Char(';')));
}

void TopicWindow::CrossTabBtnClick()
{
    CrosstabPort* port = crosstabPort();
    auto* crosstab = dynamic_cast<CrosstabWindow*>(port);
    // With the developer features the chart panel charts the topics in the crosstab's comparison pane;
    // afterwards it is taken off and goes back where it was (also after an error).
    ChartPanel* panel = crosstab && main_.DeveloperFeatures && chartPanel ? chartPanel() : nullptr;
    struct PanelBack {
        QPointer<ChartPanel> panel;
        QPointer<QWidget> home;
        QPointer<QWidget> pane;
        ~PanelBack()
        {
            if (!panel || !pane || panel->host() != pane.data())
                return;
            if (home) {
                panel->Attach(home);
            } else {
                panel->Detach();
                panel->hide();
            }
        }
    } back { panel, panel ? panel->host() : nullptr, crosstab ? crosstab->ComparisonHost : nullptr };
    showFreeOnTopics(crosstab ? static_cast<DockableWindow*>(crosstab) : dynamic_cast<DockableWindow*>(port),
        [port, crosstab, panel] {
            // The topics stand by keyword frequency.
            if (crosstab) {
                crosstab->SortTableListDropDown();
                crosstab->SortTableList->setCurrentIndex(int(SortOrder::KeywordFrequency));
                crosstab->SortTableListChange();
            }
            port->resetCrosstabComputed();
            port->crosstabPageShown();
            // The pane takes the panel once the window shows.
            if (panel)
                QTimer::singleShot(0, crosstab, [crosstab] {
                    crosstab->RefreshCrossTabButtons();
                    crosstab->DisplayCharts();
                });
        });
}

void TopicWindow::Dendro2BtnClick()
{
    CooccurrencePort* port = cooccurrencePort();
    showFreeOnTopics(dynamic_cast<DockableWindow*>(port), [port] { port->showDendrogramOfKeywords(); });
}

void TopicWindow::TableauBtnClick()
{
    if (!exportToTableau)
        return;
    onTopicSession([this] { exportToTableau(); });
}

void TopicWindow::MappingBtnClick()
{
    ModelCommands* commands = modelCommands ? modelCommands() : nullptr;
    if (!mapItems || !commands || grid_->cell(ColKeywords, 1).isEmpty())
        return;
    // The items are the topics' categories; the selected rows' are ticked.
    const QStringList text = TopicsToDictionaryText(topicCells(), true, runState_.TopicWordTable, nullptr);
    QStringList items;
    for (const QString& line : text)
        if (!line.startsWith(QLatin1Char('\t')))
            items << line;
    QStringList ticked;
    const QModelIndexList selected = grid_->selectionModel()->selectedRows();
    for (const QModelIndex& index : selected)
        ticked << items.value(index.row() + grid_->fixedRows() - 1);
    if (ticked.isEmpty())
        ticked << items.value(grid_->currentGridRow() - 1);

    // The current model is put aside while the topics are the categorization dictionary.
    if (!commands->SaveCurrentDict()) {
        ShowErrorMessage(QStringLiteral("The categorization model cannot be kept aside for the map."));
        return;
    }
    CategorizationModel& model = commands->model();
    struct Back {
        ModelCommands& commands;
        Session& session;
        ~Back()
        {
            try {
                commands.RestoreCurrentDict();
                commands.model().markChanged();
                RunSessionAnalysis(session, vx::runWindow());
            } catch (const std::exception& e) {
                ShowErrorMessage(QString::fromUtf8(e.what()));
            }
        }
    } back { *commands, session_ };
    try {
        model.tree = CategoryTree::fromLines(text);
        model.canSelect = false;
        TextProcessingOptions& o = model.options();
        o.CategorizationActive = true;
        o.IncludeLevel = 1;
        o.CatOnly = false;
        o.AsShown = 0;
        o.Overlap = true;
        o.MaxItems = false;
        o.ForceExclude = false;
        o.ForceInclude = CheckState::Unchecked;
        o.ForceExclude2 = false;
        model.markChanged();
        session_.project().DatePeriods.PeriodKind = -1;
        RunSessionAnalysis(session_, vx::runWindow());
        mapItems(3, items, ticked);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TopicWindow::InfoBtnClick()
{
    TopicModelView view(session_, runState_, this);
    view.fillPending = true;
    view.exec();
}

void TopicWindow::TopicInfoClick()
{
    const int row = grid_->currentGridRow();
    if (row < 1)
        return;
    TopicStatDialog dialog(session_, runState_, this);
    dialog.Execute(grid_->cell(ColKeywords, row));
}

void TopicWindow::Panel1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnrichmentWindow window(session_, settings_, spelling_, *enrichment_, this);
    window.speller = enrichmentSpeller;
    QApplication::restoreOverrideCursor();
    window.exec();
}

void TopicWindow::MultipleTopicsBtnClick()
{
    runState_.CachedUnitCode.clear();
    runState_.TopicRunStopped = false;
    // The range is remembered while the program runs.
    static BatchRequest remembered;
    BatchRequest request = remembered;
    request.greatest = std::min(request.greatest, nbTopics_->maximum());
    bool accepted = false;
    if (chooseBatch) {
        accepted = chooseBatch(request);
    } else {
        const ExtractionSettings options = currentExtractionSettings(settings_);
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Topic model generator"));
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
        QSpinBox* least = spin(QStringLiteral("Extract from:"), 3, nbTopics_->maximum(), request.least);
        QSpinBox* greatest = spin(QStringLiteral("to:"), 3, nbTopics_->maximum(), request.greatest);
        QSpinBox* step = spin(QStringLiteral("topics by increment of:"), 1, 100, request.step);
        QSpinBox* replications = spin(QStringLiteral("Replications:"), 1, 100, request.replications);
        replications->setEnabled(options.nnmf);
        static const char* const units[] = { "documents", "paragraphs", "sentences" };
        form->addWidget(new QLabel(QStringLiteral("Method: %1 (Segmentation: %2, Loading: %3)")
                                       .arg(options.nnmf ? QStringLiteral("NNMF") : QStringLiteral("Factor Analysis"))
                                       .arg(QString::fromLatin1(units[std::clamp(options.segmentBy, 0, 2)]))
                                       .arg(QString::number(options.loading, 'f', 2)),
            &d));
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
    struct Cleanup {
        TopicWindow* w;
        ~Cleanup()
        {
            w->batchRunning_ = false;
            w->session_.data().Reports().state().MultipleTopicsRunning = false;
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
        const int replications = options.nnmf && options.randomSeed ? std::max(1, request.replications) : 1;
        const int total = int(counts.size()) * replications;
        ++batchCount_;
        session_.data().Reports().state().ChangeMarkerText
            = QStringLiteral("Topic modeling batch #") + QString::number(batchCount_);
        int model = 0;
        for (int count : counts) {
            nbTopics_->setValue(count);
            for (int r = 1; r <= replications; ++r) {
                ++model;
                st.TopicRunNote = QStringLiteral(" (%1 of %2 topic models)").arg(model).arg(total);
                FindTopicsClick();
                // Only finished models are measured and kept.
                if (!lastRunDone_ || st.TopicRunStopped || st.FactorCancel)
                    break;
                BatchModelStatistics s;
                s.topics = count;
                s.run = r;
                s.seed = options.randomSeed ? QString::number(st.TopicSeed) : options.seedText;
                s.coherenceR = st.CoherenceR;
                s.coherenceQ = st.CoherenceQ;
                s.coherenceNpmi = st.CoherenceNpmi;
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
                session_.data().Reports().AddGridPage(title_, description_, true, *grid_);
            }
            if (st.TopicRunStopped || st.FactorCancel || !lastRunDone_)
                break;
        }
        batchRunning_ = false;
        QString error;
        if (!SaveBatchStatistics(session_.program().WorkFolder, lines, &error)) {
            ShowErrorMessage(error);
            return lines;
        }
        StringGrid table;
        table.setColCount(int(lines.first().count(QLatin1Char('\t'))) + 1);
        table.setRowCount(int(lines.size()));
        table.setFixedRows(1);
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList fields = lines[r].split(QLatin1Char('\t'));
            for (int c = 0; c < fields.size(); ++c)
                table.setCell(c, r, fields[c]);
        }
        session_.data().Reports().AddGridPage(QStringLiteral("Statistics"),
            QStringLiteral("Run time = %1 seconds").arg(QString::number(clock.elapsed() / 1000.0, 'f', 1)), true,
            table);
        session_.data().Reports().WriteChangeMarker(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    return lines;
}

void TopicWindow::fillRows(const TopicRunOutcome& outcome)
{
    std::vector<int> kept;
    for (std::size_t t = 0; t < outcome.topics.size(); ++t)
        if (!outcome.topics[t].keywords.isEmpty())
            kept.push_back(int(t));
    grid_->beginUpdate();
    grid_->setRowCount(std::max(2, int(kept.size()) + 1));
    int row = 1;
    for (int t : kept) {
        const ExtractedTopic& topic = outcome.topics[std::size_t(t)];
        grid_->setCell(ColNo, row, QString::number(t + 1));
        grid_->setCell(ColKeywords, row, topic.keywords);
        grid_->setCell(ColCoherence, row, QString::number(topic.coherence, 'f', 3));
        if (topic.hasEigenvalue)
            grid_->setCell(ColEigenvalue, row, QString::number(topic.eigenvalue, 'f', 2));
        ++row;
    }
    grid_->endUpdate();
    for (int r = 1; r <= int(kept.size()); ++r)
        grid_->setCell(ColOrder, r, QString::number(r));
}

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
    for (int r = 1; r < grid_->rowCount(); ++r)
        topics.push_back({ grid_->cell(ColNo, r), grid_->cell(ColTopic, r), grid_->cell(ColKeywords, r) });
    // Both stay with the window: the later passes and the suggestion tree read them.
    enrichmentSource_ = enrichmentSource();
    enrichmentProgress_ = enrichmentProgress();
    EnrichmentSource* source = enrichmentSource_.get();
    EnrichmentProgress* progress = enrichmentProgress_.get();
    session_.progress().StopRequested = false;
    enrichmentRunning_ = true;
    try {
        enrichment_->run(topics, runState_.TopicWordTable, *source, *progress, o,
            o.misspellings && enrichmentSpeller ? enrichmentSpeller() : EnrichmentSpeller {});
    } catch (const std::exception& e) {
        enrichmentRunning_ = false;
        ShowProgress(QString(), false, 0);
        ShowErrorMessage(QStringLiteral("Topic enrichment failed: ") + QString::fromUtf8(e.what()));
        return;
    }
    grid_->beginUpdate();
    for (int r = 1; r < grid_->rowCount() && r < enrichment_->rowCount(); ++r) {
        grid_->setCell(ColTopic, r, enrichment_->topicName(r));
        if (o.enrichment) {
            grid_->setCell(ColKeywords, r, enrichment_->keywordText(r));
            if (enrichment_->order(r) > 0)
                grid_->setCell(ColOrder, r, QString::number(enrichment_->order(r)));
        }
    }
    grid_->endUpdate();
    QElapsedTimer shown;
    for (int r = 1; r < grid_->rowCount(); ++r) {
        if (!shown.isValid() || shown.elapsed() >= 500) {
            progress->show(QStringLiteral("Computing frequencies"), 100.0 * r / grid_->rowCount(), false);
            shown.start();
        }
        UpdateFrequencies(r);
    }
    ShowProgress(QString(), false, 0);
    enrichmentRunning_ = false;
}

void TopicWindow::FillSuggestionTree(int row, int perMille)
{
    if (row < 1 || row >= grid_->rowCount())
        return;
    const std::vector<SuggestionGroup> groups = enrichment_->suggestionTree(grid_->cell(ColNo, row),
        grid_->cell(ColKeywords, row), grid_->cell(ColExceptions, row), grid_->cell(ColCorrections, row), perMille);
    fillingTree_ = true;
    suggestTree_->setUpdatesEnabled(false);
    suggestTree_->clear();
    QFont bold = suggestTree_->font();
    bold.setBold(true);
    for (const SuggestionGroup& g : groups) {
        auto* root = new QTreeWidgetItem(suggestTree_, QStringList { g.caption });
        root->setFont(0, bold);
        if (g.items.empty())
            continue;
        root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
        root->setCheckState(0, g.checked ? Qt::Checked : Qt::Unchecked);
        for (const SuggestionItem& i : g.items) {
            auto* child = new QTreeWidgetItem(root, QStringList { i.text });
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, i.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    suggestTree_->expandAll();
    suggestTree_->setUpdatesEnabled(true);
    fillingTree_ = false;
}

void TopicWindow::ConfidenceLevelChange()
{
    const int p = confidence_->value();
    levelStr_->setText(p <= 20 ? QStringLiteral("Lower")
            : p <= 40      ? QStringLiteral("Moderate")
            : p <= 60      ? QStringLiteral("High")
            : p <= 80      ? QStringLiteral("Higher")
                           : QStringLiteral("Highest"));
    if (enrichment_->suggestionsReady())
        FillSuggestionTree(grid_->currentGridRow(), int(std::lround(p * 1.2 + 80)));
}

void TopicWindow::SuggestTreeItemChecked(QTreeWidgetItem* item)
{
    if (fillingTree_ || !item)
        return;
    const int row = grid_->currentGridRow();
    if (row < 1 || row >= grid_->rowCount())
        return;
    const QString number = grid_->cell(ColNo, row);
    const bool checked = item->checkState(0) == Qt::Checked;
    fillingTree_ = true;
    if (!item->parent()) {
        // A group gives its state to all its children.
        for (int i = 0; i < item->childCount(); ++i) {
            item->child(i)->setCheckState(0, item->checkState(0));
            enrichment_->setUnchecked(number, item->child(i)->text(0), !checked);
        }
    } else {
        enrichment_->setUnchecked(number, item->text(0), !checked);
    }
    fillingTree_ = false;
}

void TopicWindow::UpdateColumnVisibility()
{
    for (int c : { int(ColExceptions), int(ColCorrections) }) {
        bool any = false;
        for (int r = 1; r < grid_->rowCount() && !any; ++r)
            any = !grid_->cell(c, r).isEmpty();
        grid_->setColWidth(c, any ? 300 : 0);
    }
}

void TopicWindow::UpdateFrequencies(int row)
{
    if (!recordsReady_) {
        records_ = recordFrequencies();
        recordsReady_ = true;
    }
    const QStringList included = includedItems();
    const QString key = QLatin1Char(' ') + grid_->cell(ColNo, row) + QLatin1Char(' ');
    QStringList items;
    for (QString item : SplitKeywords(grid_->cell(ColKeywords, row))) {
        if (item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')) && item.size() >= 2)
            item = item.mid(1, item.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        item.remove(QLatin1Char(';'));
        item.replace(QLatin1Char(' '), QLatin1Char('_'));
        items << item;
    }
    items.sort();
    std::vector<std::pair<int, double>> weighted;
    for (const QString& item : items) {
        const auto it = std::lower_bound(included.begin(), included.end(), item);
        const int position = it != included.end() && *it == item ? int(it - included.begin()) : -1;
        weighted.emplace_back(position, GetTopicWordLoading(runState_.TopicWordTable, item, key));
    }
    const TopicFrequency f = SumTopicFrequencies(weighted, records_);
    grid_->setCell(ColFreq, row, QString::number(f.frequency));
    grid_->setCell(ColCases, row, QString::number(f.cases));
    const int analysed = int(records_.size());
    grid_->setCell(ColPercentCases, row,
        QString::number(analysed > 0 ? 100.0 * f.cases / analysed : 0.0, 'f', 2) + QLatin1Char('%'));
}

void TopicWindow::GetTopicModelDescription(const TopicRunSettings& settings)
{
    const TopicRunState& st = runState_;
    static const char* const units[] = { "by Document", "by Paragraph", "by Sentence" };
    title_ = QStringLiteral("Extraction of ") + QString::number(nbTopics_->value()) + QStringLiteral(" topics with ")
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
        for (int r = row; r + 1 < g.rowCount(); ++r) {
            for (int c = 0; c < g.colCount(); ++c)
                g.setCell(c, r, g.cell(c, r + 1));
            g.setRowHeight(r, g.rowHeight(r + 1));
        }
        g.setRowCount(g.rowCount() - 1);
    }

    QString chooseFromList(QWidget* parent, const QStringList& entries, int preselected)
    {
        QDialog d(parent);
        d.setWindowTitle(QStringLiteral("Merge Topic"));
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(new QLabel(QStringLiteral("Select the topic to merge into:"), &d));
        auto* list = new QListWidget(&d);
        list->setObjectName(QStringLiteral("FactorList"));
        list->addItems(entries);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        layout->addWidget(buttons);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QObject::connect(list, &QListWidget::currentRowChanged, ok, [ok](int r) { ok->setEnabled(r >= 0); });
        list->setCurrentRow(preselected);
        ok->setEnabled(list->currentRow() >= 0);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted || !list->currentItem())
            return QString();
        return list->currentItem()->text();
    }
} // namespace

QString TopicWindow::SaveDictBtnClick()
{
    auto* form = globalWindowAs<MainWindow>(QStringLiteral("Form1"));
    DictionaryTreePanel* panel = form ? form->dictionaryTreePanel() : nullptr;
    QString file;
    if (chooseModelFile) {
        file = chooseModelFile();
    } else {
        QFileDialog save(this, QStringLiteral("Save topics into a dictionary"), session_.program().ModelsFolder,
            QStringLiteral("Categorization model (*.wmodel)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.setDefaultSuffix(QStringLiteral("wmodel"));
        if (save.exec() == QDialog::Accepted && !save.selectedFiles().isEmpty())
            file = save.selectedFiles().first();
    }
    if (file.isEmpty())
        return QString();
    if (form && panel && !form->model().tree.isEmpty() && !panel->commands().currentModel().isEmpty())
        panel->commands().AskSaveCategorizationModel();
    CategorizationModel scratch { session_.options(), session_.dictionaryLists() };
    CategorizationModel& model = form ? form->model() : scratch;
    QStringList lines;
    QElapsedTimer shown;
    for (int r = 1; r < grid_->rowCount(); ++r) {
        if (!shown.isValid() || shown.elapsed() >= 500) {
            ShowProgress(QStringLiteral("Saving dictionary"), false, 100.0 * r / grid_->rowCount());
            shown.start();
        }
        if (grid_->cell(ColKeywords, r).trimmed().isEmpty())
            continue;
        QString name = grid_->cell(ColTopic, r);
        while (!name.isEmpty() && QStringLiteral("\r\n ").contains(name.back()))
            name.chop(1);
        while (!name.isEmpty() && QStringLiteral("\r\n ").contains(name.front()))
            name.remove(0, 1);
        name.remove(QLatin1Char(';'));
        name.replace(QStringLiteral("\r\n"), QStringLiteral(" & "));
        if (name.isEmpty())
            name = QStringLiteral("TOPIC ") + grid_->cell(ColNo, r).trimmed();
        lines << name;
        const QString number = grid_->cell(ColNo, r);
        for (const QString& item : SplitKeywords(grid_->cell(ColKeywords, r)))
            lines << QStringLiteral("\t") + QString(item).replace(QLatin1Char(' '), QLatin1Char('_'))
                    + QStringLiteral(" (") + ShortestNumber(GetTopicWordLoading(runState_.TopicWordTable, item, number))
                    + QLatin1Char(')');
        for (const QString& item : SplitKeywords(grid_->cell(ColExceptions, r)))
            lines << QStringLiteral("\t") + QString(item).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(" (0)");
        for (const QString& item : SplitKeywords(grid_->cell(ColCorrections, r))) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq > 0)
                AddSubstitution(model, item.left(eq).trimmed(), item.mid(eq + 1).trimmed(), true, true);
        }
    }
    ShowProgress(QString(), false, 0);
    model.tree = CategoryTree::fromLines(lines);
    session_.options().Overlap = true;
    const QString written = SaveCategorizationModel(model, file, true);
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
    const int row = grid_->currentGridRow();
    if (grid_->rowCount() <= 2) {
        for (int c = 0; c < kTopicColumns; ++c)
            grid_->setCell(c, 1, QString());
    } else if (row >= 1 && row < grid_->rowCount()) {
        removeGridRow(*grid_, row);
        currentRow_ = -1;
        const int next = std::min(row, grid_->rowCount() - 1);
        grid_->selectGridRow(next);
        TopicGridSelectCell(next);
    }
    CheckButtons();
}

bool TopicWindow::MergeTopicInto(int source, const QString& entry)
{
    if (source < 1 || source >= grid_->rowCount() || entry.isEmpty())
        return false;
    int target = 0;
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (r != source && MergeListEntry(grid_->cell(ColTopic, r)) == entry)
            target = r;
    if (target == 0)
        return false;
    grid_->beginUpdate();
    grid_->setCell(ColKeywords, target, MergedKeywordText(grid_->cell(ColKeywords, target), grid_->cell(ColKeywords, source)));
    grid_->setCell(ColNo, target, MergedTopicNumber(grid_->cell(ColNo, target), grid_->cell(ColNo, source)));
    removeGridRow(*grid_, source);
    if (source < target)
        --target;
    FitRowHeights();
    UpdateFrequencies(target);
    grid_->endUpdate();
    grid_->selectGridRow(target);
    currentRow_ = -1;
    TopicGridSelectCell(target);
    CheckButtons();
    return true;
}

void TopicWindow::MergeFactorBtnClick()
{
    const int source = grid_->currentGridRow();
    if (source < 1 || grid_->rowCount() <= 2)
        return;
    QStringList entries;
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (r != source)
            entries << MergeListEntry(grid_->cell(ColTopic, r));
    const int preselected = source == 1 ? 0 : source - 2;
    const QString entry
        = chooseMergeTarget ? chooseMergeTarget(entries, preselected) : chooseFromList(this, entries, preselected);
    MergeTopicInto(source, entry);
}

void registerTopicWindows(ProgramSpellChecker& spelling)
{
    registerGlobalWindow(QStringLiteral("TTopicModelingDlg"), [&spelling](QWidget* mainWindow, Session& session) -> QObject* {
        auto* w = new TopicWindow(
            session, session.optionStore(), qobject_cast<MainWindow*>(mainWindow)->state(), spelling, mainWindow);
        w->hide();
        return w;
    });
}

} // namespace vx
