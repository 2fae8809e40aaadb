// Sets the co-occurrence window's hooks for the link diagram (its "Link Analysis" page and the small
// diagram under the dendrogram's charts) and for the "Proximity Plot " page.
#pragma once

namespace vx
{

class CooccurrenceWindow;
class LinkDiagramWindow;
class ProximityPlotWindow;

void installLinkAnalysis(CooccurrenceWindow* window);
// The windows the hooks made (null before).
LinkDiagramWindow* linkDiagramOf(CooccurrenceWindow* window);
ProximityPlotWindow* proximityPlotOf(CooccurrenceWindow* window);

} // namespace vx
