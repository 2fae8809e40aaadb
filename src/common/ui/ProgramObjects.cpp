// The program's progress state and dictionary lists, for the windows not yet given their session's.
// They live with the forms: computing code is handed the ones it works with.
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

} // namespace vx
