// The program's progress state, dictionary lists and start-up hooks, for the windows not yet given their
// session's. They live with the forms: computing code is handed the ones it works with.
#include "common/environment/Startup.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/Progress.h"

namespace vx
{

ProgressState& progressState()
{
    static ProgressState state;
    return state;
}

DictionaryLists& dictionaryLists()
{
    static DictionaryLists lists;
    return lists;
}

StartupHooks& startupHooks()
{
    static StartupHooks value;
    return value;
}

} // namespace vx
