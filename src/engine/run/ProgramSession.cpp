// The program's session, and the installed session the test fixtures reach (the program itself hands its
// session down and asks for the installed one nowhere).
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
