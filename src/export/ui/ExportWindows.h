// The export subsystem's global windows and the main window's export commands.
#pragma once

namespace vx
{

// Registers the "Export to data file" dialog as a global window and installs, when it is made, the main
// window's commands "Export data matrix" and "Export to Tableau".
void registerExportWindows();

} // namespace vx
