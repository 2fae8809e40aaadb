// The registered program windows.
#include "common/ui/ProgramWindows.h"

#include "common/environment/ServiceSlot.h"

namespace vx
{

namespace
{
    // The whole program shares one registered window set, held in this slot: setProgramWindows
    // swaps it and hands back the old one, programWindows reads it, and dialogOwnerWindow asks
    // first and answers nullptr.
    constinit ServiceSlot<ProgramWindows> installed("programWindows()");
} // namespace

ProgramWindows::~ProgramWindows() = default;

ProgramWindows& programWindows()
{
    return installed.get();
}

ProgramWindows* setProgramWindows(ProgramWindows* windows)
{
    return installed.install(windows);
}

bool programWindowsInstalled()
{
    return installed.installed();
}

QWidget* dialogOwnerWindow()
{
    return installed.installed() ? installed.get().mainWindow() : nullptr;
}

} // namespace vx
