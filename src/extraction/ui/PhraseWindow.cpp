// The phrase finder window.
#include "extraction/ui/PhraseWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridFitting.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/SlotGuard.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/PhraseDictionary.h"
#include "extraction/SpellingResources.h"
#include "extraction/ui/DefinitionWindow.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/NamedEntityWindow.h"
#include "extraction/ui/PhraseFilterDialog.h"
#include "extraction/ui/PhraseOptionsDialog.h"
#include "extraction/ui/PhraseSessionCommands.h"
#include "extraction/ui/PhraseWindowControls.h"
#include "extraction/ui/ReplacementDialog.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "mainwindow/WordSuggestions.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace vx
{

namespace
{
    // Finds the recurring phrases of a project and lists them in a grid from which they can be
    // filtered, charted, exported or sent to the dictionaries. A search fills found_, positions_
    // and sections_; fillGrid copies found_ into the grid, and later commands drop rows from the
    // grid while found_ keeps its phrases. Changes of rows go through rowsChanged, which hides
    // filtered rows again and updates the retrieval button. The right-hand pages and the
    // dictionary commands reach the window only through callbacks. The end of the code registers
    // the window and its companions.
    constexpr int kPhraseFindTag = 4;
    const QString kMinCasesKey = QStringLiteral("PhraseDlg.MinCases");

    // Both the binding of the settings and the menu of minimum kinds take their text from here, so
    // the label has one pair of wordings.
    QString caption(bool cases)
    {
        return cases ? QCoreApplication::translate("PhraseWindow", "Min cases:")
                     : QCoreApplication::translate("PhraseWindow", "Min frequency:");
    }
} // namespace

// The session commands get functions instead of values because they are built before the controls
// exist: grid_ is set only in the body. The steps there depend on order: the pages need grid_, and
// connectControls needs both the pages and the other control pointers.
PhraseWindow::PhraseWindow(Session& session, OptionStore& settings, RunWindow& runs, MainWindowPort* main)
    : DockableWindow(QStringLiteral("PhraseDlg"), tr("Phrase Finder"), widgetOf(main))
    , session_(session)
    , settings_(settings)
    , runs_(runs)
    , main_(main)
    , sessionCommands_(
          PhraseSessionCommands::PhraseView { *this, [this] { return grid_; }, [this] { return selectedPhrases(); },
              [this] { return selectedGridRows(); }, [this] { return model ? model() : nullptr; },
              [this](QDialog& dialog) { return dialogResult(dialog); } },
          session, settings, runs, main)
{
    // Without a main window the neighbour services stay empty, and addSelectedToExclusion then
    // skips the exclusion list.
    if (main)
        neighbours.emplace(main->neighbourServices());
    const PhraseWindowControls c(this);
    phraseBar_ = c.phraseBar;
    addPhraseBtn_ = c.addPhraseBtn;
    settingsBtn_ = c.settingsBtn;
    minCases_ = c.minCases;
    minFreq_ = c.minFreq;
    findBtn_ = c.findBtn;
    guidelines_ = c.guidelines;
    retrieveBtn_ = c.retrieveBtn;
    filterBtn_ = c.filterBtn;
    verticalBtn_ = c.verticalBtn;
    sortBy_ = c.sortBy;
    commandPanel_ = c.panel14;
    saveBtn_ = c.saveBtn;
    split_ = c.split;
    dropHost_ = c.dropHost;
    grid_ = c.grid;
    // The pages keep a reference to found_, so a new search must refill that object in place; they
    // then see the new phrases without being told.
    pages_
        = std::make_unique<PhrasePages>(PhrasePages::PhraseView { *this, found_, [this] { return selectedPhrases(); },
                                            [this](const QString& phrase) { GetPhraseRecords(phrase); },
                                            [this](const QString& phrase) { return GetPhraseOverlaps(phrase); },
                                            [this](QList<int> rows) { deleteRows(std::move(rows)); } },
            session, grid_, c.rightNotebook, c.comparisonPage, c.overlapTree);
    c.minimumKinds->addAction(tr("Minimum frequency"), this, [this] { setMinimumCountsCases(false); });
    c.minimumKinds->addAction(tr("Minimum nb of cases"), this, [this] { setMinimumCountsCases(true); });
    // The phrases of the dictionaries stand out in bold italics.
    grid_->gridModel()->setCellLookHandler([this](int, int row, CellLook& look) {
        if (row >= 1 && dictionaryPhrases_.isDictionaryPhrase(grid_->cell(0, row)))
            look.bold = look.italic = true;
    });
    // A starting width for the phrase column; fillGrid replaces it with one measured from the
    // phrases.
    fitColumns(200);
    buildMenu();
    connectControls(c);
    bindSettings();
    installDefaults();
}

void PhraseWindow::buildMenu()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PhraseGridPopup"));
    // The object names are more than labels: gridMenu finds the items by them to set their states,
    // so a renamed item must be renamed there too.
    const auto item = [this](const char* name, const QString& text, auto receiver, auto slot) {
        QAction* a = popup_->addAction(text, receiver, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    item("ToExclusion2", tr("To exclusion list"), this, &PhraseWindow::addSelectedToExclusion);
    item("ToCategorization2", tr("To categorization dictionary..."), this, &PhraseWindow::addSelectedToCategorization);
    item("PhraseKwic", tr("Keyword-In-Context..."), this, &PhraseWindow::PhraseKwicClick);
    item("KeywordRetrieval1", tr("Keyword Retrieval..."), this, [this] { sessionCommands_.retrieveKeywords(); });
    QMenu* copy = popup_->addMenu(tr("Copy to clipboard"));
    copy->addAction(tr("Table as text"), this, [this] { QApplication::clipboard()->setText(grid_->toText()); });
    copy->addAction(tr("Table as HTML"), this, [this] { CopyGridToClipboard(grid_); });
    copy->addAction(tr("Table as bitmap"), this, [this] { CopyGridAsPicture(grid_); });
    copy->addAction(tr("Selected rows"), this, [this] { copySelectedRows(); });
    QAction* find = item("Find3", tr("Find..."), this, &PhraseWindow::findInGrid);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action is added to the window as well, so the shortcut works without the popup being
    // open, for the window and its children.
    addAction(find);
    auto* cut = new QAction(this);
    cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Limited to the grid itself: the key combination does nothing while another control has the
    // focus.
    cut->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(cut);
    connect(cut, &QAction::triggered, this, &PhraseWindow::PhraseGridKeyDown);
}

void PhraseWindow::connectControls(const PhraseWindowControls& c)
{
    connect(c.openDrop, &QToolButton::clicked, this, &PhraseWindow::OpenDropPanelBtnClick);
    connect(grid_, &QWidget::customContextMenuRequested, this, &PhraseWindow::gridMenu);
    // Moving the handle can fold the drop panel away or bring it back; dropPanelResized decides
    // from the new width.
    connect(split_, &QSplitter::splitterMoved, this, [this] { dropPanelResized(dropHost_->width()); });
    // The menu opens below the button. The button's lower left corner is turned into grid
    // coordinates because gridMenu expects a point in the grid.
    connect(addPhraseBtn_, &QToolButton::clicked, this,
        [this] { gridMenu(grid_->mapFromGlobal(addPhraseBtn_->mapToGlobal(QPoint(0, addPhraseBtn_->height())))); });
    // The search reads every text of the project: a damaged file is reported, the window stays.
    connect(findBtn_, &QPushButton::clicked, this,
        [this] { RunGuarded(tr("Finding phrases"), [this] { FindPhrasesBtnClick(); }); });
    connect(settingsBtn_, &QPushButton::clicked, this, &PhraseWindow::SettingsBtnClick);
    connect(saveBtn_, &QPushButton::clicked, this, &PhraseWindow::SavePhrasesBtnClick);
    connect(c.print, &QPushButton::clicked, this, [this] { PrintPhrasesBtnClick(); });
    connect(c.keep, &QPushButton::clicked, this, &PhraseWindow::keepInReports);
    connect(filterBtn_, &QPushButton::clicked, this, &PhraseWindow::FilterPhrasesBtnClick);
    connect(verticalBtn_, &QPushButton::toggled, this, &PhraseWindow::isVertical2Click);
    PhraseSessionCommands* commands = &sessionCommands_;
    connect(retrieveBtn_, &QPushButton::clicked, this, [commands] { commands->retrieveKeywords(); });
    connect(c.chartBtn, &QPushButton::clicked, this, [commands] { commands->ChartPhrasesBtnClick(); });
    connect(c.dendroBtn, &QPushButton::clicked, this, [commands] { commands->Dendro2BtnClick(); });
    connect(c.crossBtn, &QPushButton::clicked, this, [commands] { commands->PCO2BtnClick(); });
    connect(c.mapBtn, &QPushButton::clicked, this, [commands] { commands->mapPhrases(); });
    connect(c.tableauBtn, &QPushButton::clicked, this, [commands] { commands->TableauBtnClick(); });
    // Hidden states belong to row positions, not to phrases. After a sort other phrases stand in
    // those rows, so the filter is worked out again.
    connect(grid_, &StringGrid::sortChanged, this, [this] { applyFilter(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { retrieveBtn_->setEnabled(!selectedPhrases().isEmpty()); });
    connect(guidelines_, &QPushButton::toggled, this, [this](bool on) {
        grid_->setActiveRowHighlight(on);
        grid_->viewport()->update();
    });
    connect(minFreq_, &QSpinBox::valueChanged, this, &PhraseWindow::MinFreqPhraseChange);
    // The handlers keep the plain pointer, so pages_ must not be given another object once the
    // connections are made.
    PhrasePages* pages = pages_.get();
    // Building the tree asks for the phrase's overlaps, so it is done only while that page is in
    // front; the page change handler catches up later.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [pages] {
        if (pages->notebook()->currentWidget() == pages->overlapTree())
            pages->fillOverlapTree();
    });
    connect(pages->notebook(), &QTabWidget::currentChanged, this, [this, pages] {
        // Before a search there are no overlaps to look up, and the tree is left as it is.
        if (phrasesAvailable_ && pages->notebook()->currentWidget() == pages->overlapTree())
            pages->fillOverlapTree();
        if (pages->notebook()->currentWidget() == pages->comparisonPage())
            pages->showComparisons();
    });
    // Reacts to the selection, not only to the current row, as the charts show all selected
    // phrases. The visibility test spares the work when the window is not shown.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [pages] {
        if (pages->notebook()->currentWidget() == pages->comparisonPage() && pages->comparisonPage()->isVisible())
            pages->showComparisons();
    });
}

void PhraseWindow::bindSettings()
{
    bindOptionControl(settings_, minFreq_, QStringLiteral("PhraseDlg.MinFreqPhrase"));
    bindOptionControl(settings_, guidelines_, QStringLiteral("PhraseDlg.PGrid"));
    bindOptionControl(settings_, sortBy_, QStringLiteral("PhraseDlg.SortPhraseBy"));
    // The store reports changes by name, so other options are passed over. Only the value 1 means
    // cases; any other value counts as frequency.
    const auto showKind = [this](const QString& name) {
        if (name != kMinCasesKey)
            return;
        minCasesTag_ = settings_.value(kMinCasesKey).toInt() == 1 ? 1 : 0;
        minCases_->setText(caption(minCasesTag_ == 1));
    };
    const int id = settings_.subscribe(showKind);
    // The store outlives the window: the listener goes when the window does.
    OptionStore* store = &settings_;
    // The handler holds copies of the id and the store pointer and not the window: destroyed is
    // emitted when the window's own members are already gone.
    connect(this, &QObject::destroyed, [id, store] { store->unsubscribe(id); });
    minCasesTag_ = settings_.value(kMinCasesKey).toInt() == 1 ? 1 : 0;
    // Until a kind is picked the label reads "Min cases:" while the minimum counts occurrences.
    minCases_->setText(caption(true));
}

void PhraseWindow::installDefaults()
{
    // These tests are handed to phraseOverlaps with each request, so they can be replaced after
    // construction.
    wordTests.isExcluded = [](const QString& w) {
        try {
            return ContentAnalysis_IsExpressionExcluded(w, 0);
        } catch (...) {
            // An expression the engine cannot judge is not taken for excluded: the phrase stays listed.
            return false;
        }
    };
    wordTests.definitionSynonyms = [](const QString& w) { return definitionSynonyms(w); };
    if (MainWindowPort* main = main_) {
        // The model is fetched anew on each call, so the window keeps no pointer of its own to it.
        model = [main] { return &main->model(); };
        sessionCommands_.mapItems = [main, this](int source, const QStringList& items, const QStringList& ticked) {
            main->mapItemsFor(this, source, items, ticked);
        };
        sessionCommands_.exportToTableau = [main, this] { main->exportToTableauFor(this); };
    }
}

// The choice is stored and shown in both cases. Picking cases also applies the minimum to the
// listed rows at once; picking frequency leaves them as they are.
void PhraseWindow::setMinimumCountsCases(bool cases)
{
    minCasesTag_ = cases ? 1 : 0;
    minCases_->setText(caption(cases));
    settings_.setValue(kMinCasesKey, minCasesTag_);
    if (cases)
        MinFreqPhraseChange();
}

// Override cursors are stacked, so each call with true needs exactly one with false.
// NewFindPhrasesBtnClick pairs them through its Restore object.
void PhraseWindow::setBusy(bool busy)
{
    phraseBar_->setEnabled(!busy);
    commandPanel_->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PhraseWindow::FindPhrasesBtnClick()
{
    CategorizationModel* m = model ? model() : nullptr;
    const bool exclusionActive = m && session_.options().ExclusionActive && !m->exclusion.isEmpty();
    // The question is asked only when no exclusion list is at work; otherwise the first condition
    // settles it and the search starts directly.
    if (exclusionActive
        || AskYesNo(tr("Without an active exclusion list, phrase extraction can be long. Do you want to proceed?")))
        NewFindPhrasesBtnClick();
}

void PhraseWindow::NewFindPhrasesBtnClick()
{
    // A click that arrives while a search is still running returns here, before the grid or the
    // cursor is touched.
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
    // Two rows are the header and one blank data row, the state of an empty grid. Old phrases
    // vanish before the long work begins.
    grid_->setRowCount(2);
    for (int c = 0; c < grid_->colCount(); ++c)
        grid_->setCell(c, 1, QString());
    try {
        const ExtractionSettings s = currentExtractionSettings(settings_);
        // The extractor leaves out phrases that begin or end with a word the main session excludes:
        // that session must hold the current dictionaries, also before the first analysis.
        if (session_.project().SettingsChanged || session_.runs().MainEngineHandle == 0) {
            ProgramReporter reporter(session_.progress());
            RunSessionAnalysis(session_, runs_, reporter);
        }
        CategorizationModel* m = model ? model() : nullptr;
        // The phrases of an earlier model must not stay marked, so the set is emptied even when
        // there is no model now.
        dictionaryPhrases_.clear();
        if (m) {
            QStringList items;
            for (int i = 0; i < m->tree.nodes.size(); ++i)
                items << m->text(i);
            dictionaryPhrases_.collect(m->exclusion, items);
        }
        // The recount buttons stay hidden during the run; the normal end and the error path both
        // show them again.
        HideRecountButtons();
        PhraseRunOptions o;
        o.minWords = s.minWords;
        o.maxWords = s.maxWords;
        // The minimum is one number, and the next option says whether it counts occurrences or
        // cases.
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
        ProgramReporter reporter(session.progress());
        // Besides found_, the run is given positions_ and sections_, which GetPhraseRecords and
        // GetPhraseOverlaps read afterwards. They belong to the same search and must be kept
        // together.
        const PhraseRunResult r = runPhraseExtraction(session.data(), o, dictionaryPhrases_, found_, positions_,
            sections_, session.progress(), reporter, session.sampleRandom());
        ShowProgress(tr("Filling grid"), false, 0);
        // The index is held to 0 to 4 before the cast, so a combo box without a selection (-1)
        // sorts by the first order. The box then shows the order that sort reports back.
        const auto order = found_.sort(FoundPhrases::Order(std::clamp(sortBy_->currentIndex(), 0, 4)));
        sortBy_->setCurrentIndex(int(order));
        fillGrid(r.processedCases);
        const QString seconds = QLocale().toString(double(clock.elapsed()) / 1000.0, 'f', 1);
        // A Stop while the phrases were cleaned lists none: said so, not as a search that found nothing.
        statusText_ = r.analysisStopped
            ? tr("Stopped: no phrases listed (%1 seconds)").arg(seconds)
            : tr("%1 phrases in %2 seconds").arg(grid_->rowCount() - 1 - (found_.isEmpty() ? 1 : 0)).arg(seconds);
        SetStatusTextNow(statusText_);
        // Set only after the grid is filled. Handlers that fire during the filling, such as a
        // changed minimum, still see the earlier state.
        phrasesAvailable_ = true;
        ShowRecountButtons(session_.progress());
        if (!r.workFileError.isEmpty())
            ShowErrorMessage(tr("The phrase work files could not be written: %1").arg(r.workFileError));
    } catch (const std::exception& e) {
        // The error is reported here and not passed on, so the code after the handler runs in any
        // case.
        ShowRecountButtons(session_.progress());
        ShowErrorMessage(tr("Phrase extraction failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    if (main_)
        main_->CheckIfButtonsAvailable();
    // Model rows start below the header, so row 0 is the first phrase. Making it current lets the
    // right-hand page follow.
    if (!found_.isEmpty())
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
}

void PhraseWindow::fillGrid(qint64 processedCases)
{
    processedCases_ = processedCases;
    // The cells are written between beginUpdate and endUpdate, and widths are set after it, when
    // the texts are in place.
    grid_->beginUpdate();
    // At least one data row is kept: no phrases give 2 rows, the second blank, and 12 phrases give
    // 13.
    grid_->setRowCount(std::max(2, found_.size() + 1));
    for (int c = 0; c < grid_->colCount(); ++c)
        grid_->setCell(c, 1, QString());
    // One decimal is used when the option has never been set; a stored value of 0 is valid and
    // gives none.
    const int decimals = settings_.value(QStringLiteral("PctDecimals")).isValid()
        ? settings_.value(QStringLiteral("PctDecimals")).toInt()
        : 1;
    int widest = 30;
    // Grid rows count from 1 because of the header, found_ from 0, hence r - 1.
    for (int r = 1; r <= found_.size(); ++r) {
        const QStringList row = phraseGridRow(found_.at(r - 1), processedCases, decimals);
        for (int c = 0; c < row.size(); ++c)
            grid_->setCell(c, r, row[c]);
        widest = std::max(widest, grid_->textWidth(row[0]));
    }
    grid_->endUpdate();
    // Full width of the widest phrase, with at least 30 taken for the text. It is kept because
    // fitPhraseColumn may need it later, when the window is first shown.
    phraseWidth_ = widest + 4;
    fitColumns(phraseWidth_);
    fitPhraseColumn();
    rowsChanged();
    pages_->phrasesChanged();
}

void PhraseWindow::fitColumns(int phraseWidth)
{
    grid_->setColWidth(0, phraseWidth);
    // Sized by the heading: a text of 80 pixels gives 96, while one of 30 gives the floor of 60.
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setColWidth(c, std::max(grid_->textWidth(grid_->cell(c, 0)) + 16, 60));
}

void PhraseWindow::fitPhraseColumn()
{
    // A hidden grid has no dependable width yet, so the fitting is put off and showEvent does it.
    phraseFitPending_ = !grid_->isVisible();
    // The phrase column gets at most half the grid: a width of 500 in a grid of 800 becomes 400.
    // The floor of 30 keeps a very narrow grid from squeezing it away.
    if (!phraseFitPending_ && phraseWidth_ > 0)
        grid_->setColWidth(0, std::min(phraseWidth_, std::max(30, grid_->width() / 2)));
}

// Leaves the window as before a first search. The flag is cleared so that later changes of minimum
// or length find nothing to act on.
void PhraseWindow::projectClosed()
{
    found_ = FoundPhrases();
    setGridRows(*grid_, {});
    phrasesAvailable_ = false;
    processedCases_ = 0;
    statusText_.clear();
    rowsChanged();
    if (main_)
        main_->CheckIfButtonsAvailable();
}

// Lists phrases found elsewhere. The set is copied into found_ because the pages and the lookups
// by phrase read from there.
void PhraseWindow::showPhrases(const FoundPhrases& phrases, qint64 processedCases)
{
    found_ = phrases;
    fillGrid(processedCases);
    phrasesAvailable_ = true;
}

void PhraseWindow::recomputeCasePercents(qint64 cases)
{
    // Without cases there is no percentage to work out, so the figures shown are left standing.
    if (!phrasesAvailable_ || cases <= 0)
        return;
    const int decimals = settings_.value(QStringLiteral("PctDecimals")).toInt();
    for (int r = 1; r < grid_->rowCount(); ++r) {
        // The grid may be sorted or thinned out, so its row numbers no longer match found_; the
        // entry is looked up by its text.
        const FoundPhrase* p = found_.find(grid_->cell(0, r));
        // Only column 3 depends on the number of processed cases, so the other cells of the row
        // are not rewritten.
        if (p && p->cases > 0)
            grid_->setCell(3, r, phraseGridRow(*p, cases, decimals).value(3));
    }
}

void PhraseWindow::MinFreqPhraseChange()
{
    if (!phrasesAvailable_)
        return;
    // Column 1 holds the frequency and column 2 the cases, matching the kind of minimum chosen.
    const int column = minimumCountsCases() ? 2 : 1;
    const int minimum = minFreq_->value();
    // Rows below the minimum are taken out of the grid, not hidden. Raising the minimum to 5 drops
    // a phrase counted 4 times, and lowering it to 3 does not bring it back; a new search does.
    const QList<QStringList> kept
        = keptGridRows(*grid_, [&](int r) { return grid_->cell(column, r).toInt() >= minimum; });
    setGridRows(*grid_, kept);
    rowsChanged();
    statusText_ = tr("%1 phrases").arg(kept.size());
    SetStatusTextNow(statusText_);
}

void PhraseWindow::removeRowsByLength(int minWords, int maxWords)
{
    if (!phrasesAvailable_)
        return;
    // Both bounds are included: 2 and 4 keep phrases of two, three and four words. As with the
    // minimum, rows that go do not return when the bounds are widened.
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
    // The binary search below needs ascending numbers, while callers pass rows in the order of the
    // selection.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    // The remaining rows are rebuilt in one pass. Removing rows one at a time would shift the
    // numbers of those still to be removed.
    setGridRows(
        *grid_, keptGridRows(*grid_, [&](int r) { return !std::binary_search(rows.cbegin(), rows.cend(), r); }));
    rowsChanged();
}

void PhraseWindow::copySelectedRows() const
{
    // The headings come first, then a line for each selected row. The rectangle is in cells: x is
    // the column, y the row.
    QStringList lines { grid_->blockToText(QRect(0, 0, grid_->colCount(), 1)).trimmed() };
    for (int r : selectedGridRows())
        lines << grid_->blockToText(QRect(0, r, grid_->colCount(), 1)).trimmed();
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void PhraseWindow::PhraseGridKeyDown()
{
    // Only while the main window lists the included words.
    if (session_.options().ShowLst != WordListChoice::Included)
        return;
    const int row = grid_->currentGridRow();
    copySelectedRows();
    if (row >= grid_->fixedRows())
        deleteRows({ row });
}

void PhraseWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    if (phraseFitPending_)
        fitPhraseColumn();
    // Another run may have processed other cases since the phrases were found.
    recomputeCasePercents(session_.lastOutcome().results.ProcessedCaseCount);
}

QList<int> PhraseWindow::selectedGridRows() const
{
    // A range selected over a filtered grid also holds the hidden rows between: they are not the user's.
    QList<int> rows;
    // Grid rows include the header, view rows do not, so the hidden test subtracts the fixed rows.
    // The last test drops the blank row of an empty grid.
    for (int r : grid_->selectedRows())
        if (r >= grid_->fixedRows() && !grid_->isRowHidden(r - grid_->fixedRows()) && !grid_->cell(0, r).isEmpty())
            rows << r;
    return rows;
}

QStringList PhraseWindow::selectedPhrases() const
{
    QStringList out;
    QList<int> rows = selectedGridRows();
    // Sorted so that the phrases come in the order of the grid, whichever way they were selected.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            out << grid_->cell(0, r);
    return out;
}

PhraseWindow::~PhraseWindow()
{
    WriteTraceLog(QStringLiteral("PH Start"));
    found_ = {};
    WriteTraceLog(QStringLiteral("PH End"));
}

void PhraseWindow::gridMenu(const QPoint& at)
{
    const bool selected = !selectedPhrases().isEmpty();
    // Sending to a dictionary needs a selection, a model and the matching lock open. The menu is
    // shared by the right click and the add button, so the states are set here for both.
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

void PhraseWindow::addSelectedToExclusion()
{
    // The rows are read before anything is removed, since their numbers hold only until deleteRows
    // rebuilds the grid.
    QList<int> rows = selectedGridRows();
    QStringList words;
    for (int r : rows)
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            words << QString(grid_->cell(0, r)).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (words.isEmpty())
        return;
    deleteRows(rows);
    // The excluded phrases leave the frequency chart's word cloud too.
    FrequencyDrop::RemoveFromWordCloud(words);
    if (neighbours)
        AddExclusionWords(session_.dictionaryLists(), *neighbours, words);
    MarkDictionaryChanged();
    afterRowsSent();
}

void PhraseWindow::addSelectedToCategorization()
{
    QStringList words;
    // The checked overlaps go along with the selected phrases, but only the selected rows are
    // deleted below.
    for (const QString& p : selectedPhrases() + pages_->checkedOverlapPhrases())
        words << DictionaryWordForm(p, session_.options().CaseSensitive);
    if (words.isEmpty())
        return;
    const QList<int> rows = selectedGridRows();
    // A cancelled dialog leaves accepted false, and then both the grid and the dictionary state
    // stay untouched.
    bool accepted = false;
    AddWordsToCategorization(this, words.join(QLatin1Char('\n')), nullptr, &accepted);
    if (!accepted)
        return;
    MarkDictionaryChanged();
    try {
        deleteRows(rows);
        afterRowsSent();
    } catch (const std::exception&) {
        // The words are in the dictionary; only their rows stay in the grid.
    }
}

void PhraseWindow::afterRowsSent()
{
    // The current row left after the deletion becomes the selection, as a click on it would make it.
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    if (current.isValid())
        grid_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The selection may have changed without a row of its own being left, so the button is set
    // from what is selected now.
    retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
    if (DropPanel* panel = dropPanel())
        panel->ShowWordList();
}

void PhraseWindow::PhraseKwicClick()
{
    // The phrases go out as one search, joined by semicolons, with underscores for spaces:
    // "data_base;web_site".
    QStringList words;
    for (const QString& p : selectedPhrases() + pages_->checkedOverlapPhrases())
        words << QString(p).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (words.isEmpty())
        return;
    if (KwicPort* k = kwicPort())
        k->showContexts(2, words.join(QLatin1Char(';')), true);
}

void PhraseWindow::SettingsBtnClick()
{
    if (auto* dialog = programWindowAs<ExtractionSettingsDialog>(WindowKey::ExtractionSettings))
        dialog->showOnPage(ExtractionSettingsDialog::PhrasesPage);
}

void PhraseWindow::SavePhrasesBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true,
        QStringLiteral("Save Phrase list"), true, *grid_);
}

void PhraseWindow::findInGrid()
{
    // The tag tells this window's searches apart in the find dialog, which is used by more than
    // one window. The grid is searched when the dialog sends a request.
    showFindDialog(this, kPhraseFindTag, session_.options().CaseSensitive,
        [this](const FindRequest& request) { FindInTableView(*grid_, request, false); });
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

// The modal dialogs of the window and its session commands go through here, so installing
// runDialog answers them without showing them.
int PhraseWindow::dialogResult(QDialog& dialog)
{
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void PhraseWindow::phrasePageShown()
{
    if (!phrasesAvailable_) {
        SetStatusTextNow(tr("Click the search button to find phrases"));
        return;
    }
    // A search that found nothing leaves one blank data row under the header.
    const int rows = grid_->rowCount() - 1 - (found_.isEmpty() ? 1 : 0);
    SetStatusTextNow(tr("%1 phrases").arg(rows));
    if (grid_->currentIndex().isValid()) {
        // The work of a selection change for the current row: the commands on the selection, the
        // overlap tree and the comparison charts of the page shown on the right.
        retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
        // The same conditions as in connectControls: only the page in front is brought up to date.
        if (pages_->notebook()->currentWidget() == pages_->overlapTree())
            pages_->fillOverlapTree();
        if (pages_->notebook()->currentWidget() == pages_->comparisonPage())
            pages_->showComparisons();
    }
}

// To be called after each change of the grid's rows. New rows carry no hidden state that fits
// them, and the selection may now be empty.
void PhraseWindow::rowsChanged()
{
    applyFilter();
    retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
}

void PhraseWindow::applyFilter()
{
    // The view's rows start below the header row.
    for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r)
        grid_->setRowHidden(
            r - grid_->fixedRows(), filterOn_ && !PhraseContains(grid_->cell(0, r), filterText_, filterWhole_));
}

void PhraseWindow::FilterPhrasesBtnClick(bool down)
{
    // The old filter is dropped first. A button let go and a cancelled dialog both end with the
    // filter off, and the rows hidden by it return.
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
    // The button is set to the real outcome, so it comes up again after a cancel. Its signals are
    // blocked so that this correction sets off no handler.
    const QSignalBlocker block(filterBtn_);
    filterBtn_->setChecked(filterOn_);
    // Last, so that rows are hidden by their places after the sort.
    applyFilter();
}

void PhraseWindow::isVertical2Click(bool down)
{
    // Rotated headings get one leading space. Trimming first keeps repeated switching from adding
    // more: " CASES" becomes "CASES", then " CASES" again. Column 0 keeps its heading and width.
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setCell(c, 0, down ? u' ' + grid_->cell(c, 0).trimmed() : grid_->cell(c, 0).trimmed());
    grid_->setRotatedHeadings(down);
    grid_->setTag(down ? -9 : 0);
    grid_->fitRotatedHeadingRow(200);
    // Upright headings need the measured width used in fitColumns; rotated ones take a fixed 40
    // pixels.
    for (int c = 1; c < grid_->colCount(); ++c)
        grid_->setColWidth(c, down ? 40 : std::max(grid_->textWidth(grid_->cell(c, 0)) + 16, 60));
}

// The title names the order shown in the sort box, which a search sets to the order it really
// used.
void PhraseWindow::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    PrintTheGrid(tr("Phrase list sorted by %1").arg(sortBy_->currentText()), grid_, device);
}

void PhraseWindow::keepInReports()
{
    try {
        session_.data().Reports().AddGridPage(tr("Phrase finder table"), QString(), false, *grid_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

DropPanel* PhraseWindow::dropPanel() const
{
    // Null without a main window or without its drop panel, so callers test the result before they
    // use it.
    return main_ && main_->frequencyDrop() ? main_->frequencyDrop()->panel() : nullptr;
}

void PhraseWindow::OpenDropPanelBtnClick()
{
    DropPanel* panel = dropPanel();
    if (!panel)
        return;
    QList<int> sizes = split_->sizes();
    const int width = std::max(panel->width(), 200);
    // The first pane grows at the cost of the second. Sizes 25 and 775 with a panel of 250 become
    // 250 and 550, so the sum stays 800, unless the second pane reaches its floor of 100.
    sizes[1] = std::max(100, sizes[1] - (width - sizes[0]));
    sizes[0] = width;
    split_->setSizes(sizes);
    attachDropPanel(panel);
}

void PhraseWindow::dropPanelResized(int width)
{
    DropPanel* panel = dropPanel();
    // Below 150 pixels the pane folds to a strip of 25 and the second one gets the rest: 120 and
    // 680 become 25 and 775.
    if (width < 150) {
        QList<int> sizes = split_->sizes();
        sizes[1] += sizes[0] - 25;
        sizes[0] = 25;
        split_->setSizes(sizes);
        // The panel can be docked in another window at the time, and then it is left visible.
        if (panel && panel->host() == dropHost_)
            panel->hide();
    } else if (panel && (panel->host() != dropHost_ || !panel->isVisible())) {
        // Reached when the pane is wide enough but the panel is elsewhere or hidden; a panel
        // already showing here is not attached again on each mouse move.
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

// The shared ending of both ways to move rows to a dictionary, dropSelectedRows and dragging. It
// must run after the words were accepted, as it takes the selected rows out of the grid.
void PhraseWindow::phrasesSent(const QStringList& words)
{
    if (DropPanel* panel = dropPanel())
        panel->AddUndoDropList(QStringLiteral("P\t") + words.join(u'|'));
    deleteRows(selectedGridRows());
    // The tree may still show overlaps of a phrase that has just left the grid.
    pages_->overlapTree()->clear();
    MarkDictionaryChanged();
    retrieveBtn_->setEnabled(!selectedPhrases().isEmpty());
}

bool PhraseWindow::dropSelectedRows()
{
    // The words are taken before the move, because the undo entry needs them after the rows are
    // gone.
    const QStringList words = selectedPhraseWords();
    if (!main_ || !dropPanel() || words.isEmpty())
        return false;
    // The dictionary takes one word on each line. A refused move leaves the rows and the undo list
    // alone. The panel test above also covers the pointer used here, as there is no panel without
    // it.
    if (!main_->frequencyDrop()->MoveToDict(words.join(QStringLiteral("\r\n"))))
        return false;
    phrasesSent(words);
    return true;
}

void PhraseWindow::attachDropPanel(DropPanel* panel)
{
    panel->Attach(dropHost_, 43);
    // Dragging selected rows onto the panel: the word grid's pointer handling, with the phrase
    // window's own undo entry and row removal.
    if (gridDrop_ || !main_ || !main_->frequencyDrop())
        return;
    GridDrop::Rules rules;
    rules.host = dropHost_;
    rules.words = [this] { return selectedPhraseWords(); };
    // Dragging is refused whenever the add button is disabled, so both ways follow one state.
    rules.refused = [this] { return !addPhraseBtn_->isEnabled(); };
    rules.dropped = [this](const QStringList& words) { phrasesSent(words); };
    gridDrop_ = new GridDrop(*main_->frequencyDrop(), grid_, std::move(rules));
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
            // The synonyms arrive as one text with line ends and are split into a list; empty
            // lines are dropped, so no synonyms give an empty list.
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

// Called once at startup. It installs the services and hands over functions that make the windows;
// no window is made here. Several of these functions keep a reference to spelling, so that object
// must outlive them.
void registerExtractionWindows(Session& session, StartupHooks& startup, ProgramSpellChecker& spelling)
{
    // Made once, at registration: the program's folders and options, which every session shares.
    static SpellingSuggestionSources sources(session.program(), session.options(), session.dictionaries().wordCase);
    registerSpellingServices(spelling, session.options(), session.optionStore());
    startup.OpenThesaurusHook = [](const QString& proofFolder) { return OpenSpellThesaurus(proofFolder); };
    startup.FreeThesaurusHook = [] { FreeSpellThesaurus(); };
    // The definitions window passes on to the spelling sources what it does not answer.
    registerDefinitionWindow(session, sources);
    // As with the windows below, the dialog is hidden after it is made and appears only when a
    // command shows it.
    registerWindow(WindowKey::ClusterPhrases, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new PhraseOptionsDialog(session.project(), session.optionStore(), main.widget());
        w->hide();
        return w;
    });
    registerWindow(WindowKey::Phrase, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new PhraseWindow(session, session.optionStore(), main.runObserver(), &main);
        w->hide();
        return w;
    });
    registerWindow(WindowKey::NamedEntity, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new NamedEntityWindow(session, session.optionStore(), spelling, &main);
        w->hide();
        return w;
    });
    registerWindow(WindowKey::UnknownWords, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new UnknownWordsWindow(session, session.optionStore(), main.runObserver(), spelling, &main);
        w->hide();
        return w;
    });
    registerWindow(WindowKey::ExtractionSettings, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        Session* sessionPtr = &session;
        OptionStore* settings = &session.optionStore();
        auto* w = new ExtractionSettingsDialog(session, *settings, main.widget());
        w->hide();
        MainWindowPort* form = &main;
        // The replacement dialog is made for each use and lives only while it is open. It reads
        // the model through a function, so it gets the one current at that moment.
        w->showAutomaticReplacements = [sessionPtr, form](QWidget* parent) {
            ReplacementDialog d(sessionPtr->program(), parent);
            d.model = [form] { return &form->model(); };
            d.exec();
        };
        w->chooseSpellingDictionaries = [sessionPtr, settings, &spelling](QWidget* parent) {
            ChooseSpellingDictionaries(parent, spelling, sessionPtr->program(), sessionPtr->options(), *settings, [] {
                // The next search starts afresh with the new dictionaries.
            });
        };
        // The connection is made only if the entity window can be had when this dialog is made;
        // otherwise the dialog works without it.
        if (auto* entities = programWindowAs<NamedEntityWindow>(WindowKey::NamedEntity))
            QObject::connect(
                w, &ExtractionSettingsDialog::entityMinimumChanged, entities, &NamedEntityWindow::removeBelow);
        // The phrase grid follows the word-count bounds at once.
        if (auto* phrases = programWindowAs<PhraseWindow>(WindowKey::Phrase)) {
            // Each signal carries one bound, so the other is left open: 1 << 20, or 1048576 words,
            // stands for no upper limit, and 0 below for no lower one.
            QObject::connect(w, &ExtractionSettingsDialog::minWordsChanged, phrases,
                [phrases](int minWords) { phrases->removeRowsByLength(minWords, 1 << 20); });
            QObject::connect(w, &ExtractionSettingsDialog::maxWordsChanged, phrases,
                [phrases](int maxWords) { phrases->removeRowsByLength(0, maxWords); });
        }
        return w;
    });
}

} // namespace vx
