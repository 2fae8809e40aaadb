// Script routines: a Python function `preprocessText(text)` that transforms each document's text. The
// interpreter is embedded and lives on one worker thread of its own, which alone ever runs Python;
// callers hand it a job and wait, polling their stop flag, so that a script that never returns can
// be interrupted.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace vx
{

class PreprocessingRoutine;
struct ProgressState;
class WorkReporter;

// What a job of the interpreter gave.
struct PythonOutcome {
    enum Kind {
        Done, // the job ran; for a call, `text` holds the result unless `none`
        NoFunction, // the script defines no callable preprocessText
        Failed, // the script raised an error: `error` holds its type and message
        Stopped, // the caller stopped it while it ran
    };
    Kind kind = Done;
    QString text;
    bool none = false; // the function returned None
    QString error;
};

// Polled about every 100 ms while a job runs: true stops the script (it is interrupted with
// KeyboardInterrupt). `elapsedMs` tells how long the job has been running.
using PythonWaiter = std::function<bool(qint64 elapsedMs)>;

// The interpreter and the compiled routine; the program's session owns the program's one, and its
// host process is started on first use and ended with it.
class PythonRoutine
{
public:
    PythonRoutine();
    ~PythonRoutine();
    PythonRoutine(const PythonRoutine&) = delete;
    PythonRoutine& operator=(const PythonRoutine&) = delete;

    // The script to use from now on (its lines); a different text from the compiled one makes the
    // next apply compile it again.
    void setScript(const QString& script);
    QString script() const;
    // Runs the script in a fresh namespace and keeps its preprocessText; done at once when the
    // script compiled last is this one.
    PythonOutcome compile(const PythonWaiter& wait);
    // The text transformed by preprocessText (compiling first when needed).
    PythonOutcome apply(const QString& text, const PythonWaiter& wait);
    // How many times a script was run to compile it (tests: the same script compiles once).
    int compileCount() const;
    // The time a compilation or a call may take before the script is stopped (that of the
    // preprocessing routine's programs, by default two minutes).
    void setTimeLimit(qint64 ms) { m_timeLimitMs = ms; }

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
    std::atomic<qint64> m_timeLimitMs { 120000 };
};

// The waiter of the program: stops when the reporter (which outlives the waiter) says Stop was pressed;
// on the user-interface thread it lets events run (so the Stop button of the progress window can be
// pressed) and, after `progressAfterMs`, shows `progressText` with Stop on the reporter (the caller
// takes it down when the job ends). progressAfterMs < 0 shows nothing.
PythonWaiter programPythonWaiter(const QString& progressText, int progressAfterMs, WorkReporter& reporter);

// The template a new routine starts with.
QString PythonRoutineTemplate();

// Installs the script-routine hooks of the preprocessing routine, run by `python`, reporting and
// stopped through `reporter` (all three outlive the hooks): preparing a "[PYTHON]" routine compiles it
// (the message "Unable to load Python script." when it defines no preprocessText, the script's error
// when it fails); applying runs it on each text, None leaving the text. Called by the program at start.
void installPythonRoutineHooks(PreprocessingRoutine& routine, PythonRoutine& python, WorkReporter& reporter);

} // namespace vx
