// The program's own data module and states as the project-file functions take them, for the tests that
// open, save and close the program's project.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectContext.h"
#include "engine/run/Session.h"

namespace vxtest
{

// The project-file functions' view of a test's session.
inline vx::ProjectContext programProject(vx::Session& session)
{
    return { session.data(), session.project(), session.program(), session.progress() };
}

} // namespace vxtest
