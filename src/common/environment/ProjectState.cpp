// The one ProjectState of the process.
#include "common/environment/ProjectState.h"

namespace vx
{

ProjectState& projectState()
{
    static ProjectState state;
    return state;
}

} // namespace vx
