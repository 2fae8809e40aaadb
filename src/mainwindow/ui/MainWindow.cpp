// The main window: its widgets and parts made and linked, Qt's events handed to them, and the port the
// feature windows use.
#include "mainwindow/ui/MainWindow.h"

#include "common/environment/ServiceSlot.h"
#include "common/ui/FindInLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/SlotGuard.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/MainWindowLinks.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace vx
{

namespace
{

    // Keeps the window's place in the normal state: only its own moves and sizes there, since a window
    // system may report a maximised size while the state is still on its way.
    void noteNormalPlace(const QWidget& window, QRect& place)
    {
        if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            place = window.geometry();
    }

} // namespace

MainWindow::MainWindow(Session& session, MainState& state, AnalysisRunner& runner, ProjectAccess& project,
    const StartupHooks& startup, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , state_(state)
    , runner_(runner)
    , project_(project)
    , modelReporter_(session.progress())
    , model_(std::make_unique<CategorizationModel>(session.options(), session.dictionaryLists(), modelReporter_))
    , chooser_(std::make_unique<ChooseVariables>(session.data(), session.project(), session.options()))
{
    // The model reader refuses files while the window starts (its settings loader lifts the mark).
    model_->startingUp = &state_.FirstActivation;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Verbarix 8")); // untranslated: the program's name
    setMinimumSize(890, 532);
    // The first activation fits the window to the screen and brings back its last place.
    resize(1062, 641);
    ui_.build();
    if (!state_.InstanceAlreadyRunning) {
        setProgramWindows(&status_);
        // Work that shows how far it got on the meter (a large dictionary's compilation) shows it here.
        session_.progress().showMeter
            = [&progress = session_.progress()](double percent) { SetProgress(progress, percent); };
        links_ = std::make_unique<MainWindowLinks>(MainWindowParts { ui_.parts(), *chooser_, *ui_.dictNotebook,
            { *ui_.treePanel, *ui_.optionControls },
            { *ui_.wordGrid, *ui_.listNotebook, *ui_.mainNotebook, *ui_.treeButton, *ui_.autocodeBtn, *ui_.recount },
            ui_.frequencyDrop,
            { [this](const QString& fileName) { loadModel(fileName); }, [this] { showConfigurationWizard(); },
                [this] { lifecycle_.projectOpening(); } } });
    }
    lifecycle_.FormCreate(startup,
        { ui_.mainNotebook, ui_.languageMenu, ui_.treePanel, ui_.optionControls, ui_.wordGrid, ui_.commands,
            ui_.scriptBtn, ui_.crosswordsBtn });
    // Ctrl+F: the Find dialog over the list of the page shown (the crosstab grid's own Find is only in its
    // menu, so the page's key is this one, and the crosstab window runs it). The other result windows docked into the
    // other pages (phrases, topics, named entities...) have a Ctrl+F of their own; two shortcuts of one key both live
    // in a window are ambiguous and neither runs, so the window's key is taken off on those pages.
    auto* find = new QShortcut(this);
    connect(find, &QShortcut::activated, this, &MainWindow::findOnPage);
    const auto keyForPage = [this, find] {
        const MainPage p = currentPage();
        find->setKey(p == MainPage::PageFrequency || p == MainPage::PageDictionaries || p == MainPage::PageCrosstab
                ? QKeySequence(QKeySequence::Find)
                : QKeySequence());
    };
    connect(ui_.mainNotebook, &QTabWidget::currentChanged, find, keyForPage);
    keyForPage();
}

void MainWindow::findOnPage()
{
    const MainPage p = currentPage();
    if (p == MainPage::PageFrequency) {
        findInWordGrid();
        return;
    }
    if (p == MainPage::PageCrosstab) {
        if (CrosstabPort* crosstab = crosstabPort())
            crosstab->findInTable();
        return;
    }
    if (p != MainPage::PageDictionaries || !ui_.dictNotebook)
        return;
    // The sheet shown: the substitution grid, the exclusion list or the categorization tree.
    QWidget* sheet = ui_.dictNotebook->currentWidget();
    if (!sheet)
        return;
    if (ui_.substitutionSheet && sheet->isAncestorOf(ui_.substitutionSheet))
        ui_.substitutionSheet->findInGrid();
    else if (ui_.exclusionSheet && sheet->isAncestorOf(ui_.exclusionSheet))
        ui_.exclusionSheet->findInList();
    else if (ui_.treePanel && sheet->isAncestorOf(ui_.treePanel))
        ui_.treePanel->findInTree();
}

void MainWindow::findInWordGrid()
{
    if (!ui_.wordGrid)
        return;
    constexpr int kWordGridFindTag = 1;
    showFindDialog(this, kWordGridFindTag, session_.options().CaseSensitive,
        [this](const FindRequest& r) { FindInTableView(*ui_.wordGrid, r, false); });
}

RunWindow& MainWindow::runObserver() const
{
    return links_->runObserver();
}

MainWindow::~MainWindow()
{
    lifecycle_.FormDestroy();
    session_.progress().showMeter = {};
    uninstallService<ProgramWindows>(setProgramWindows, &status_);
    links_.reset();
    setSettingsWindowLink({});
}

void MainWindow::loadModel(const QString& fileName)
{
    if (!ui_.treePanel || fileName.isEmpty())
        return;
    // The model reader does nothing while the start-up mark is set; the settings loader (which runs
    // during the first activation) lifts it around its own model load.
    const bool starting = state_.FirstActivation;
    state_.FirstActivation = false;
    const bool opened = ui_.treePanel->commands().openModel(fileName);
    state_.FirstActivation = starting;
    if (opened)
        state_.CurrentModelFile = fileName;
    ui_.treePanel->refresh();
    ui_.optionControls->refresh();
    MarkDictionaryChanged();
}

// ---------------------------------------------------------------- Qt's events

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    lifecycle_.shown();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        lifecycle_.activated();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    lifecycle_.painted();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    lifecycle_.closeRequested(*event);
}

// ---------------------------------------------------------------- pages and modes

MainPage MainWindow::currentPage() const
{
    return pager_.currentPage();
}

void MainWindow::showPage(MainPage p)
{
    pager_.showPage(p);
}

void MainWindow::setPageEnabled(MainPage page, bool enabled)
{
    ui_.mainNotebook->setTabEnabled(int(page), enabled);
}

void MainWindow::setPageTabsShown(bool shown)
{
    ui_.mainNotebook->tabBar()->setVisible(shown);
}

bool MainWindow::leftoverWordsShown() const
{
    return ui_.listNotebook->currentIndex() == kLeftoverWordsTab;
}

void MainWindow::setRecountShown(bool shown)
{
    ui_.recount->setVisible(shown);
}

void MainWindow::showDictionarySheet(QWidget* sheet)
{
    if (sheet && ui_.dictNotebook->indexOf(sheet) >= 0)
        ui_.dictNotebook->setCurrentWidget(sheet);
}

void MainWindow::installWordRowsChart(std::function<void(WordGrid* grid)> chart)
{
    ui_.frequencyOutput->chartRows = std::move(chart);
    ui_.frequencyOutput->refreshButtons();
}

void MainWindow::useSuggestionSources(SuggestionSources& sources)
{
    ui_.suggestionPage->useSources(sources);
}

void MainWindow::RecountClick()
{
    pager_.RecountClick();
}

void MainWindow::markNumberDisplayChanged()
{
    pager_.markNumberDisplayChanged();
}

void MainWindow::enableRecount()
{
    status_.enableRecount();
}

void MainWindow::ShowLstChange()
{
    frequencies_.ShowLstChange();
}

void MainWindow::CheckIfButtonsAvailable()
{
    frequencies_.CheckIfButtonsAvailable();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    pager_.placeExpertButton();
    noteNormalPlace(*this, normalPlace_);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    noteNormalPlace(*this, normalPlace_);
}

void MainWindow::mapItemsFor(
    QWidget* parent, int source, const QStringList& items, const QStringList& ticked, const QStringList& variables)
{
    features_.mapItems(parent, source, items, ticked, variables);
}

void MainWindow::exportToTableauFor(QWidget* parent)
{
    features_.run(FeatureCommand::ExportToTableau, parent);
}

void MainWindow::installCommand(FeatureCommand command, std::function<void(QWidget*)> run)
{
    features_.install(command, std::move(run));
}

void MainWindow::runCommand(FeatureCommand command, QWidget* parent)
{
    features_.run(command, parent);
}

void MainWindow::installMapItems(MapItemsCommand run)
{
    features_.installMapItems(std::move(run));
}

void MainWindow::installSaveGeocodes(std::function<void()> run)
{
    features_.installSaveGeocodes(std::move(run));
}

void MainWindow::AnalyzeClick()
{
    if (!project_.isOpen())
        return;
    RunGuarded(tr("Choosing the variables to analyse"), [this] {
        chooser_->fillFromProject();
        ProgramReporter reporter(session().progress());
        ChooseVariablesDialog dialog(*chooser_, links_->chooseVariablesHost(), reporter, this);
        dialog.exec();
    });
}

void MainWindow::showConfigurationWizard()
{
    if (!wizard_)
        wizard_ = new ConfigurationWizardDialog(session_, state_, links_->wizardHost(), this);
    wizard_->show();
    wizard_->raise();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (event->modifiers() == Qt::ControlModifier && screens.size() >= 2) {
        if (event->key() == Qt::Key_1) {
            showNormal();
            move(1, y());
            showMaximized();
            return;
        }
        if (event->key() == Qt::Key_2) {
            showNormal();
            move(screens[1]->geometry().left() + 10, y());
            showMaximized();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace vx
