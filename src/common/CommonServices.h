// Joins the shared routines to the program's user interface at start.
#pragma once

namespace vx
{

// Start-up messages go to the program's message box. The program calls it first, before the start-up
// environment is settled (which may have something to say).
void registerCommonServices();

} // namespace vx
