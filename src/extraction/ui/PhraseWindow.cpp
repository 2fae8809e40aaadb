// The phrase finder window.
#include "extraction/ui/PhraseWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridFitting.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/SlotGuard.h"
#include "common/ui/StringGrid.h"
#include "common/ui/GridPrinting.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "common/ui/InputLineDialog.h"
#include "extraction/PhraseDictionary.h"
#include "extraction/ui/DefinitionWindow.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/PhraseFilterDialog.h"
#include "extraction/ui/PhraseOptionsDialog.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/NamedEntityWindow.h"
#include "extraction/ui/ReplacementDialog.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "common/environment/Startup.h"
#include "engine/run/Session.h"
#include "extraction/SpellingResources.h"
#include "mainwindow/WordSuggestions.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace vx
{

namespace
{
    constexpr int kPhraseFindTag = 4;
    const QString kMinCasesKey = QStringLiteral("PhraseDlg.MinCases");

    QString caption(bool cases)
    {
        return cases ? QStringLiteral("Min cases:") : QStringLiteral("Min frequency:");
    }
} // namespace

PhraseWindow::PhraseWindow(Session& session, OptionStore& settings, QWidget* mainWindow)
    : DockableWindow(QStringLiteral("PhraseDlg"), QStringLiteral("Phrase Finder"), mainWindow)
    , session_(session)
    , settings_(settings)
    , mainWindow_(mainWindow)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    phraseBar_ = new QWidget(this);
    phraseBar_->setObjectName(QStringLiteral("PhraseBar"));
    auto* bar = new QHBoxLayout(phraseBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    const auto button = [this, bar](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, phraseBar_);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    addPhraseBtn_ = new QToolButton(phraseBar_);
    addPhraseBtn_->setObjectName(QStringLiteral("AddPhraseToListBtn"));
    addPhraseBtn_->setText(QStringLiteral("+"));
    addPhraseBtn_->setToolTip(QStringLiteral("Add selected phrases to dictionaries"));
    bar->addWidget(addPhraseBtn_);
    settingsBtn_ = button("SettingsBtn", QStringLiteral("Settings"), QStringLiteral("Adjust extraction settings"));
    minCases_ = new QToolButton(phraseBar_);
    minCases_->setObjectName(QStringLiteral("MinCases"));
    minCases_->setAutoRaise(true);
    minCases_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    auto* kinds = new QMenu(minCases_);
    kinds->setObjectName(QStringLiteral("PopupMenu3"));
    kinds->addAction(QStringLiteral("Minimum frequency"), this, [this] { setMinimumCountsCases(false); });
    kinds->addAction(QStringLiteral("Minimum nb of cases"), this, [this] { setMinimumCountsCases(true); });
    minCases_->setMenu(kinds);
    minCases_->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(minCases_);
    minFreq_ = new QSpinBox(phraseBar_);
    minFreq_->setObjectName(QStringLiteral("MinFreqPhrase"));
    minFreq_->setRange(2, 9999);
    minFreq_->setValue(3);
    bar->addWidget(minFreq_);
    findBtn_ = button("FindPhrasesBtn", QStringLiteral("Search"), QStringLiteral("Extract phrases"));
    guidelines_ = button("PGrid", QStringLiteral("Guidelines"), QStringLiteral("Guidelines"));
    guidelines_->setCheckable(true);
    retrieveBtn_ = button("RetrievePhrasesBtn", QStringLiteral("Keyword retrieval"), QStringLiteral("Keyword retrieval"));
    retrieveBtn_->setEnabled(false);
    filterBtn_ = button("FilterPhrasesBtn", QStringLiteral("Filter"), QStringLiteral("Filter phrases"));
    filterBtn_->setCheckable(true);
    verticalBtn_ = button("isVertical2", QStringLiteral("Rotate"), QStringLiteral("Rotate column labels"));
    verticalBtn_->setCheckable(true);
    QPushButton* chartBtn = button("ChartPhrasesBtn", QStringLiteral("Chart"), QStringLiteral("Chart selected rows"));
    QPushButton* mapBtn = button("MappingBtn3", QStringLiteral("Map"), QStringLiteral("Map selected items"));
    QPushButton* dendroBtn = button("Dendro2Btn", QStringLiteral("Co-occurrences"),
        QStringLiteral("Perform cooccurrence analysis on phrases"));
    QPushButton* crossBtn = button("PCO2Btn", QStringLiteral("Crosstab"), QStringLiteral("Perform crosstab on phrases"));
    QPushButton* tableauBtn = button("TableauBtn", QStringLiteral("Tableau"), QStringLiteral("Send to Tableau"));
    sortBy_ = new QComboBox(phraseBar_);
    sortBy_->setObjectName(QStringLiteral("SortPhraseBy"));
    sortBy_->addItems({ QStringLiteral("Phrases"), QStringLiteral("Frequency"), QStringLiteral("Case occurrence"),
        QStringLiteral("Phrase length"), QStringLiteral("TF x IDF") });
    sortBy_->hide();
    bar->addStretch();
    panel14_ = new QWidget(phraseBar_);
    panel14_->setObjectName(QStringLiteral("Panel14"));
    auto* panel = new QHBoxLayout(panel14_);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* keep = new QPushButton(QStringLiteral("Keep"), panel14_);
    keep->setObjectName(QStringLiteral("Keep3"));
    keep->setToolTip(QStringLiteral("Append table to report"));
    panel->addWidget(keep);
    saveBtn_ = new QPushButton(QStringLiteral("Save"), panel14_);
    saveBtn_->setObjectName(QStringLiteral("SavePhrasesBtn"));
    saveBtn_->setToolTip(QStringLiteral("Save phrases"));
    panel->addWidget(saveBtn_);
    auto* print = new QPushButton(QStringLiteral("Print"), panel14_);
    print->setObjectName(QStringLiteral("PrintPhrasesBtn"));
    print->setToolTip(QStringLiteral("Print phrases"));
    panel->addWidget(print);
    bar->addWidget(panel14_);
    layout->addWidget(phraseBar_);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split_ = split;
    split->setChildrenCollapsible(false);
    // The host of the shared dictionary drop panel, closed to its open button at first.
    dropHost_ = new QWidget(split);
    dropHost_->setObjectName(QStringLiteral("DropPanel3"));
    dropHost_->setMinimumWidth(25);
    auto* openDrop = new QToolButton(dropHost_);
    openDrop->setObjectName(QStringLiteral("OpenDropPanelBtn"));
    openDrop->setText(QStringLiteral("\u00BB"));
    openDrop->setToolTip(QStringLiteral("Dictionaries"));
    openDrop->setGeometry(1, 1, 23, 23);
    connect(openDrop, &QToolButton::clicked, this, &PhraseWindow::OpenDropPanelBtnClick);
    split->addWidget(dropHost_);
    grid_ = new StringGrid(split);
    grid_->setObjectName(QStringLiteral("PhraseGrid"));
    grid_->setColCount(6);
    grid_->setRowCount(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    // The phrases of the dictionaries stand out in bold italics.
    grid_->gridModel()->setCellLookHandler([this](int, int row, CellLook& look) {
        if (row >= 1 && dictionaryPhrases_.isDictionaryPhrase(grid_->cell(0, row)))
            look.bold = look.italic = true;
    });
    const QStringList header = phraseGridHeader();
    for (int c = 0; c < header.size(); ++c) {
        grid_->setCell(c, 0, header[c]);
        if (c > 0)
            grid_->setColAlignment(c, Qt::AlignCenter);
    }
    grid_->setSortOnHeaderClick(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &PhraseWindow::gridMenu);
    fitColumns(200);
    split->addWidget(grid_);
    rightNotebook_ = new QTabWidget(split);
    rightNotebook_->setObjectName(QStringLiteral("RightNotebook"));
    auto* comparison = new QWidget(rightNotebook_);
    comparison->setObjectName(QStringLiteral("PageComparison"));
    comparisonPage_ = comparison;
    rightNotebook_->addTab(comparison, QStringLiteral("Comparison"));
    overlapTree_ = new QTreeWidget(rightNotebook_);
    overlapTree_->setObjectName(QStringLiteral("OverlapTree"));
    overlapTree_->setHeaderHidden(true);
    rightNotebook_->addTab(overlapTree_, QStringLiteral("Overlaps"));
    overlapTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    overlapMenu_ = new QMenu(overlapTree_);
    overlapMenu_->setObjectName(QStringLiteral("PhraseOverlapPopup"));
    overlapMenu_->addAction(QStringLiteral("To categorization dictionary..."), this, &PhraseWindow::ToCategorizationDictionary1Click)
        ->setObjectName(QStringLiteral("ToCategorizationDictionary1"));
    overlapMenu_->addAction(QStringLiteral("Remove from the list"), this, &PhraseWindow::Remove2Click)
        ->setObjectName(QStringLiteral("Remove2"));
    overlapMenu_->addAction(QStringLiteral("Keyword-in-Context..."), this, &PhraseWindow::KeywordinContext3Click)
        ->setObjectName(QStringLiteral("KeywordinContext3"));
    connect(overlapTree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PhraseOverlapPopupPopup();
        overlapMenu_->popup(overlapTree_->viewport()->mapToGlobal(at));
    });
    split->addWidget(rightNotebook_);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 1);
    split->setSizes({ 25, 600, 300 });
    connect(split, &QSplitter::splitterMoved, this, [this] { DropPanel3Resize(dropHost_->width()); });
    layout->addWidget(split, 1);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PhraseGridPopup"));
    const auto item = [this](const char* name, const QString& text, auto slot) {
        QAction* a = popup_->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    item("ToExclusion2", QStringLiteral("To exclusion list"), &PhraseWindow::ToExclusion2Click);
    item("ToCategorization2", QStringLiteral("To categorization dictionary..."), &PhraseWindow::ToCategorization2Click);
    item("PhraseKwic", QStringLiteral("Keyword-In-Context..."), &PhraseWindow::PhraseKwicClick);
    item("KeywordRetrieval1", QStringLiteral("Keyword Retrieval..."), &PhraseWindow::KeywordRetrieval1Click);
    QMenu* copy = popup_->addMenu(QStringLiteral("Copy to clipboard"));
    copy->addAction(QStringLiteral("Table as text"), this, [this] { QApplication::clipboard()->setText(grid_->toText()); });
    copy->addAction(QStringLiteral("Table as HTML"), this, [this] { CopyGridToClipboard(grid_); });
    copy->addAction(QStringLiteral("Table as bitmap"), this, [this] { CopyGridAsPicture(grid_); });
    copy->addAction(QStringLiteral("Selected rows"), this, [this] { copySelectedRows(); });
    QAction* find = item("Find3", QStringLiteral("Find..."), &PhraseWindow::Find3Click);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(find);
    auto* cut = new QAction(this);
    cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    cut->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(cut);
    connect(cut, &QAction::triggered, this, &PhraseWindow::PhraseGridKeyDown);
    connect(addPhraseBtn_, &QToolButton::clicked, this,
        [this] { gridMenu(grid_->mapFromGlobal(addPhraseBtn_->mapToGlobal(QPoint(0, addPhraseBtn_->height())))); });

    // The search reads every text of the project: a damaged file is reported, the window stays.
    connect(findBtn_, &QPushButton::clicked, this,
        [this] { RunGuarded(QStringLiteral("Finding phrases"), [this] { FindPhrasesBtnClick(); }); });
    connect(settingsBtn_, &QPushButton::clicked, this, &PhraseWindow::SettingsBtnClick);
    connect(saveBtn_, &QPushButton::clicked, this, &PhraseWindow::SavePhrasesBtnClick);
    connect(print, &QPushButton::clicked, this, [this] { PrintPhrasesBtnClick(); });
    connect(keep, &QPushButton::clicked, this, &PhraseWindow::Keep3Click);
    connect(filterBtn_, &QPushButton::clicked, this, &PhraseWindow::FilterPhrasesBtnClick);
    connect(verticalBtn_, &QPushButton::toggled, this, &PhraseWindow::isVertical2Click);
    connect(retrieveBtn_, &QPushButton::clicked, this, &PhraseWindow::KeywordRetrieval1Click);
    connect(chartBtn, &QPushButton::clicked, this, &PhraseWindow::ChartPhrasesBtnClick);
    connect(dendroBtn, &QPushButton::clicked, this, &PhraseWindow::Dendro2BtnClick);
    connect(crossBtn, &QPushButton::clicked, this, &PhraseWindow::PCO2BtnClick);
    connect(mapBtn, &QPushButton::clicked, this, &PhraseWindow::MappingBtn3Click);
    connect(tableauBtn, &QPushButton::clicked, this, &PhraseWindow::TableauBtnClick);
    connect(grid_, &StringGrid::sortChanged, this, [this] { applyFilter(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { retrieveBtn_->setEnabled(!selectedPhrases().isEmpty()); });
    connect(guidelines_, &QPushButton::toggled, this, [this](bool on) { grid_->setActiveRowHighlight(on); grid_->viewport()->update(); });
    connect(minFreq_, &QSpinBox::valueChanged, this, &PhraseWindow::MinFreqPhraseChange);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (rightNotebook_->currentWidget() == overlapTree_)
            fillOverlapTree();
    });
    connect(rightNotebook_, &QTabWidget::currentChanged, this, [this] {
        if (phrasesAvailable_ && rightNotebook_->currentWidget() == overlapTree_)
            fillOverlapTree();
        if (rightNotebook_->currentWidget() == comparisonPage_)
            showComparisons();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (rightNotebook_->currentWidget() == comparisonPage_ && comparisonPage_->isVisible())
            showComparisons();
    });

    bindOptionControl(settings_, minFreq_, QStringLiteral("PhraseDlg.MinFreqPhrase"));
    bindOptionControl(settings_, guidelines_, QStringLiteral("PhraseDlg.PGrid"));
    bindOptionControl(settings_, sortBy_, QStringLiteral("PhraseDlg.SortPhraseBy"));
    const auto showKind = [this](const QString& name) {
        if (name != kMinCasesKey)
            return;
        minCasesTag_ = settings_.value(kMinCasesKey).toInt() == 1 ? 1 : 0;
        minCases_->setText(caption(minCasesTag_ == 1));
    };
    const int id = settings_.subscribe(showKind);
    // The store outlives the window: the listener goes when the window does.
    OptionStore* store = &settings_;
    connect(this, &QObject::destroyed, [id, store] { store->unsubscribe(id); });
    minCasesTag_ = settings_.value(kMinCasesKey).toInt() == 1 ? 1 : 0;
    // Until a kind is picked the label reads "Min cases:" while the minimum counts occurrences.
    minCases_->setText(caption(true));

    wordTests.isExcluded = [](const QString& w) {
        try {
            return ContentAnalysis_IsExpressionExcluded(w, 0);
        } catch (...) {
            // An expression the engine cannot judge is not taken for excluded: the phrase stays listed.
            return false;
        }
    };
    wordTests.definitionSynonyms = [](const QString& w) { return definitionSynonyms(w); };
    if (auto* main = qobject_cast<MainWindow*>(mainWindow)) {
        model = [main] { return &main->model(); };
        mapItems = [main, this](int source, const QStringList& items, const QStringList& ticked) {
            main->mapItemsFor(this, source, items, ticked);
        };
        exportToTableau = [main, this] { main->exportToTableauFor(this); };
    }
}

void PhraseWindow::setMinimumCountsCases(bool cases)
{
    minCasesTag_ = cases ? 1 : 0;
    minCases_->setText(caption(cases));
    settings_.setValue(kMinCasesKey, minCasesTag_);
    if (cases)
        MinFreqPhraseChange();
}

void PhraseWindow::setBusy(bool busy)
{
    phraseBar_->setEnabled(!busy);
    panel14_->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PhraseWindow::FindPhrasesBtnClick()
{
    CategorizationModel* m = model ? model() : nullptr;
    const bool exclusionActive = m && session_.options().ExclusionActive && !m->exclusion.isEmpty();
    if (exclusionActive
        || AskYesNo(QStringLiteral("Without an active exclusion list, phrase extraction can be long. Do you want to proceed?")))
        NewFindPhrasesBtnClick();
}

void PhraseWindow::NewFindPhrasesBtnClick()
{
    ReentryGuard guard(running_);
    if (!guard.entered())
        return;
    QElapsedTimer clock;
    clock.start();
    setBusy(true);
    // Every way out gives the bar, the buttons and the cursor back and hides the progress window.
    struct Restore {
        PhraseWindow* w;
        ~Restore()
        {
            ShowProgress(QString(), false, 0);
            w->setBusy(false);
        }
    } restore { this };
    grid_->setRowCount(2);
    for (int c = 0; c < grid_->colCount(); ++c)
        grid_->setCell(c, 1, QString());
    try {
        const ExtractionSettings s = currentExtractionSettings(settings_);
        // The extractor leaves out phrases that begin or end with a word the main session excludes:
        // that session must hold the current dictionaries, also before the first analysis.
        if (session_.project().SettingsChanged || session_.runs().MainEngineHandle == 0)
            RunSessionAnalysis(session_, vx::runWindow());
        CategorizationModel* m = model ? model() : nullptr;
        dictionaryPhrases_.clear();
        if (m) {
            QStringList items;
            for (int i = 0; i < m->tree.nodes.size(); ++i)
                items << m->text(i);
            dictionaryPhrases_.collect(m->exclusion, items);
        }
        HideRecountButtons();
        PhraseRunOptions o;
        o.minWords = s.minWords;
        o.maxWords = s.maxWords;
        o.minimum = minFreq_->value();
        o.minimumCountsCases = minimumCountsCases();
        o.maxPhrases = s.maxPhrases;
        o.removeDictionaryPhrases = s.removeInCategorization;
        o.sampleOnly = session_.options().SampleOnly;
        o.skipSize = session_.options().SkipSize;
        o.textVariables = session_.project().TextVariables;
        o.workFolder = session_.program().WorkFolder;
        Session& session = session_;
        o.reading = session.caseReading();
        const PhraseRunResult r = runPhraseExtraction(session.data(), o, dictionaryPhrases_, found_, positions_,
            sections_, session.progress(), session.sampleRandom());
        ShowProgress(QStringLiteral("Filling grid"), false, 0);
        const auto order = found_.sort(FoundPhrases::Order(std::clamp(sortBy_->currentIndex(), 0, 4)));
        sortBy_->setCurrentIndex(int(order));
        fillGrid(r.processedCases);
        statusText_ = QString::asprintf("%d phrases in %0.1f seconds", grid_->rowCount() - 1 - (found_.isEmpty() ? 1 : 0),
            double(clock.elapsed()) / 1000.0);
        SetStatusTextNow(statusText_);
        phrasesAvailable_ = true;
        ShowRecountButtons(session_.progress());
        if (!r.workFileError.isEmpty())
            ShowErrorMessage(QStringLiteral("The phrase work files could not be written: %1").arg(r.workFileError));
    } catch (const std::exception& e) {
        ShowRecountButtons(session_.progress());
        ShowErrorMessage(QStringLiteral("Phrase extraction failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    if (auto* main = qobject_cast<MainWindow*>(mainWindow_))
        main->CheckIfButtonsAvailable();
    if (!found_.isEmpty())
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
}

void PhraseWindow::fillGrid(qint64 processedCases)
{
    processedCases_ = processedCases;
    grid_->beginUpdate();
    grid_->setRowCount(std::max(2, found_.size() + 1));
    for (int c = 0; c < grid_->colCount(); ++c)
        grid_->setCell(c, 1, QString());
    const int decimals = settings_.value(QStringLiteral("PctDecimals")).isValid()
        ? settings_.value(QStringLiteral("PctDecimals")).toInt()
        : 1;
    int widest = 30;
    for (int r = 1; r <= found_.size(); ++r) {
        const QStringList row = phraseGridRow(found_.at(r - 1), processedCases, decimals);
        for (int c = 0; c < row.size(); ++c)
            grid_->setCell(c, r, row[c]);
        widest = std::max(widest, grid_->textWidth(row[0]));
    }
    grid_->endUpdate();
    fitColumns(std::min(widest + 4, std::max(30, grid_->width() / 2)));
    rowsChanged();
}

void PhraseWindow::fitColumns(int phraseWidth)
{
    grid_->setColWidth(0, phraseWidth);
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setColWidth(c, std::max(grid_->textWidth(grid_->cell(c, 0)) + 16, 60));
}

void PhraseWindow::showPhrases(const FoundPhrases& phrases, qint64 processedCases)
{
    found_ = phrases;
    fillGrid(processedCases);
    phrasesAvailable_ = true;
}

void PhraseWindow::recomputeCasePercents(qint64 cases)
{
    if (!phrasesAvailable_ || cases <= 0)
        return;
    const int decimals = settings_.value(QStringLiteral("PctDecimals")).toInt();
    for (int r = 1; r < grid_->rowCount(); ++r) {
        const FoundPhrase* p = found_.find(grid_->cell(0, r));
        if (p && p->cases > 0)
            grid_->setCell(3, r, phraseGridRow(*p, cases, decimals).value(3));
    }
}

void PhraseWindow::MinFreqPhraseChange()
{
    if (!phrasesAvailable_)
        return;
    const int column = minimumCountsCases() ? 2 : 1;
    const int minimum = minFreq_->value();
    const QList<QStringList> kept = keptGridRows(*grid_, [&](int r) { return grid_->cell(column, r).toInt() >= minimum; });
    setGridRows(*grid_, kept);
    rowsChanged();
    statusText_ = QStringLiteral("%1 phrases").arg(kept.size());
    SetStatusTextNow(statusText_);
}

void PhraseWindow::removeRowsByLength(int minWords, int maxWords)
{
    if (!phrasesAvailable_)
        return;
    const QList<QStringList> kept = keptGridRows(*grid_, [&](int r) {
        const int words = grid_->cell(4, r).toInt();
        return words >= minWords && words <= maxWords;
    });
    setGridRows(*grid_, kept);
    rowsChanged();
    statusText_ = QStringLiteral("%1 phrases").arg(kept.size());
    SetStatusTextNow(statusText_);
}

void PhraseWindow::deleteRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    setGridRows(*grid_, keptGridRows(*grid_, [&](int r) { return !std::binary_search(rows.cbegin(), rows.cend(), r); }));
    rowsChanged();
}

void PhraseWindow::copySelectedRows() const
{
    QStringList lines { grid_->blockToText(QRect(0, 0, grid_->colCount(), 1)).trimmed() };
    for (int r : selectedGridRows())
        lines << grid_->blockToText(QRect(0, r, grid_->colCount(), 1)).trimmed();
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void PhraseWindow::PhraseGridKeyDown()
{
    // Only while the main window lists the included words.
    if (settings_.intValue("ShowLst") != 1)
        return;
    const int row = grid_->currentGridRow();
    copySelectedRows();
    if (row >= grid_->fixedRows())
        deleteRows({ row });
}

void PhraseWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    // Another run may have processed other cases since the phrases were found.
    recomputeCasePercents(session_.lastOutcome().results.ProcessedCaseCount);
}

QList<int> PhraseWindow::selectedGridRows() const
{
    // A range selected over a filtered grid also holds the hidden rows between: they are not the user's.
    QList<int> rows;
    for (int r : grid_->selectedRows())
        if (r >= grid_->fixedRows() && !grid_->isRowHidden(r - grid_->fixedRows()) && !grid_->cell(0, r).isEmpty())
            rows << r;
    return rows;
}

QStringList PhraseWindow::selectedPhrases() const
{
    QStringList out;
    QList<int> rows = selectedGridRows();
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            out << grid_->cell(0, r);
    return out;
}

void PhraseWindow::gridMenu(const QPoint& at)
{
    const bool selected = !selectedPhrases().isEmpty();
    CategorizationModel* m = model ? model() : nullptr;
    for (QAction* a : popup_->actions()) {
        const QString n = a->objectName();
        if (n == QLatin1String("PhraseKwic") || n == QLatin1String("KeywordRetrieval1"))
            a->setEnabled(selected);
        else if (n == QLatin1String("ToCategorization2"))
            a->setEnabled(selected && m && !m->info.locks.LockInclusion);
        else if (n == QLatin1String("ToExclusion2"))
            a->setEnabled(selected && m && !m->info.locks.LockExclusion);
    }
    popup_->popup(grid_->viewport()->mapToGlobal(at));
}

void PhraseWindow::ToExclusion2Click()
{
    QList<int> rows = selectedGridRows();
    QStringList words;
    for (int r : rows)
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            words << QString(grid_->cell(0, r)).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (words.isEmpty())
        return;
    deleteRows(rows);
    AddExclusionWords(session_.dictionaryLists(), words);
    MarkDictionaryChanged();
}

void PhraseWindow::ToCategorization2Click()
{
    QStringList words;
    for (const QString& p : selectedPhrases())
        words << DictionaryWordForm(p, session_.options().CaseSensitive);
    if (words.isEmpty())
        return;
    const QList<int> rows = selectedGridRows();
    if (AddWordsToCategorization(this, words.join(QLatin1Char('\n'))) > 0) {
        try {
            deleteRows(rows);
        } catch (const std::exception&) {
            // The words are in the dictionary; only their rows stay in the grid.
        }
    }
}

void PhraseWindow::PhraseKwicClick()
{
    QStringList words;
    for (const QString& p : selectedPhrases())
        words << QString(p).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (words.isEmpty())
        return;
    if (KwicPort* k = kwicPort())
        k->showContexts(2, words.join(QLatin1Char(';')), true);
}

void PhraseWindow::SettingsBtnClick()
{
    if (auto* dialog = qobject_cast<ExtractionSettingsDialog*>(globalWindow(QStringLiteral("ExtractionSettings"))))
        dialog->showOnPage(ExtractionSettingsDialog::PhrasesPage);
}

void PhraseWindow::SavePhrasesBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), true, QStringLiteral("Save Phrase list"), true, *grid_);
}

void PhraseWindow::Find3Click()
{
    showFindDialog(this, kPhraseFindTag, false, [this](const FindRequest& request) { FindInTableView(*grid_, request, false); });
}

void PhraseWindow::showComparisons()
{
    auto* panel = globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel"));
    if (!panel)
        return;
    // The bottom part charts the grid's first phrases.
    panel->setPhraseHost(
        comparisonPage_,
        [this](int n) {
            QStringList rows;
            for (int r = 1; r < grid_->rowCount() && rows.size() < n; ++r) {
                if (grid_->cell(0, r).isEmpty())
                    break;
                QStringList cells;
                for (int c = 0; c < grid_->colCount(); ++c)
                    cells << grid_->cell(c, r);
                rows << cells.join(u'\t');
            }
            return rows;
        },
        grid_->colCount());
    if (panel->host() != comparisonPage_)
        panel->Attach(comparisonPage_);
    panel->phraseRecords = [this](const QStringList& phrases) {
        std::vector<std::vector<int>> records;
        for (const QString& phrase : phrases) {
            FoundPhrase* p = found_.find(phrase);
            if (p && p->records.isEmpty())
                GetPhraseRecords(phrase);
            std::vector<int> cases;
            if (p)
                for (qint64 r : p->records)
                    cases.push_back(int(r));
            records.push_back(std::move(cases));
        }
        return records;
    };
    drawComparisons();
}

void PhraseWindow::drawComparisons()
{
    if (auto* panel = globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel")); panel && panel->host() == comparisonPage_)
        panel->ShowBarCharts(2, selectedPhrases());
}

void PhraseWindow::GetPhraseRecords(const QString& phrase)
{
    if (FoundPhrase* p = found_.find(phrase))
        p->records << positions_.records(phrase);
}

QStringList PhraseWindow::GetPhraseOverlaps(const QString& phrase) const
{
    return phraseOverlaps(phrase, sections_, wordTests);
}

void PhraseWindow::fillOverlapTree()
{
    overlapTree_->clear();
    const int row = grid_->currentGridRow();
    if (row < 1)
        return;
    const QString phrase = grid_->cell(0, row);
    if (phrase.isEmpty())
        return;
    try {
        const QStringList lines = GetPhraseOverlaps(phrase);
        if (lines.isEmpty())
            return;
        auto* root = new QTreeWidgetItem(overlapTree_, { lines.first().mid(2) });
        QFont bold = root->font(0);
        bold.setBold(true);
        root->setFont(0, bold);
        QTreeWidgetItem* heading = nullptr;
        QChar previous = lines.first().front();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QChar kind = lines[i].front();
            if (!heading || kind != previous) {
                heading = new QTreeWidgetItem(root, { overlapHeading(kind) });
                heading->setFont(0, bold);
            }
            previous = kind;
            auto* item = new QTreeWidgetItem(heading, { lines[i].mid(2) });
            item->setCheckState(0, Qt::Unchecked);
        }
        if (root->childCount() == 0)
            new QTreeWidgetItem(root, { QStringLiteral("*** No overlap ***") });
        overlapTree_->expandAll();
    } catch (const std::exception&) {
        // The overlap tree shows what could be found; the phrases are not touched.
    }
}

QList<QTreeWidgetItem*> PhraseWindow::checkedOverlaps() const
{
    // Every checked item but the root whose text names a phrase with its counts.
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(overlapTree_, QTreeWidgetItemIterator::Checked); *it; ++it)
        if ((*it)->parent() && (*it)->text(0).contains(u'('))
            items << *it;
    return items;
}

QString PhraseWindow::overlapPhrase(const QTreeWidgetItem& item)
{
    const QString text = item.text(0);
    return text.left(text.indexOf(u'(')).trimmed();
}

void PhraseWindow::PhraseOverlapPopupPopup()
{
    const bool checked = !checkedOverlaps().isEmpty();
    const QTreeWidgetItem* current = overlapTree_->currentItem();
    overlapMenu_->findChild<QAction*>(QStringLiteral("ToCategorizationDictionary1"))->setEnabled(checked);
    overlapMenu_->findChild<QAction*>(QStringLiteral("Remove2"))->setEnabled(checked);
    overlapMenu_->findChild<QAction*>(QStringLiteral("KeywordinContext3"))
        ->setEnabled(current && current->text(0).contains(u'('));
}

void PhraseWindow::ToCategorizationDictionary1Click()
{
    QStringList words;
    for (const QTreeWidgetItem* item : checkedOverlaps())
        words << CaseFold(overlapPhrase(*item), session_.wordCase()).replace(u' ', u'_');
    if (!words.isEmpty())
        AddWordsToCategorization(this, words.join(QLatin1Char('\n')));
}

void PhraseWindow::Remove2Click()
{
    const QList<QTreeWidgetItem*> items = checkedOverlaps();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QString phrase = overlapPhrase(**it);
        QList<int> rows;
        for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r)
            if (grid_->cell(0, r) == phrase)
                rows << r;
        deleteRows(rows);
        delete *it;
    }
}

void PhraseWindow::KeywordinContext3Click()
{
    const QTreeWidgetItem* item = overlapTree_->currentItem();
    if (!item || !item->text(0).contains(u'('))
        return;
    if (KwicPort* k = kwicPort())
        k->showContexts(2, overlapPhrase(*item).replace(u' ', u'_'), true);
}

int PhraseWindow::dialogResult(QDialog& dialog)
{
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void PhraseWindow::showUntilHidden(QWidget& window)
{
    ShowUntilHidden(window, runUntilHidden);
}

void PhraseWindow::rowsChanged()
{
    applyFilter();
    retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
}

void PhraseWindow::applyFilter()
{
    // The view's rows start below the header row.
    for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r)
        grid_->setRowHidden(r - grid_->fixedRows(), filterOn_ && !PhraseContains(grid_->cell(0, r), filterText_, filterWhole_));
}

void PhraseWindow::FilterPhrasesBtnClick(bool down)
{
    filterOn_ = false;
    filterText_.clear();
    filterWhole_ = false;
    if (down) {
        PhraseFilterDialog dialog(this);
        if (dialogResult(dialog) == QDialog::Accepted) {
            if (dialog.FilterSTR->isChecked()) {
                filterText_ = dialog.StrInPhrase->text();
                filterWhole_ = dialog.iswholeword->isChecked();
            }
            filterOn_ = true;
            // Longest first: the next-to-last column is "LENGTH".
            grid_->sortByColumn(grid_->colCount() - 2, false);
        }
    }
    const QSignalBlocker block(filterBtn_);
    filterBtn_->setChecked(filterOn_);
    applyFilter();
}

void PhraseWindow::isVertical2Click(bool down)
{
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setCell(c, 0, down ? u' ' + grid_->cell(c, 0).trimmed() : grid_->cell(c, 0).trimmed());
    grid_->setRotatedHeadings(down);
    grid_->setTag(down ? -9 : 0);
    grid_->fitRotatedHeadingRow(200);
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setColWidth(c, down ? 40 : std::max(grid_->textWidth(grid_->cell(c, 0)) + 16, 60));
}

void PhraseWindow::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    PrintTheGrid(QStringLiteral("Phase list sorted by %1").arg(sortBy_->currentText()), grid_, device);
}

void PhraseWindow::Keep3Click()
{
    try {
        session_.data().Reports().AddGridPage(QStringLiteral("Phrase finder table"), QString(), false, *grid_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

PhraseOptionsDialog* PhraseWindow::optionsDialog()
{
    auto* dialog = globalWindowAs<PhraseOptionsDialog>(QStringLiteral("ClusterPhrases"));
    if (!dialog) {
        // Without the program's windows (a window alone) the dialog is the window's own.
        dialog = findChild<PhraseOptionsDialog*>();
        if (!dialog)
            dialog = new PhraseOptionsDialog(session_.project(), settings_, this);
    }
    return dialog;
}

bool PhraseWindow::PreparePhraseDictionary()
{
    PhraseOptionsDialog* options = optionsDialog();
    options->ForceExclude->setChecked(true);
    if (dialogResult(*options) != QDialog::Accepted)
        return false;
    int minFrequency = 0;
    int minCases = 0;
    if (options->ForceExclude->isChecked())
        (options->MinStatF2->isChecked() ? minFrequency : minCases) = options->MinStat2->value();
    const QList<QStringList> rows = keptGridRows(*grid_, [](int) { return true; });
    const QStringList lines = PhraseDictionaryLines(rows, minFrequency, minCases);
    try {
        RunPhraseSession(session_, runWindow(), lines);
    } catch (const std::exception& e) {
        RestoreMainAnalysis(session_, runWindow());
        ShowErrorMessage(QStringLiteral("The analysis of the phrases failed: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    if (options->SaveDict->isChecked())
        savePhraseModel(lines, rows, options->SaveType2->isChecked());
    return true;
}

void PhraseWindow::savePhraseModel(const QStringList& lines, const QList<QStringList>& rows, bool keptOnly)
{
    QString name = phraseDictionaryFileName_;
    if (!ShowMyQuery(QStringLiteral("Phrase list"), QStringLiteral("File name"), name))
        return;
    phraseDictionaryFileName_ = name;
    QString error;
    const QString file = PhraseModelFile(session_.program().ModelsFolder, name, error);
    if (file.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    CategorizationModel* m = model ? model() : nullptr;
    if (!m || !ConfirmOverwrite(file))
        return;
    QStringList phrases;
    if (keptOnly)
        for (const QString& line : lines)
            phrases << line.section(u'\t', 0, 0);
    else
        for (const QStringList& row : rows)
            phrases << row.value(0);
    // The phrases go out as a model of their own: the current model's dictionaries and options with
    // the phrases as its tree; the current model itself is not touched.
    CategorizationModel phraseModel = *m;
    phraseModel.onChanged = nullptr;
    phraseModel.temporaryModelInPlace = true;
    phraseModel.tree.clear();
    for (const QString& item : PhraseModelItems(phrases))
        phraseModel.tree.add(item, 0);
    if (SaveCategorizationModel(phraseModel, file, true).isEmpty())
        return;
    if (auto* main = qobject_cast<MainWindow*>(mainWindow_))
        if (DictionaryTreePanel* panel = main->dictionaryTreePanel())
            panel->commands().FillCategorizationList(panel->commands().currentModel());
}

void PhraseWindow::onPhraseSession(const std::function<void()>& command)
{
    RunThenRestoreMainAnalysis(session_, runWindow(), command);
}

void PhraseWindow::KeywordRetrieval1Click()
{
    QList<QStringList> rows;
    for (const QString& p : selectedPhrases())
        rows << QStringList { p };
    if (rows.isEmpty())
        return;
    // The retrieval takes every phrase: the Options' criteria are off for this run only.
    PhraseOptionsDialog* options = optionsDialog();
    const PhraseOptionsDialog::Choices choices = options->clearChoices();
    struct Back {
        PhraseOptionsDialog* options;
        const PhraseOptionsDialog::Choices& choices;
        ~Back() { options->restoreChoices(choices); }
    } back { options, choices };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    onPhraseSession([&] {
        RunPhraseSession(session_, runWindow(), PhraseDictionaryLines(rows, 0, 0));
        runWindow().showWordCountSummary();
        QString codes(QChar(31));
        const FastStringList& included = *session_.lastOutcome().included;
        for (int i = 0; i < included.count(); ++i)
            codes += included.at(i) + QChar(31);
        QApplication::restoreOverrideCursor();
        waiting = false;
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(codes, -1, QString(), 1, QString(), 1);
    });
    if (waiting)
        QApplication::restoreOverrideCursor();
}

void PhraseWindow::showFreeOnPhrases(DockableWindow* window, const std::function<void()>& open)
{
    if (!PreparePhraseDictionary())
        return;
    onPhraseSession([&] {
        if (window)
            ShowDetachedUntilHidden(*window, open, runUntilHidden);
    });
}

void PhraseWindow::Dendro2BtnClick()
{
    CooccurrencePort* port = cooccurrencePort();
    showFreeOnPhrases(dynamic_cast<DockableWindow*>(port), [port] { port->showDendrogramOfKeywords(); });
}

void PhraseWindow::PCO2BtnClick()
{
    CrosstabPort* port = crosstabPort();
    showFreeOnPhrases(dynamic_cast<DockableWindow*>(port), [port] {
        port->resetCrosstabComputed();
        port->crosstabPageShown();
    });
}

void PhraseWindow::MappingBtn3Click()
{
    QList<QStringList> rows;
    for (const QString& p : selectedPhrases())
        rows << QStringList { p };
    if (rows.isEmpty()) {
        ShowProgramMessage(QStringLiteral("Please select rows to chart"));
        return;
    }
    if (!mapItems)
        return;
    // The selected phrases alone are the analysis while the map dialog is open; every one is mapped.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    onPhraseSession([&] {
        RunPhraseSession(session_, runWindow(), PhraseDictionaryLines(rows, 0, 0));
        QStringList items;
        const FastStringList& included = *session_.lastOutcome().included;
        for (int i = 0; i < included.count(); ++i)
            items << included.at(i);
        QApplication::restoreOverrideCursor();
        waiting = false;
        mapItems(4, items, items);
    });
    if (waiting)
        QApplication::restoreOverrideCursor();
}

void PhraseWindow::TableauBtnClick()
{
    if (!exportToTableau || !PreparePhraseDictionary())
        return;
    onPhraseSession([this] { exportToTableau(); });
}

void PhraseWindow::ChartPhrasesBtnClick()
{
    auto* panel = globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel"));
    FrequencyChartWindow* chart = panel ? panel->barChart() : nullptr;
    QStringList rows;
    QList<int> selected = selectedGridRows();
    std::sort(selected.begin(), selected.end());
    for (int r : selected) {
        if (r < 1 || grid_->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < grid_->colCount(); ++c)
            cells << grid_->cell(c, r);
        rows << cells.join(u'\t');
    }
    if (rows.isEmpty()) {
        ShowProgramMessage(QStringLiteral("Please select rows to chart"));
        return;
    }
    if (!chart)
        return;
    chart->SaveTemp(2);
    chart->hide();
    chart->Detach();
    chart->GetDataAndChart(ChartSource::PhraseGrid, rows, grid_->colCount());
    // While it charts phrases, a clicked phrase is retrieved by this window: the grid selects exactly the
    // rows holding it and the phrase retrieval runs.
    const auto ownRetrieval = chart->keywordRetrieval;
    chart->keywordRetrieval = [this](const QString& item) {
        grid_->clearSelection();
        for (int r = 1; r < grid_->rowCount(); ++r)
            if (grid_->cell(0, r).compare(item, Qt::CaseInsensitive) == 0)
                grid_->selectGridRow(r, false);
        KeywordRetrieval1Click();
    };
    showUntilHidden(*chart);
    chart->keywordRetrieval = ownRetrieval;
    chart->RestoreTemp(2);
    chart->Attach(panel->bottomPanel());
}

DropPanel* PhraseWindow::dropPanel() const
{
    auto* main = qobject_cast<MainWindow*>(mainWindow_);
    return main && main->frequencyDrop() ? main->frequencyDrop()->panel() : nullptr;
}

void PhraseWindow::OpenDropPanelBtnClick()
{
    DropPanel* panel = dropPanel();
    if (!panel)
        return;
    QList<int> sizes = split_->sizes();
    const int width = std::max(panel->width(), 200);
    sizes[1] = std::max(100, sizes[1] - (width - sizes[0]));
    sizes[0] = width;
    split_->setSizes(sizes);
    attachDropPanel(panel);
}

void PhraseWindow::DropPanel3Resize(int width)
{
    DropPanel* panel = dropPanel();
    if (width < 150) {
        QList<int> sizes = split_->sizes();
        sizes[1] += sizes[0] - 25;
        sizes[0] = 25;
        split_->setSizes(sizes);
        if (panel && panel->host() == dropHost_)
            panel->hide();
    } else if (panel && (panel->host() != dropHost_ || !panel->isVisible())) {
        attachDropPanel(panel);
    }
}

QStringList PhraseWindow::selectedPhraseWords() const
{
    QStringList words;
    for (const QString& p : selectedPhrases())
        words << QString(p).replace(u' ', u'_');
    return words;
}

void PhraseWindow::phrasesSent(const QStringList& words)
{
    if (DropPanel* panel = dropPanel())
        panel->AddUndoDropList(QStringLiteral("P\t") + words.join(u'|'));
    deleteRows(selectedGridRows());
    overlapTree_->clear();
    MarkDictionaryChanged();
    retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
}

bool PhraseWindow::dropSelectedRows()
{
    auto* main = qobject_cast<MainWindow*>(mainWindow_);
    const QStringList words = selectedPhraseWords();
    if (!main || !dropPanel() || words.isEmpty())
        return false;
    if (!main->frequencyDrop()->MoveToDict(words.join(QStringLiteral("\r\n"))))
        return false;
    phrasesSent(words);
    return true;
}

void PhraseWindow::attachDropPanel(DropPanel* panel)
{
    panel->Attach(dropHost_, 43);
    // Dragging selected rows onto the panel: the word grid's pointer handling, with the phrase
    // window's own undo entry and row removal.
    auto* main = qobject_cast<MainWindow*>(mainWindow_);
    if (gridDrop_ || !main || !main->frequencyDrop())
        return;
    GridDrop::Rules rules;
    rules.host = dropHost_;
    rules.words = [this] { return selectedPhraseWords(); };
    rules.refused = [this] { return !addPhraseBtn_->isEnabled(); };
    rules.dropped = [this](const QStringList& words) { phrasesSent(words); };
    gridDrop_ = new GridDrop(*main->frequencyDrop(), grid_, std::move(rules));
}

namespace
{

// The English synonyms of the word suggestions: "English.Ths" and the spell checker's thesaurus.
class SpellingSuggestionSources : public SuggestionSources
{
public:
    // The synonyms are folded as wordCase (the compiled dictionaries' folding) stands when asked.
    SpellingSuggestionSources(
        const ProgramState& program, const TextProcessingOptions& options, const WordCase& wordCase)
        : program_(program)
        , options_(options)
        , wordCase_(wordCase)
    {
    }
    QStringList thsSynonyms(const QString& word) override
    {
        return GetThsSynonyms(word, program_.ProgramFolder, options_.NoThesaurus, wordCase_)
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList thesaurusFileSynonyms(const QString& word) override
    {
        return GetThesaurusFileSynonyms(word, wordCase_).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private:
    const ProgramState& program_;
    const TextProcessingOptions& options_;
    const WordCase& wordCase_;
};

} // namespace

void registerExtractionWindows(Session& session, StartupHooks& startup, ProgramSpellChecker& spelling)
{
    // Made once, at registration: the program's folders and options, which every session shares.
    static SpellingSuggestionSources sources(session.program(), session.options(), session.dictionaries().wordCase);
    registerSpellingServices(spelling, session.options(), session.optionStore());
    startup.OpenThesaurusHook = [](const QString& proofFolder) { return OpenSpellThesaurus(proofFolder); };
    startup.FreeThesaurusHook = [] { FreeSpellThesaurus(); };
    // The definitions window passes on to the spelling sources what it does not answer.
    registerDefinitionWindow(session, sources);
    registerGlobalWindow(QStringLiteral("TClusterPhraseDlg"), [](QWidget* mainWindow, Session& session) -> QObject* {
        auto* w = new PhraseOptionsDialog(session.project(), session.optionStore(), mainWindow);
        w->hide();
        return w;
    });
    registerGlobalWindow(QStringLiteral("TPhraseDlg"), [](QWidget* mainWindow, Session& session) -> QObject* {
        auto* w = new PhraseWindow(session, session.optionStore(), mainWindow);
        w->hide();
        return w;
    });
    registerGlobalWindow(QStringLiteral("TNamedEntityDlg"), [&spelling](QWidget* mainWindow, Session& session) -> QObject* {
        auto* w = new NamedEntityWindow(session, session.optionStore(), spelling, mainWindow);
        w->hide();
        return w;
    });
    registerGlobalWindow(QStringLiteral("TUnknownDlg"), [&spelling](QWidget* mainWindow, Session& session) -> QObject* {
        auto* w = new UnknownWordsWindow(session, session.optionStore(), spelling, mainWindow);
        w->hide();
        return w;
    });
    registerGlobalWindow(QStringLiteral("TExtractionSettings"), [&spelling](QWidget* mainWindow, Session& session) -> QObject* {
        Session* sessionPtr = &session;
        OptionStore* settings = &session.optionStore();
        auto* w = new ExtractionSettingsDialog(session, *settings, mainWindow);
        w->hide();
        w->showAutomaticReplacements = [sessionPtr](QWidget* parent) {
            ReplacementDialog d(sessionPtr->program(), parent);
            for (QWidget* w = parent; w; w = w->parentWidget())
                if (auto* main = qobject_cast<MainWindow*>(w)) {
                    d.model = [main] { return &main->model(); };
                    break;
                }
            d.exec();
        };
        w->chooseSpellingDictionaries = [sessionPtr, settings, &spelling](QWidget* parent) {
            ChooseSpellingDictionaries(parent, spelling, sessionPtr->program(), sessionPtr->options(), *settings, [] {
                // The next search starts afresh with the new dictionaries.
            });
        };
        if (auto* entities = qobject_cast<NamedEntityWindow*>(globalWindow(QStringLiteral("NamedEntityDlg"))))
            QObject::connect(w, &ExtractionSettingsDialog::entityMinimumChanged, entities, &NamedEntityWindow::removeBelow);
        // The phrase grid follows the word-count bounds at once.
        if (auto* phrases = qobject_cast<PhraseWindow*>(globalWindow(QStringLiteral("PhraseDlg")))) {
            QObject::connect(w, &ExtractionSettingsDialog::minWordsChanged, phrases,
                [phrases](int minWords) { phrases->removeRowsByLength(minWords, 1 << 20); });
            QObject::connect(w, &ExtractionSettingsDialog::maxWordsChanged, phrases,
                [phrases](int maxWords) { phrases->removeRowsByLength(0, maxWords); });
        }
        return w;
    });
}

} // namespace vx
