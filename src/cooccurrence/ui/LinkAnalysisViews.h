// Sets the co-occurrence window's hooks for the link diagram (its "Link Analysis" page and the small
// diagram under the dendrogram's charts) and for the "Proximity Plot " page.
#pragma once

namespace vx
{

class CooccurrenceWindow;
class LinkDiagramWindow;
class ProximityPlotWindow;

// The windows the hooks made, children of the window's pages.
struct LinkAnalysisViews {
    LinkDiagramWindow* diagram = nullptr;
    ProximityPlotWindow* proximity = nullptr;
};

LinkAnalysisViews installLinkAnalysis(CooccurrenceWindow* window);

} // namespace vx
