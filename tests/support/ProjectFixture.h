// A test on a project table of its own, without the program's windows: the program and project states
// start empty, the program's folders lie in a temporary folder and questions are answered by a script;
// after the test the project is closed unsaved and the states are empty again.
#pragma once

#include "ProgramObjects.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/userio/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "data/project/ProjectFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vxtest
{

class ProjectFixture : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };
    vx::ScopedService<vx::ProjectWindowHooks> neutralProjectHooks { vx::setProjectWindowHooks };

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        vx::programState() = vx::ProgramState {};
        vx::projectState() = vx::ProjectState {};
        useProgramFoldersIn(dir.path());
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
    }
    void TearDown() override
    {
        vx::projectState().ProjectModified = false;
        vx::CloseThefile(vxtest::programProject());
        vx::projectState() = vx::ProjectState {};
        vx::programState() = vx::ProgramState {};
        scoped.reset();
    }

    QTemporaryDir dir;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};

} // namespace vxtest
