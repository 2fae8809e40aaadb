// The topic window's commands on the topics over the real engine: the topics as the dictionary of
// engine session 2 (their corrections as its substitutions) and the main run given back; the crosstab,
// co-occurrence and Tableau commands on that session, also when the command fails; retrieval and
// keyword-in-context on the row's keywords; the map with the topics in place of the categorization model,
// which comes back as it was; and the commands' enabling.
#include "data/window/SpellChecker.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicCommands.h"
#include "topics/ui/TopicSuggestions.h"
#include "topics/ui/TopicWindow.h"

#include "common/ui/DockableWindow.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "engine/model/ModelCommands.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include "../extraction/ExtractionWindowEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace vx;

namespace
{

// What a command saw of the analysis while it ran.
struct Seen {
    // The analysis session in force at that moment, read from the run window's state.
    EngineInstance instance;
    QStringList included;
    // Result of isWindow(): true while the dockable window is a top-level window, false while it
    // sits in a host. The export records leave it at false, since no window takes part there.
    bool freeStanding = false;
};

// Builds a list of its own from the names of the last outcome, so a record taken during a command
// still holds the topics after the main run has been restored. The order is that of the included
// list, and the comparisons with mainItems depend on it.
QStringList includedItems(const vx::Session& session)
{
    QStringList out;
    for (int i = 0; i < session.lastOutcome().included->count(); ++i)
        out << session.lastOutcome().included->at(i);
    return out;
}

// Looks the item up by name and reads statistic 2, its number of cases. An item that is not
// included gives -1, which cannot be mistaken for a real count, so a missing name fails the
// comparison.
double casesOf(const vx::Session& session, const QString& item)
{
    const int i = session.lastOutcome().included->IndexOf(item);
    return i < 0 ? -1 : session.lastOutcome().included->GetStat(i, 2);
}

// A crosstab window reduced to what the topic commands touch. Docking is the real
// DockableWindow's, so host() and isWindow() answer truthfully, while the port's methods do
// nothing apart from counting resets and recording what was there when the page was shown.
class FakeCrosstab : public DockableWindow, public CrosstabPort
{
public:
    explicit FakeCrosstab(vx::Session& session)
        : DockableWindow(QStringLiteral("CrosstabDlg"), QStringLiteral("Crosstab"))
        , session(session)
    {
    }
    void mainWindowActivated() override { }
    void resetIndependentLists() override { }
    void checkCrosstabButtons() override { }
    // Counted because the crosstab command is expected to discard the computed table exactly once
    // per click.
    void resetCrosstabComputed() override { ++resets; }
    void crosstabPageShown() override
    {
        // The state has to be taken here, inside the call: once the button's click returns, the
        // main run is back and the topics can no longer be seen.
        shown << Seen { session.runs().EngineInstanceNumber, includedItems(session), isWindow() };
    }
    void recountFinished() override { }
    void setRecountVisible(bool) override { }
    void enableRecount() override { }
    void findInTable() override { }
    bool statisticRows(int, const QString&, QList<QPair<QString, QString>>&) override { return false; }
    vx::Session& session;
    int resets = 0;
    QList<Seen> shown;
};

// Counterpart of FakeCrosstab for the co-occurrence window. Besides recording the state when the
// dendrogram is asked for, it owns a real occurrence box, whose index the retrieval test changes.
class FakeCooccurrence : public DockableWindow, public CooccurrencePort
{
public:
    explicit FakeCooccurrence(vx::Session& session)
        : DockableWindow(QStringLiteral("Dendrogram"), QStringLiteral("Cooccurrences"))
        , session(session)
    {
        occurrence = new QComboBox(this);
        occurrence->setObjectName(QStringLiteral("OccIndicator"));
        // The order matters: occurrenceIndex() returns the position in this list, 0 to 4, and the
        // retrieval test pairs each position with a retrieval unit.
        occurrence->addItems({ QStringLiteral("Same case"), QStringLiteral("Same document"),
            QStringLiteral("Same paragraph"), QStringLiteral("Same sentence"), QStringLiteral("Window of n words") });
    }
    void closeResults() override { }
    void pageOpened() override { }
    void showDendrogramOfKeywords() override
    {
        shown << Seen { session.runs().EngineInstanceNumber, includedItems(session), isWindow() };
    }
    bool windowActive() const override { return false; }
    QProgressBar* gauge() const override { return nullptr; }
    void topicWindowDocked() override { }
    int occurrenceIndex() const override { return occurrence->currentIndex(); }
    vx::Session& session;
    QComboBox* occurrence;
    QList<Seen> shown;
};

// Answers each question as if the user had cancelled, with an empty name or false, so
// ModelCommands can be built in a test without a dialog to wait for.
class NoDialogs : public ModelCommandsHost
{
public:
    QString chooseModelToOpen(const QString&) override { return {}; }
    QString chooseModelToSave(const QString&) override { return {}; }
    QString chooseFileToMerge(const QString&, int&) override { return {}; }
    bool chooseListsToKeep(int, int, int, int, KeepChoice&) override { return false; }
    bool chooseCategoriesToMerge(const CategoryTree&, QStringList&) override { return false; }
};

// The run takes its dictionaries from the model, as the main window's does.
class ModelRunWindow : public RunWindow
{
public:
    // Asks the model anew on each call, so a run sees the tree that is in place at that time. The
    // pointer below must be set before the first run, as it is followed without a check.
    DictionarySources dictionarySources() override { return model->dictionarySources(); }
    CategorizationModel* model = nullptr;
};

// Runs a small main analysis over six texts, then builds a topic window whose grid and loadings
// are filled by hand, so no topic extraction is needed. Each test starts with the main run in
// force and two topics in the grid.
class TopicLinksTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        // Every word of the main run is an included item.
        TextProcessingOptions& o = session.options();
        // With categorization off the items are words, which sets the main run clearly apart from
        // the topic runs, whose items are the two topic names.
        o.CategorizationActive = false;
        o.ForceInclude = CheckState::Checked;
        o.MinStat = 1;
        o.MaxItems = false;
        // Fruit in cases 1, 3 and 6; pets in 2 and 6, and in 4 only through the correction of "kat".
        openTexts({ QStringLiteral("Apple banana pie."), QStringLiteral("The dog barked at the cat."),
            QStringLiteral("An apple a day."), QStringLiteral("The kat slept."), QStringLiteral("Rain fell all day."),
            QStringLiteral("Banana dog walk.") });
        // Model and sources must be in place before the analysis below, because the run window
        // takes its dictionaries from the one and its texts from the other.
        runs.model = &model;
        runs.m_sources = window.m_sources;
        vx::RunSessionAnalysis(session, runs, reporter);
        // The baseline that expectMainRunBack() compares with after each command.
        mainItems = includedItems(session);
        // Checks the starting point: APPLE is a word item, and KAT stands uncorrected, because the
        // correction belongs to the topics and must not reach the main run.
        ASSERT_TRUE(mainItems.contains(QStringLiteral("APPLE"))) << mainItems.join(u'|').toStdString();
        ASSERT_TRUE(mainItems.contains(QStringLiteral("KAT")));

        topics = std::make_unique<TopicWindow>(session, session.optionStore(), mainState, runs, spelling);
        // Keys are the word, a tab and the topic number; values are loadings times 10000. So 5000
        // for APPLE in topic 1 becomes the weight 0.5 in the dictionary, and 3125 for CAT becomes
        // 0.3125.
        topics->runState().TopicWordTable
            = { { QStringLiteral("APPLE\t1"), 5000 }, { QStringLiteral("BANANA\t1"), 2500 },
                  { QStringLiteral("DOG\t2"), 4000 }, { QStringLiteral("CAT\t2"), 3125 } };
        StringGrid* grid = topics->controls().grid;
        // Row 0 is the header, so three rows hold two topics, in rows 1 and 2.
        grid->setRowCount(3);
        const QStringList first = { QStringLiteral("1"), QStringLiteral("FRUIT"), QStringLiteral("APPLE; BANANA; ") };
        const QStringList second = { QStringLiteral("2"), QStringLiteral("PETS (HOME)"), QStringLiteral("DOG; CAT; ") };
        for (int c = 0; c < 3; ++c) {
            // setCell takes the column first and then the row.
            grid->setCell(c, 1, first[c]);
            grid->setCell(c, 2, second[c]);
        }
        // Only the second topic has a correction. The blanks around the equals sign are dropped
        // when it becomes the substitution line KAT=CAT.
        grid->setCell(ColCorrections, 2, QStringLiteral("KAT  =  CAT"));
        // The grid was filled directly, so the buttons are brought up to date here; a click on a
        // disabled button would do nothing and the command tests would fail.
        topics->CheckButtons();
    }
    void TearDown() override
    {
        // The topic window was built on the session and the run window, so it goes before the base
        // class takes its environment down.
        topics.reset();
        ExtractionWindowEnv::TearDown();
    }
    // Compares the item list as well as the instance number, since the number alone would not show
    // whether the outcome of the main run is really in force again. The text names the step in a
    // failure message.
    void expectMainRunBack(const char* after)
    {
        EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main) << after;
        EXPECT_EQ(includedItems(session), mainItems) << after;
    }

    // Members are destroyed in reverse order, so the topic window, declared last, goes before the
    // run window, main state and speller it was constructed with.
    ModelRunWindow runs;
    MainState mainState;
    QStringList mainItems;
    ProgramSpellChecker spelling { session.program() };
    std::unique_ptr<TopicWindow> topics;
};

} // namespace

// Takes the two halves that the commands are built around one at a time: first the topics as the
// dictionary of session 2, then the way back to the main run.
TEST_F(TopicLinksTest, TopicsRunAsSessionTwoAndRestoringGivesBackTheMainRun)
{
    topics->commands().PrepareTempDict();
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Topics);
    // The loadings as weights, the brackets of a name turned into blanks, the correction a substitution.
    EXPECT_EQ(session.runs().SecondaryDictionaryLines,
        QStringList({ "FRUIT\tAPPLE\t0.5", "FRUIT\tBANANA\t0.25", "PETS HOME \tDOG\t0.4", "PETS HOME \tCAT\t0.3125" }));
    EXPECT_EQ(session.runs().SecondarySubstitutionLines, QStringList { "KAT=CAT" });
    ASSERT_EQ(includedItems(session).size(), 2) << includedItems(session).join(u'|').toStdString();
    // FRUIT is counted by cases and not by words: case 1 holds both APPLE and BANANA but adds one,
    // and cases 3 and 6 add one each, which makes 3.
    EXPECT_EQ(casesOf(session, QStringLiteral("FRUIT")), 3.0);
    // Found by a part of the name, so the blank left by the closing bracket plays no part. Without
    // a match value(0) is an empty string.
    const QString pets = includedItems(session).filter(QStringLiteral("PETS")).value(0);
    EXPECT_EQ(casesOf(session, pets), 3.0) << "case 4 counts only through the correction";

    RestoreMainAnalysis(session, runs, reporter);
    expectMainRunBack("restore");
    // The word counts are the main run's again: APPLE occurs in cases 1 and 3.
    EXPECT_EQ(casesOf(session, QStringLiteral("APPLE")), 2.0);
}

// Clicks the three commands in turn and looks at the analysis from inside each of them, then again
// after it. At the end the export is made to throw, to show that the way back is also taken when a
// command fails.
TEST_F(TopicLinksTest, CommandsRunOnTheTopicsAndGiveTheMainRunBackAlsoAfterAnError)
{
    // The hosts outlive the windows docked into them.
    QWidget crosstabHost, cooccurrenceHost;
    FakeCrosstab crosstab(session);
    FakeCooccurrence cooccurrence(session);
    // Docked at the start, so that the checks at the end can tell whether each window returned to
    // its own host.
    crosstab.Attach(&crosstabHost);
    cooccurrence.Attach(&cooccurrenceHost);
    // The commands find both windows through the registry, which holds plain pointers to these
    // local objects; the entries are cleared at the end of the test.
    setProgramWindow(WindowKey::Crosstab, &crosstab);
    setProgramWindow(WindowKey::Dendrogram, &cooccurrence);
    QList<Seen> hidden;
    // Replaces the wait for the user to close the window. It records the state and returns at
    // once, which the command takes as the window having been hidden.
    topics->commands().runUntilHidden = [&](QWidget& w) {
        hidden << Seen { session.runs().EngineInstanceNumber, includedItems(session), w.isWindow() };
    };
    QList<Seen> exports;
    bool failExport = false;
    // Stands in for the export and, once failExport is set, throws after recording, so the failure
    // comes while the topics are in force.
    topics->commands().exportToTableau = [&] {
        exports << Seen { session.runs().EngineInstanceNumber, includedItems(session) };
        if (failExport)
            throw std::runtime_error("export failed");
    };

    // Each row ties a button to the list its command must fill, so one loop can check all three in
    // the same way.
    const struct {
        const char* name;
        QPushButton* button;
        QList<Seen>* seen;
    } commands[] = {
        { "crosstab", topics->controls().crossTabBtn, &crosstab.shown },
        { "co-occurrence", topics->controls().dendro2Btn, &cooccurrence.shown },
        { "Tableau", topics->controls().tableauBtn, &exports },
    };
    for (const auto& c : commands) {
        ASSERT_TRUE(c.button->isEnabled()) << c.name;
        c.button->click();
        // Exactly one record: none would mean the command never reached its window or export, two
        // that it ran twice.
        ASSERT_EQ(c.seen->size(), 1) << c.name;
        EXPECT_EQ(c.seen->first().instance, EngineInstance::Topics) << c.name;
        EXPECT_EQ(c.seen->first().included.size(), 2) << c.name;
        expectMainRunBack(c.name);
    }
    // The two windows stood free while they were open, and are docked where they were.
    ASSERT_EQ(hidden.size(), 2);
    for (const Seen& s : hidden) {
        EXPECT_EQ(s.instance, EngineInstance::Topics);
        EXPECT_TRUE(s.freeStanding);
    }
    EXPECT_TRUE(crosstab.shown.first().freeStanding);
    EXPECT_EQ(crosstab.resets, 1);
    EXPECT_EQ(crosstab.host(), &crosstabHost);
    EXPECT_EQ(cooccurrence.host(), &cooccurrenceHost);
    EXPECT_FALSE(crosstab.isWindow());

    failExport = true;
    dialogs.clear();
    topics->commands().TableauBtnClick();
    // The exception does not leave the command; its text reaches the user as a single dialog.
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "export failed" });
    expectMainRunBack("a failed export");

    // The fakes are locals, so the registry must let go of them before they are destroyed, or a
    // later lookup would find a dangling pointer.
    setProgramWindow(WindowKey::Crosstab, nullptr);
    setProgramWindow(WindowKey::Dendrogram, nullptr);
}

// With the developer features the chart panel stands in the crosstab's comparison pane while the
// crosstab shows the topics, and goes back where it was afterwards; without them it stays where it is.
TEST_F(TopicLinksTest, CrosstabOnTheTopicsShowsTheChartPanelInItsPane)
{
    QWidget crosstabHost, panelHome;
    NeutralAnalysisRunner runner(session.results());
    CrosstabWindow crosstab(session, mainState, runner, runs);
    crosstab.Attach(&crosstabHost);
    setProgramWindow(WindowKey::Crosstab, &crosstab);
    ChartPanel panel(session);
    panel.Attach(&panelHome);
    // The pane gets the panel through a function, as the topic commands do just below, so both
    // work on the same panel.
    ConnectCrosstabPane(crosstab, [&panel] { return &panel; });
    topics->commands().chartPanel = [&panel] { return &panel; };
    QWidget* hostWhileShown = nullptr;
    EngineInstance instance = EngineInstance::Main;
    // Unlike the recording version in the test above, this one really shows the window and lets
    // pending events run, so the panel's host is read while the crosstab is on screen. Hiding it
    // then ends the command.
    topics->commands().runUntilHidden = [&](QWidget& w) {
        w.show();
        QApplication::processEvents();
        hostWhileShown = panel.host();
        instance = session.runs().EngineInstanceNumber;
        w.hide();
    };
    // The second pass, with the features off, also shows that nothing from the first pass still
    // moves the panel.
    for (const bool developer : { true, false }) {
        mainState.DeveloperFeatures = developer;
        // Cleared so that a pass in which the window never opens cannot succeed on the host seen
        // in the pass before.
        hostWhileShown = nullptr;
        topics->commands().CrossTabBtnClick();
        EXPECT_EQ(instance, EngineInstance::Topics) << developer;
        if (developer)
            EXPECT_EQ(hostWhileShown, crosstab.ComparisonHost);
        else
            EXPECT_EQ(hostWhileShown, &panelHome);
        EXPECT_EQ(panel.host(), &panelHome) << "the panel is back where it was: " << developer;
        EXPECT_EQ(crosstab.host(), &crosstabHost) << developer;
        expectMainRunBack("the crosstab");
    }
    setProgramWindow(WindowKey::Crosstab, nullptr);
}

// Replaces the retrieval and context commands' targets with recorders and checks what they receive
// for the selected topic.
TEST_F(TopicLinksTest, RetrievalAndContextTakeTheRowsKeywords)
{
    FakeCooccurrence cooccurrence(session);
    setProgramWindow(WindowKey::Dendrogram, &cooccurrence);
    struct Retrieval {
        QString codes;
        int unit;
        QString filter;
        int atLeast;
    };
    QList<Retrieval> retrievals;
    topics->commands().retrieveCodes = [&](const QString& codes, int unit, const QString& filter, int atLeast) {
        retrievals << Retrieval { codes, unit, filter, atLeast };
    };
    QStringList patterns;
    topics->commands().showContexts = [&](const QString& pattern) { patterns << pattern; };
    // Row 2 is the topic with DOG and CAT; the commands work on the selected row.
    topics->controls().grid->selectGridRow(2);

    // The unit follows the co-occurrence window's choice.
    const struct {
        // Case and document (0 and 1) both give unit 0, paragraph gives 1, and sentence and word
        // window (3 and 4) both give 2.
        int occurrence, unit;
    } units[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 2 } };
    for (const auto& u : units) {
        cooccurrence.occurrence->setCurrentIndex(u.occurrence);
        retrievals.clear();
        topics->controls().retrievalBtn->click();
        ASSERT_EQ(retrievals.size(), 1);
        EXPECT_EQ(retrievals[0].unit, u.unit) << u.occurrence;
    }
    // Still the record of the last pass. The codes are joined by character 31, a separator that
    // does not occur in keywords, so a keyword may hold blanks or semicolons.
    EXPECT_EQ(retrievals[0].codes, QStringLiteral("DOG") + QChar(31) + QStringLiteral("CAT"));
    EXPECT_TRUE(retrievals[0].filter.isEmpty());
    EXPECT_EQ(retrievals[0].atLeast, 2);

    // A chart's "Search": the same codes in the cases of the clicked value.
    retrievals.clear();
    // The variable's name and the clicked value are joined by a tab to form the filter, which was
    // empty for the plain retrieval.
    topics->commands().searchValueCases(QStringLiteral("GROUP"), QStringLiteral("A"));
    ASSERT_EQ(retrievals.size(), 1);
    EXPECT_EQ(retrievals[0].filter, QStringLiteral("GROUP\tA"));

    // The context pattern is joined by semicolons without blanks, so the cell "DOG; CAT; " arrives
    // as "DOG;CAT" with no separator at the end.
    topics->controls().popup->findChild<QAction*>(QStringLiteral("KeywordinContext2"))->trigger();
    EXPECT_EQ(patterns, QStringList { "DOG;CAT" });

    // The suggestion page's contexts come from the engine: "dog" in cases 2 and 6 with the row's items marked.
    topics->suggestions().ShowTopicKwic(QStringLiteral("DOG"));
    StringGrid* hits = topics->controls().hitGrid;
    ASSERT_EQ(hits->rowCount(), 2);
    // The searched word is bold on yellow and the row's other keyword is on green; the text keeps
    // its own letter case although the search was for "DOG".
    EXPECT_EQ(hits->cell(0, 0),
        QStringLiteral("The <span style=\"background-color:#ffff00\"><b>dog</b></span> barked at the "
                       "<span style=\"background-color:#8fff80\">cat</span>."));
    EXPECT_TRUE(hits->cell(0, 1).contains(QStringLiteral("<b>dog</b>"))) << hits->cell(0, 1).toStdString();

    // A row without keywords retrieves nothing.
    topics->controls().grid->setCell(ColKeywords, 2, QString());
    retrievals.clear();
    topics->commands().retrieveTopic();
    EXPECT_TRUE(retrievals.isEmpty());
    setProgramWindow(WindowKey::Dendrogram, nullptr);
}

// The map differs from the other commands: the topics take the model's place in the main session
// instead of running as session 2, so the model, the options and the main run all have to come
// back afterwards.
TEST_F(TopicLinksTest, MapPutsTheTopicsInPlaceOfTheModelAndGivesItBack)
{
    NoDialogs host;
    const Settings settings(session.program(), session.project());
    ModelCommands commands(model, host, session.program(), settings);
    topics->commands().modelCommands = [&] { return &commands; };
    // A tree that shares no name with the topics, so anything left over from them would show in
    // the comparison with treeBefore.
    model.tree = CategoryTree::fromLines({ QStringLiteral("WEATHER"), QStringLiteral("\tRAIN (1)") });
    const QStringList treeBefore = model.tree.toLines();
    struct Map {
        int source;
        QStringList items, ticked, included;
        EngineInstance instance;
        bool aside;
    };
    QList<Map> maps;
    // Called while the topics are in place, so the flag, the instance and the included items are
    // read here and compared after the click.
    topics->commands().mapItems = [&](int source, const QStringList& items, const QStringList& ticked) {
        maps << Map { source, items, ticked, includedItems(session), session.runs().EngineInstanceNumber,
            model.temporaryModelInPlace };
    };
    topics->controls().grid->selectGridRow(2);
    topics->controls().mappingBtn->click();

    ASSERT_EQ(maps.size(), 1);
    EXPECT_EQ(maps[0].source, 3);
    // The names are cleaned as for the session 2 dictionary: "PETS (HOME)" has blanks for its
    // brackets, which leaves one at the end. Items and ticks must use this same spelling to match.
    EXPECT_EQ(maps[0].items, QStringList({ "FRUIT", "PETS HOME " }));
    // All topics are offered, but only the selected row's is ticked.
    EXPECT_EQ(maps[0].ticked, QStringList { "PETS HOME " });
    EXPECT_EQ(maps[0].instance, EngineInstance::Main);
    EXPECT_TRUE(maps[0].aside);
    ASSERT_EQ(maps[0].included.size(), 2) << maps[0].included.join(u'|').toStdString();
    EXPECT_EQ(maps[0].included.first(), QStringLiteral("FRUIT"));

    // The model, its options and the main run are back.
    EXPECT_EQ(model.tree.toLines(), treeBefore);
    EXPECT_FALSE(model.temporaryModelInPlace);
    // Both options must again have the values given in SetUp(), since the next run of the words
    // depends on them.
    EXPECT_FALSE(session.options().CategorizationActive);
    EXPECT_EQ(session.options().ForceInclude, CheckState::Checked);
    expectMainRunBack("map");
}

TEST_F(TopicLinksTest, CommandsAreEnabledWithTopics)
{
    const QList<QPushButton*> buttons = { topics->controls().retrievalBtn, topics->controls().mappingBtn,
        topics->controls().crossTabBtn, topics->controls().dendro2Btn, topics->controls().tableauBtn,
        topics->controls().savePhrasesBtn, topics->controls().keep3 };
    for (QPushButton* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Leaves the header and one row, whose cells are then emptied: a grid without topics still has
    // a blank row, so the enabling cannot go by the row count alone.
    topics->controls().grid->setRowCount(2);
    for (int c = 0; c < kTopicColumns; ++c)
        topics->controls().grid->setCell(c, 1, QString());
    // Called by hand because the cells were changed directly, as in SetUp().
    topics->CheckButtons();
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}
