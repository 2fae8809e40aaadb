// The open project's owner.
#include "engine/run/Session.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/DocumentReader.h"
#include "engine/run/EngineSession.h"

#include <utility>

namespace vx
{

// The data, state and option objects are kept as references, so the caller's objects must outlive
// the session. The word scanner is likewise built over the caller's lists and dictionaries.
Session::Session(DataModule& data, ProjectState& project, ProgramState& program, TextProcessingOptions& options,
    ProgressState& progress, CaseTextOptions& caseText, QRandomGenerator& sampleRandom, DictionaryLists& lists,
    AnalysisRunState& runs, CompiledDictionaries& dictionaries, TextReaderOptions& readerOptions)
    : m_data(data)
    , m_project(project)
    , m_program(program)
    , m_options(options)
    , m_progress(progress)
    , m_caseText(caseText)
    , m_sampleRandom(sampleRandom)
    , m_lists(lists)
    , m_wordScanner(lists, dictionaries.wordCase)
    , m_runs(runs)
    , m_dictionaries(dictionaries)
    , m_readerOptions(readerOptions)
    , m_settings(program, project)
    , m_preprocessing(std::make_unique<PreprocessingRoutine>(program, options, data.reporter()))
{
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// PreprocessingRoutine, which the header only declares.
Session::~Session() = default;

WordCase Session::wordCase() const
{
    return m_dictionaries.wordCase;
}

RunEnvironment Session::runEnvironment() const
{
    return RunEnvironment { m_runs, m_dictionaries, *m_preprocessing, m_progress };
}

CaseReading Session::caseReading() const
{
    CaseReading reading;
    // The options are copied first and the emoji switch is then set on the copy, so the session's
    // own reader options stay as they are. The session keeps ownership of the routine passed
    // along.
    reading.options = m_readerOptions;
    reading.options.ConvertEmojis = m_caseText.ConvertEmojisSwitch;
    reading.preprocessing = m_preprocessing.get();
    return reading;
}

void Session::keepOutcome(RunOutcome&& outcome)
{
    // The contents are swapped and the pointers left alone, since others may hold on to the two
    // list objects. Both lists must exist on both sides. The other members are taken over one by
    // one, so a member added to RunOutcome needs its own line here.
    m_lastOutcome.included->swapContents(*outcome.included);
    m_lastOutcome.leftover->swapContents(*outcome.leftover);
    m_lastOutcome.completed = outcome.completed;
    m_lastOutcome.stopped = outcome.stopped;
    m_lastOutcome.compile = std::move(outcome.compile);
    m_lastOutcome.noWordMatched = outcome.noWordMatched;
    m_lastOutcome.results = std::move(outcome.results);
    m_lastOutcome.emptyCategories = std::move(outcome.emptyCategories);
    m_lastOutcome.report = std::move(outcome.report);
}

} // namespace vx
