// The registered program windows and the do-nothing default.
#include "common/ui/ProgramWindows.h"

namespace vx
{

namespace
{
    ProgramWindows* gWindows = nullptr;
} // namespace

ProgramWindows::~ProgramWindows() = default;

ProgramWindows& programWindows()
{
    static ProgramWindows none;
    return gWindows ? *gWindows : none;
}

void setProgramWindows(ProgramWindows* windows)
{
    gWindows = windows;
}

} // namespace vx
