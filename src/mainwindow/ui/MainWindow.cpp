// The main window: life cycle, pages and modes, and the Frequencies page.
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/program/MainCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/environment/WorkFolderLock.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/FindInLists.h"
#include "common/ui/FrequencySummary.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/SlotGuard.h"
#include "common/ui/StatusBar.h"
#include "common/ui/WindowPlacement.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/ui/model/OverlapListDialog.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/preprocess/RoutineCommands.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/scripts/ScriptListDialog.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/DockableWindow.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/Localizer.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindowLinks.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/Services.h"
#include "mainwindow/WindowSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"
#include "mainwindow/open/ProjectOpening.h"

#include <QAction>
#include <QActionGroup>
#include <QShortcut>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{
    const QString kSettingsNotSaved = QStringLiteral("The program settings could not be saved");
    const QString kProjectOptionsNotSaved = QStringLiteral("The options of the project could not be saved");

    void ignoreErrors(const std::function<void()>& f)
    {
        try {
            f();
        } catch (...) {
            // Only for display work and courtesy steps: what the user made or chose goes through
            // reportErrors instead.
        }
    }
} // namespace

bool MainWindow::FirstActivation_() const
{
    return state_.FirstActivation;
}

MainWindow::MainWindow(
    Session& session, MainState& state, AnalysisRunner& runner, const StartupHooks& startup, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , state_(state)
    , runner_(runner)
    , opening_(std::make_unique<ProjectOpening>(session))
    , localizer_(std::make_unique<Localizer>())
    , chooser_(std::make_unique<ChooseVariables>(session.data(), session.project(), session.options()))
{
    // The translation files are listed and loaded from the maker's application-data folder.
    localizer_->setLanguageFolder(session_.program().MakerDataFolder);
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Verbarix 8"));
    setMinimumSize(890, 532);
    resize(1062, 641);
    model_ = std::make_unique<CategorizationModel>(session_.options(), session_.dictionaryLists());
    ui_.build();
    if (!state_.InstanceAlreadyRunning) {
        setProgramWindows(this);
        links_ = std::make_unique<MainWindowLinks>(*this);
    }
    FormCreate(startup);
    // Ctrl+F: the Find dialog over the word grid of the Frequencies page or the dictionary tree.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        const MainPage p = currentPage();
        if (p == MainPage::PageFrequency && ui_.wordGrid)
            showFindDialog(this, 1, session_.options().CaseSensitive, [this](const FindRequest& r) { FindInTableView(*ui_.wordGrid, r, false); });
        else if (p == MainPage::PageDictionaries && ui_.treePanel && ui_.treePanel->tree())
            showFindDialog(this, 0, session_.options().CaseSensitive, [this](const FindRequest& r) { FindInTree(*ui_.treePanel->tree(), r); });
    });
}

MainWindow::~MainWindow()
{
    FormDestroy();
    uninstallService<ProgramWindows>(setProgramWindows, this);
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

// ---------------------------------------------------------------- life cycle

void MainWindow::FormCreate(const StartupHooks& startup)
{
    // Step 1, the named mutex, is the single-copy lock taken in the constructor.
    if (state_.InstanceAlreadyRunning)
        return;
    WriteTraceLog(QStringLiteral("FMc"));
    session_.optionStore().setValue("CategorizationList", -1);
    ui_.mainNotebook->setCurrentWidget(ui_.page(MainPage::PageDictionaries));
    ProcessPendingEvents();
    WriteTraceLog(QStringLiteral("FMc 2"));
    session_.project().TextVariables.clear();
    session_.project().IndependentVariables.clear();
    WriteTraceLog(QStringLiteral("FMc 3"));
    SetMainCaption();
    move(10, 10);
    WriteTraceLog(QStringLiteral("FMc 3b"));

    // Interface language: the stored choice, then the one-time marker files of the installers.
    const bool makerFile
        = !session_.program().MakerSettingsFile.isEmpty() && QFileInfo::exists(session_.program().MakerSettingsFile);
    state_.InterfaceLanguage
        = session_.settings().readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Language"), 9, makerFile);
    if (state_.InterfaceLanguage == 0)
        state_.InterfaceLanguage = 9;
    if (!session_.program().MakerDataFolder.isEmpty()) {
        const std::pair<const char*, int> markers[]
            = { { "ZaVedodazo.fr", 12 }, { "ZaVedodazo.es", 3082 }, { "Verbarix.fr", 12 }, { "Verbarix.es", 3082 } };
        for (const auto& [file, locale] : markers) {
            const QString path = session_.program().MakerDataFolder + QLatin1String(file);
            if (QFileInfo::exists(path)) {
                state_.InterfaceLanguage = locale;
                QFile::remove(path);
            }
        }
    }
    WriteTraceLog(QStringLiteral("FMc 4"));
    localizer_->beforeSwitch = [this] { LangSwitchStart(); };
    WriteTraceLog(QStringLiteral("FMc 4a"));
    localizer_->afterSwitch = [this] { LangSwitched(); };
    WriteTraceLog(QStringLiteral("FMc 4b"));
    ui_.languageMenu->clear();
    auto* group = new QActionGroup(ui_.languageMenu);
    for (const LanguageEntry& lang : localizer_->languages()) {
        QString caption = lang.name;
        if (caption == QLatin1String("French"))
            caption = QStringLiteral("Fran\u00e7ais");
        else if (caption.contains(QLatin1String("Spanish")))
            caption = QStringLiteral("Espa\u00f1ol");
        QAction* a = ui_.languageMenu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(lang.locale == localizer_->currentLocale());
        group->addAction(a);
        const int locale = lang.locale;
        connect(a, &QAction::triggered, this, [this, locale] { localizer_->switchTo(locale); });
    }
    WriteTraceLog(QStringLiteral("FMc 5"));
    InstallUserResources(session_.program(), startup);
    WriteTraceLog(QStringLiteral("FMc 6"));
    // A hand-over's data file is open from the window's creation on; one that cannot be opened is
    // reported and the program goes on without a project.
    opening_->OpenAtCreation(session_.program().ArgumentList);
    ui_.wordGrid->setColumnWidth(0, 125);
    WriteTraceLog(QStringLiteral("FMc 7"));

    setSettingsWindowLink(
        { this, [this](const QString& file) { loadModel(file); }, [] { return projectAccess().isOpen(); } });
    // The text-processing options: a change makes the results of the last run stale. Other values
    // of the store (the list shown, panel sizes) do not.
    static const QSet<QString> textOptions { "InBraces", "InBracket", "IgnoreBracket", "isConvertEmojis",
        "RemoveDuplicates", "SampleOnly", "SkipSize", "NewIncludeMissing", "SubstitutionActive", "ExclusionActive",
        "CategorizationActive", "Overlap", "isShowWarnings", "CatOnly", "Collapse", "IncludeLevel", "MaxItems",
        "MinStatF", "MinStatR", "MinStat", "ForceInclude", "ForceExclude", "MinStatF2", "MinStatR2", "MinStat2",
        "ExcludeCName", "ForceExclude2", "MaxPct", "LeaveZero", "NMaxItem", "MaxItemCriteria", "PredictingVar",
        "PreprocessingActive", "StemmingActive", "LemmatizationActive", "CaseSensitive", "ProcessNumeric", "ValidChar2",
        "ValidChar3", "WeightVarList" };
    session_.optionStore().changed = [this](const QString& name) {
        if (!applyingSettings_ && !state_.FirstActivation && textOptions.contains(name))
            frequencies_.SimplyReActivate();
    };
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (state_.InstanceAlreadyRunning)
        return;
    pager_.RefreshTabs();
    // The first activation runs once the message loop has started.
    if (state_.FirstActivation && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !state_.FirstActivation && !activating_)
        FormActivate();
}

void MainWindow::FormActivate()
{
    if (state_.InstanceAlreadyRunning || activating_)
        return;
    activating_ = true;
    const bool first = state_.FirstActivation;
    if (first)
        firstActivationSteps();
    if (first)
        WriteTraceLog(QStringLiteral("FMa 30"));
    AdjustSelectionVar();
    if (projectAccess().isOpen())
        UpdateMainCaption(session_.progress());
    if (first) {
        WriteTraceLog(QStringLiteral("FMa End"));
        setWindowState(windowState() & ~Qt::WindowMaximized);
        ProcessPendingEvents();
        showMaximized();
        ignoreErrors([this] { ui_.commands->applyStoredColorScheme(); });
        // The start dialog at the first paint, when no project came with the command line.
        QTimer::singleShot(0, this, [this] { ui_.commands->showStartDialogIfWanted(projectAccess().isOpen()); });
    }
    activating_ = false;
}

void MainWindow::firstActivationSteps()
{
    ignoreErrors([this] {
        if (state_.InterfaceLanguage != 0 && state_.InterfaceLanguage != 1045
            && state_.InterfaceLanguage != localizer_->currentLocale())
            localizer_->switchTo(state_.InterfaceLanguage);
    });
    WriteTraceLog(QStringLiteral("FM Activate"));
    removeOutputsOfEarlierRuns();
    state_.TextVariableCount = GetSlashArgIndex(session_.program().ArgumentList, session_.program().ArgumentCount) - 3;
    WriteTraceLog(QStringLiteral("FMa 1"));
    state_.DeveloperMode = IsDeveloperMode();
    state_.DeveloperFeatures = state_.DeveloperMode
        || (!session_.program().ProgramFolder.isEmpty()
            && QFileInfo::exists(session_.program().ProgramFolder + "Version.9"));
    ui_.scriptBtn->setVisible(state_.DeveloperFeatures);
    ui_.crosswordsBtn->setVisible(state_.DeveloperMode);
    RefillLemmatizationList(session().program(), session().options());
    WriteTraceLog(QStringLiteral("FMa 2"));
    applyingSettings_ = true;
    // The routine list first: the settings keep their routine only when it is listed.
    ui_.optionControls->LoadPreprocessinglist(session_.options().PreprocessingList);
    if (state_.StartupSettingsPending)
        applyStartupSettings();
    applyingSettings_ = false;
    ui_.optionControls->refresh();
    state_.FirstActivation = false;
    removePreviousWorkFolder();
}

void MainWindow::removeOutputsOfEarlierRuns()
{
    if (session_.program().WorkFolder.isEmpty())
        return;
    QFile::remove(QDir::current().filePath(QStringLiteral("VERBARIX.OUT")));
    QFile::remove(session_.program().WorkFolder + QStringLiteral("VERBARIX.CL1"));
    QFile::remove(session_.program().WorkFolder + QStringLiteral("VERBARIX.CL2"));
}

void MainWindow::applyStartupSettings()
{
    OptionStore& options = session_.optionStore();
    WriteTraceLog(QStringLiteral("FMa 3"));
    LoadThemeSettings(settingsTarget());
    restoreGeometryAndFolders();
    WriteTraceLog(QStringLiteral("FMa 7"));
    options.setValue("SortWordList", 1);
    options.setValue("ShowLst", 1);
    WriteTraceLog(QStringLiteral("FMa 8"));
    LoadProjectSettings(settingsTarget(), true, state_.ScreenSetting == 1);
    options.setValue("IgnoreBracket", false);
    options.setValue("isConvertEmojis", false);
    options.setValue("InBracket", false);
    options.setValue("InBraces", true);
    WriteTraceLog(QStringLiteral("FMa 10"));
    ui_.wordGrid->setColumnWidth(0, 125);
    WriteTraceLog(QStringLiteral("FMa 11"));
    session_.results().IncludedList.setSorted(true);
    session_.results().LeftoverList.setSorted(true);
    WriteTraceLog(QStringLiteral("FMa 16"));
    MarkDictionaryChanged();
    session_.project().SettingsChanged = true;
    state_.StartupSettingsPending = false;
    WriteTraceLog(QStringLiteral("FMa 17"));
    frequencies_.SetWordColumnTitles();
    WriteTraceLog(QStringLiteral("FMa 22"));
    PlaceMainWindowOnMonitor();
    WriteTraceLog(QStringLiteral("FMa 24"));
    bool explorer = false;
    openCommandLineProject(explorer);
    ProcessPendingEvents();
    options.setValue("CanSelect", false);
    WriteTraceLog(QStringLiteral("FMa 25"));
    pager_.dockResultWindows();
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->mainWindowActivated();
    WriteTraceLog(QStringLiteral("FMa 25"));
    pager_.RefreshTabs();
    WriteTraceLog(QStringLiteral("FMa 26"));
    if (explorer)
        pager_.SetExplorerMode(true);
    frequencies_.restorePanelWidths();
}

void MainWindow::restoreGeometryAndFolders()
{
    OptionStore& options = session_.optionStore();
    try {
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
        const StartupWindowSettings s = ReadStartupWindowSettings(session_.program().ProgramSettingsFile,
            session_.program().ProgramFolder, screen, size(), options.boolValue("DisableInternet"));
        setGeometry(s.geometry);
        PlaceMainWindowOnMonitor();
        WriteTraceLog(QStringLiteral("FMa 4"));
        options.setValue("DisableInternet", s.disableInternet);
        state_.InternetDisabled = s.disableInternet;
        WriteTraceLog(QStringLiteral("FMa 6"));
        options.setValue("TempDir", s.tempDir);
        options.setValue("isCustomTempDir", s.customTempDir);
        options.setValue("isWindowsTempDir", !s.customTempDir);
    } catch (...) {
        // Only the position is repaired.
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
        QRect g = geometry();
        if (g.top() > screen.height() * 0.9)
            g.moveTop(0);
        if (g.left() > screen.width() * 0.9)
            g.moveLeft(0);
        setGeometry(g);
    }
}

void MainWindow::removePreviousWorkFolder()
{
    // The work folder of the previous run, when it is still there. Only a folder of the program's
    // own naming is removed: the value comes from a settings file that any program may have edited;
    // and never one whose program still runs (its lock is held).
    ignoreErrors([this] {
        if (!session_.program().PreviousWorkFolder.isEmpty()
            && session_.program().PreviousWorkFolder != session_.program().WorkFolder
            && QDir(session_.program().PreviousWorkFolder).dirName().startsWith(QLatin1String("VXDir_"))
            && QFileInfo(session_.program().PreviousWorkFolder).isDir()
            && workFolderOwner(session_.program().PreviousWorkFolder) != WorkFolderOwner::Running) {
            DeleteFolder(IncludeTrailingSlash(session_.program().PreviousWorkFolder) + "MRW_Temp");
            DeleteFolder(session_.program().PreviousWorkFolder);
        }
    });
}

void MainWindow::openCommandLineProject(bool& explorer)
{
    // The real command line decides; a hand-over read from "stata.cfg" leaves its data file open
    // without variables.
    const CommandLineOutcome out
        = opening_->OpenCommandLineProject(ProgramCommandLine(state_), session_.program().ArgumentList);
    explorer = out.explorerMode;
    if (out.standaloneProject)
        state_.StandaloneProject = *out.standaloneProject;
    if (out.variablesApplied)
        state_.TextVariableCount = out.textVariableCount;
}

bool MainWindow::FormCloseQuery()
{
    return closeRules_.mayClose(
        projectAccess(), session_.program().WorkFolder, session_.project(), state_.StandaloneProject);
}

void MainWindow::askSaveCategorizationModel()
{
    ui_.treePanel->commands().AskSaveCategorizationModel();
}

void MainWindow::FormClose()
{
    closeRules_.closing();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (state_.InstanceAlreadyRunning) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void MainWindow::FormDestroy()
{
    if (state_.InstanceAlreadyRunning || destroyed_)
        return;
    destroyed_ = true;
    ignoreErrors([this] {
        WriteTraceLog(QStringLiteral("FM 2"));
        projectAccess().closeReportStore();
        WriteTraceLog(QStringLiteral("FM 3"));
        reportErrors(kSettingsNotSaved, [this] {
            SaveInterfaceSettings(
                session_.program().ProgramSettingsFile, state_.InterfaceLanguage, state_.InternetDisabled);
        });
        WriteTraceLog(QStringLiteral("FM 5"));
        session_.project().TextVariables.clear();
        session_.project().IndependentVariables.clear();
        WriteTraceLog(QStringLiteral("FM 11"));
        session_.results().clear();
        ui_.wordGrid->wordModel()->clear();
        WriteTraceLog(QStringLiteral("FM 14"));
        if (!session_.program().WorkFolder.isEmpty())
            RemoveWorkFolder(session_.program());
        WriteTraceLog(QStringLiteral("FM 15"));
        if (!session_.program().MakerDataFolder.isEmpty() && !session_.program().ProgramName.isEmpty()) {
            ForceDeleteFile(session_.program().MakerDataFolder + session_.program().ProgramName + ".FR");
            ForceDeleteFile(session_.program().MakerDataFolder + session_.program().ProgramName + ".ESN");
        }
        WriteTraceLog(QStringLiteral("FM End"));
    });
}

QString MainWindow::baseCaption()
{
    // The caption names the program and the open project, nothing else; a hand-over's public name was
    // appended to it (appendToCaption) and stays while that data file is open.
    if (!handoverCaption_ || !projectAccess().isOpen()) {
        handoverCaption_ = false;
        const QString file = QFileInfo(projectAccess().publicDataFile()).fileName();
        caption_ = QStringLiteral("Verbarix ") + GetProgramVersion();
        if (projectAccess().isOpen() && !file.isEmpty())
            caption_ += QStringLiteral(" - ") + file;
    }
    return caption_;
}

void MainWindow::SetMainCaption()
{
    handoverCaption_ = false;
    setWindowTitle(baseCaption());
}

void MainWindow::LangSwitchStart()
{
    if (state_.FirstActivation)
        return;
    languageSwitching_ = true;
    reportErrors(kProjectOptionsNotSaved, [this] {
        if (!session_.project().ProjectOptionsFile.isEmpty())
            SaveProgramSettings(settingsTarget(), session_.project().ProjectOptionsFile);
    });
}

void MainWindow::LangSwitched()
{
    reportErrors(kSettingsNotSaved, [this] {
        if (state_.InterfaceLanguage != 1045) {
            state_.InterfaceLanguage = localizer_->currentLocale();
            if (!state_.FirstActivation) {
                session_.settings().writeInteger(
                    QStringLiteral("OPTIONS"), QStringLiteral("Language"), state_.InterfaceLanguage, false);
                if (!session_.program().MakerSettingsFile.isEmpty())
                    session_.settings().writeInteger(
                        QStringLiteral("OPTIONS"), QStringLiteral("Language"), state_.InterfaceLanguage, true);
            }
        }
        SetMainCaption();
    });
    languageSwitching_ = false;
}

void MainWindow::commandLineHandedOver(const QStringList& commandLine)
{
    // A second start hands its command line over: the window comes forward and a single project
    // package named there is opened.
    if (!isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (commandLine.size() == 1 && commandLine[0].toUpper().endsWith(QLatin1String(".QPJ"))) {
        state_.StandaloneProject = true;
        RunGuarded(QStringLiteral("Opening %1").arg(commandLine[0]), [&] {
            projectAccess().openTheFile(commandLine[0]);
            pager_.RefreshTabs();
        });
    }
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

void MainWindow::RecountClick()
{
    pager_.RecountClick();
}

void MainWindow::markNumberDisplayChanged()
{
    pager_.markNumberDisplayChanged();
}

void MainWindow::ShowLstChange()
{
    frequencies_.ShowLstChange();
}

void MainWindow::CheckIfButtonsAvailable()
{
    frequencies_.CheckIfButtonsAvailable();
}

void MainWindow::showPageStatus(int index)
{
    WidgetProgramWindows::setStatusPanelText(2, pageStatus_.value(index));
}

void MainWindow::setStatusPanelText(int panel, const QString& text)
{
    if (panel == 2 && ui_.mainNotebook)
        pageStatus_.insert(ui_.mainNotebook->currentIndex(), text);
    WidgetProgramWindows::setStatusPanelText(panel, text);
}

void MainWindow::resetStatusForProject()
{
    pageStatus_.clear();
    session_.progress().WordCountSummary.clear();
    WidgetProgramWindows::setStatusPanelText(2, QString());
    if (projectAccess().isOpen()) {
        UpdateMainCaption(session_.progress());
    } else {
        session_.progress().CaseCountText.clear();
        WidgetProgramWindows::setStatusPanelText(0, QString());
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    pager_.placeExpertButton();
}

void MainWindow::mapItemsFor(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
    const QStringList& variables)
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

void MainWindow::FillIndepList()
{
    // The Choose Variables dialog's list lands with the data window; the count is kept for the
    // crosstab window.
}

void MainWindow::appendToCaption(const QString& name)
{
    caption_ = QStringLiteral("Verbarix ") + GetProgramVersion() + QStringLiteral(" - ") + name;
    handoverCaption_ = true;
    setWindowTitle(caption_);
}

void MainWindow::AnalyzeClick()
{
    if (!projectAccess().isOpen())
        return;
    RunGuarded(QStringLiteral("Choosing the variables to analyse"), [this] {
        chooser_->fillFromProject();
        ChooseVariablesDialog dialog(*chooser_, this);
        dialog.exec();
    });
}

void MainWindow::showConfigurationWizard()
{
    if (!wizard_)
        wizard_ = new ConfigurationWizardDialog(session_, state_, this);
    wizard_->show();
    wizard_->raise();
}

void MainWindow::AdjustSelectionVar()
{
    static const QStringList association { "Chi-square", "Likelihood ratio", "F test", "Tau-a", "Tau-b", "Tau-c",
        "Somers' D", "Somers' Dxy", "Somers' Dyx", "Gamma", "Spearman's Rho", "Pearson's R" };
    OptionStore& o = session_.optionStore();
    const bool was = applyingSettings_;
    applyingSettings_ = true;
    o.setValue("MaxItemCriteriaExtra", session_.project().IndependentVariables.isEmpty() ? QStringList() : association);
    if (session_.project().IndependentVariables.isEmpty() && o.intValue("MaxItemCriteria") > 2)
        o.setValue("MaxItemCriteria", 2);
    applyingSettings_ = was;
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

bool MainWindow::mainStopButtonVisible()
{
    return ui_.stopButton && ui_.stopButton->isVisible();
}

void MainWindow::setRecountButtonsVisible(bool visible)
{
    ui_.recount->setVisible(visible);
    ui_.infoBtn->setVisible(visible);
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->setRecountVisible(visible);
}

void MainWindow::enableRecount()
{
    ui_.recount->setEnabled(true);
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->enableRecount();
}

void MainWindow::dictionaryChanged()
{
    session_.project().SettingsChanged = true;
}

bool MainWindow::caseFilterActive()
{
    return projectAccess().caseFilterActive();
}

void MainWindow::countCases(qint64& filtered, qint64& total)
{
    projectAccess().countCases(filtered, total);
}

// ---------------------------------------------------------------- co-occurrence window

bool MainWindow::cooccurrenceWindowActive()
{
    const CooccurrencePort* cooccurrence = cooccurrencePort();
    return cooccurrence && cooccurrence->windowActive();
}

QProgressBar* MainWindow::cooccurrenceGauge()
{
    const CooccurrencePort* cooccurrence = cooccurrencePort();
    return cooccurrence ? cooccurrence->gauge() : nullptr;
}

} // namespace vx
