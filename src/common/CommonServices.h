// Joins the shared routines to the program's user interface at start.
#pragma once

namespace vx
{

struct StartupHooks;

// Start-up messages of the hooks given go to the program's message box. The program calls it first,
// before the start-up environment is settled (which may have something to say).
void registerCommonServices(StartupHooks& hooks);

} // namespace vx
