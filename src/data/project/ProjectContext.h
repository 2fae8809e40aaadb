// What the life of a project's files reads and changes: the data module (with its variable list), the
// project's state, the program's state (work folder, settings file, recent projects) and the progress
// (stop flag, case counts). The session made by main hands one down; test fixtures make their own.
#pragma once

namespace vx
{

class DataModule;
struct ProjectState;
struct ProgramState;
struct ProgressState;

struct ProjectContext {
    DataModule& data;
    ProjectState& project;
    ProgramState& program;
    ProgressState& progress;
};

} // namespace vx
