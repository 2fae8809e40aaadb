// The main window's creation, activations, closing and destruction, with the trace marks of each step.
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindowLifecycle.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/environment/WorkFolderLock.h"
#include "common/files/FileUtils.h"
#include "common/look/ScreenAreas.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/SlotGuard.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"
#include "data/text/EmojiTable.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/preprocess/RoutineCommands.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/Localizer.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/WindowSettings.h"
#include "mainwindow/open/ProjectOpening.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/FeatureCommands.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/MainPager.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowTextRewriter.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/program/MainCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace vx
{

namespace
{
    // Translated when shown, in the interface's language of that moment.
    QString settingsNotSaved()
    {
        return QCoreApplication::translate("MainWindow", "The program settings could not be saved");
    }
    QString projectOptionsNotSaved()
    {
        return QCoreApplication::translate("MainWindow", "The options of the project could not be saved");
    }

    void ignoreLifecycleErrors(const std::function<void()>& f)
    {
        try {
            f();
        } catch (...) {
            // Only for display work and courtesy steps: what the user made or chose goes through
            // reportErrors instead.
        }
    }
} // namespace

MainWindowLifecycle::MainWindowLifecycle(QMainWindow& window, Session& session, MainState& state,
    ProjectAccess& project, MainPager& pager, FrequencyCommands& frequencies, MainStatus& status,
    const FeatureCommands& features, WindowCalls calls)
    : window_(window)
    , session_(session)
    , state_(state)
    , project_(project)
    , pager_(pager)
    , frequencies_(frequencies)
    , status_(status)
    , features_(features)
    , calls_(std::move(calls))
    , opening_(std::make_unique<ProjectOpening>(session))
    , localizer_(std::make_unique<Localizer>())
    , reporter_(session.progress())
    , closeRules_({ [this] { ui_.treePanel->commands().AskSaveCategorizationModel(); },
          [this](const QString& optionsFile) { SaveProgramSettings(settingsTarget(session_, state_), optionsFile); },
          [this] { SaveProgramSettingsToDefault(settingsTarget(session_, state_)); },
          [this] { features_.saveGeocodes(); } })
{
    // The translation files are listed and loaded from the "translations" folder beside the program, then
    // from the maker's application-data folder.
    localizer_->setLanguageFolders({ session_.program().ProgramFolder.isEmpty()
            ? QString()
            : session_.program().ProgramFolder + QStringLiteral("translations/"),
        session_.program().MakerDataFolder });
}

MainWindowLifecycle::~MainWindowLifecycle() = default;

bool MainWindowLifecycle::firstActivationDone() const
{
    return !state_.FirstActivation;
}

// ---------------------------------------------------------------- creation

void MainWindowLifecycle::FormCreate(const StartupHooks& startup, const Widgets& widgets)
{
    ui_ = widgets;
    // Step 1, the named mutex, is the single-copy lock taken in the constructor.
    if (state_.InstanceAlreadyRunning)
        return;
    ui_.treePanel->commands().modelLoaded = [this](const QString& file) { modelLoaded(file); };
    WriteTraceLog(QStringLiteral("FMc"));
    // Shown inside the screen from the start; the first activation then brings back the last place.
    const QRect screen = availableScreenAreas().value(0);
    fitMinimumSizeTo(screen);
    QRect start(QPoint(), window_.size());
    start.moveCenter(screen.center());
    window_.setGeometry(keepInsideArea(start, screen));
    session_.optionStore().setValue("CategorizationList", -1);
    ui_.pager->setCurrentIndex(int(MainPage::PageDictionaries));
    ProcessPendingEvents();
    WriteTraceLog(QStringLiteral("FMc 2"));
    session_.project().TextVariables.clear();
    session_.project().IndependentVariables.clear();
    loadEmojiTable();
    WriteTraceLog(QStringLiteral("FMc 3"));
    status_.SetMainCaption();
    window_.move(10, 10);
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
    // Each language keeps its own name whatever the interface's language.
    group->setProperty("untranslated", true);
    for (const LanguageEntry& lang : localizer_->languages()) {
        QString caption = lang.name;
        if (caption == QLatin1String("French"))
            caption = QStringLiteral("Fran\u00e7ais");
        else if (caption.contains(QLatin1String("Spanish")))
            caption = QStringLiteral("Espa\u00f1ol");
        QAction* a = ui_.languageMenu->addAction(caption);
        a->setProperty("untranslated", true);
        a->setData(lang.locale);
        a->setCheckable(true);
        a->setChecked(lang.locale == localizer_->currentLocale());
        group->addAction(a);
        const int locale = lang.locale;
        QObject::connect(a, &QAction::triggered, &window_, [this, locale] { localizer_->switchTo(locale); });
    }
    WriteTraceLog(QStringLiteral("FMc 5"));
    InstallUserResources(session_.program(), startup);
    WriteTraceLog(QStringLiteral("FMc 6"));
    // A hand-over's data file is open from the window's creation on; one that cannot be opened is
    // reported and the program goes on without a project.
    // An opened one's case counts go into the status hint and the caption.
    if (opening_->OpenAtCreation(session_.program().ArgumentList, reporter_)
        && session_.program().ArgumentList.size() > 1)
        UpdateMainCaption(session_.progress());
    ui_.wordGrid->setColumnWidth(0, 125);
    WriteTraceLog(QStringLiteral("FMc 7"));

    setSettingsWindowLink({ &window_, [this](const QString& file) { calls_.loadModel(file); },
        [this] { return project_.isOpen(); }, [this] { return calls_.normalPlace(); } });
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

// ---------------------------------------------------------------- activation

void MainWindowLifecycle::shown()
{
    if (state_.InstanceAlreadyRunning)
        return;
    pager_.RefreshTabs();
    // The first activation runs once the message loop has started.
    if (state_.FirstActivation && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, &window_, [this] { FormActivate(); });
    }
}

void MainWindowLifecycle::activated()
{
    if (window_.isActiveWindow() && !state_.FirstActivation && !activating_)
        FormActivate();
}

void MainWindowLifecycle::FormActivate()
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
    if (project_.isOpen())
        UpdateMainCaption(session_.progress());
    if (first) {
        WriteTraceLog(QStringLiteral("FMa End"));
        window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
        ProcessPendingEvents();
        // The normal place settled at start, which a maximised window returns to.
        if (startPlace_.isValid()) {
            window_.setGeometry(startPlace_);
            ProcessPendingEvents(); // the window system's answer, which the maximised state records
        }
        if (startMaximized_)
            window_.showMaximized();
        else
            window_.showNormal();
        ignoreLifecycleErrors([this] { ui_.commands->applyStoredColorScheme(); });
        // The start dialog at the first paint, when no project came with the command line.
        QTimer::singleShot(0, &window_, [this] { ui_.commands->showStartDialogIfWanted(project_.isOpen()); });
    }
    activating_ = false;
}

void MainWindowLifecycle::firstActivationSteps()
{
    ignoreLifecycleErrors([this] {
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
    ui_.scriptButton->setVisible(state_.DeveloperFeatures);
    ui_.crosswordsButton->setVisible(state_.DeveloperMode);
    RefillLemmatizationList(session_.program(), session_.options());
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

void MainWindowLifecycle::removeOutputsOfEarlierRuns()
{
    if (session_.program().WorkFolder.isEmpty())
        return;
    QFile::remove(QDir::current().filePath(QStringLiteral("VERBARIX.OUT")));
    QFile::remove(session_.program().WorkFolder + QStringLiteral("VERBARIX.CL1"));
    QFile::remove(session_.program().WorkFolder + QStringLiteral("VERBARIX.CL2"));
}

void MainWindowLifecycle::applyStartupSettings()
{
    OptionStore& options = session_.optionStore();
    const SettingsTarget target = settingsTarget(session_, state_);
    WriteTraceLog(QStringLiteral("FMa 3"));
    LoadThemeSettings(target);
    restoreGeometryAndFolders();
    WriteTraceLog(QStringLiteral("FMa 7"));
    options.setValue("SortWordList", 1);
    session_.options().ShowLst = WordListChoice::Included;
    WriteTraceLog(QStringLiteral("FMa 8"));
    LoadProjectSettings(target, true, state_.ScreenSetting == 1);
    options.setValue("IgnoreBracket", false);
    options.setValue("isConvertEmojis", false);
    options.setValue("InBracket", false);
    options.setValue("InBraces", true);
    WriteTraceLog(QStringLiteral("FMa 10"));
    // The English stemmer is offered when the settings chose no language; a language the user chose stays.
    if (session_.options().StemmingLanguage < 0)
        session_.options().ForceEnglishStemmer();
    ui_.wordGrid->setColumnWidth(0, 125);
    WriteTraceLog(QStringLiteral("FMa 11"));
    session_.results().IncludedList.setSorted(true);
    session_.results().LeftoverList.setSorted(true);
    WriteTraceLog(QStringLiteral("FMa 15"));
    ignoreLifecycleErrors([this] { showOpenFolders(); });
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
    // A project named on the command line brings its window's place, as one opened later does: the place
    // the start settles below is then the project's, not the program settings'.
    if (project_.isOpen()) {
        startPlace_ = window_.geometry();
        startMaximized_ = startMaximized_ || window_.windowState().testFlag(Qt::WindowMaximized);
    }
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

void MainWindowLifecycle::showOpenFolders()
{
    // A file the model reader refused is not the model shown, and is left as it is.
    if (state_.CurrentModelFile.isEmpty() || ui_.treePanel->commands().currentModel() != state_.CurrentModelFile)
        return;
    CategorizationModel& model = ui_.treePanel->commands().model();
    // A file that cannot be rewritten is reported by the model's reporter; its folders are shown all the same.
    openFolders_ = TakeOpenFolders(state_.CurrentModelFile, model.reporter());
    if (openFolders_.isEmpty())
        return;
    openFoldersModel_ = state_.CurrentModelFile;
    SetOpenFolders(model.tree, openFolders_);
    ui_.treePanel->refresh();
}

void MainWindowLifecycle::loadEmojiTable()
{
    // The shared spelling folder's table wins over the one beside the program.
    TextReaderOptions& reading = session_.readerOptions();
    try {
        EmojiTable table = LoadEmojiTable({ session_.program().SpellingFolder, session_.program().ProgramProofFolder });
        reading.EmojiCodes = std::move(table.codes);
        reading.EmojiNames = std::move(table.names);
    } catch (const std::exception& e) {
        reading.EmojiCodes.clear();
        reading.EmojiNames.clear();
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void MainWindowLifecycle::restoreGeometryAndFolders()
{
    OptionStore& options = session_.optionStore();
    const QList<QRect> screens = availableScreenAreas();
    fitMinimumSizeTo(screens.value(0));
    try {
        const StartupWindowSettings s = ReadStartupWindowSettings(session_.program().ProgramSettingsFile,
            session_.program().ProgramFolder, screens, options.boolValue("DisableInternet"));
        window_.setGeometry(s.geometry);
        startMaximized_ = s.maximized;
        PlaceMainWindowOnMonitor();
        startPlace_ = window_.geometry();
        WriteTraceLog(QStringLiteral("FMa 4"));
        options.setValue("DisableInternet", s.disableInternet);
        state_.InternetDisabled = s.disableInternet;
        WriteTraceLog(QStringLiteral("FMa 6"));
        options.setValue("TempDir", s.tempDir);
        options.setValue("isCustomTempDir", s.customTempDir);
        options.setValue("isWindowsTempDir", !s.customTempDir);
    } catch (...) {
        // A settings file that cannot be read leaves the options as they are; the window fills the screen.
        window_.setGeometry(placeMainWindow(std::nullopt, std::nullopt, std::nullopt, screens));
    }
}

void MainWindowLifecycle::fitMinimumSizeTo(const QRect& screen)
{
    // The smallest size that holds the pages' controls, unless the screen (at its scale) is smaller.
    const QSize least(890, 532);
    window_.setMinimumSize(screen.isValid() ? least.boundedTo(screen.size()) : least);
}

void MainWindowLifecycle::removePreviousWorkFolder()
{
    // The work folder of the previous run, when it is still there. Only a folder of the program's
    // own naming is removed: the value comes from a settings file that any program may have edited;
    // and never one whose program still runs (its lock is held).
    ignoreLifecycleErrors([this] {
        const ProgramState& program = session_.program();
        if (!program.PreviousWorkFolder.isEmpty() && program.PreviousWorkFolder != program.WorkFolder
            && QDir(program.PreviousWorkFolder).dirName().startsWith(QLatin1String("VXDir_"))
            && QFileInfo(program.PreviousWorkFolder).isDir()
            && workFolderOwner(program.PreviousWorkFolder) != WorkFolderOwner::Running) {
            DeleteFolder(IncludeTrailingSlash(program.PreviousWorkFolder) + "MRW_Temp");
            DeleteFolder(program.PreviousWorkFolder);
        }
    });
}

void MainWindowLifecycle::openCommandLineProject(bool& explorer)
{
    // The real command line decides; a hand-over read from "stata.cfg" leaves its data file open
    // without variables.
    const CommandLineOutcome out = opening_->OpenCommandLineProject(
        calls_.openingWindow(), ProgramCommandLine(state_), session_.program().ArgumentList);
    explorer = out.explorerMode;
    if (out.standaloneProject)
        state_.StandaloneProject = *out.standaloneProject;
    if (out.variablesApplied)
        state_.TextVariableCount = out.textVariableCount;
    state_.CommandLineIndependentVariables = out.crosstabVariablesAdded > 0;
}

void MainWindowLifecycle::AdjustSelectionVar()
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

// ---------------------------------------------------------------- the model's description

void MainWindowLifecycle::modelLoaded(const QString& modelFile)
{
    CategorizationModel& model = ui_.treePanel->commands().model();
    // The section is gone from the file by now: reading it again would show every folder open.
    if (!openFolders_.isEmpty()) {
        if (QFileInfo(modelFile) == QFileInfo(openFoldersModel_))
            SetOpenFolders(model.tree, openFolders_);
        else
            openFolders_.clear();
    }
    // While a window builds its map on a temporary model, the models it reads are not the user's.
    if (model.temporaryModelInPlace || !model.info.takeDescriptionToShow(modelFile))
        return;
    // The model a project opening (or the start-up) reads comes before the window shows the project: the
    // description waits for that. The file counts as shown either way.
    if (!paintedSinceProjectOpening_)
        descriptionPending_ = true;
    else if (project_.isOpen() && pager_.currentPage() == MainPage::PageDictionaries)
        ShowProgramMessage(model.info.description);
}

void MainWindowLifecycle::projectOpening()
{
    paintedSinceProjectOpening_ = false;
}

void MainWindowLifecycle::painted()
{
    // The paints of the start-up and of an activation's pending events come before the window settles.
    if (state_.InstanceAlreadyRunning || state_.FirstActivation || activating_)
        return;
    paintedSinceProjectOpening_ = true;
    if (!descriptionPending_ || !project_.isOpen() || state_.ExplorerMode
        || !pager_.isTabVisible(MainPage::PageDictionaries))
        return;
    const DictionaryInfo& info = ui_.treePanel->commands().model().info;
    if (!info.showDescription)
        return;
    descriptionPending_ = false;
    // A message box from inside a paint would paint the window again from within its own paint.
    QTimer::singleShot(0, &window_, [text = info.description] { ShowProgramMessage(text); });
}

// ---------------------------------------------------------------- closing and destruction

void MainWindowLifecycle::closeRequested(QCloseEvent& event)
{
    if (state_.InstanceAlreadyRunning) {
        event.accept();
        return;
    }
    if (!FormCloseQuery()) {
        event.ignore();
        return;
    }
    FormClose();
    event.accept();
}

bool MainWindowLifecycle::FormCloseQuery()
{
    return closeRules_.mayClose(
        project_, session_.program().WorkFolder, session_.project(), state_.StandaloneProject, reporter_);
}

void MainWindowLifecycle::FormClose()
{
    closeRules_.closing(reporter_);
}

void MainWindowLifecycle::FormDestroy()
{
    if (state_.InstanceAlreadyRunning || destroyed_)
        return;
    destroyed_ = true;
    ui_.treePanel->commands().modelLoaded = nullptr;
    ignoreLifecycleErrors([this] {
        const ProgramState& program = session_.program();
        WriteTraceLog(QStringLiteral("FM 2"));
        project_.closeReportStore();
        WriteTraceLog(QStringLiteral("FM 3"));
        reportErrors(
            settingsNotSaved(),
            [this] {
                SaveInterfaceSettings(
                    session_.program().ProgramSettingsFile, state_.InterfaceLanguage, state_.InternetDisabled);
            },
            reporter_);
        WriteTraceLog(QStringLiteral("FM 5"));
        session_.project().TextVariables.clear();
        session_.project().IndependentVariables.clear();
        WriteTraceLog(QStringLiteral("FM 11"));
        session_.results().clear();
        ui_.wordGrid->wordModel()->clear();
        WriteTraceLog(QStringLiteral("FM 14"));
        if (!program.WorkFolder.isEmpty())
            RemoveWorkFolder(program);
        WriteTraceLog(QStringLiteral("FM 15"));
        if (!program.MakerDataFolder.isEmpty() && !program.ProgramName.isEmpty()) {
            ForceDeleteFile(program.MakerDataFolder + program.ProgramName + ".FR");
            ForceDeleteFile(program.MakerDataFolder + program.ProgramName + ".ESN");
        }
        WriteTraceLog(QStringLiteral("FM End"));
    });
}

// ---------------------------------------------------------------- language and hand-over

void MainWindowLifecycle::LangSwitchStart()
{
    if (state_.FirstActivation)
        return;
    languageSwitching_ = true;
    reportErrors(
        projectOptionsNotSaved(),
        [this] {
            if (!session_.project().ProjectOptionsFile.isEmpty())
                SaveProgramSettings(settingsTarget(session_, state_), session_.project().ProjectOptionsFile);
        },
        reporter_);
}

void MainWindowLifecycle::LangSwitched()
{
    reportErrors(
        settingsNotSaved(),
        [this] {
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
            status_.SetMainCaption();
        },
        reporter_);
    // Texts built of several translated pieces (the word count's status line) are built again, before
    // the rewrite of the captions, menus and choices of every open window in the new language; the drop
    // panel reloads what it shows.
    frequencies_.retranslateRunTexts();
    // The case count the pages show again as they come up ("233 cases"); the structure's rows (their
    // types are words of the interface) are made again.
    if (project_.isOpen()) {
        UpdateMainCaption(session_.progress());
        if (DataWindow* data = dataWindow())
            data->FillStructureGrid();
    }
    rewriteWindowTexts(localizer_->previousTexts(), localizer_->currentTexts());
    status_.rewritePageStatus(localizer_->previousTexts(), localizer_->currentTexts());
    // The menu marks the language shown, also after the one stored was applied at start.
    for (QAction* a : ui_.languageMenu->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == localizer_->currentLocale());
    if (session_.options().notify.dropPanelStale)
        session_.options().notify.dropPanelStale();
    languageSwitching_ = false;
}

void MainWindowLifecycle::commandLineHandedOver(const QStringList& commandLine)
{
    // A second start hands its command line over: the window comes forward and a single project
    // package named there is opened.
    if (!window_.isVisible())
        return;
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.raise();
    window_.activateWindow();
    if (commandLine.size() == 1 && commandLine[0].toUpper().endsWith(QLatin1String(".QPJ"))) {
        state_.StandaloneProject = true;
        RunGuarded(QCoreApplication::translate("MainWindow", "Opening %1").arg(commandLine[0]), [&] {
            project_.openTheFile(commandLine[0]);
            pager_.RefreshTabs();
        });
    }
}

} // namespace vx
