// The program's session: its objects, made in order, and the session over them.
#include "engine/run/ProgramSession.h"

namespace vx
{

ProgramObjects::ProgramObjects()
    : ownedData(ownedProject, ownedDataReporter)
{
}

ProgramObjects::~ProgramObjects() = default;

ProgramSession::ProgramSession()
    : Session(ownedData, ownedProject, ownedProgram, ownedOptions, ownedProgress, ownedCaseText, ownedRandom,
        ownedLists, ownedRuns, ownedDictionaries, ownedReaderOptions)
{
    usePython(&ownedPython);
}

ProgramSession::~ProgramSession() = default;

} // namespace vx
