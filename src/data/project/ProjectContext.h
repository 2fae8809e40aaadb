// What the life of a project's files reads and changes: the data module (with its variable list), the
// project's state, the program's state (work folder, settings file, recent projects) and the progress
// (stop flag, case counts). The session made by main hands one down; test fixtures make their own.
#pragma once

#include "common/settings/Settings.h"

namespace vx
{

class DataModule;
struct ProgressState;

struct ProjectContext {
    DataModule& data;
    ProjectState& project;
    ProgramState& program;
    ProgressState& progress;

    // The program's settings with this project's options over them.
    Settings settings() const { return Settings(program, project); }
};

} // namespace vx
