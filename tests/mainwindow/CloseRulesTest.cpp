// The main window's close rules without the window: what each kind of open project asks and saves on
// the way out, and that a failed save keeps the program open and asks the quit question again.
#include "mainwindow/CloseRules.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace vx;

namespace
{

// Stands in for the open project: the fields script its answers, and each save or close request is
// logged in calls before its scripted result is returned, so a failed attempt shows up in the log
// as well. The queries are not logged. No request changes a field: stataChanged stays true after a
// successful save until a test clears it.
class RecordingProject : public ProjectAccess
{
public:
    bool open = true;
    // Only 2 makes savesInPlace() true; the Stata cases set it together with stataChanged.
    int mode = 1;
    bool stataChanged = false;
    bool stataWrites = true;
    bool newStataWrites = true;
    bool closes = true;
    bool explorerSaves = true;
    // The default name raises no question about a new project file; the Explorer cases replace it
    // with a VXPROJ.DBF path.
    QString dataFile = QStringLiteral("/data/survey.dbf");
    QStringList calls;

    bool isOpen() const override { return open; }
    bool savesInPlace() const override { return mode == 2; }
    QString workingDataFile() const override { return dataFile; }
    bool stataDataChanged() const override { return stataChanged; }
    bool saveStataChanges() override
    {
        calls << "saveStataChanges";
        return stataWrites;
    }
    bool saveStataToNewFile() override
    {
        calls << "saveStataToNewFile";
        return newStataWrites;
    }
    bool closeTheFile() override
    {
        calls << "closeTheFile";
        return closes;
    }
    bool saveExplorerData() override
    {
        calls << "saveExplorerData";
        return explorerSaves;
    }
};

// These texts are compared whole with what the dialogs recorded, so a change of wording in the
// close rules has to be made here too.
const QString kQuit = QStringLiteral("Do you want to quit Verbarix?");
const QString kNewStata = QStringLiteral("Do you want to save changes to a new Stata file?");
const QString kNewProject = QStringLiteral("Do you want to save the data into a new project file?");

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct CloseCase {
    const char* name;
    std::function<void(RecordingProject&, MainState&)> arrange;
    // Given in the order the questions come; a row lists just as many as it expects questions,
    // since a leftover answer fails the test.
    QList<int> answers;
    bool closes;
    QStringList questions; // the questions asked, in order
    QStringList calls; // what the project was asked to do
};

// The close query over the project, with the work folder, options file and stand-alone flag as the
// program keeps them.
bool mayClose(CloseRules& rules, RecordingProject& project, Session& session, const MainState& mainState)
{
    // The work folder, options file and stand-alone flag are read afresh at each call, so a test
    // can change them between two closes.
    ProgramReporter reporter(session.progress());
    return rules.mayClose(
        project, session.program().WorkFolder, session.project(), mainState.StandaloneProject, reporter);
}

class CloseRulesTest : public ::testing::TestWithParam<CloseCase>
{
protected:
    void SetUp() override
    {
        session.project() = ProjectState {};
        // This path comes back in the expected "saveProjectOptions /data/survey.wpj" step.
        session.project().ProjectOptionsFile = QStringLiteral("/data/survey.wpj");
    }
    QStringList questions() const
    {
        QStringList asked;
        // Errors and other messages are left out, so the expected list holds only what the user
        // had to answer.
        for (const ScriptedDialogs::Shown& s : dialogs.shown())
            if (s.kind == ScriptedDialogs::Kind::Question)
                asked << s.text;
        return asked;
    }

    ProgramSession session;
    MainState mainState;
    RecordingProject project;
    // Declared before scoped, which refers to it: members are destroyed in reverse order, so the
    // dialogs outlive their registration.
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    QStringList steps;
    // Each callback only notes its name in steps. The settings writer is noted too, though no row
    // expects it: the close query must not write the program's settings, which is left to
    // closing().
    CloseRules rules { { [this] { steps << "askSaveModel"; },
        [this](const QString& file) { steps << "saveProjectOptions " + file; },
        [this] { steps << "saveProgramSettings"; } } };
};

TEST_P(CloseRulesTest, AsksAndSavesInOrder)
{
    const CloseCase& c = GetParam();
    c.arrange(project, mainState);
    // Queued before the query runs, because the dialogs answer from this list while mayClose is
    // working.
    for (int a : c.answers)
        dialogs.answer(a);
    EXPECT_EQ(mayClose(rules, project, session, mainState), c.closes);
    EXPECT_EQ(questions(), c.questions);
    EXPECT_EQ(project.calls, c.calls);
    EXPECT_EQ(dialogs.unanswered(), 0);
    // value(0) gives 0 for an empty list, so a row without answers would take the else branch.
    // StataUnwritable shows the rule: the close is refused, yet both steps are expected.
    if (c.answers.value(0) == mrYes) {
        // The model and the project's options are saved once the user said yes, whatever follows.
        EXPECT_EQ(steps, (QStringList { "askSaveModel", "saveProjectOptions /data/survey.wpj" }));
    } else {
        EXPECT_TRUE(steps.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, CloseRulesTest,
    ::testing::Values(CloseCase { "No", [](RecordingProject&, MainState&) {}, { mrNo }, false, { kQuit }, {} },
        CloseCase { "Table", [](RecordingProject&, MainState&) {}, { mrYes }, true, { kQuit }, {} },
        CloseCase { "StandaloneClosed", [](RecordingProject&, MainState& main) { main.StandaloneProject = true; },
            { mrYes }, true, { kQuit }, { "closeTheFile" } },
        CloseCase { "StandaloneSaveFailed",
            [](RecordingProject& p, MainState& main) {
                main.StandaloneProject = true;
                p.closes = false;
            },
            { mrYes }, false, { kQuit }, { "closeTheFile" } },
        CloseCase { "StataWritten",
            [](RecordingProject& p, MainState&) {
                // Two questions, Yes then No: declining the extra Stata file is no failure, so the
                // program still closes.
                p.mode = 2;
                p.stataChanged = true;
            },
            { mrYes, mrNo }, true, { kQuit, kNewStata }, { "saveStataChanges" } },
        CloseCase { "StataUnwritable",
            [](RecordingProject& p, MainState&) {
                p.mode = 2;
                p.stataChanged = true;
                // The failed save ends the query at once, so kNewStata is never asked and one
                // answer is enough.
                p.stataWrites = false;
            },
            { mrYes }, false, { kQuit }, { "saveStataChanges" } },
        CloseCase { "StataNewFileFailed",
            [](RecordingProject& p, MainState&) {
                p.mode = 2;
                p.stataChanged = true;
                // The in-place save succeeds and the user accepts a new file; only that second
                // write fails, and it alone refuses the close.
                p.newStataWrites = false;
            },
            { mrYes, mrYes }, false, { kQuit, kNewStata }, { "saveStataChanges", "saveStataToNewFile" } },
        CloseCase { "ExplorerDataKept",
            [](RecordingProject& p, MainState&) { p.dataFile = QStringLiteral("/handover/VXPROJ.DBF"); },
            { mrYes, mrYes }, true, { kQuit, kNewProject }, { "saveExplorerData" } },
        CloseCase { "ExplorerSaveFailed",
            [](RecordingProject& p, MainState&) {
                // Lower case here and upper case in ExplorerDataKept: both spellings must bring
                // the new-project question.
                p.dataFile = QStringLiteral("/handover/vxproj.dbf");
                p.explorerSaves = false;
            },
            { mrYes, mrYes }, false, { kQuit, kNewProject }, { "saveExplorerData" } }),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A refusal after the user said yes (a failed save) asks the quit question again on the next try; the
// menu's Leave command asked it already; a failing writer is shown with its cause and does not keep
// the program open.
TEST(CloseRules, QuitQuestionAfterARefusalAndFailingWriters)
{
    ProgramSession session;
    MainState mainState;
    RecordingProject project;
    project.mode = 2;
    project.stataChanged = true;
    project.stataWrites = false;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    session.project().ProjectOptionsFile = QStringLiteral("/data/survey.wpj");
    // Both writers throw; the first is reached inside mayClose, the second only through closing()
    // at the end.
    CloseRules rules({ [] {}, [](const QString&) { throw std::runtime_error("Unable to write to /data/survey.wpj"); },
        [] { throw std::runtime_error("Unable to write to verbarix.ini"); } });

    dialogs.answer(mrYes);
    EXPECT_FALSE(mayClose(rules, project, session, mainState));
    // The same rules object is used again, so its memory of the first Yes would show here as a
    // missing quit question.
    project.stataWrites = true;
    dialogs.answer(mrYes);
    dialogs.answer(mrNo);
    EXPECT_TRUE(mayClose(rules, project, session, mainState));
    // One quit question per attempt: the refusal made the first Yes void.
    EXPECT_EQ(dialogs.shownTexts().count(kQuit), 2);
    EXPECT_TRUE(dialogs.shownTexts().contains(
        "The options of the project could not be saved: Unable to write to /data/survey.wpj"));

    dialogs.clear();
    // Fresh rules with writers that succeed; no answer is queued, as confirm() stands for a Yes
    // already given and stataChanged is off.
    CloseRules leave({ [] {}, [](const QString&) {}, [] {} });
    project.stataChanged = false;
    leave.confirm();
    EXPECT_TRUE(mayClose(leave, project, session, mainState));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());

    ProgramReporter reporter(session.progress());
    rules.closing(reporter);
    // Stops the test here when nothing was shown, since last() needs a non-empty list.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(dialogs.shown().last().text, "The program settings could not be saved: Unable to write to verbarix.ini");
}

// The coordinates the map viewer left are offered once the user said yes to quitting, before the model;
// without the viewer's file, or with no project open, nothing is offered.
TEST(CloseRules, TheViewersCoordinatesAreOfferedOnlyWhileItsFileExists)
{
    ProgramSession session;
    MainState mainState;
    RecordingProject project;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    QTemporaryDir work;
    session.program().WorkFolder = work.path();
    QStringList steps;
    // The fourth callback, which the other tests leave out, offers the coordinates; steps records
    // its place relative to the model's.
    CloseRules rules(
        { [&] { steps << "askSaveModel"; }, [](const QString&) {}, [] {}, [&] { steps << "saveGeocodes"; } });

    dialogs.answer(mrYes);
    EXPECT_TRUE(mayClose(rules, project, session, mainState));
    EXPECT_EQ(steps, QStringList { "askSaveModel" });

    // An empty file is enough: the rule is tested on its existence, not its content.
    QFile geo(QDir(work.path()).filePath(QStringLiteral("GISTemp.GEO")));
    ASSERT_TRUE(geo.open(QIODevice::WriteOnly));
    geo.close();
    steps.clear();
    // New rules, so the Yes given to the earlier object plays no part.
    CloseRules again(
        { [&] { steps << "askSaveModel"; }, [](const QString&) {}, [] {}, [&] { steps << "saveGeocodes"; } });
    dialogs.answer(mrNo);
    EXPECT_FALSE(mayClose(again, project, session, mainState));
    EXPECT_TRUE(steps.isEmpty()) << "nothing is offered before the user agreed to quit";
    dialogs.answer(mrYes);
    EXPECT_TRUE(mayClose(again, project, session, mainState));
    // The order matters as well as the content: coordinates first, then the model.
    EXPECT_EQ(steps, (QStringList { "saveGeocodes", "askSaveModel" }));

    // The viewer's file is still in the work folder, so the closed project alone accounts for the
    // missing offer; the model is asked about all the same.
    project.open = false;
    steps.clear();
    CloseRules closed(
        { [&] { steps << "askSaveModel"; }, [](const QString&) {}, [] {}, [&] { steps << "saveGeocodes"; } });
    dialogs.answer(mrYes);
    EXPECT_TRUE(mayClose(closed, project, session, mainState));
    EXPECT_EQ(steps, QStringList { "askSaveModel" });
}

} // namespace
