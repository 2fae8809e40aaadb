// The main window with a stand-in data module and analysis run: the first activation, the analysis
// trigger of the page change, the tabs of each state and mode, closing, and a picture of the
// Frequencies page of the sample texts (offscreen, and under Xvfb when it is installed).
#include "mainwindow/ui/MainWindow.h"
#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/FindDialog.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StatusBar.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/ProjectFiles.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/ProgramSession.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/help/HelpDesk.h"

#include "ProgramFixture.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vx;

namespace
{

class FakeProject : public ProjectAccess
{
public:
    bool open = true;
    qint64 cases = 233;
    bool isOpen() const override { return open; }
    void countCases(qint64& filtered, qint64& total) const override { filtered = total = cases; }
    QString publicDataFile() const override { return QStringLiteral("/data/sample.dbf"); }
    QString workingDataFile() const override { return publicDataFile(); }
    bool closeTheFile() override
    {
        open = false;
        return true;
    }
};

// Counts the words of the sample texts, one case per line, as the analysis run would: frequency,
// number of cases and TF-IDF per word; words of four letters or more are "included". A test that needs
// another run puts it in instead (the window keeps the runner it was handed); those runs are not counted.
class FakeRunner : public AnalysisRunner
{
public:
    explicit FakeRunner(Session& session)
        : session(session)
    {
    }
    Session& session;
    int runs = 0;
    AnalysisRunner* instead = nullptr;
    bool RunAnalysis() override
    {
        if (instead)
            return instead->RunAnalysis();
        ++runs;
        AnalysisResults& r = session.results();
        r.clear();
        QFile f(vxtest::fixture("textengine/corpus.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QStringList cases = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QHash<QString, double> freq, docs;
        qint64 tokens = 0;
        for (const QString& text : cases) {
            QSet<QString> seen;
            for (const QString& w : text.toUpper().split(QRegularExpression("[^A-Z]+"), Qt::SkipEmptyParts)) {
                ++tokens;
                freq[w] += 1;
                seen.insert(w);
            }
            for (const QString& w : seen)
                docs[w] += 1;
        }
        r.IncludedList.setSorted(false);
        r.LeftoverList.setSorted(false);
        for (auto it = freq.cbegin(); it != freq.cend(); ++it) {
            FastStringList& list = it.key().size() >= 4 ? r.IncludedList : r.LeftoverList;
            const int i = list.add(it.key());
            list.SetIntPair(i, 1, it.value());
            list.SetIntPair(i, 2, docs[it.key()]);
            list.SetIntPair(i, 5, it.value() * std::log10(double(cases.size()) / docs[it.key()]));
        }
        r.IncludedList.SortByStat(1, false);
        r.LeftoverList.SortByStat(1, false);
        r.TotalTokens = r.TotalWords = tokens;
        r.Types = freq.size();
        r.CasesProcessed = int(cases.size());
        return true;
    }
};

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vxtest::resetProgramStates(session, mainState);
        session.results().clear();
        session.program().MakerDataFolder = dir.filePath("maker/");
        QDir().mkpath(session.program().MakerDataFolder);
        session.program().ProgramSettingsFile = session.program().MakerDataFolder + "verbarix.ini";
        session.program().MakerSettingsFile = session.program().MakerDataFolder + "quennick.ini";
        session.program().UserProjectFolder = dir.filePath("projects/");
        QDir().mkpath(session.program().UserProjectFolder);
        // As start-up does: the program's trace log goes to the user's project folder.
        SetTraceLogFolder(session.program().UserProjectFolder);
        session.project().ProjectOptionsFile = dir.filePath("sample.wpj");
    }
    void TearDown() override
    {
        form.reset();
        session.program() = ProgramState {};
        session.project() = ProjectState {};
        ResetMainState(mainState, session.project(), session.readerOptions());
        session.results().clear();
    }
    // The window as the program block makes it, shown and through its first activation.
    MainWindow& start()
    {
        form = std::make_unique<MainWindow>(session, mainState, runner, project, startup);
        // The variables as Choose Variables leaves them (the window's creation empties the lists).
        session.project().TextVariables = chosenTextVariables;
        form->show();
        form->lifecycle().FormActivate();
        QApplication::processEvents();
        return *form;
    }

    QTemporaryDir dir;
    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
    FakeProject project;
    FakeRunner runner { session };
    QStringList chosenTextVariables { "TEXT" };
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    StartupHooks startup;
    std::unique_ptr<MainWindow> form;
};

QSet<MainPage> visibleTabs(const MainWindow& f)
{
    QSet<MainPage> out;
    for (int i = 0; i < kMainPageCount; ++i)
        if (f.pager().isTabVisible(MainPage(i)))
            out.insert(MainPage(i));
    return out;
}

} // namespace

TEST_F(MainWindowTest, ResultPagesRunTheAnalysisOnlyWhenSettingsChanged)
{
    MainWindow& f = start();
    EXPECT_FALSE(mainState.FirstActivation);
    EXPECT_FALSE(mainState.StartupSettingsPending);
    EXPECT_TRUE(session.project().SettingsChanged) << "the first activation marks the results stale";
    EXPECT_EQ(runner.runs, 0);

    f.showPage(MainPage::PageFrequency);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_FALSE(session.project().SettingsChanged);
    EXPECT_TRUE(mainState.PageChangeAllowed);
    WordGrid* grid = f.wordGrid();
    ASSERT_GT(grid->gridRowCount(), 10);
    EXPECT_EQ(grid->cell(0, 1), session.results().IncludedList.at(0)) << "list order";
    EXPECT_EQ(grid->cell(1, 0), "FREQUENCY");
    EXPECT_TRUE(f.status().mainStatusBar()->panelText(2).startsWith("Shown: "))
        << f.status().mainStatusBar()->panelText(2).toStdString();

    f.showPage(MainPage::PageData);
    f.showPage(MainPage::PageFrequency);
    f.showPage(MainPage::PageCrosstab);
    EXPECT_EQ(runner.runs, 1) << "nothing changed: no new run";

    session.optionStore().setValue("MinStat", 3); // any option change
    EXPECT_TRUE(session.project().SettingsChanged);
    f.showPage(MainPage::PageData);
    f.showPage(MainPage::PageCrosstab);
    EXPECT_EQ(runner.runs, 2);
    f.showPage(MainPage::PageData);
    f.showPage(MainPage::PageCrosstab);
    EXPECT_EQ(runner.runs, 2);

    // The dictionary sheets' "Active" boxes change the results as well: the next result page runs.
    f.showPage(MainPage::PageDictionaries);
    f.dictionaryTreePanel()->categorizationActiveBox()->click();
    EXPECT_TRUE(session.project().SettingsChanged);
    f.showPage(MainPage::PageKWIC);
    EXPECT_EQ(runner.runs, 3);
    f.showPage(MainPage::PageDictionaries);
    f.ui().exclusionSheet->ExclusionActive->click();
    f.showPage(MainPage::PageCrosstab);
    EXPECT_EQ(runner.runs, 4);

    // "Recompute statistics" always runs on the Frequencies page.
    f.showPage(MainPage::PageFrequency);
    f.RecountClick();
    EXPECT_EQ(runner.runs, 5);

    // Leftover words: the same grid shows the other list.
    f.ui().listNotebook->setCurrentIndex(1);
    EXPECT_EQ(session.options().ShowLst, WordListChoice::Leftover);
    EXPECT_EQ(grid->cell(0, 1), session.results().LeftoverList.at(0));
    EXPECT_EQ(f.frequencies().sortWordListItems()[0], "Word");
    f.ui().listNotebook->setCurrentIndex(0);
    EXPECT_EQ(f.frequencies().sortWordListItems()[0], "Keyword");
}

// Turning between the Included and Leftover lists sets what the right panel and the tool bar offer:
// no Suggestions page without a thesaurus, and no autocoding of leftover words.
TEST_F(MainWindowTest, TheListPagesSetTheSuggestionsTabAndTheAutocodeButton)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageFrequency);
    QTabWidget* right = f.ui().rightNotebook;
    const int suggestions = right->indexOf(f.ui().suggestionPage->parentWidget());
    ASSERT_GE(suggestions, 0);
    const struct {
        int thesaurus; // 0 is "<none>"
        bool suggestionsEnabled;
    } cases[] = { { 0, false }, { 1, true } };
    for (const auto& c : cases) {
        session.optionStore().setValue("ThesaurusList", c.thesaurus);
        f.ui().listNotebook->setCurrentIndex(1);
        EXPECT_EQ(right->isTabEnabled(suggestions), c.suggestionsEnabled) << c.thesaurus;
        EXPECT_FALSE(f.ui().autocodeBtn->isEnabled()) << "leftover words are not autocoded";
        f.ui().listNotebook->setCurrentIndex(0);
        EXPECT_EQ(right->isTabEnabled(suggestions), c.suggestionsEnabled) << c.thesaurus;
    }
}

// The status line belongs to its page: the keyword-in-context count does not stand on the Crosstab page,
// and each page shows its own again when it comes back. A project closed or opened leaves no text of the
// project before, and the case count is the new project's.
TEST_F(MainWindowTest, EachPageAndEachProjectShowsItsOwnStatus)
{
    MainWindow& f = start();
    StatusBar* bar = f.status().mainStatusBar();
    f.showPage(MainPage::PageFrequency);
    const QString summary = bar->panelText(2);
    ASSERT_TRUE(summary.startsWith("Shown: ")) << summary.toStdString();
    f.showPage(MainPage::PageKWIC);
    SetStatusTextNow(QStringLiteral("Number of items: 3355")); // as a retrieval ends
    EXPECT_EQ(bar->panelText(2), "Number of items: 3355");

    const struct {
        MainPage page;
        const char* status; // nullptr: the Frequencies summary
    } visits[] = {
        { MainPage::PageCrosstab, "" },
        { MainPage::PageKWIC, "Number of items: 3355" },
        { MainPage::PageData, "" },
        { MainPage::PageFrequency, nullptr },
        { MainPage::PageDictionaries, "" },
        { MainPage::PageKWIC, "Number of items: 3355" },
    };
    for (const auto& v : visits) {
        f.showPage(v.page);
        EXPECT_EQ(bar->panelText(2), v.status ? QString::fromLatin1(v.status) : summary) << int(v.page);
    }

    // Another project: nothing of the first one stays, the case count is the new project's.
    UpdateMainCaption(session.progress());
    EXPECT_EQ(bar->panelText(0), " 233 cases");
    project.open = false;
    session.data().windowHooks().projectClosed();
    EXPECT_EQ(bar->panelText(0), "");
    EXPECT_EQ(bar->panelText(2), "");
    project.open = true;
    project.cases = 12;
    session.data().windowHooks().projectOpened();
    EXPECT_EQ(bar->panelText(0), " 12 cases");
    EXPECT_EQ(bar->panelText(2), "");
    for (MainPage p : { MainPage::PageData, MainPage::PageCrosstab, MainPage::PageKWIC }) {
        f.showPage(p);
        EXPECT_FALSE(bar->panelText(2).contains("3355")) << int(p);
    }
}

// No caption of the main window carries a misspelt word (the processing option said "occuring").
TEST_F(MainWindowTest, CaptionsAreSpeltRight)
{
    MainWindow& f = start();
    auto* box = qobject_cast<QCheckBox*>(f.ui().optionControls->control("ForceExclude2"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Remove any items occurring in more than ");
    QStringList captions;
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>())
        captions << b->text();
    for (const QLabel* l : f.findChildren<QLabel*>())
        captions << l->text();
    for (const char* wrong : { "occuring", "Windows default" })
        for (const QString& caption : captions)
            EXPECT_FALSE(caption.contains(QLatin1String(wrong))) << caption.toStdString();
}

// Each option of the Text Processing pages says in its tooltip what it changes, and F1 on a control of a
// page opens that page's section of the manual.
TEST_F(MainWindowTest, OptionsCarryTooltipsAndF1FindsTheirPage)
{
    MainWindow& f = start();
    int options = 0;
    for (const char* pageName : { "PageOptions", "NewPageOptions", "PageCategorization", "PageLanguages" }) {
        auto* page = f.findChild<QWidget*>(QLatin1String(pageName));
        ASSERT_TRUE(page) << pageName;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // The option controls: those bound by name to an option.
            if (!f.ui().optionControls->control(w->objectName()) && w->objectName() != "PreprocessingList"
                && w->objectName() != "LemmatizationList")
                continue;
            ++options;
            EXPECT_FALSE(w->toolTip().isEmpty()) << pageName << ": " << w->objectName().toStdString();
        }
    }
    EXPECT_GE(options, 35);
    const struct {
        const char* control;
        const char* page;
    } cases[] = {
        { "StemmingActive", "text-processing.html" },
        { "MaxPct", "postprocessing.html" },
        { "IncludeLevel", "categorization.html" },
        { "IgnoreNumbers", "text-processing.html#languages" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            HelpDesk::pageOfWidget(f.ui().optionControls->control(QLatin1String(c.control))), QLatin1String(c.page))
            << c.control;
    EXPECT_EQ(HelpDesk::pageOfWidget(&f), "main-window.html");
}

TEST_F(MainWindowTest, CooccurrencesWithFewerThanTwoItemsGoesToFrequencies)
{
    MainWindow& f = start();
    class OneWord : public AnalysisRunner
    {
    public:
        explicit OneWord(AnalysisResults& results)
            : results(results)
        {
        }
        bool RunAnalysis() override
        {
            AnalysisResults& r = results;
            r.clear();
            r.IncludedList.SetIntPair(r.IncludedList.add("ONLY"), 1, 3.0);
            r.TotalTokens = r.TotalWords = 3;
            r.CasesProcessed = 1;
            return true;
        }
        AnalysisResults& results;
    } one(session.results());
    runner.instead = &one;
    f.showPage(MainPage::PageDendro);
    EXPECT_EQ(f.currentPage(), MainPage::PageFrequency);
    EXPECT_EQ(f.wordGrid()->cell(0, 1), "ONLY");
}

TEST_F(MainWindowTest, TabsFollowTheProjectTheVariablesAndTheMode)
{
    chosenTextVariables.clear();
    MainWindow& f = start();
    EXPECT_EQ(visibleTabs(f), QSet<MainPage> { MainPage::PageData }) << "no text variable: only Data";
    EXPECT_EQ(f.currentPage(), MainPage::PageData);
    EXPECT_EQ(f.wordGrid()->gridRowCount(), 1);

    session.project().TextVariables = QStringList { "TEXT" };
    f.pager().RefreshTabs();
    EXPECT_EQ(visibleTabs(f).size(), 8);

    f.pager().SetExplorerMode(true);
    EXPECT_TRUE(mainState.ExplorerMode);
    EXPECT_EQ(visibleTabs(f),
        (QSet<MainPage> {
            MainPage::PageData, MainPage::PageFrequency, MainPage::PageExplorePhrases, MainPage::PageExploreTopics }));
    f.pager().SetExplorerMode(false);
    EXPECT_EQ(visibleTabs(f).size(), 8);
    EXPECT_EQ(f.currentPage(), MainPage::PageDictionaries) << "expert mode shows Text Processing";

    project.open = false;
    f.pager().RefreshTabs();
    EXPECT_EQ(visibleTabs(f), QSet<MainPage> { MainPage::PageData });
}

// Closing the project while a result page is shown with stale results: the tab bar moves over another
// result page as the pages are hidden, and no run may start on the closed project (it threw out of the
// close, ending the program after a save).
TEST_F(MainWindowTest, ClosingTheProjectOnAResultPageRunsNothing)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageDictionaries);
    session.project().SettingsChanged = true;
    project.open = false;
    f.pager().RefreshTabs();
    EXPECT_EQ(visibleTabs(f), QSet<MainPage> { MainPage::PageData });
    EXPECT_EQ(runner.runs, 0);
}

TEST_F(MainWindowTest, PageChangesWaitForTheSettingsAndForTheRun)
{
    MainWindow& f = start();
    mainState.PageChangeAllowed = false;
    f.ui().mainNotebook->setCurrentIndex(int(MainPage::PageCrosstab));
    EXPECT_NE(f.currentPage(), MainPage::PageCrosstab) << "refused while a run holds the pager";
    EXPECT_EQ(runner.runs, 0);
    mainState.PageChangeAllowed = true;

    // A run that fails still gives the pager back.
    class Failing : public AnalysisRunner
    {
    public:
        bool RunAnalysis() override { throw std::runtime_error("engine failed"); }
    } failing;
    runner.instead = &failing;
    EXPECT_THROW(f.pager().MainNotebookChange(MainPage::PageKWIC), std::runtime_error);
    EXPECT_TRUE(mainState.PageChangeAllowed);
    EXPECT_TRUE(session.project().SettingsChanged);
}

TEST_F(MainWindowTest, ClosingAsksAndSavesTheSettings)
{
    MainWindow& f = start();
    QFile::remove(session.program().ProgramSettingsFile);
    dialogs.answer(mrNo);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs.shown().last().text, "Do you want to quit Verbarix?");
    EXPECT_FALSE(QFile::exists(session.program().ProgramSettingsFile)) << "No saves nothing";

    session.optionStore().setValue("PctDecimals", 4);
    dialogs.answer(mrYes);
    EXPECT_TRUE(f.close());
    const IniFile ini(session.program().ProgramSettingsFile);
    EXPECT_EQ(ini.readInteger("Verbarix", "PCT Decimals", 0), 4);
    EXPECT_TRUE(ini.valueExists("Verbarix", "Maximized"));
    EXPECT_TRUE(IniFile(session.project().ProjectOptionsFile).valueExists("Verbarix", "PCT Decimals"))
        << "the project's options too";
    form.reset();
    const QString trace = QString::fromUtf8([] {
        QFile t(TraceLogFileName());
        return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray();
    }());
    QStringList marks;
    for (const QString& line : trace.split('\n'))
        if (line.startsWith("FMq") || line.startsWith("FMc s") || line.startsWith("FMc e")
            || (line.startsWith("FM ") && !line.startsWith("FM Activate")))
            marks << line.section("  ", 0, 0);
    EXPECT_EQ(marks.mid(0, 5), (QStringList { "FMq Start", "FMq Start", "FMq End", "FMc start", "FMc end" }));
    EXPECT_EQ(marks.last(), "FM End");
    EXPECT_EQ(IniFile(session.program().ProgramSettingsFile).readInteger("OPTIONS", "Language", 0), 9);
}

TEST_F(MainWindowTest, LanguageMarkerSwitchesOnceAndDisappears)
{
    QFile marker(session.program().MakerDataFolder + "ZaVedodazo.fr");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    start();
    EXPECT_EQ(mainState.InterfaceLanguage, 12);
    EXPECT_FALSE(QFile::exists(session.program().MakerDataFolder + "ZaVedodazo.fr"));
}

TEST_F(MainWindowTest, RightPanelSnapsShutAndOpensWide)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageFrequency);
    f.resize(1400, 800);
    QApplication::processEvents();
    f.frequencies().RightPanelResize(60);
    EXPECT_EQ(f.frequencies().rightPanelWidth(), 25);
    // Only this test opens the panel by its command: the window's "«" that would call it is not built yet.
    f.frequencies().OpenRightPanelBtnClick();
    EXPECT_GE(f.frequencies().rightPanelWidth(), 450);
}

TEST_F(MainWindowTest, ResultWindowsDockAndStandFree)
{
    MainWindow& f = start();
    DockableWindow kwic("KwicDlg", "Keyword-In-Context");
    kwic.Attach(f.ui().page(MainPage::PageKWIC));
    EXPECT_TRUE(kwic.isAttached());
    EXPECT_EQ(kwic.parentWidget(), f.ui().page(MainPage::PageKWIC));
    EXPECT_FALSE(kwic.isWindow());
    kwic.Detach();
    EXPECT_TRUE(kwic.isWindow());
    EXPECT_TRUE(kwic.isVisible());
    EXPECT_FALSE(kwic.isAttached());
    kwic.Attach(f.ui().page(MainPage::PageKWIC));
    EXPECT_FALSE(kwic.isWindow());
    EXPECT_EQ(f.ui().page(MainPage::PageKWIC)->layout()->indexOf(&kwic), 0);
}

// The unknown-words page of Extraction: the window docked there answers its page control and the place of
// the drop panel by type. Without categorization its categories page is off and the other words shown;
// a window with neither is passed over.
TEST_F(MainWindowTest, TheUnknownWordsPageReachesItsWindowsPagesAndDropPlace)
{
    struct UnknownWords : DockableWindow {
        UnknownWords()
            : DockableWindow(QStringLiteral("UnknownWordsDlg"), QStringLiteral("Unknown words"))
        {
            pages->addTab(new QWidget, QStringLiteral("Categories"));
            pages->addTab(new QWidget, QStringLiteral("Other words"));
        }
        QTabWidget* notebook() const override { return pages; }
        QWidget* dropPanelHost() const override { return place; }
        QTabWidget* pages = new QTabWidget(this);
        QWidget* place = new QWidget(this);
    };
    MainWindow& f = start();
    constexpr int kUnknownWordsPage = 3;
    {
        DockableWindow bare(QStringLiteral("UnknownWordsDlg"), QStringLiteral("Unknown words"));
        setProgramWindow(WindowKey::UnknownWords, &bare);
        const QWidget* before = f.frequencyDrop()->panel()->host();
        f.pager().extractionPageChanged(kUnknownWordsPage);
        EXPECT_EQ(f.frequencyDrop()->panel()->host(), before) << "the panel stays where it was";
        setProgramWindow(WindowKey::UnknownWords, nullptr);
    }
    UnknownWords unknown;
    setProgramWindow(WindowKey::UnknownWords, &unknown);
    for (const bool categorization : { false, true }) {
        SCOPED_TRACE(categorization);
        session.options().CategorizationActive = categorization;
        unknown.pages->setTabEnabled(0, true);
        unknown.pages->setCurrentIndex(0);
        f.pager().extractionPageChanged(kUnknownWordsPage);
        EXPECT_EQ(unknown.pages->isTabEnabled(0), categorization);
        EXPECT_EQ(unknown.pages->currentIndex(), categorization ? 0 : 1);
        EXPECT_EQ(f.frequencyDrop()->panel()->host(), unknown.place);
    }
    f.frequencyDrop()->attachHome();
    setProgramWindow(WindowKey::UnknownWords, nullptr);
}

TEST_F(MainWindowTest, CtrlDeleteRemovesAnIncludedWordUntilTheNextRun)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageFrequency);
    WordGrid* grid = f.wordGrid();
    const int rows = grid->gridRowCount();
    const QString first = grid->cell(0, 1);
    grid->clickCell(1, 0, false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
    EXPECT_EQ(grid->gridRowCount(), rows - 1);
    EXPECT_NE(grid->cell(0, 1), first);
    EXPECT_EQ(session.results().IncludedList.IndexOf(first), -1);

    f.ui().listNotebook->setCurrentIndex(1);
    const int leftover = grid->gridRowCount();
    grid->clickCell(1, 0, false);
    QApplication::sendEvent(grid, &press);
    EXPECT_EQ(grid->gridRowCount(), leftover) << "the leftover list is left alone";

    f.ui().listNotebook->setCurrentIndex(0);
    f.RecountClick();
    EXPECT_EQ(grid->cell(0, 1), first) << "the next run brings it back";
}

TEST_F(MainWindowTest, WordsSentFromOtherWindowsReachTheDictionaryAndTheExclusionList)
{
    MainWindow& f = start();
    CategorizationModel& model = f.model();
    ASSERT_GE(AddCategories(model, "PEOPLE\nPLACES", QString()), 0);
    QStringList offered;
    QString proposed;
    bool accept = true;
    setDictionaryAddAnswers(
        [&](QString& words, QString& category, const QStringList& categories) {
            proposed = words;
            offered = categories;
            category = categories.last();
            return accept;
        },
        [&](QString& words) {
            proposed = words;
            return accept;
        });
    session.project().SettingsChanged = false;

    // The word as the dictionary holds it: trimmed, inner blanks "_", upper case (not case sensitive).
    QString category;
    EXPECT_EQ(AddWordsToCategorization(f.model(), f.dictionaryTreePanel(), nullptr, "  new york ", &category), 1);
    EXPECT_EQ(proposed.trimmed(), "NEW_YORK");
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(category, offered.last());
    EXPECT_TRUE(model.wordExists("NEW_YORK"));
    EXPECT_TRUE(session.project().SettingsChanged) << "the dictionaries are marked changed";
    accept = false;
    EXPECT_EQ(AddWordsToCategorization(f.model(), f.dictionaryTreePanel(), nullptr, "paris", &category), 0);
    EXPECT_FALSE(model.wordExists("PARIS")) << "cancelled";

    accept = true;
    EXPECT_EQ(AddWordsToExclusionList(session, f.neighbourServices(), nullptr, "perhaps"), 1);
    EXPECT_TRUE(model.exclusion.contains("PERHAPS"));
    EXPECT_EQ(AddWordsToExclusionList(session, f.neighbourServices(), nullptr, "perhaps"), 0) << "already excluded";
    setDictionaryAddAnswers({}, {});
}

// The Frequencies page of the sample texts as a picture: the grid is filled.
static void checkScreenshot(MainWindow& f, const QString& pngName)
{
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    WordGrid* grid = f.wordGrid();
    ASSERT_GT(grid->gridRowCount(), 20);
    EXPECT_EQ(visibleTabs(f).size(), 8);
    QTabBar* bar = f.ui().mainNotebook->tabBar();
    for (int i = 0; i < kMainPageCount; ++i) {
        if (f.pager().isTabVisible(MainPage(i))) {
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "tab " << i << " is drawn";
        }
    }
    const QImage shot = f.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(pngName));
    // The grid's first rows hold text: dark pixels in the word column and the frequency column.
    auto darkPixelsIn
        = [&](int col) { return vxtest::darkPixelsInColumn(shot, f, *grid, col, 5 * grid->rowHeight(0)); };
    EXPECT_GT(darkPixelsIn(0), 20) << "words drawn";
    EXPECT_GT(darkPixelsIn(1), 10) << "frequencies drawn";
}

// Geocoding is one of the commands refused while Internet access is disabled in the program settings.
TEST_F(MainWindowTest, GeocodingIsRefusedWhileTheInternetIsForbidden)
{
    MainWindow& f = start();
    QAction* geocoding = f.findChild<QAction*>(QStringLiteral("Geocoding1"));
    ASSERT_NE(geocoding, nullptr);
    mainState.InternetDisabled = true;
    dialogs.clear();
    geocoding->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "Internet connection forbidden!" });
}

TEST_F(MainWindowTest, ScreenshotOfTheFrequenciesPage)
{
    MainWindow& f = start();
    f.resize(1280, 800);
    checkScreenshot(f, "mainwindow-frequencies.png");
}

// Run by the test below in a child process on an X server of its own.
TEST_F(MainWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by XvfbScreenshot)";
    MainWindow& f = start();
    f.resize(1280, 800);
    checkScreenshot(f, "mainwindow-frequencies-xvfb.png");
}

TEST(XvfbScreenshot, MainWindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("MainWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

// The Languages tab: the spelling dictionaries of the Proof folders as a check list (lemmatization
// dictionaries left out), a checked one kept in the options; "Add or Remove Language Resources" starts
// no program, says where dictionaries come from and lists them again, keeping the checked ones.
TEST_F(MainWindowTest, LanguagesTabListsTheSpellingDictionariesAndRebuildsThem)
{
    session.program().SpellingFolder = dir.filePath("Proof/");
    for (const char* name : { "Mylang.dic", "Mylang_lemma.dic", "Mylang.aff" })
        ASSERT_TRUE(vxtest::writeFile(session.program().SpellingFolder + name, "1\nword\n"));
    MainWindow& f = start();
    QWidget* page = f.findChild<QWidget*>("PageLanguages");
    ASSERT_TRUE(page);
    auto* list = page->findChild<QListWidget*>("DictionaryList");
    auto* button = page->findChild<QPushButton*>("BitBtn1");
    ASSERT_TRUE(list && button);
    EXPECT_EQ(button->text(), "Add or Remove Language Resources");
    EXPECT_EQ(button->window(), &f);
    const auto names = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    // Listed under the program's names: a Proof folder's own dictionary keeps its name with ".adm", the
    // system's Hunspell dictionaries take theirs from the table (en_US is "American.adm").
    ASSERT_TRUE(names().contains("Mylang.adm"));
    EXPECT_FALSE(names().contains("Mylang_lemma.adm"));
    EXPECT_TRUE(names().contains("American.adm"));
    list->findItems("Mylang.adm", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    EXPECT_EQ(session.optionStore().value("DictionaryList").toStringList(), QStringList { "Mylang.adm" });

    // A dictionary needs both files; one added later appears when the list is read again.
    ASSERT_TRUE(vxtest::writeFile(session.program().SpellingFolder + "Otherlang.dic", "1\nword\n"));
    ASSERT_TRUE(vxtest::writeFile(session.program().SpellingFolder + "Otherlang.aff", "SET UTF-8\n"));
    button->click();
    ASSERT_FALSE(dialogs.shownTexts().isEmpty());
    EXPECT_TRUE(dialogs.shownTexts().last().contains("hunspell")) << dialogs.shownTexts().last().toStdString();
    EXPECT_TRUE(names().contains("Otherlang.adm"));
    EXPECT_EQ(list->findItems("Mylang.adm", Qt::MatchExactly).first()->checkState(), Qt::Checked);
    EXPECT_EQ(list->findItems("Otherlang.adm", Qt::MatchExactly).first()->checkState(), Qt::Unchecked);

    // With the Internet forbidden nothing is listed again.
    mainState.InternetDisabled = true;
    QFile::remove(session.program().SpellingFolder + "Otherlang.dic");
    button->click();
    EXPECT_EQ(dialogs.shownTexts().last(), "Internet connection forbidden!");
    EXPECT_TRUE(names().contains("Otherlang.adm"));
}

namespace
{

// One search of the Find dialog: its text and boxes, and the row (grid row, or tree position) then current.
struct FindStep {
    const char* text;
    bool startOfItem;
    bool wholeWord;
    bool caseBox;
    bool mainCaseSensitive; // the main window's "Case sensitive" option
    int expected;
};

// Opens the Find dialog through the menu item and searches once per step while it is open, as a user
// pressing "Find" again and again; the position after each search is read by `where`.
void searchThroughMenu(TextProcessingOptions& options, QAction& item, const std::vector<FindStep>& steps,
    const std::function<int()>& where, const std::function<QString(int)>& describe)
{
    for (const FindStep& step : steps) {
        options.CaseSensitive = step.mainCaseSensitive;
        bool searched = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the menu item opens the Find dialog";
            dialog->FindText->setText(QString::fromUtf8(step.text));
            dialog->isStartOfString->setChecked(step.startOfItem);
            dialog->isWholeWord->setChecked(step.wholeWord);
            dialog->isCaseSensitive->setChecked(step.caseBox);
            dialog->findButton->click();
            searched = true;
            dialog->reject();
        });
        item.trigger();
        ASSERT_TRUE(searched);
        EXPECT_EQ(where(), step.expected) << step.text << " case box " << step.caseBox << " main option "
                                          << step.mainCaseSensitive << ": at " << describe(where()).toStdString();
    }
    options.CaseSensitive = false;
}

} // namespace

// "Find..." of the word grid's menu: blanks and "_" alike, whole words, the current row last, case only
// when the main window's option and the dialog's box are both on, "Not found!" leaving the row.
TEST_F(MainWindowTest, FindInTheWordGridFromItsMenu)
{
    MainWindow& f = start();
    f.showPage(MainPage::PageFrequency);
    WordGrid& grid = *f.wordGrid();
    FastStringList words;
    words.setSorted(false);
    for (const char* w : { "WILDCAT", "CATEGORY", "NEW_YORK", "Cat", "cat" })
        words.SetIntPair(words.add(QString::fromLatin1(w)), 1, 1);
    grid.wordModel()->fill(words, session.results(), 1);
    grid.clearRowSelection();
    QAction* find = f.ui().wordGridMenu->findChild<QAction*>(QStringLiteral("Find1"));
    ASSERT_NE(find, nullptr);
    const int handledBefore = grid.handledSelections();
    searchThroughMenu(
        session.options(), *find,
        {
            { "new york", false, false, false, false, 3 },
            { "cat", false, true, false, false, 4 },
            { "cat", false, true, false, false, 5 },
            { "cat", false, true, false, false, 4 }, // round past the top
            { "Cat", false, false, true, true, 4 }, // the only match is the current row: chosen again
            { "cat", false, false, true, true, 5 },
            { "Cat", false, false, true, false, 1 }, // the box alone does not make the case count
            { "cat", true, false, false, false, 2 },
            { "zebra", false, false, false, false, 2 },
        },
        [&grid] { return grid.currentGridRow(); }, [&grid](int row) { return grid.cell(0, row); });
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Not found!"));
    EXPECT_EQ(grid.selectedGridRows(), QList<int> { 2 }) << "the row found is the only one selected";
    QApplication::processEvents();
    EXPECT_GT(grid.handledSelections(), handledBefore) << "the grid's selection handler runs on the row found";
}

// "Find..." of the dictionary tree's menu: from the entry after the selected one round to it.
TEST_F(MainWindowTest, FindInTheDictionaryTreeFromItsMenu)
{
    MainWindow& f = start();
    CategorizationModel& model = f.model();
    ASSERT_GE(AddCategories(model, "ECONOMY\nWAR\nPEACE", QString()), 0);
    model.AddAllInclusionWOrds("TAX\nNEW_YORK", "ECONOMY", QString());
    DictionaryTreePanel& panel = *f.dictionaryTreePanel();
    panel.refresh();
    CategoryTreeWidget& tree = *panel.tree();
    tree.expandAll();
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        items << *it;
    ASSERT_GE(items.size(), 5);
    const auto position = [&] {
        const QList<QTreeWidgetItem*> selected = tree.selectedItems();
        return selected.size() == 1 && selected.first() == tree.currentItem() ? int(items.indexOf(tree.currentItem()))
                                                                              : -1;
    };
    const auto text = [&](int i) { return i >= 0 ? items[i]->text(0) : QStringLiteral("(none)"); };
    const int economy = int(
        std::find_if(items.begin(), items.end(), [](auto* i) { return i->text(0) == "ECONOMY"; }) - items.begin());
    const int york = int(std::find_if(items.begin(), items.end(), [](auto* i) {
        return i->text(0).startsWith("NEW_YORK");
    }) - items.begin());
    const int peace
        = int(std::find_if(items.begin(), items.end(), [](auto* i) { return i->text(0) == "PEACE"; }) - items.begin());
    ASSERT_LT(economy, int(items.size()));
    ASSERT_LT(york, int(items.size()));
    ASSERT_LT(peace, int(items.size()));
    // The third entry selected: a text only an earlier one holds is found after the wrap.
    tree.setCurrentItem(items[2]);
    QMenu* menu = panel.findChild<QMenu*>(QStringLiteral("ExpandPopup"));
    ASSERT_NE(menu, nullptr);
    QAction* find = menu->findChild<QAction*>(QStringLiteral("Find4"));
    ASSERT_NE(find, nullptr);
    searchThroughMenu(session.options(), *find,
        {
            { "econ", true, false, false, false, economy },
            { "new york", false, true, false, false, york },
            { "econ", false, false, true, true, york }, // upper-case entries, lower-case text: not found
            { "PEACE", false, false, true, true, peace },
        },
        position, text);
    EXPECT_EQ(dialogs.shownTexts().count(QStringLiteral("Not found!")), 1);
}

// A model's lock options disable the main window's controls of what they lock, and a model without
// them gives the controls back.
TEST_F(MainWindowTest, ModelLocksDisableTheOptionsTheyLock)
{
    MainWindow& f = start();
    QFile source(vxtest::fixture("engine/model/full.wmodel"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString full = QString::fromUtf8(source.readAll());
    const QRegularExpression protection(QStringLiteral("\\[PROTECTION\\][^\\[]*"));
    ASSERT_TRUE(protection.match(full).hasMatch());
    auto enabled = [&](const char* name) {
        QWidget* w = f.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w && w->isEnabled();
    };
    struct Case {
        const char* line;
        QStringList locked;
    };
    const QStringList all { "LemmatizationList", "ExclusionActive", "IncludeLevel", "CatOnly", "Overlap",
        "ProcessNumeric", "ValidChar2", "ValidChar3", "CaseSensitive" };
    const Case cases[] = {
        { "Stemming=1", { "LemmatizationList" } },
        { "Exclusion List=1", { "ExclusionActive" } },
        { "include level=1", { "IncludeLevel" } },
        { "Overlap=1", { "Overlap" } },
        { "Category only=1", { "CatOnly" } },
        { "Process numeric=1", { "ProcessNumeric" } },
        { "Valid char=1", { "ValidChar2", "ValidChar3" } },
        { "Case sensitive=1", { "CaseSensitive" } },
        { "", {} },
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("locks%1.wmodel").arg(++n));
        QString text = full;
        text.replace(protection, QStringLiteral("[PROTECTION]\n%1\n").arg(QLatin1String(c.line)));
        ASSERT_TRUE(vxtest::writeFile(file, text.toUtf8()));
        f.loadModel(file);
        QApplication::processEvents();
        for (const QString& name : all)
            EXPECT_EQ(enabled(name.toLatin1().constData()), !c.locked.contains(name))
                << "lock \"" << c.line << "\", control " << name.toStdString();
    }
}

// The model the start-up reads (the program settings' "Process name") shows the folders its file's
// section "OPEN FOLDERS" lists, with the categories above them, and every other category collapsed; the
// section then leaves the file, which keeps the rest of the model. The file read again (a project's
// opening names the same model) shows them again, until another model is read.
TEST_F(MainWindowTest, TheStartupModelShowsItsOpenFoldersAndTheSectionLeavesItsFile)
{
    const QString file = dir.filePath(QStringLiteral("folders.wmodel"));
    ASSERT_TRUE(vxtest::writeFile(file,
        vxtest::readFile(vxtest::fixture("engine/model/full.wmodel")) + "\r\n[OPEN FOLDERS]\r\nF=\\EMOTIONS\\SAD\r\n"));
    ASSERT_TRUE(
        vxtest::writeFile(session.program().ProgramSettingsFile, "[Verbarix]\nProcess name=" + file.toUtf8() + "\n"));
    MainWindow& f = start();
    ASSERT_EQ(mainState.CurrentModelFile, file);
    const CategoryTreeWidget* tree = f.dictionaryTreePanel()->tree();
    auto expect = [&](bool listedOnly, const char* when) {
        const std::pair<int, bool> categories[] = { { 0, true }, { 1, false }, { 4, true }, { 8, false } };
        for (const auto& [entry, listed] : categories) {
            QTreeWidgetItem* item = tree->itemForEntry(entry);
            ASSERT_NE(item, nullptr) << entry;
            const bool expanded = listed || !listedOnly;
            EXPECT_EQ(item->isExpanded(), expanded) << item->text(0).toStdString() << ", " << when;
            EXPECT_EQ(f.model().tree.nodes[entry].expanded, expanded) << item->text(0).toStdString() << ", " << when;
        }
    };
    expect(true, "at the start");
    f.loadModel(file);
    expect(true, "read again");
    const QString other = dir.filePath(QStringLiteral("other.wmodel"));
    ASSERT_TRUE(QFile::copy(file, other));
    f.loadModel(other);
    expect(false, "another model");
    f.loadModel(file);
    expect(false, "read again after another model");
    const QString written = QString::fromUtf8(vxtest::readFile(file));
    EXPECT_FALSE(written.contains(QStringLiteral("OPEN FOLDERS"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("\t\tSORROW (1)\r\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("TEXT=First line^pSecond line\r\n")));
}

// A file named as the start-up's model that the model reader refuses keeps its open folders: it is left
// byte for byte as it was.
TEST_F(MainWindowTest, AStartupFileTheModelReaderRefusesIsLeftAsItWas)
{
    const QString file = dir.filePath(QStringLiteral("notes.wmodel"));
    const QByteArray content = "[NOTES]\r\nnot a model\r\n\r\n[OPEN FOLDERS]\r\nF=\\EMOTIONS\r\n";
    ASSERT_TRUE(vxtest::writeFile(file, content));
    ASSERT_TRUE(
        vxtest::writeFile(session.program().ProgramSettingsFile, "[Verbarix]\nProcess name=" + file.toUtf8() + "\n"));
    start();
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("notes.wmodel is not a categorization model file.")))
        << dialogs.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(vxtest::readFile(file), content);
}

namespace
{
struct DescriptionCase {
    const char* name;
    bool show; // "Show dictionary description upon opening" is checked in the model
    bool explorer; // the window starts in explorer mode
    bool projectOpen; // a project is open at the start
};

class ModelDescriptionTest : public MainWindowTest, public ::testing::WithParamInterface<DescriptionCase>
{
};
} // namespace

// The description of the model the start-up reads waits for a paint of the window with a project open,
// outside explorer mode, and is then shown once; reading the model again does not show it again. A model
// read later is shown at once on the Text Processing page, and not at all (not even later) on another page.
TEST_P(ModelDescriptionTest, IsShownOncePerModelWhenTheWindowShowsAProject)
{
    const DescriptionCase& c = GetParam();
    QString text = QString::fromUtf8(vxtest::readFile(vxtest::fixture("engine/model/full.wmodel")));
    ASSERT_TRUE(text.contains(QStringLiteral("Show=1\r\n")));
    if (!c.show)
        text.remove(QStringLiteral("Show=1\r\n"));
    auto model = [&](const char* name) {
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(vxtest::writeFile(file, text.toUtf8()));
        return file;
    };
    const QString first = model("first.wmodel");
    ASSERT_TRUE(
        vxtest::writeFile(session.program().ProgramSettingsFile, "[Verbarix]\nProcess name=" + first.toUtf8() + "\n"));
    project.open = c.projectOpen;
    mainState.ExplorerMode = c.explorer;
    const QString description = QStringLiteral("First line\nSecond line");
    auto shown = [&] { return int(dialogs.shownTexts().count(description)); };
    auto paint = [](MainWindow& f) {
        for (int i = 0; i < 2; ++i) {
            f.repaint();
            QApplication::processEvents();
        }
    };

    MainWindow& f = start();
    ASSERT_EQ(mainState.CurrentModelFile, first);
    paint(f);
    EXPECT_EQ(shown(), c.show && c.projectOpen && !c.explorer ? 1 : 0);

    // A project's opening shows the tabs again.
    project.open = true;
    f.pager().RefreshTabs();
    if (c.explorer)
        f.pager().SetExplorerMode(false);
    f.showPage(MainPage::PageDictionaries);
    paint(f);
    f.loadModel(first);
    paint(f);
    const int once = c.show ? 1 : 0;
    EXPECT_EQ(shown(), once);

    f.loadModel(model("second.wmodel"));
    EXPECT_EQ(shown(), 2 * once) << "at once on the Text Processing page";
    f.showPage(MainPage::PageFrequency);
    f.loadModel(model("third.wmodel"));
    paint(f);
    f.showPage(MainPage::PageDictionaries);
    paint(f);
    EXPECT_EQ(shown(), 2 * once) << "read on another page: not shown";
}

INSTANTIATE_TEST_SUITE_P(Starts, ModelDescriptionTest,
    ::testing::Values(DescriptionCase { "Shown", true, false, true },
        DescriptionCase { "NotAsked", false, false, true }, DescriptionCase { "ExplorerMode", true, true, true },
        DescriptionCase { "NoProject", true, false, false }),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

// The main window's Ctrl+F searches the list of the page and sheet shown; the Find dialog's tag names it.
TEST_F(MainWindowTest, CtrlFSearchesTheListOfThePageShown)
{
    MainWindow& f = start();
    struct Case {
        MainPage page;
        const char* sheet; // the dictionary sheet shown, by its page's name
        int tag; // -1: no dialog
    };
    const Case cases[] = {
        { MainPage::PageFrequency, nullptr, 1 },
        { MainPage::PageDictionaries, "PageCategorization", 0 },
        { MainPage::PageDictionaries, "PageSubstitution", 9 },
        { MainPage::PageDictionaries, "PageExclusion", 10 },
        { MainPage::PageDictionaries, "PagePreprocessing", -1 },
    };
    for (const Case& c : cases) {
        f.showPage(c.page);
        if (c.sheet) {
            QWidget* sheet = f.ui().dictNotebook->findChild<QWidget*>(QString::fromLatin1(c.sheet));
            ASSERT_NE(sheet, nullptr) << c.sheet;
            f.ui().dictNotebook->setCurrentWidget(sheet);
        }
        int tag = -1;
        QTimer::singleShot(0, [&tag] {
            if (auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget())) {
                tag = dialog->Tag;
                dialog->reject();
            }
        });
        f.findOnPage();
        QApplication::processEvents();
        EXPECT_EQ(tag, c.tag) << (c.sheet ? c.sheet : "frequencies");
    }
}

// "Weighting variable:" offers the project's numeric variables the data window listed; choosing one
// makes it the run's weight and marks the results stale, "None" weights nothing.
TEST_F(MainWindowTest, WeightingVariableIsChosenOnTheOptionsPage)
{
    MainWindow& f = start();
    TextProcessingOptions& o = session.options();
    o.WeightVarItems = { QStringLiteral("None"), QStringLiteral("POP"), QStringLiteral("SCORE") };
    o.WeightVarList = 0;
    f.ui().optionControls->refresh();
    auto* weights = qobject_cast<QComboBox*>(f.ui().optionControls->control(QStringLiteral("WeightVarList")));
    ASSERT_NE(weights, nullptr);
    ASSERT_EQ(weights->count(), 3);
    EXPECT_EQ(weights->currentText(), "None");
    session.project().SettingsChanged = false;
    weights->setCurrentIndex(2);
    EXPECT_EQ(o.weightVariable(), "SCORE");
    EXPECT_TRUE(session.project().SettingsChanged);
    weights->setCurrentIndex(0);
    EXPECT_TRUE(o.weightVariable().isEmpty());
}
