// The program block: owns the main window's state, opens the trace log block, sets the
// working folder and the title, and creates the global windows once, in their fixed order, with a
// trace mark after most of them; the splash window covers the creation of the later ones.
#pragma once

#include "mainwindow/MainState.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vx
{

class AnalysisRunner;
class MainWindow;
class ProjectAccess;
class Session;
class SingleInstance;
struct StartupHooks;

class ProgramBlock
{
public:
    // The main window it creates works on the session (main's) and on the block's main state, runs the
    // analysis with the runner, asks the project access about the open project, and reports its
    // start-up through the hooks (main's; they, the runner and the project access outlive the block).
    ProgramBlock(Session& session, AnalysisRunner& runner, ProjectAccess& project, const StartupHooks& startup);
    ~ProgramBlock();

    // Steps 1 to 5: creates the windows. False when another copy of the program runs: the caller
    // then ends without running the message loop. The command lines of later starts that the
    // single-copy lock receives go to the main window.
    bool start(SingleInstance* instance = nullptr);
    // Step 6: hides the splash window and writes "END".
    void finishStart();
    MainWindow* mainWindow() const { return mainWindow_; }
    Session& session() const { return session_; }
    // The main window's state: its life is the block's, as main reads it before and after the window.
    MainState& state() { return state_; }
    QWidget* splash() const { return splash_; }
    // Destroys the windows, the main window last (its destruction handler runs then).
    void destroyWindows();

private:
    Session& session_;
    AnalysisRunner& runner_;
    ProjectAccess& project_;
    const StartupHooks& startup_;
    MainState state_;
    MainWindow* mainWindow_ = nullptr;
    QWidget* splash_ = nullptr;
    QList<QPointer<QObject>> created_;
};

} // namespace vx
