// Sets up the engine instance of a run (work database, character sets, case and bracket options,
// stemming or lemmatization, exclusion, substitution and dictionary) and waits for the engine's
// background jobs.
#pragma once

#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/DictionaryCompiler.h"

#include <QString>

namespace vx
{

class TextProcessingOptions;
class RunWindow;
struct RunRequest;

// The dictionaries compiled by the last set-up (the main window's, also read by the windows that
// search the dictionary).
CompiledDictionaries& CurrentCompiledDictionaries();
struct EngineSessionState {
    // What the last compilation reported (a cancelled overlap warning stops the run).
    CompileOutcome LastCompileOutcome;
    // Pause between two polls of the engine's background jobs; tests shorten it.
    int EnginePollScale = 1;
};
EngineSessionState& engineSessionState();

// The work database of a session: "verbarix" + number + ".db3" in the work folder.
QString WorkDatabaseName(const QString& workFolder, int sessionNumber);

// Compiles the dictionaries (from the observer's dictionary pages) and hands the default engine
// instance everything of the request that decides how it reads text, then opens its work database and
// its batch of texts. The compilation's answer goes to compile (and LastCompileOutcome). False when the
// compilation asked to stop (the overlap warning was cancelled); the batch is then not opened.
bool InitAnalysisEngine(const RunRequest& request, RunWindow& observer, CompileOutcome& compile);

// Hands an engine instance how it reads text: accepted and embedded characters, numbers, case and
// the bracket rules of the options.
void SetEngineReadingOptions(const TextProcessingOptions& o, EngineHandle h);

// Empties the lemmatizer's cached list and deletes "lemm.tmp" in the work folder; errors are ignored.
void DeleteLemmatizerTemp(const QString& workFolder);

// Wait, showing progress without a Stop button, for the default instance's database indexing, for the
// move of leftover words into categories on an instance (then the second indexing), and for the
// co-occurrence matrix job.
void WaitForIndexing();
void WaitForLeftoverMove(EngineHandle handle);
void WaitForCooccurrences();


} // namespace vx
