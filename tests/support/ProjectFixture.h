// A test on a project table of its own, without the program's windows: the program and project states
// start empty, the program's folders lie in a temporary folder and questions are answered by a script;
// after the test the project is closed unsaved and the states are empty again.
#pragma once

#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "data/project/ProjectFiles.h"
#include "engine/run/ProgramSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vxtest
{

class ProjectFixture : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        useProgramFoldersIn(dir.path(), session.program());
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
    void TearDown() override
    {
        session.project().ProjectModified = false;
        vx::CloseThefile(vxtest::programProject(session));
        scoped.reset();
    }

    QTemporaryDir dir;
    // The test's own program objects, as main makes them; each test starts from new ones.
    vx::ProgramSession session;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};

} // namespace vxtest
