// Builds the controls of the co-occurrence window (its pages, the options and the dendrogram page).
#pragma once

namespace vx
{

class CooccurrenceWindow;

// Makes the window's controls, names them as the settings and the other windows know them, and lays them
// out; the window connects them.
void BuildCooccurrenceControls(CooccurrenceWindow& window);

} // namespace vx
