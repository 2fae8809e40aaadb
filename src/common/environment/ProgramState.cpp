// The one ProgramState of the process.
#include "common/environment/ProgramState.h"

namespace vx
{

ProgramState& programState()
{
    static ProgramState state;
    return state;
}

} // namespace vx
