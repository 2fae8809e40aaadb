// Sets up the engine instance of a run (work database, character sets, case and bracket options,
// stemming or lemmatization, exclusion, substitution and dictionary) and waits for the engine's
// background jobs.
#pragma once

#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/DictionaryCompiler.h"

#include <QString>

#include <functional>

namespace vx
{

class TextProcessingOptions;
class RunWindow;
class WorkReporter;
struct RunReport;
struct RunRequest;
struct ProgressState;

// The work database of a session: "verbarix" + number + ".db3" in the work folder.
QString WorkDatabaseName(const QString& workFolder, int sessionNumber);

// Compiles the dictionaries (from the observer's dictionary pages) into `dictionaries` and hands the
// default engine instance everything of the request that decides how it reads text, then opens its
// work database and its batch of texts. The compilation's answer goes to compile. False when the
// compilation asked to stop (the overlap warning, asked through the observer, was cancelled); the batch
// is then not opened. The reporter shows the steps ("Initializing", "Reading dictionary"), the progress
// state the compilation's.
bool InitAnalysisEngine(const RunRequest& request, RunWindow& observer, WorkReporter& reporter, CompileOutcome& compile,
    CompiledDictionaries& dictionaries, ProgressState& progress);

// Hands an engine instance how it reads text: accepted and embedded characters, numbers, case and
// the bracket rules of the options.
void SetEngineReadingOptions(const TextProcessingOptions& o, EngineHandle h);

// Empties the lemmatizer's cached list and deletes "lemm.tmp" in the work folder; errors are ignored.
void DeleteLemmatizerTemp(const QString& workFolder);

// Wait, showing progress on the reporter without a Stop button, for the default instance's database
// indexing, for the move of leftover words into categories on an instance (then the second indexing;
// the time shown is counted from the report's LeftoverMoveStartTime, which the second indexing starts
// anew), and for the co-occurrence matrix job.
void WaitForIndexing(WorkReporter& reporter);
void WaitForLeftoverMove(EngineHandle handle, RunReport& report, WorkReporter& reporter);
void WaitForCooccurrences(WorkReporter& reporter);

// The default instance's background jobs that build a matrix, and how a wait for one ended.
enum class EngineMatrixJob { Occurrence, Frequency };
enum class EngineJobEnd { Finished, Stopped };

// Waits for the default instance's matrix job to end. The engine's own wait, which returns with the
// job, runs on a thread of its own; this thread meanwhile calls tick at once and then every tickMs
// (progress, the user's events), and tick answers whether the user asked to stop. Then the job is
// asked to stop (a library that cannot stop it lets it run to its end) and the wait goes on until the
// job has ended: Stopped, and the matrix holds nothing to use. A job started while this one ran (by an
// event the tick handled) stopped this one: Stopped as well. A library whose wait is a stand-in is
// watched through its poll instead, every millisecond.
EngineJobEnd WaitForEngineJob(EngineMatrixJob job, const std::function<bool()>& tick, int tickMs);

} // namespace vx
