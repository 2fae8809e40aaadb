// A program without windows for the benchmarks that open projects and run analyses: the engine
// loaded, a work folder and settings files of its own in a temporary folder, scripted answers, and
// the neutral windows the run and the progress routines talk to.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/ProjectFiles.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/RunWindow.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

struct WindowlessProgram {
    // The program's objects, as main makes them; the benchmarks open their projects into it.
    vx::ProgramSession session;
    QTemporaryDir dir;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
    vx::ScopedService<vx::ProgramWindows> windows { vx::setProgramWindows };
    // The run's window side without windows, and the program's reporting over the session's progress.
    vx::RunWindow runs;
    vx::ProgramReporter reporter { session.progress() };

    WindowlessProgram()
    {
        vx::LoadEngineLibrary(true);
        session.program().WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
        session.program().WorkFolderUsable = true;
        QDir().mkpath(session.program().WorkFolder);
        session.program().ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
        session.program().MakerSettingsFile = dir.filePath(QStringLiteral("quennick.ini"));
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
};
