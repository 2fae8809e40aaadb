// The reporters long work is handed: the one over the dialog object, the windows' one with the status
// line, the report of a failure through either, and the meter a progress state carries.
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/SlotGuard.h"
#include "common/userio/FailureReport.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "common/userio/WorkReporter.h"

#include <QList>
#include <QPair>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace vx;

namespace
{

// Program windows that keep what was put into their status panels.
class PanelWindows : public ProgramWindows
{
public:
    // Appending rather than overwriting lets a test see how many writes there were as well as
    // which panel got which text.
    void setStatusPanelText(int panel, const QString& text) override { panels << qMakePair(panel, text); }
    QList<QPair<int, QString>> panels;
};

} // namespace

TEST(DialogReporter, TellsAndAsksThroughTheDialogObject)
{
    ScriptedDialogs script;
    // The reporter is built from the progress state alone, so its calls reach the script through
    // this installation. It has to stand before the first call, and after the script, so that it
    // is taken down while the script still exists.
    ScopedUserDialogs use(script);
    ProgressState progress;
    DialogReporter reporter(progress);

    reporter.progress(QStringLiteral("Reading"), true, 40);
    // An empty text is passed on as a call of its own, not dropped, which is why two calls are
    // counted below.
    reporter.progress(QString(), false, 0);
    reporter.message(QStringLiteral("Saved."));
    reporter.error(QStringLiteral("Unable to write"));
    reporter.status(QStringLiteral("not shown anywhere"));
    ASSERT_EQ(script.progressCalls().size(), 2);
    EXPECT_EQ(script.progressCalls().at(0).text, QStringLiteral("Reading"));
    EXPECT_TRUE(script.progressCalls().at(0).withStop);
    EXPECT_DOUBLE_EQ(script.progressCalls().at(0).percent, 40);
    EXPECT_TRUE(script.progressCalls().at(1).text.isEmpty());
    ASSERT_EQ(script.shown().size(), 2); // the status text has no place without the windows
    EXPECT_EQ(script.shown().at(0).kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Saved."));
    EXPECT_EQ(script.shown().at(1).kind, ScriptedDialogs::Kind::Error);

    // Only Yes is yes; No, Cancel and a box closed without an answer are no.
    struct Case {
        int answer;
        bool yes;
    };
    // One answer is handed over for one question, so none is left when the loop ends and the
    // question after it really goes unanswered.
    for (const Case c : { Case { mrYes, true }, Case { mrNo, false }, Case { mrCancel, false } }) {
        script.answer(c.answer);
        EXPECT_EQ(reporter.askYesNo(QStringLiteral("Go on?")), c.yes) << c.answer;
    }
    EXPECT_FALSE(reporter.askYesNo(QStringLiteral("Unanswered?")));
    EXPECT_EQ(script.shown().last().kind, ScriptedDialogs::Kind::Question);

    EXPECT_FALSE(reporter.stopRequested());
    // The reporter looks at the progress state when asked and keeps no copy: the same object says
    // false before this line and true after it.
    progress.StopRequested = true;
    EXPECT_TRUE(reporter.stopRequested());
}

TEST(ProgramReporter, PutsTheStatusIntoTheMainWindowsStatusPanel)
{
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    PanelWindows windows;
    ProgramWindows* before = setProgramWindows(&windows);
    ProgressState progress;
    ProgramReporter reporter(progress);
    reporter.status(QStringLiteral("Number of items: 12"));
    reporter.message(QStringLiteral("Done."));
    // The earlier windows go back before the first ASSERT, because a failing ASSERT leaves the
    // test at once and would leave the program pointing at a local object that is gone.
    setProgramWindows(before);
    ASSERT_EQ(windows.panels.size(), 1);
    EXPECT_EQ(windows.panels.first(), qMakePair(2, QStringLiteral("Number of items: 12")));
    // The status text must be missing here: it goes to panel 2, while the message opens a box and
    // writes no panel.
    EXPECT_EQ(script.shownTexts(), QStringList { QStringLiteral("Done.") });
}

TEST(FailureReport, NamesTheActionAndTheCauseAndTakesTheProgressDown)
{
    struct Case {
        const char* name;
        // An exception_ptr can hold a thrown int next to the standard exceptions, so one table
        // covers the failure that has no what() to ask.
        std::exception_ptr failure;
        QString shown;
    };
    // The expected text is the action, " failed: " and a cause. The cause is the exception's own
    // text where it has one; lack of memory and an empty text get fixed wording instead.
    const Case cases[] = {
        { "an error with a text", std::make_exception_ptr(std::runtime_error("the disk is full")),
            QStringLiteral("Saving failed: the disk is full") },
        { "no memory", std::make_exception_ptr(std::bad_alloc()),
            QStringLiteral("Saving failed: there is not enough memory for it") },
        { "an error without a text", std::make_exception_ptr(std::runtime_error("")),
            QStringLiteral("Saving failed: an error without a description") },
        { "not an exception", std::make_exception_ptr(42), QStringLiteral("Saving failed: an error of unknown kind") },
    };
    for (const Case& c : cases) {
        ScriptedDialogs script;
        ScopedUserDialogs use(script);
        ProgressState progress;
        DialogReporter reporter(progress);
        reporter.progress(QStringLiteral("Saving"), true, 50);
        ReportFailure(reporter, QStringLiteral("Saving"), c.failure);
        // One call is the "Saving" progress put up above, the other is the empty one by which the
        // report takes it down. Without that second call the progress would stay beside the
        // failure message.
        ASSERT_EQ(script.progressCalls().size(), 2) << c.name;
        EXPECT_TRUE(script.progressCalls().last().text.isEmpty()) << c.name;
        EXPECT_EQ(script.shownTexts(), QStringList { c.shown }) << c.name;
        // A failure arrives as a message, not as the error kind that reporter.error() produces.
        EXPECT_EQ(script.shown().first().kind, ScriptedDialogs::Kind::Message) << c.name;
    }
}

TEST(FailureReport, GuardedWorkReportsThroughItsReporterOrTheProgramsMessageBox)
{
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    ProgressState progress;
    DialogReporter reporter(progress);
    bool ran = false;
    // True means the work ran to its end, and then nothing is shown. An exception is caught
    // inside, reported and turned into false, so callers must look at the result to know that the
    // work broke off.
    EXPECT_TRUE(RunGuarded(reporter, QStringLiteral("Closing"), [&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(RunGuarded(reporter, QStringLiteral("Closing"), [] { throw std::runtime_error("locked"); }));
    // A slot's guard, with no reporter of its own, says the same through the program's message box.
    EXPECT_FALSE(RunGuarded(QStringLiteral("Opening"), [] { throw std::runtime_error("damaged"); }));
    EXPECT_EQ(script.shownTexts(),
        (QStringList { QStringLiteral("Closing failed: locked"), QStringLiteral("Opening failed: damaged") }));
}

TEST(ProgressMeter, ShownOnlyWhereAWindowGaveOne)
{
    ProgressState progress;
    ShowMeter(progress, 50); // nothing to show it on: nothing happens
    QList<double> shown;
    // The callback is what a window supplies. Until it is set, ShowMeter has to return quietly, as
    // the call above checks.
    progress.showMeter = [&shown](double percent) { shown << percent; };
    ShowMeter(progress, 25);
    // Zero is an ordinary value and must reach the callback; treating it as "no meter" would leave
    // the 25 standing.
    ShowMeter(progress, 0);
    EXPECT_EQ(shown, (QList<double> { 25, 0 }));
}
