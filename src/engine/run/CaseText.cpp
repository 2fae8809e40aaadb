// The case options of the last run.
#include "engine/run/CaseText.h"

namespace vx
{

CaseTextOptions& caseTextOptions()
{
    static CaseTextOptions value;
    return value;
}

} // namespace vx
