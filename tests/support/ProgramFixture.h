// A test of the program's windows and computations on a project of its own: the program, project and
// main-window states start empty, the program's folders lie in a temporary folder and the main services
// are installed; after the test the project is closed unsaved and the states are empty again.
#pragma once

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "data/project/ProjectFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/RunWindow.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vxtest
{

// The states a new process starts with.
inline void resetProgramStates(vx::Session& session, vx::MainState& mainState)
{
    session.program() = vx::ProgramState {};
    session.project() = vx::ProjectState {};
    vx::ResetMainState(mainState, session.project(), session.readerOptions());
    session.optionStore().reset();
}

class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(vx::LoadEngineLibrary(true));
        QLocale::setDefault(QLocale::c());
        resetProgramStates(session, mainState);
        useProgramFoldersIn(dir.path(), session.program());
        services = std::make_unique<vx::MainServices>(session, session.results(), programReporter);
        services->observeRunsWith(runs);
    }
    void TearDown() override
    {
        session.project().ProjectModified = false;
        vx::CloseThefile(vxtest::programProject(session));
        services.reset();
        resetProgramStates(session, mainState);
    }

    // A copy of a project in the test's folder: the program may save into the package it opens.
    QString copyProject(const QString& source, const QString& name)
    {
        const QString copy = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(source, copy)) << source.toStdString();
        return copy;
    }

    // The real analysis run, which the windows a test makes are handed (as main hands the program's).
    vx::AnalysisRunner& runner() { return services->runner(); }
    // The pages the runs refresh: none (the run without windows) unless a test makes a main window and
    // hands its own to the runner.
    vx::RunWindow& runObserver() { return runs; }
    // The run of the open project as the windows start it, reporting to `reporter`; whether it completed.
    bool runAnalysis() { return vx::RunSessionAnalysis(session, runs, reporter); }

    QTemporaryDir dir;
    vx::ScriptedDialogs dialogs;
    vx::ScopedUserDialogs scoped { dialogs };
    // The open project's owner, as main makes it.
    vx::ProgramSession session;
    // The main window's state, which the program block owns in the program: the windows a test makes are
    // handed this one.
    vx::MainState mainState;
    vx::RunWindow runs;
    RecordingReporter reporter;
    // What the runs of the services tell the user: the windows' reporter, as main hands it.
    vx::ProgramReporter programReporter { session.progress() };
    std::unique_ptr<vx::MainServices> services;
};

} // namespace vxtest
