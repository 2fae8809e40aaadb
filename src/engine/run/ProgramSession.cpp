// The program's session and the session installed for the windows not yet given theirs. They live with
// the forms: computing code is handed its session, and the program's objects are out of its reach.
#include "engine/run/ProgramSession.h"

#include <utility>

namespace vx
{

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

ProgramObjects::ProgramObjects()
    : ownedData(ownedProject)
{
}

ProgramObjects::~ProgramObjects() = default;

ProgramSession::ProgramSession()
    : Session(ownedData, ownedProject, ownedProgram, ownedOptions, ownedProgress, ownedCaseText, ownedRandom,
        ownedLists, ownedRuns, ownedDictionaries, ownedReaderOptions)
    , m_previous(setCurrentSession(this))
{
    usePython(&ownedPython);
}

ProgramSession::~ProgramSession()
{
    setCurrentSession(m_previous);
}

} // namespace vx
