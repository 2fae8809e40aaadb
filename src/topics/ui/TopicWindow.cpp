// The topic window (see TopicWindow.h). Until topic enrichment exists, Run ends after the extraction with
// the frequency columns filled.
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StatusBar.h"
#include "common/ui/WidgetProgramWindows.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/project/DataModule.h"
#include "data/reports/ReportStores.h"
#include "data/writers/SaveTableCommand.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramSettings.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "common/ui/StringGrid.h"
#include "common/ui/UserDialogs.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisRun.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "mainwindow/ProgramBlock.h"
#include "topics/EngineTopicSource.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/TopicRunWindow.h"

#include "common/environment/ProgramState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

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

    int storedInteger(const QString& name, int defaultValue)
    {
        const QVariant v = mainOptions().value(name);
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

    std::vector<std::vector<double>> engineRecordFrequencies()
    {
        ComputeRecordFrequencyTable();
        std::vector<std::vector<double>> records;
        FastStringList& cases = CaseWordCounts();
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

TopicWindow::TopicWindow(QWidget* mainWindow)
    : DockableWindow(QStringLiteral("TopicModelingDlg"), QStringLiteral("Topic Modeling"), mainWindow)
{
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
    layout->addWidget(phraseBar_);

    split_ = new QSplitter(Qt::Horizontal, this);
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
    layout->addWidget(split_, 1);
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
    sortBySimilarity_ = popup_->addAction(QStringLiteral("Sort by similarity"), this, &TopicWindow::Sortbysimilarity1Click);
    sortBySimilarity_->setObjectName(QStringLiteral("Sortbysimilarity1"));
    sortBySimilarity_->setVisible(false);
    popup_->addSeparator();
    hideMenus_ = popup_->addAction(QStringLiteral("Hide menus"), this, &TopicWindow::Hidemenus1Click);
    hideMenus_->setObjectName(QStringLiteral("Hidemenus1"));
    hideMenus_->setCheckable(true);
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

    runWindow_ = new TopicRunWindow(this);
    connect(runBtn_, &QPushButton::clicked, this, &TopicWindow::FindTopicsClick);
    connect(settingsBtn_, &QPushButton::clicked, this, &TopicWindow::SettingsBtnClick);
    connect(optionsBtn_, &QPushButton::clicked, this, &TopicWindow::TopicOptionsBtnClick);
    connect(savePhrasesBtn_, &QPushButton::clicked, this, &TopicWindow::SavePhrasesBtnClick);
    connect(printPhrasesBtn_, &QPushButton::clicked, this, [this] { PrintPhrasesBtnClick(); });
    connect(keep3_, &QPushButton::clicked, this, &TopicWindow::Keep3Click);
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
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    connect(split_, &QSplitter::splitterMoved, this, [this] { RightPanelResize(rightPanelWidth()); });

    sourceFactory = [] { return std::make_unique<EngineTopicSource>(); };
    recordFrequencies = engineRecordFrequencies;
    includedItems = [] { return EngineTopicSource().items(); };
    chartSource = [](const QStringList& words) {
        ComparisonSource source;
        source.panel = 1;
        source.items = words;
        source.hits = [](const QStringList& items) { return ComparisonHits(items, false); };
        source.oneLocationPerCase = words.size() == 1 || ContentAnalysis_LeftoverToCategoryIsFinished(0);
        return source;
    };
    bindOptionControl(nbTopics_, QStringLiteral("TopicModelingDlg.NbTopics"));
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
        charts_[i] = new ComparisonChart(i + 1, chartSplit_);
        charts_[i]->setObjectName(i == 0 ? QStringLiteral("TopRightPanel") : QStringLiteral("MiddleRightPanel"));
        charts_[i]->setMinimumHeight(kChartBarHeight);
        charts_[i]->redraw = [this] {
            ComparisonPanelResize();
            drawCharts();
            storePanelSettings();
        };
        charts_[i]->selectVariables = [this] { return ChooseIndependentVariables(this, {}); };
        for (int style = 0; style < 3; ++style)
            connect(charts_[i]->styleButton(style), &QToolButton::clicked, this, [this] { storePanelSettings(); });
        palettes_[i] = ReadIniInteger(kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), charts_[i]->chart()->palette());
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
    levelStr_ = new QLabel(suggestionsPage_);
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

TopicWindow::~TopicWindow()
{
    // The charts' palettes go back to section "Topic Modeling" when the user changed them.
    for (int i = 0; i < 2; ++i)
        if (charts_[i] && charts_[i]->chart()->palette() != palettes_[i])
            WriteIniInteger(kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), charts_[i]->chart()->palette());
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

bool TopicWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nbTopics_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Shift held: the arrows step by 5.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shiftUp = event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Shift;
        nbTopics_->setSingleStep(!shiftUp && (key->modifiers() & Qt::ShiftModifier) ? 5 : 1);
        return false;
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
    noise_->setVisible(userDialogs().developerMode());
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
    panelTop_ = storedInteger(kTopKey, 1);
    panelMiddle_ = storedInteger(kMiddleKey, 1);
    panelThird_ = 0;
    const int stats[2] = { storedInteger(kStat1Key, 3), storedInteger(kStat2Key, 3) };
    const int types[2] = { storedInteger(kType1Key, 2), storedInteger(kType2Key, 2) };
    const int mainWidth = mainWindowWidth();
    int width = storedInteger(kWidthKey, mainWidth / 3);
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
    OptionStore& o = mainOptions();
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
    if (rightNotebook_->isVisible() && row != currentRow_) {
        if (rightNotebook_->currentWidget() == comparisonsPage_) {
            chartTopicText_ = grid_->cell(ColKeywords, row);
            if (!projectState().IndependentVariables.isEmpty() && !chartTopicText_.isEmpty())
                drawCharts();
        }
        // The suggestion page is filled by the enrichment, which is not part of this window yet.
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
    SaveTableToDisk(true, QStringLiteral("Topics"), true, *grid_);
}

void TopicWindow::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    const ExtractionSettings options = currentExtractionSettings();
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
        DM2().Reports().AddGridPage(title_, description_, false, *grid_);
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
    const QFontMetrics plain(grid_->font());
    QFont boldFont = grid_->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const auto textHeight = [this](const QFontMetrics& m, int col, const QString& text) {
        if (text.isEmpty() || grid_->colWidth(col) <= 0)
            return 0;
        return m.boundingRect(QRect(0, 0, std::max(1, grid_->colWidth(col) - 6), 100000), Qt::TextWordWrap, text).height();
    };
    for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r) {
        const int h = std::max(textHeight(bold, ColTopic, grid_->cell(ColTopic, r)),
                          textHeight(plain, ColKeywords, grid_->cell(ColKeywords, r)))
            + 4;
        grid_->setRowHeight(r, std::max(h, grid_->defaultRowHeight()));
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
    saveBtn_->setEnabled(rows && !topicRunState().TopicRunStopped);
    for (QPushButton* b : { savePhrasesBtn_, printPhrasesBtn_, keep3_ })
        b->setEnabled(rows);
}

void TopicWindow::FindTopicsClick()
{
    TopicRunState& st = topicRunState();
    st.TopicRunNote.clear();
    st.TopicRunStopped = false;
    const QStringList items = includedItems();
    st.CachedUnitCode.clear();
    clearRows();
    ProcessPendingEvents();

    const ExtractionSettings options = currentExtractionSettings();
    st.UseNNMF = options.nnmf;
    grid_->setColWidth(ColEigenvalue, options.nnmf ? 0 : 90);
    if (items.size() < 20) {
        ShowProgramMessage(QStringLiteral("Not enough items for topic extraction (minimum 20)!"));
        return;
    }
    saveBtn_->setEnabled(false);
    setTopicMaximum(int(items.size()));
    topicMinWeight_ = options.loading;
    suggestTree_->clear();
    hitGrid_->setRowCount(1);
    hitGrid_->setCell(0, 0, QString());

    TopicRunSettings settings;
    settings.segmentBy = options.segmentBy < 0 ? 1 : options.segmentBy;
    settings.minWeight = options.loading;
    settings.factorAnalysis = !options.nnmf;
    settings.pruning = options.pruning;
    settings.correlType = correlType_->currentIndex();
    settings.randomSeed = options.randomSeed;
    settings.fixedSeed = options.fixedSeed();
    settings.topicCount = nbTopics_->value();
    settings.workFolder = programState().WorkFolder;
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
        UpdateFrequencies(r);
    // The similarity order is the run's; without clustering the rows go by coherence.
    for (int r = 1; r <= int(kept.size()); ++r)
        grid_->setCell(ColOrder, r, QString::number(r));
    grid_->setColWidth(ColOrder, 0);
    UpdateColumnVisibility();
    similarityOrder_ = true;
    if (!currentExtractionSettings().clusterTopics) {
        similarityOrder_ = false;
        grid_->sortByColumn(ColCoherence, false);
    }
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
        weighted.emplace_back(position, GetTopicWordLoading(topicRunState().TopicWordTable, item, key));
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
    const TopicRunState& st = topicRunState();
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

void registerTopicWindows()
{
    registerGlobalWindow(QStringLiteral("TTopicModelingDlg"), [](QWidget* mainWindow) -> QObject* {
        auto* w = new TopicWindow(mainWindow);
        w->hide();
        return w;
    });
}

} // namespace vx
