// The program's objects (options, the runs' state, the compiled dictionaries, the sampling generator),
// the program's session over them, the session installed for the windows not yet given theirs, and the
// shortcuts of those windows to its last outcome. They live with the forms: computing code is handed
// its session, and the program's objects are out of its reach.
#include "engine/run/ProgramSession.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/Progress.h"
#include "data/project/DataModule.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PythonRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/wordlists/WordLists.h"

#include <utility>

namespace vx
{

TextProcessingOptions& MainOptions()
{
    static TextProcessingOptions options;
    return options;
}

CaseTextOptions& caseTextOptions()
{
    static CaseTextOptions value;
    return value;
}

AnalysisRunState& analysisRunState()
{
    static AnalysisRunState value;
    return value;
}

QRandomGenerator& RunRandom()
{
    static QRandomGenerator generator(QRandomGenerator::global()->generate());
    return generator;
}

CompiledDictionaries& CurrentCompiledDictionaries()
{
    static CompiledDictionaries compiled;
    return compiled;
}

namespace
{
    Session*& installedSession()
    {
        static Session* session = nullptr;
        return session;
    }
} // namespace

Session& currentSession()
{
    if (Session* s = installedSession())
        return *s;
    // Made while none is installed, it installs itself, and stays.
    static ProgramSession program;
    return program;
}

Session* setCurrentSession(Session* session)
{
    return std::exchange(installedSession(), session);
}

// The program's lists are named with their namespace: inside the class, dictionaryLists() is the
// session's own member, not yet bound.
ProgramSession::ProgramSession()
    : Session(DM2(), projectState(), programState(), MainOptions(), progressState(), caseTextOptions(), RunRandom(),
        vx::dictionaryLists(), analysisRunState(), CurrentCompiledDictionaries(), textReaderOptions())
    , m_previous(setCurrentSession(this))
{
    usePython(&vx::pythonRoutine());
}

ProgramSession::~ProgramSession()
{
    setCurrentSession(m_previous);
}

FastStringList& IncludedList()
{
    return *currentSession().lastOutcome().included;
}

FastStringList& LeftoverList()
{
    return *currentSession().lastOutcome().leftover;
}

QStringList& EmptyCategoryList()
{
    return currentSession().lastOutcome().emptyCategories;
}

RunReport& runReport()
{
    return currentSession().lastOutcome().report;
}

RunResults& lastRun()
{
    return currentSession().lastOutcome().results;
}

FastStringList& CaseWordCounts()
{
    return *lastRun().CaseWordCounts;
}

} // namespace vx
