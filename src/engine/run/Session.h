// The open project's owner: the data module, the project's and the program's state, the options and
// the outcome of the last completed run, made by main (and by the test fixtures) and handed to the
// windows and computations that need them.
#pragma once

#include "engine/run/RunOutcome.h"

namespace vx
{

class DataModule;
struct ProjectState;
struct ProgramState;
class TextProcessingOptions;

class Session
{
public:
    Session(DataModule& data, ProjectState& project, ProgramState& program, TextProcessingOptions& options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    DataModule& data() const { return m_data; }
    ProjectState& project() const { return m_project; }
    ProgramState& program() const { return m_program; }
    TextProcessingOptions& options() const { return m_options; }

    // The outcome of the last completed run (empty before the first). Its two word lists stay the same
    // objects for the session's life: a run's lists are moved into them.
    RunOutcome& lastOutcome() { return m_lastOutcome; }
    const RunOutcome& lastOutcome() const { return m_lastOutcome; }
    // A completed run's outcome becomes the last one.
    void keepOutcome(RunOutcome&& outcome);

private:
    DataModule& m_data;
    ProjectState& m_project;
    ProgramState& m_program;
    TextProcessingOptions& m_options;
    RunOutcome m_lastOutcome;
};

// The session main or the test fixture installed, for the windows not yet given theirs; before any is
// installed, one over the program's data module, states and options.
Session& currentSession();
// Installs a session (not owned; nullptr goes back to the program's own) and returns the one before.
Session* setCurrentSession(Session* session);

// A session over the program's data module, states and options, installed as the current one for as
// long as it lives: main makes one, and so do the test fixtures.
class ProgramSession : public Session
{
public:
    ProgramSession();
    ~ProgramSession();

private:
    Session* m_previous = nullptr;
};

} // namespace vx
