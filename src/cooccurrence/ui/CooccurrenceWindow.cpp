// The co-occurrence window.
#include "cooccurrence/ui/CooccurrenceWindow.h"

#include "clustering/WorkFiles.h"
#include "clustering/ui/ClusterPalette.h"
#include "clustering/ui/ReportHooks.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/look/Colors.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StatusBar.h"
#include "common/ui/WidgetProgramWindows.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "cooccurrence/ui/ClusterCommands.h"
#include "cooccurrence/ui/ClusterJudgementViews.h"
#include "cooccurrence/ui/CooccurrenceControls.h"
#include "cooccurrence/ui/CooccurrenceLink.h"
#include "cooccurrence/ui/CooccurrenceSettings.h"
#include "cooccurrence/ui/ImageZoom.h"
#include "cooccurrence/ui/LinkAnalysisViews.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace vx
{

namespace
{

    // Runs a clean-up however the scope is left.
    template <typename F> struct Finally {
        // The clean-up runs in a destructor, which is noexcept by default, so a callable that
        // throws here ends the program. Whatever the lambda captures has to outlive the scope.
        F f;
        ~Finally() { f(); }
    };
    // The deduction guide lets the type be left out at the place of use; before C++20 an aggregate
    // cannot deduce it by itself.
    template <typename F> Finally(F) -> Finally<F>;

} // namespace

// Builds the controls, sets defaults, lays the stored options over them and only then connects the
// signals, so none of these settings reaches a handler. The command hooks are still empty here,
// because the factory fills them after construction; the tabs that depend on them stay disabled
// until a later updateTabs. From then on a page change leads through DendroNotebookChange to
// compute, which clusters into work files and reads them into results_, and to fillPage, which
// shows them.
CooccurrenceWindow::CooccurrenceWindow(
    Session& session, MainState& mainState, AnalysisRunner& runner, RunWindow& runs, MainWindowPort* form)
    : DockableWindow(QStringLiteral("Dendrogram"), QStringLiteral("Cooccurrences"), widgetOf(form))
    , runs(runs)
    , session_(session)
    , mainState_(mainState)
    , runner_(runner)
    , form_(form)
{
    BuildCooccurrenceControls(*this);

    // Creation: page 0, no results, the index "Association Strength (occurrence)".
    Leaves->setCurrentIndex(0);
    Coefficient->setCurrentIndex(5);
    // Called by hand because the spin box is not connected yet and its label needs a first text.
    ToleranceValueChange();
    BoostOption->setChecked(false);
    palettes_ = ReadDendrogramPalettes(session_.settings());
    applyStoredOptions();
    connectControls();
    DendroNotebook->setCurrentIndex(0);
    updateTabs();
    setMinimumSize(560, 400);

    // The writer is added once per process, however often the window is created. It captures no
    // window but looks up the present one when it runs, so it cannot hold a pointer to a destroyed
    // window.
    static bool writerAdded = false;
    if (!writerAdded) {
        writerAdded = true;
        addSettingsWriter([](const QString&) {
            if (auto* w = programWindowAs<CooccurrenceWindow>(WindowKey::Dendrogram))
                SaveDendrogramPanels(w->session().settings(), w->session().project(), *w);
        });
    }
}

CooccurrenceWindow::~CooccurrenceWindow()
{
    WriteTraceLog(QStringLiteral("DE Start"));
    results_.clear();
    try {
        WriteDendrogramPalettes(session_.settings(), palettes_);
    } catch (const std::exception&) {
        // The settings file cannot be written at shut-down; the chart palettes keep their old values.
    }
    WriteTraceLog(QStringLiteral("DE End"));
}

// Handlers that store options or drop results do nothing while applying_ is set, which lets code
// fill many controls without side effects. The cluster count and its slider are kept quiet by
// blocked signals or by the guard in PaintDendrogram instead.
void CooccurrenceWindow::connectControls()
{
    connect(DendroNotebook, &QTabWidget::currentChanged, this, [this](int page) {
        if (!applying_)
            DendroNotebookChange(page);
    });
    connect(StopButton, &QPushButton::clicked, this, &CooccurrenceWindow::StopButtonClick);
    // The toggled signal comes on checking and on unchecking alike, so choosing ClusterRecords,
    // which unchecks this button, is handled here as well.
    connect(ClusterWord, &QRadioButton::toggled, this, [this] { ClusterWordClick(); });
    connect(OccIndicator, &QComboBox::currentIndexChanged, this, [this] { OccIndicatorChange(); });
    connect(WindowWord, &QSpinBox::valueChanged, this, [this] { OccIndicatorChange(); });
    connect(WindowLimit, &QComboBox::currentIndexChanged, this, [this] { OccIndicatorChange(); });
    connect(Coefficient, &QComboBox::currentIndexChanged, this, [this] { CoefficientChange(); });
    connect(ClusterOrder, &QComboBox::currentIndexChanged, this, [this] { CoefficientChange(); });
    connect(isProbabilistic, &QCheckBox::toggled, this, [this] { CoefficientChange(); });
    connect(OldJaccardVersion, &QComboBox::currentIndexChanged, this, [this] {
        if (applying_)
            return;
        markStale(true, true);
        ProbabilisticMode = isProbabilistic->isChecked() ? 2 : 1;
    });
    // Only the clustering is dropped here; the next result page computes it again.
    connect(WidthDendrogram, &QSpinBox::valueChanged, this, [this] {
        if (applying_)
            return;
        ClusterResultsValid = false;
        storeOptions();
    });
    // These switches leave the clustering valid and make only the maps out of date.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*> { Classic, Animation, NewAlgorithm, BoostOption })
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (applying_)
                return;
            markStale(false, true);
            storeOptions();
        });
    connect(MaxIterations, &QSpinBox::valueChanged, this, [this] {
        if (!applying_) {
            markStale(false, true);
            storeOptions();
        }
    });
    connect(RandomSeed, &QLineEdit::textChanged, this, [this] {
        if (!applying_)
            markStale(false, true);
    });
    // The label is refreshed even while options are being applied, so it always agrees with the
    // spin box; only storing is held back.
    connect(ToleranceValue, &QSpinBox::valueChanged, this, [this] {
        ToleranceValueChange();
        if (!applying_)
            storeOptions();
    });
    connect(Reduce, &QCheckBox::toggled, this, [this] {
        if (!applying_) {
            storeOptions();
            ReduceClick();
        }
    });

    // The choice affects drawing alone, so the picture is redrawn from the results already held,
    // without clustering again.
    connect(Leaves, &QComboBox::currentIndexChanged, this, [this] {
        if (!applying_) {
            storeOptions();
            redrawDendrogram();
        }
    });
    connect(DendroBar, &QToolButton::toggled, this, [this] {
        if (!applying_) {
            storeOptions();
            redrawDendrogram();
        }
    });
    // FontSizeChange checks applying_ itself, because its zoom buttons must follow the size in
    // either case.
    connect(FontSize, &QSpinBox::valueChanged, this, [this] { FontSizeChange(); });
    connect(DZoomIn, &QToolButton::clicked, this, [this] { FontSize->setValue(FontSize->value() + 1); });
    connect(DZoomOut, &QToolButton::clicked, this, [this] { FontSize->setValue(FontSize->value() - 1); });
    // The spin box is passed as the sender so that PaintDendrogram takes its number instead of
    // overwriting it with the old cluster count.
    connect(NbCluster3, &QSpinBox::valueChanged, this, [this] { PaintDendrogram(NbCluster3); });
    connect(clusterSlider, &QSlider::valueChanged, this, [this](int position) { clusterSliderMoved(position); });
    connect(WTree, &ImageZoom::pictureMousePressed, this,
        [this](const QPoint& picturePoint, Qt::MouseButton button, const QPoint& control) {
            if (button == Qt::LeftButton)
                WTreeMouseDown(picturePoint);
            else if (button == Qt::RightButton) {
                // The menu entries are brought up to date before the menu opens. The position for
                // the menu is the point on the control, not the picture point, which changes with
                // scrolling and zoom.
                PopupDendroPopup();
                PopupDendro->popup(WTree->mapToGlobal(control));
            }
        });
    connect(SearchDendro, &QToolButton::clicked, this, [this] { KeywordRetrieval1->trigger(); });
    connect(KeywordRetrieval1, &QAction::triggered, this, [this] {
        if (ClusterSelection.isEmpty())
            return;
        // A cluster of cases goes to the case list; a cluster of keywords goes to the retrieval
        // together with the chosen unit of occurrence.
        if (!clusteringWords()) {
            if (commands.showCaseList)
                commands.showCaseList(ClusterSelection);
        } else if (commands.retrieveCodes) {
            commands.retrieveCodes(ClusterSelection, RetrievalUnit(OccIndicator->currentIndex()));
        }
    });
    connect(Copyasbitmap3, &QAction::triggered, this, [this] { QApplication::clipboard()->setImage(picture_.image); });
    // The hooks are tested at each click, not when connecting, because they are installed after
    // the constructor has run.
    connect(SaveImage1, &QAction::triggered, this, [this] {
        if (commands.savePicture)
            commands.savePicture(picture_.image);
    });
    connect(SaveDendro, &QToolButton::clicked, SaveImage1, &QAction::trigger);
    connect(PrintImage1, &QAction::triggered, this, [this] {
        if (commands.printPicture)
            commands.printPicture(picture_.image);
    });
    connect(PrintDendo, &QToolButton::clicked, PrintImage1, &QAction::trigger);
    connect(SaveClusterCategory1, &QAction::triggered, this, [this] {
        if (commands.saveClusterAsCategory)
            commands.saveClusterAsCategory(ClusterSelection);
    });
    // The action has already switched its check mark when this runs, so the mark states the wanted
    // mode. The setChecked calls in ShowFullScreen and RestoreForm do not emit triggered and so
    // cannot lead back here.
    connect(HideMenus1, &QAction::triggered, this, [this] {
        if (HideMenus1->isChecked())
            ShowFullScreen();
        else
            RestoreForm();
    });
    connect(Keep1, &QToolButton::clicked, this, [this] { appendDendrogramToReport(); });
    connect(ElGraphicButton4, &QToolButton::clicked, this, [this] { ClusterPaletteClick(); });
    connect(SilhouetteBtn, &QToolButton::clicked, this, [this] {
        if (commands.showSilhouette)
            commands.showSilhouette();
    });
    connect(CrosstabBtn, &QToolButton::clicked, this, [this] {
        if (commands.crosstabOfClusters)
            commands.crosstabOfClusters();
    });
    connect(SaveClusterBtn, &QToolButton::clicked, this, [this] {
        if (commands.saveClusters)
            commands.saveClusters();
    });
    connect(SaveCaseClusterBtn, &QToolButton::clicked, this, [this] {
        if (commands.saveCaseClusters)
            commands.saveCaseClusters();
    });
}

// ---- Options

void CooccurrenceWindow::applyStoredOptions()
{
    // The flag keeps the handlers from storing the options while only some of them have been
    // applied.
    applying_ = true;
    ApplyCooccurrenceOptions(session_.optionStore(), *this);
    applying_ = false;
    // What the handlers skipped is made up here. As applying_ is already cleared, this call also
    // marks the maps out of date.
    ToleranceValueChange();
    WindowWord->setVisible(OccIndicator->currentIndex() == 4);
    WindowLimit->setVisible(OccIndicator->currentIndex() == 4);
    WindowWordL->setVisible(OccIndicator->currentIndex() == 4);
}

void CooccurrenceWindow::storeOptions()
{
    if (applying_)
        return;
    StoreCooccurrenceOptions(session_.optionStore(), *this);
}

// Translates the positions in the boxes into the driver's enumerations. Each position is clamped,
// so a box without a selection still gives a valid option.
KeywordClusteringOptions CooccurrenceWindow::keywordOptions() const
{
    KeywordClusteringOptions o;
    // The index enumeration starts at 1: position 5 becomes 6, and a box without a selection (-1)
    // becomes 0 and is raised to 1.
    o.index = SimilarityIndex(std::clamp(Coefficient->currentIndex() + 1, 1, 6));
    o.unit = CooccurrenceUnit(std::clamp(OccIndicator->currentIndex(), 0, 4));
    // The type needs its namespace here, because the combo box member of the same name hides it
    // inside the class.
    o.windowLimit = vx::WindowLimit(std::clamp(WindowLimit->currentIndex(), 0, 2));
    o.windowWords = WindowWord->value();
    o.secondOrder = ClusterOrder->currentIndex() == 1;
    return o;
}

bool CooccurrenceWindow::hasClusterPanels() const
{
    return bool(commands.showClusterCharts) || bool(commands.showForceBased);
}

bool CooccurrenceWindow::clusteringWords() const
{
    return ClusterWord->isChecked();
}

// Only clears flags; nothing is computed here. DendroNotebookChange clusters again when it finds
// ClusterResultsValid false on the next result page.
void CooccurrenceWindow::markStale(bool clustering, bool maps)
{
    if (clustering) {
        ClusterResultsValid = false;
        GridsFilled = false;
    }
    if (maps) {
        Map2DValid = false;
        Map3DValid = false;
    }
}

void CooccurrenceWindow::ClusterWordClick()
{
    if (applying_)
        return;
    markStale(true, true);
    // The choice is stored before the early return below, so it is kept even when the rest of the
    // window is left alone.
    storeOptions();
    // Before the main window's first activation has finished nothing else changes.
    if (mainState_.FirstActivation)
        return;
    const bool words = clusteringWords();
    ClusterOrder->setVisible(words);
    ClusterOrderL->setVisible(words);
    RecordClusterPanel->setVisible(!words);
    WordClusterPanel->setVisible(words);
    // For keywords the next redraw reads the matrix again.
    if (words)
        reloadMatrix_ = true;
    // The number of items now counts keywords instead of cases or the reverse, so whether the
    // mapping tab is allowed has to be decided again.
    UpdateMappingTab(itemCountForMapping());
    AnchorBtn->hide();
    RightPanel->setVisible(words && hasClusterPanels());
    SetAllButtons(true);
}

void CooccurrenceWindow::OccIndicatorChange()
{
    if (applying_)
        return;
    // Another unit or window size gives other co-occurrence counts, so the clustering and the maps
    // are both out of date. The window controls are shown for position 4 only.
    markStale(true, true);
    const bool window = OccIndicator->currentIndex() == 4;
    WindowWord->setVisible(window);
    WindowLimit->setVisible(window);
    WindowWordL->setVisible(window);
    storeOptions();
}

// Serves the index, the cluster order and the probabilistic option alike, since each of them
// changes the distances the clustering starts from.
void CooccurrenceWindow::CoefficientChange()
{
    if (applying_)
        return;
    markStale(true, true);
    ProbabilisticMode = isProbabilistic->isChecked() ? 2 : 1;
    // The code is the box position plus one, as in keywordOptions: the first entry has code 1.
    SimilarityIndexCode = Coefficient->currentIndex() + 1;
    isProbabilistic->hide();
    storeOptions();
}

void CooccurrenceWindow::ToleranceValueChange()
{
    // The tolerance concerns the maps only; the clustering keeps its validity.
    if (!applying_)
        markStale(false, true);
    // 10^-n with 9 decimals, trailing zeros removed.
    QString text = QString::number(std::pow(10.0, -ToleranceValue->value()), 'f', 9);
    // For 3 the text is first 0.001000000 and ends as 0.001.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    ToleranceV->setText(text);
}

// ---- Activation, docking and the run

int CooccurrenceWindow::itemCountForMapping() const
{
    return clusteringWords() ? session_.lastOutcome().included->count()
                             : session_.lastOutcome().results.ProcessedCaseCount;
}

void CooccurrenceWindow::UpdateMappingTab(int itemCount)
{
    // The rule's answer is kept apart from the tab, because updateTabs also asks whether the maps
    // command is there and may be called without a new count.
    rulesMapping_ = MappingTabEnabled(itemCount);
    // The bars show keyword frequencies, which clusters of cases do not have.
    DendroBar->setEnabled(clusteringWords());
    updateTabs();
}

// Must be called again whenever a rule or a hook changes: a tab is enabled only if the command
// that fills it exists and, for topic modeling and mapping, the rule for the item count allows it
// too.
void CooccurrenceWindow::updateTabs()
{
    DendroNotebook->setTabEnabled(
        int(CooccurrencePage::TopicModeling), rulesTopic_ && bool(commands.showTopicModeling));
    DendroNotebook->setTabEnabled(int(CooccurrencePage::Mapping), rulesMapping_ && bool(commands.showMaps));
    DendroNotebook->setTabEnabled(int(CooccurrencePage::LinkAnalysis), bool(commands.showLinkDiagram));
    DendroNotebook->setTabEnabled(int(CooccurrencePage::ProximityPlot), bool(commands.showProximityPlot));
    DendroNotebook->setTabEnabled(int(CooccurrencePage::Statistics), bool(commands.showStatistics));
}

// The argument switches only the four cluster commands. Saving and printing the picture depend on
// their hooks alone, and what is visible depends on whether keywords or cases are clustered.
void CooccurrenceWindow::SetAllButtons(bool on)
{
    const bool words = clusteringWords();
    // The panels beside the tree hold the cluster charts and the small diagram: without their windows
    // the tree takes the whole width.
    RightPanel->setVisible(words && hasClusterPanels());
    TopRightPanel->setVisible(words);
    MiddleRightPanel->setVisible(words);
    RecordClusterPanel->setVisible(!words);
    SaveCaseClusterBtn->setVisible(!words);
    CrosstabBtn->setVisible(words);
    SaveClusterBtn->setVisible(words);
    ClusterOrderL->setVisible(words);
    // Commands whose windows are not there stay disabled.
    SaveCaseClusterBtn->setEnabled(on && bool(commands.saveCaseClusters));
    CrosstabBtn->setEnabled(on && bool(commands.crosstabOfClusters));
    SaveClusterBtn->setEnabled(on && bool(commands.saveClusters));
    SilhouetteBtn->setEnabled(on && bool(commands.showSilhouette));
    SaveDendro->setEnabled(bool(commands.savePicture));
    PrintDendo->setEnabled(bool(commands.printPicture));
}

// Brings the window in line with the last analysis run. The stored options come first, then
// ActivationFor decides from the item and case counts what may be clustered, and its answer
// overrides the stored choice. The mapping and topic rules are set before the final updateTabs,
// which needs them both.
void CooccurrenceWindow::FormActivate()
{
    QPalette p = palette();
    setReadableBackground(p, QPalette::Window, session_.theme().pageColor);
    dendrogramBar->setAutoFillBackground(true);
    dendrogramBar->setPalette(p);
    applyStoredOptions();
    const int included = session_.lastOutcome().included->count();
    const ActivationRules rules = ActivationFor(included, session_.lastOutcome().results.ProcessedCaseCount,
        ClusterWord->isChecked(), ClusterOrder->currentIndex(), Coefficient->currentIndex() + 1);
    // Setting the radio buttons would otherwise run ClusterWordClick in the middle of the
    // activation; the options are stored once afterwards.
    applying_ = true;
    ClusterWord->setEnabled(rules.keywordsEnabled);
    ClusterRecords->setEnabled(rules.casesEnabled);
    ClusterWord->setChecked(rules.clusterWords);
    ClusterRecords->setChecked(!rules.clusterWords);
    applying_ = false;
    storeOptions();
    const bool window = OccIndicator->currentIndex() == 4;
    WindowWord->setVisible(window);
    WindowLimit->setVisible(window);
    WindowWordL->setVisible(window);
    isProbabilistic->hide();
    Keep1->setVisible(ReportStoreIsOpen(session_.data()));
    UpdateMappingTab(itemCountForMapping());
    RecordClusterPanel->setVisible(!clusteringWords());
    WordClusterPanel->setVisible(clusteringWords());
    // From here on DendroNotebookChange does real work; before this it only remembers the page
    // number.
    activated_ = true;
    rulesTopic_ = rules.topicTabEnabled;
    updateTabs();
    applying_ = true;
    // A stored -1 is accepted as no selection, so each box is given a valid entry here: the first
    // one, or the second for the unit of occurrence.
    if (ClusterOrder->currentIndex() < 0)
        ClusterOrder->setCurrentIndex(0);
    if (OccIndicator->currentIndex() < 0)
        OccIndicator->setCurrentIndex(1);
    if (Coefficient->currentIndex() < 0)
        Coefficient->setCurrentIndex(0);
    applying_ = false;
    // Stored a second time so that the entries just filled in are kept as well.
    storeOptions();
    CrosstabBtn->show();
    SetAllButtons(true);
    QApplication::processEvents();
}

void CooccurrenceWindow::Attach(QWidget* host)
{
    // Docking again would reload the panel settings and lose the sizes in use.
    if (isAttached())
        return;
    DockableWindow::Attach(host);
    SilhouetteBtn->show();
    if (form_)
        form_->setPageEnabled(MainPage::PageDendro, true);
    // A docked window reports through the main window's status bar; ShowStatusText decides by
    // whether this panel is visible.
    InfoPanel->hide();
    // Without a main window the window's own width counts, but at least 900, so that the splitter
    // does not work from a tiny width before the first layout.
    panels_ = LoadDendrogramPanels(
        session_.settings(), form_ ? form_->widget()->width() : std::max(width(), 900), *DendroSplitter);
    SetAllButtons(true);
}

void CooccurrenceWindow::Detach()
{
    if (!isAttached())
        return;
    MainWindowPort* form = form_;
    // The main window leaves this page before the content is taken out and the page disabled, so
    // it does not stay on an empty page.
    if (form && form->currentPage() == MainPage::PageDendro)
        form->showPage(MainPage::PageFrequency);
    DockableWindow::Detach();
    if (form) {
        // The floating window covers the main window less a margin of 30 on each side: a main
        // window at 100, 50 sized 1200 by 800 gives 130, 80 sized 1140 by 740.
        const QRect main = form->widget()->geometry();
        setGeometry(main.x() + 30, main.y() + 30, main.width() - 60, main.height() - 60);
        form->setPageEnabled(MainPage::PageDendro, false);
    }
    InfoPanel->show();
    show();
}

// The text is set in the panel in both cases, so it is there when the panel is shown later; the
// status bar gets it only while the panel is hidden.
void CooccurrenceWindow::ShowStatusText(const QString& text)
{
    if (InfoPanel->isVisible()) {
        InfoText->setText(text);
        return;
    }
    InfoText->setText(text);
    if (StatusBar* bar = programStatusBar())
        bar->setPanelText(0, text);
}

// Also called at each page change to take the button away. Processing events makes the hiding
// visible at once, but it can also deliver other input before the call returns.
void CooccurrenceWindow::StopButtonClick()
{
    StopButton->hide();
    QApplication::processEvents();
}

// Frees the results but does not close the widget; closeEvent and showDendrogramOfKeywords do that
// part themselves. It is refused during compute, whose event processing can let a close request in
// while results are being filled.
void CooccurrenceWindow::CloseWindow()
{
    if (ComputeBusy) {
        QApplication::beep();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    results_.clear();
    Map2DValid = false;
    Map3DValid = false;
    // Results that are freed are stale: the next result page clusters again.
    ClusterResultsValid = false;
    QApplication::restoreOverrideCursor();
}

int CooccurrenceWindow::occurrenceIndex() const
{
    return OccIndicator->currentIndex();
}

void CooccurrenceWindow::topicWindowDocked()
{
    DendroNotebook->setTabVisible(int(CooccurrencePage::TopicModeling), false);
}

void CooccurrenceWindow::closeResults()
{
    if (isVisible())
        CloseWindow();
}

// Prepares the window for a newly opened page: the kept cluster count is forgotten, all results
// are out of date, and the first page is shown. That page needs no results, so clustering waits
// until the user opens another.
void CooccurrenceWindow::pageOpened()
{
    SharedClusterCount = 0;
    SeedHistory->clear();
    // Escape ends the opening here, after the cluster count and the seeds have already been reset.
    if (EscapePressed)
        return;
    markStale(true, true);
    DendroNotebook->setCurrentIndex(0);
    FormActivate();
}

// Does the same as pageOpened but frees the old results first and shows the window at the end. A
// docked window is not hidden, because it belongs to the main window's page.
void CooccurrenceWindow::showDendrogramOfKeywords()
{
    if (isVisible()) {
        CloseWindow();
        if (!isAttached())
            hide();
    }
    SharedClusterCount = 0;
    SeedHistory->clear();
    if (EscapePressed)
        return;
    markStale(true, true);
    DendroNotebook->setCurrentIndex(0);
    FormActivate();
    show();
}

bool CooccurrenceWindow::windowActive() const
{
    // A docked window does not count as active here, even when it has the focus.
    return !isAttached() && isVisible() && isActiveWindow();
}

QProgressBar* CooccurrenceWindow::gauge() const
{
    return Gauge1;
}

// Takes a page from the click to its content: runs the analysis if settings changed, clusters if
// the results are out of date, then fills the page. Each stage can end the chain and leave the
// page without new content.
void CooccurrenceWindow::DendroNotebookChange(int page)
{
    // A change of page while one is being processed is refused: the pager keeps its page.
    if (WindowBusy) {
        // Going back to the old page emits the signal again; the flag keeps that second change
        // from being handled.
        applying_ = true;
        DendroNotebook->setCurrentIndex(lastPage_);
        applying_ = false;
        return;
    }
    // Remembered even before the first activation, so that a refused change has the right page to
    // return to.
    lastPage_ = page;
    if (!activated_)
        return;
    StopButtonClick();
    WindowBusy = true;
    // The flag is cleared on the early returns and on exceptions too; left set, it would refuse
    // every later page change.
    const Finally clear { [this] { WindowBusy = false; } };
    if (clusteringWords())
        SimilarityIndexCode = Coefficient->currentIndex() + 1;
    isProbabilistic->hide();
    ShowStatusText(QString());
    repaint();
    // Page 0 holds the options and triggers neither an analysis nor a clustering.
    const bool result = page >= 1 && page <= 6;
    try {
        // The order of the conditions matters: the analysis starts only for a result page with
        // changed settings.
        if (result && session_.project().SettingsChanged
            && AnalysisTrigger::run(runner_, session_.project(), mainState_)) {
            // A new run replaces the item list the clustering, the maps and the grids were made of (a saved
            // cluster dictionary becomes the model, for one): shown again they would name items that are
            // gone, so the page computes them anew.
            markStale(true, true);
            if (form_)
                form_->ShowLstChange();
        }
        if (session_.lastOutcome().results.ProcessedCaseCount == 0)
            return;
        if (result && !ClusterResultsValid) {
            compute();
            // A clustering that was stopped or had no items leaves the flag false, and there is
            // nothing to show.
            if (!ClusterResultsValid)
                return;
        }
        fillPage(page);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// Removes the excluded items, clusters through the driver for keywords or cases, and then reads
// the work files back into results_. The matrix is read after the driver returns, because the
// shared cluster count it is read with comes from the outcome.
void CooccurrenceWindow::compute()
{
    ProgramReporter reporter(session_.progress());
    WaitForLeftoverMove(0, session_.lastOutcome().report, reporter);
    if (!RemoveTemporarilyRemovedItems(*session_.lastOutcome().included, mainState_.TemporarilyRemovedItems)) {
        ShowProgramMessage(tr("Matrix is empty."), false);
        return;
    }
    // Set for as long as events are processed in here, so that closing the window is refused and
    // the results are not freed during the work.
    ComputeBusy = true;
    const Finally done { [this] { ComputeBusy = false; } };
    if (commands.clearDiagramBuffer)
        commands.clearDiagramBuffer();
    WindowClusteringFeedback feedback(session_.progress(), [this](const QString& text) { ShowStatusText(text); });
    ClusteringOutcome outcome;
    const bool words = clusteringWords();
    if (words) {
        EngineClusteringSource source(session_, false);
        outcome = ClusterWords(source, feedback, keywordOptions(), session_.program().WorkFolder);
    } else {
        EngineClusteringSource source(session_, true);
        outcome = ClusterCases(source, feedback, session_.program().WorkFolder);
    }
    ClusterResultsValid = outcome.clustered;
    Map2DValid = false;
    // The maps are already marked out of date here; the schedule, the labels and the matrix of the
    // last successful clustering stay in place.
    if (!outcome.clustered)
        return;
    scheduleLines_ = outcome.scheduleLines;
    SharedClusterCount = outcome.sharedClusterCount;
    if (!words)
        CaseDescriptionList = outcome.caseLabels;
    // The grid gets one entry per clustered item: the included keywords, or the labelled cases.
    if (commands.fillAgglomerationGrid)
        commands.fillAgglomerationGrid(
            words ? session_.lastOutcome().included->count() : int(outcome.caseLabels.size()));
    QApplication::processEvents();
    // NaN stands for a missing hook and gives no text. A result of 0.8734 is shown as 0.873, and
    // exactly -1 still counts as a figure.
    const double cophenetic = commands.copheneticCorrelation ? commands.copheneticCorrelation() : std::nan("");
    // Below -1 the correlation is not defined (the distances do not vary): no figure is shown for it.
    CopheneticText = std::isnan(cophenetic) ? QString()
        : cophenetic < -1                   ? tr("Cophenetic = n/a")
                                            : tr("Cophenetic = %1").arg(QString::number(cophenetic, 'f', 3));
    // The largest frequency of the included list, for the bars.
    maxItemFrequency_ = 0;
    // Kept with the results, because redrawDendrogram needs the same maximum at each drawing to
    // scale its bars.
    for (int i = 0; i < session_.lastOutcome().included->count(); ++i)
        maxItemFrequency_ = std::max(maxItemFrequency_, session_.lastOutcome().included->GetStat(i, 1));
    ShowStatusText(tr("Read matrix"));
    // The tree is hidden while the matrix is replaced, so the event processing below does not show
    // the old picture.
    WTree->hide();
    QApplication::processEvents();
    ReadMatrix(false);
    WTree->show();
    ShowStatusText(tr("Set Cluster Color"));
    QApplication::processEvents();
    SetMDSColor();
    if (BoostOption->isChecked())
        BoostBetweenClusters();
    QApplication::processEvents();
}

void CooccurrenceWindow::fillPage(int page)
{
    switch (CooccurrencePage(page)) {
    case CooccurrencePage::Options:
        break;
    case CooccurrencePage::Dendrogram:
        // Without the blocked signal the new value would already paint the dendrogram, and the
        // call below would paint it a second time.
        NbCluster3->blockSignals(true);
        NbCluster3->setValue(std::max(1, results_.clusterCount()));
        NbCluster3->blockSignals(false);
        ShowStatusText(tr("Paint dendrogram"));
        QApplication::processEvents();
        PaintDendrogram();
        {
            ProgramReporter reporter(session_.progress());
            WaitForLeftoverMove(0, session_.lastOutcome().report, reporter);
        }
        ShowStatusText(CopheneticText);
        QApplication::processEvents();
        break;
    case CooccurrencePage::TopicModeling:
        // Painting comes first here too, since it settles the shared cluster count and the item
        // colours.
        PaintDendrogram();
        // One topic for every three included items, at most 100: 90 items allow 30 topics, and 600
        // items allow 100 instead of 200.
        if (commands.showTopicModeling)
            commands.showTopicModeling(PageTopic, std::min(100, session_.lastOutcome().included->count() / 3));
        break;
    case CooccurrencePage::Mapping:
        if (commands.showMaps)
            commands.showMaps(Page2D);
        break;
    case CooccurrencePage::LinkAnalysis:
        if (commands.showLinkDiagram) {
            QStringList targets;
            // A selection has a separator at each end as well as between its items. Taking off the
            // first and last character before splitting avoids an empty name at either end.
            // Without a selection the diagram starts from the first included keyword, or else from
            // the first item label.
            if (ClusterSelection.size() > 2)
                targets = ClusterSelection.mid(1, ClusterSelection.size() - 2).split(kSelectionSeparator);
            else if (clusteringWords() && !session_.lastOutcome().included->isEmpty())
                targets = { session_.lastOutcome().included->at(0) };
            else if (!results_.itemLabels().isEmpty())
                targets = { results_.itemLabels().first() };
            commands.showLinkDiagram(LinkPage, targets);
        }
        break;
    case CooccurrencePage::ProximityPlot:
        if (commands.showProximityPlot)
            commands.showProximityPlot(ProximityPage);
        break;
    case CooccurrencePage::Statistics:
        if (commands.showStatistics)
            commands.showStatistics(PageStat);
        break;
    }
}

// ---- Dendrogram page

void CooccurrenceWindow::updateClusterLimits()
{
    const int n = results_.itemCount();
    const int limit = std::max(1, Reduce->isChecked() ? n - 1 : n);
    NbCluster3->blockSignals(true);
    NbCluster3->setMaximum(limit);
    NbCluster3->blockSignals(false);
    clusterSlider->blockSignals(true);
    clusterSlider->setMaximum(limit);
    clusterSlider->blockSignals(false);
}

// Replaces the contents of results_ from the work files, so it relies on a clustering having
// written them. Callers redo the colours afterwards, and the boost where it is switched on.
void CooccurrenceWindow::ReadMatrix(bool suppress)
{
    loadingMatrix_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor and the flag are reset even if reading the files throws.
    const Finally restore { [this] {
        QApplication::restoreOverrideCursor();
        loadingMatrix_ = false;
    } };
    SeedHistory->clear();
    results_.readMatrix(session_.program().WorkFolder, SharedClusterCount);
    Q_UNUSED(suppress);
    updateClusterLimits();
}

void CooccurrenceWindow::ReadReducedMatrix()
{
    // The reduction works from the lines of the drawn dendrogram, so one is drawn first if there
    // are none yet.
    if (picture_.lines.isEmpty())
        redrawDendrogram();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Finally restore { [] { QApplication::restoreOverrideCursor(); } };
    SeedHistory->clear();
    results_.readReducedMatrix(session_.program().WorkFolder, picture_.lines);
}

// Uses the cluster count as it stands, so it has to be called again after the count changes or the
// matrix is read anew.
void CooccurrenceWindow::SetMDSColor()
{
    results_.setMDSColor(session_.program().WorkFolder, results_.clusterCount());
}

// A failure is reported here and not passed on, so the callers carry on with their remaining
// steps.
void CooccurrenceWindow::BoostBetweenClusters()
{
    try {
        results_.boostBetweenClusters();
    } catch (const std::exception&) {
        ShowProgramMessage(tr("Error boosting clusters"), false);
    }
}

// Applies a cluster count and redraws. The count comes from the spin box if that is the sender,
// otherwise from the results. The selection is dropped first, because another count groups the
// items differently.
void CooccurrenceWindow::PaintDendrogram(QObject* sender)
{
    // Setting the spin box below emits its signal and calls this method again; the guard ends that
    // inner call at once.
    if (paintBusy_ || results_.isEmpty())
        return;
    paintBusy_ = true;
    const Finally done { [this] { paintBusy_ = false; } };
    ClusterSelection.clear();
    if (commands.showClusterCharts)
        commands.showClusterCharts(TopRightPanel, MiddleRightPanel, ClusterSelection);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        clusterSlider->blockSignals(true);
        // The slider runs against the count: with a maximum of 20, 5 clusters stand at position
        // 15. clusterSliderMoved turns this round again.
        clusterSlider->setValue(clusterSlider->maximum() - NbCluster3->value());
        clusterSlider->blockSignals(false);
        if (sender != NbCluster3)
            NbCluster3->setValue(std::max(1, results_.clusterCount()));
        // The number passes through the spin box even when it came from the results, so it is kept
        // within the limits of updateClusterLimits. The shared count takes it over and serves the
        // next reading of the matrix.
        results_.setClusterCount(NbCluster3->value());
        SharedClusterCount = results_.clusterCount();
        if (BoostOption->isChecked())
            markStale(false, true);
        SetMDSColor();
        QApplication::restoreOverrideCursor();
        redrawDendrogram();
        UpdateMappingTab(itemCountForMapping());
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
    }
    // Set a second time because the spin box may have received another value since the first.
    clusterSlider->blockSignals(true);
    clusterSlider->setValue(clusterSlider->maximum() - NbCluster3->value());
    clusterSlider->blockSignals(false);
}

// Draws from the results already held and never clusters. With results out of date or empty it
// returns before touching the picture or the search button.
void CooccurrenceWindow::redrawDendrogram()
{
    if (!ClusterResultsValid || results_.isEmpty())
        return;
    try {
        const QStringList clusterLines = ReadTextLines(WorkFilePath(session_.program().WorkFolder, kClusterFile));
        // Set by ClusterWordClick when the user changes to keywords; it is cleared only after both
        // steps succeed, so a failed reading is tried again at the next redraw.
        if (reloadMatrix_) {
            ReadMatrix(true);
            SetMDSColor();
            reloadMatrix_ = false;
        }
        DendrogramInput in;
        in.clusterLines = clusterLines;
        in.scheduleLines = scheduleLines_;
        const QStringList& labels = results_.itemLabels();
        // Joining n items takes n - 1 steps, so the bound includes the size itself: 4 schedule
        // lines stand for 5 items, positions 0 to 4. Labels count from 0 and itemCluster from 1,
        // hence the i + 1.
        for (int i = 0; i <= int(scheduleLines_.size()) && i < labels.size() && i < results_.itemCount(); ++i)
            in.itemClusters.append({ labels[i], results_.itemCluster(i + 1) });
        in.clusterCount = std::max(1, results_.clusterCount());
        in.fontSize = FontSize->value();
        in.similarityScale = Leaves->currentIndex() == 1;
        in.title = DendrogramTitle(Leaves->currentText(), clusteringWords(), Coefficient->currentText(),
            isProbabilistic->isVisible() && isProbabilistic->isChecked());
        in.selection = ClusterSelection;
        in.removeSingles = Reduce->isChecked();
        in.bars = DendroBar->isChecked() && DendroBar->isEnabled() && clusteringWords();
        in.pictureWidth = std::max(WTree->viewport()->width(), 200);
        in.clusterColor = [this](int n) { return ClusterLabelColor(session_.clusterPalette(), n); };
        const FastStringList& included = *session_.lastOutcome().included;
        // An item that is not in the included list gets -1, which keeps it apart from a real
        // frequency of 0. The list is captured by reference and has to stay alive until the
        // drawing is done.
        in.frequency = [&included](const QString& label) {
            const int i = included.IndexOf(label);
            return i >= 0 ? included.GetStat(i, 1) : -1.0;
        };
        in.maxFrequency = maxItemFrequency_;
        picture_ = DrawDendrogram(in);
        // The scroll position is saved and set again, so the view does not jump when the picture
        // is replaced.
        const QPoint origin = WTree->viewOrigin();
        WTree->setPicture(picture_.image);
        WTree->setViewOrigin(origin);
    } catch (const std::exception&) {
        // The picture keeps its last content.
    }
    // Brought up to date even when drawing failed, since it depends on the selection and not on
    // the picture.
    SearchDendro->setEnabled(!ClusterSelection.isEmpty()
        && (clusteringWords() ? bool(commands.retrieveCodes) : bool(commands.showCaseList)));
}

// Turns the height of the click into a row of the drawn tree and the row into a cluster. The lines
// and the row both come from the last picture, so they match what the user sees.
void CooccurrenceWindow::WTreeMouseDown(const QPoint& picturePoint)
{
    if (NbCluster3->value() == 0 || results_.isEmpty())
        return;
    lastClickPoint = picturePoint;
    const QPoint origin = WTree->viewOrigin();
    const int row = DendrogramRowAt(picture_, picturePoint.y());
    ClusterSelection = results_.clusterSelectionAt(picture_.lines, row);
    redrawDendrogram();
    WTree->setViewOrigin(origin);
    if (ClusterSelection.isEmpty())
        return;
    // Lets the highlighted selection appear before the charts and the diagram are built.
    QApplication::processEvents();
    if (commands.showClusterCharts)
        commands.showClusterCharts(TopRightPanel, MiddleRightPanel, ClusterSelection);
    if (commands.showForceBased)
        commands.showForceBased(BottomRightPanel, ClusterSelection);
}

void CooccurrenceWindow::clusterSliderMoved(int position)
{
    // With a maximum of 20, position 15 gives 5 clusters; position 20 would give 0 and is raised
    // to 1. The changed spin box then paints the dendrogram through its own signal.
    NbCluster3->setValue(std::max(1, clusterSlider->maximum() - position));
}

void CooccurrenceWindow::ReduceClick()
{
    // The limits change even without results, so the controls fit the option before the next
    // clustering.
    updateClusterLimits();
    if (!ClusterResultsValid || results_.isEmpty())
        return;
    markStale(false, true);
    // Painted before the matrix is read, because ReadReducedMatrix needs the lines of a tree drawn
    // with the new option.
    PaintDendrogram();
    try {
        if (Reduce->isChecked())
            ReadReducedMatrix();
        else
            ReadMatrix(true);
        // The matrix just read from the files does not contain the boost, so the colours and the
        // boost are applied again.
        if (BoostOption->isChecked()) {
            SetMDSColor();
            BoostBetweenClusters();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void CooccurrenceWindow::FontSizeChange()
{
    // The zoom buttons follow the size from 4 to 30 even while options are being applied, which is
    // why this comes before the check.
    DZoomIn->setEnabled(FontSize->value() < 30);
    DZoomOut->setEnabled(FontSize->value() > 4);
    if (applying_)
        return;
    storeOptions();
    if (isVisible())
        redrawDendrogram();
}

void CooccurrenceWindow::PopupDendroPopup()
{
    const bool selection = !ClusterSelection.isEmpty();
    KeywordRetrieval1->setEnabled(
        selection && (clusteringWords() ? bool(commands.retrieveCodes) : bool(commands.showCaseList)));
    const OptionStore& o = session_.optionStore();
    // While a categorization is active, a cluster can be saved as a category only if ForceInclude
    // is on.
    SaveClusterCategory1->setEnabled(selection && bool(commands.saveClusterAsCategory)
        && (!o.boolValue(QStringLiteral("CategorizationActive")) || o.boolValue(QStringLiteral("ForceInclude"))));
    SaveImage1->setEnabled(bool(commands.savePicture) && !picture_.image.isNull());
    PrintImage1->setEnabled(bool(commands.printPicture) && !picture_.image.isNull());
    Copyasbitmap3->setEnabled(!picture_.image.isNull());
}

void CooccurrenceWindow::appendDendrogramToReport()
{
    try {
        session_.data().Reports().AddPicturePage(tr(" Dendrogram"), QString(), false, picture_.image);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void CooccurrenceWindow::ClusterPaletteClick()
{
    ClusterPaletteDialog* dialog = clusterPaletteDialog();
    if (!dialog)
        return;
    // The dialog calls this while the user tries palettes, so the tree shows each one at once.
    dialog->paletteChanged = [this] {
        if (ClusterResultsValid)
            redrawDendrogram();
    };
    ClusterPaletteState& palette = session_.clusterPalette();
    palette.paletteNumber = dialog->SetPalette(palette.paletteNumber);
    // The callback holds this window's pointer and the dialog is not owned here, so it is taken
    // out before the dialog can be used from elsewhere.
    dialog->paletteChanged = nullptr;
    redrawDendrogram();
}

// ---- Full screen, keys and closing

void CooccurrenceWindow::ShowFullScreen()
{
    fullScreen_ = true;
    // Painting is held back until all the bars are hidden, so the steps in between are not drawn.
    setUpdatesEnabled(false);
    dendrogramBar->hide();
    DendroNotebook->tabBar()->hide();
    if (MainWindowPort* form = form_) {
        form->setPageTabsShown(false);
        if (programStatusBar())
            programStatusBar()->hide();
        form->widget()->showFullScreen();
    }
    // Needed when F11 leads here, as the menu entry has not been clicked then and would show the
    // wrong state.
    HideMenus1->setChecked(true);
    setUpdatesEnabled(true);
}

void CooccurrenceWindow::RestoreForm()
{
    fullScreen_ = false;
    setUpdatesEnabled(false);
    DendroNotebook->tabBar()->show();
    if (MainWindowPort* form = form_) {
        form->setPageTabsShown(true);
        if (programStatusBar())
            programStatusBar()->show();
        form->widget()->showNormal();
    }
    dendrogramBar->show();
    HideMenus1->setChecked(false);
    setUpdatesEnabled(true);
}

void CooccurrenceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Only the flag is set, and the key is not passed on, so the base class does not handle
        // Escape. pageOpened and showDendrogramOfKeywords look at the flag.
        EscapePressed = true;
        return;
    }
    if (event->key() == Qt::Key_F11) {
        if (fullScreen_)
            RestoreForm();
        else
            ShowFullScreen();
        return;
    }
    // The modifiers must match exactly; with Alt held as well, the shortcut does not apply.
    if (event->key() == Qt::Key_D && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // The presentation view of the maps.
        const int mapping = int(CooccurrencePage::Mapping);
        if (commands.presentationView && DendroNotebook->isTabEnabled(mapping)) {
            DendroNotebook->setCurrentIndex(mapping);
            commands.presentationView();
        }
        return;
    }
    if (event->key() == Qt::Key_Alt)
        update();
    DockableWindow::keyPressEvent(event);
}

void CooccurrenceWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    if (!isAttached())
        InfoPanel->show();
}

void CooccurrenceWindow::closeEvent(QCloseEvent* event)
{
    // CloseWindow has the same check, but it returns without telling its caller, so the event must
    // be refused here or the window would close during the computation.
    if (ComputeBusy) {
        QApplication::beep();
        event->ignore();
        return;
    }
    CloseWindow();
    DockableWindow::closeEvent(event);
}

void registerCooccurrenceWindows()
{
    registerClusteringWindows();
    // The hooks are filled after construction and before the first activation, whose updateTabs
    // and SetAllButtons enable what has a command. The window stays hidden until it is docked or
    // shown.
    registerWindow(WindowKey::Dendrogram, [](MainWindowPort& main, Session& session) -> QObject* {
        // The block's main window, whose state the window reads and whose runner it runs the analysis with.
        auto* w = new CooccurrenceWindow(session, main.state(), main.analysisRunner(), main.runObserver(), &main);
        // The chosen cluster's words, in the unit of the co-occurrence (caller 3: hits sorted by relevance),
        // at least two of them.
        w->commands.retrieveCodes = [](const QString& selection, int unit) {
            // Without a retrieval port the command does nothing.
            if (RetrievalPort* retrieval = retrievalPort())
                retrieval->RetrieveCodes(selection, unit, QString(), 3, QString(), 2);
        };
        // Pictures (the dendrogram, the link diagram) through the program's picture saving and printing.
        w->commands.savePicture = [](const QImage& picture) { SavePicture(picture); };
        w->commands.printPicture = [](const QImage& picture) { PrintGraphic(picture); };
        installConceptMaps(w);
        installClusterCommands(w);
        installLinkAnalysis(w);
        w->hide();
        return w;
    });
}

} // namespace vx
