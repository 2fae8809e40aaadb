// The shared progress window and stop flag, the meter, the status panels and the main caption.
#include "common/look/Colors.h"
#include "common/ui/GridFitting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgressDialog.h"
#include "common/ui/StatusBar.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WidgetDialogs.h"
#include "common/ui/WidgetProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A main window with a status bar, a base caption and case counts the test sets.
struct TestWindows : WidgetProgramWindows {
    StatusBar bar;
    QString caption;
    int filtered = 0, total = 0;
    bool filter = false;
    int recountShown = 0;
    StatusBar* mainStatusBar() override { return &bar; }
    QString baseCaption() override { return QStringLiteral("Verbarix - study.qpj"); }
    void setMainCaption(const QString& c) override { caption = c; }
    bool caseFilterActive() override { return filter; }
    void countCases(qint64& f, qint64& t) override
    {
        f = filtered;
        t = total;
    }
    void setRecountButtonsVisible(bool visible) override { recountShown += visible ? 1 : 0; }
};

struct WindowsInstalled {
    explicit WindowsInstalled(ProgramWindows& w) { setProgramWindows(&w); }
    ~WindowsInstalled() { setProgramWindows(nullptr); }
};

} // namespace

TEST(ProgressWindow, StopEndsTheLoopAtTheNextStep)
{
    ProgressState progress;
    const UiTheme theme;
    WidgetDialogs dialogs(progress, theme);
    ScopedUserDialogs use(dialogs);
    ProgressDialog* window = dialogs.progressWindow();
    progress.StopRequested = false;
    int stepsDone = 0;
    for (int i = 0; i < 100; ++i) {
        ShowProgress(QStringLiteral("Processing case %1").arg(i), true, i);
        if (progress.StopRequested)
            break;
        if (i == 3) // the user clicks Stop; the click is handled inside the next progress call
            QTimer::singleShot(0, window->StopButton, &QPushButton::click);
        ++stepsDone;
    }
    EXPECT_TRUE(progress.StopRequested);
    EXPECT_EQ(stepsDone, 4);
    // The window stays until the work takes it down.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(progress.ProgressStopShown);
    ShowProgress(QString(), false, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(progress.ProgressStopShown);
    progress.StopRequested = false;
}

// Long work disables the main window (a project save does); the progress window must not go with it, or
// its Stop button could not be clicked.
TEST(ProgressWindow, StopStaysClickableWhileTheMainWindowIsDisabled)
{
    ProgressState progress;
    struct MainWindowOnly : ProgramWindows {
        QWidget main;
        QWidget* mainWindow() override { return &main; }
    } windows;
    WindowsInstalled installed(windows);
    windows.main.show();
    const UiTheme theme;
    WidgetDialogs dialogs(progress, theme);
    ScopedUserDialogs use(dialogs);
    windows.main.setEnabled(false);
    ShowProgress(QStringLiteral("Saving project study.qpj"), true, 40);
    ProgressDialog* window = dialogs.progressWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->StopButton->isEnabled());
    ShowProgress(QString(), false, 0);
}

TEST(ProgressWindow, StatesAndRefreshes)
{
    ProgressState progress;
    const UiTheme theme;
    WidgetDialogs dialogs(progress, theme);
    ScopedUserDialogs use(dialogs);
    ProgressDialog* window = dialogs.progressWindow();
    int barChanges = 0;
    QObject::connect(window->progressBar, &QProgressBar::valueChanged, [&] { ++barChanges; });

    ShowProgress(QString(), false, 5); // empty text with a percent shows an empty label
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->stepLabel->text().isEmpty());
    EXPECT_FALSE(window->StopButton->isVisibleTo(window));
    const int heightWithoutStop = window->height();

    ShowProgress(QStringLiteral("Reading"), true, 10.0);
    ShowProgress(QStringLiteral("Reading"), true, 10.2);
    ShowProgress(QStringLiteral("Reading"), true, 10.4);
    ShowProgress(QStringLiteral("Writing"), true, 11.0);
    // The label is set only when its text changes, the bar only when the rounded percent changes.
    EXPECT_EQ(window->labelUpdates(), 2);
    EXPECT_EQ(barChanges, 3); // 5, 10, 11
    EXPECT_TRUE(window->StopButton->isVisibleTo(window));
    EXPECT_GT(window->height(), heightWithoutStop);
    EXPECT_GE(window->height(), 63);

    ShowProgress(QString(), false, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST(ProgressWindow, ScriptedStopAndThrottle)
{
    ProgressState progress;
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    progress.StopRequested = false;
    script.pressStopAfter(2, progress);
    int steps = 0;
    for (; steps < 50 && !progress.StopRequested; ++steps)
        ShowProgress(QStringLiteral("Step"), true, steps * 2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(script.progressCalls().size(), 3);
    progress.StopRequested = false;

    // A throttled loop refreshes at most once per interval.
    ProgressThrottle throttle(100);
    QElapsedTimer clock;
    clock.start();
    int refreshes = 0;
    while (clock.elapsed() < 350)
        refreshes += throttle.due() ? 1 : 0;
    EXPECT_GE(refreshes, 3);
    EXPECT_LE(refreshes, 4);
}

TEST(Meter, IgnoresChangesUnderOnePercent)
{
    ProgressState progress;
    TestWindows windows;
    WindowsInstalled installed(windows);
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    QProgressBar* meter = windows.bar.meter();
    int changes = 0;
    QObject::connect(meter, &QProgressBar::valueChanged, [&] { ++changes; });
    progress.LastProgressPercent = -1;

    SetProgress(progress, 0.4); // rounds to 0: the meter is taken down and stays hidden
    EXPECT_TRUE(meter->isHidden());
    EXPECT_EQ(progress.LastProgressPercent, -1);

    SetProgress(progress, 50);
    EXPECT_FALSE(meter->isHidden());
    EXPECT_EQ(meter->value(), 50);
    SetProgress(progress, 50.6);
    EXPECT_EQ(meter->value(), 50);
    EXPECT_EQ(progress.LastProgressPercent, 50);
    SetProgress(progress, 51);
    EXPECT_EQ(meter->value(), 51);
    EXPECT_EQ(changes, 2);

    AddProcessingNote(progress, QStringLiteral("note"));
    EXPECT_EQ(progress.ProcessingNotes, QStringLiteral(" note"));
    SetProgress(progress, 0);
    EXPECT_TRUE(meter->isHidden());
    EXPECT_TRUE(progress.ProcessingNotes.isEmpty());
    EXPECT_EQ(progress.LastProgressPercent, -1);
}

// The count is shown grouped in the user's locale ("1,250" in English, "1.250" in German).
TEST(StatusAndCaption, CaseCountsAndFilterNote)
{
    ProgressState progress;
    TestWindows windows;
    WindowsInstalled installed(windows);
    ScriptedDialogs script;
    ScopedUserDialogs use(script);

    windows.filtered = windows.total = 1250;
    UpdateMainCaption(progress);
    EXPECT_EQ(progress.CaseCountText, QStringLiteral(" %1 cases").arg(QLocale().toString(1250)));
    EXPECT_EQ(windows.bar.panelText(0), progress.CaseCountText);
    EXPECT_EQ(windows.caption, QStringLiteral("Verbarix - study.qpj"));

    windows.filtered = 300;
    windows.filter = true;
    UpdateMainCaption(progress);
    EXPECT_EQ(progress.CaseCountText, QStringLiteral(" FILTER: 300 of 1250 cases"));
    EXPECT_EQ(windows.caption, QStringLiteral("Verbarix - study.qpj      ***  FILTER: 300 of 1250 cases ***"));

    SetStatusText(QStringLiteral("Working"));
    EXPECT_EQ(windows.bar.panelText(2), QStringLiteral("Working"));
    SetStatusHint(progress, QStringLiteral("hint"));
    EXPECT_EQ(windows.bar.panelText(0), QStringLiteral("hint"));
    SetStatusHint(progress, QString());
    EXPECT_EQ(windows.bar.panelText(0), progress.CaseCountText);

    // The Stop button shows the recount buttons again.
    progress.StopRequested = false;
    PressProgressStop(progress);
    EXPECT_TRUE(progress.StopRequested);
    EXPECT_EQ(windows.recountShown, 1);
    progress.StopRequested = false;

    EXPECT_GT(GetUsedMemoryMB(), 0);
}

TEST(StatusAndCaption, ReentryGuard)
{
    bool busy = false;
    int runs = 0;
    std::function<void(int)> command = [&](int depth) {
        ReentryGuard guard(busy);
        if (!guard.entered())
            return;
        ++runs;
        if (depth < 3)
            command(depth + 1); // a handler running inside the progress call starts it again
    };
    command(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(busy);
}

TEST(GridFittingProgress, LargeGridsShowProgressAndTakeItDown)
{
    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    StringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(201);
    grid.beginUpdate();
    for (int r = 0; r < 201; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setCell(c, r, QString(c * 10 + 1, QLatin1Char('x')));
    grid.endUpdate();
    FitGridColumnsWithProgress(&grid, 100, 150);
    ASSERT_GE(script.progressCalls().size(), 2);
    EXPECT_EQ(script.progressCalls().first().text, QStringLiteral("Sorting & Resizing Grid"));
    EXPECT_TRUE(script.progressCalls().last().text.isEmpty());
    EXPECT_EQ(script.progressCalls().last().percent, 0);
    // The header counts 1.2 times its width; the cells below it are no wider.
    EXPECT_EQ(grid.colWidth(0), int(std::lround(1.2 * grid.textWidth(QStringLiteral("x")))) + 8);
    EXPECT_LE(grid.colWidth(3), 150);
}
