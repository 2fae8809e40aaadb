// The one topic run state of the process.
#include "topics/TopicRunState.h"

namespace vx
{

TopicRunState& topicRunState()
{
    static TopicRunState state;
    return state;
}

} // namespace vx
