// The layouts of the link diagram: the force layout with its bridge links, throttled steps, cooling,
// retry and mirroring; the even circle and its improvement sweeps; the scaling layout on the node distance
// matrix; and the fit that centres the picture. They move the diagram's nodes; the window only repaints.
#pragma once

#include "cooccurrence/ForceLayout.h"
#include "cooccurrence/LinkDiagram.h"

#include <QString>

#include <functional>

namespace vx
{

class ScalingEngine;

// The area a layout works on: every node as a block, every link whose ends are both nodes.
LayoutArea LayoutAreaOf(const LinkDiagram& diagram);
// The blocks' left and top back to the nodes.
void WriteLayoutArea(const LayoutArea& area, LinkDiagram& diagram);

// Bridge links: every component joined to the largest one by its closest pair (drawn in kBridgeColor);
// every node's tag is then 0. RemoveBridgeLinks deletes them again.
void AddRedLink(LinkDiagram& diagram);
void RemoveBridgeLinks(LinkDiagram& diagram);
// A picture taller than wide (largest top above largest left) is mirrored on its diagonal; true when so.
bool MirrorWhenTall(LinkDiagram& diagram);

// ---- Circle
// Even placement on a circle whose radius grows with the node count, around the diagram's centre.
void PlaceEvenCircle(LinkDiagram& diagram, int diagramWidth, int diagramHeight);
struct CircleResult {
    double costBefore = 0;
    double costAfter = 0;
    int accepted = 0;
};
// The improvement sweeps: for k = n div 2 down to 1, every node's place is tried against the place k
// before it, and kept unless the summed link cost (squared city-block length x value) rises. refresh()
// runs at most every 1.04 seconds after accepted exchanges (clock() in seconds).
CircleResult ImproveCircle(LinkDiagram& diagram, int sweeps, const std::function<void()>& refresh = {},
    const std::function<double()>& clock = {});
// The summed link cost of the nodes' present places.
double CircleLinkCost(const LinkDiagram& diagram);

// ---- Scaling
// The scaling layout: false with the message "Cannot generate MDS with less than 5 words" below 5 nodes.
bool ScalingLayout(LinkDiagram& diagram, ScalingEngine& engine, QString* message = nullptr);

// ---- Fit
// The zoom (percent) that fits every node into a view of that size with the margin, after which the
// picture is moved right so that it stands in the middle (never left). Nothing without nodes (100).
double FitToCenter(LinkDiagram& diagram, int viewWidth, int viewHeight, int margin);

// The force layout as the diagram window drives it: the parameters of its hidden panel, a step event that
// repaints every second accepted step at most every 0.432 seconds and cools the damping, the Stop button,
// the retry with lower damping after a failure, and the second computation of the first layout of a run.
class ForceLayoutDriver
{
public:
    // The hidden panel's values as form activation sets them.
    int displacementThreshold = 2;
    int springLength = 200;
    int maxIterations = 5000;
    double damping = 0.7;
    double repulsion = 100000;
    double attraction = 0.2;

    // The window's hooks; each may be left empty.
    std::function<double()> clock; // seconds
    std::function<bool()> stopRequested; // the shared stop flag
    std::function<void()> processEvents;
    std::function<void()> repaint; // positions copied, fitted with margin 20, repainted, Stop shown
    std::function<void(bool)> showProgress; // more than 200 nodes
    std::function<void(int margin)> fit;
    std::function<void()> finished; // RefreshButtons and FitToCenter after a run
    // Called with every accepted step before the cooling (tests raise failures here).
    std::function<void(ForceLayout&, LayoutArea&)> stepSpy;
    int diagramWidth = 800;
    int diagramHeight = 600;

    // State of the runs.
    bool forceStop = false;
    bool retry = false;
    bool repaintToggle = false;
    double lastStepTime = 0;
    bool firstOfRun = true;
    int simulations = 0; // force simulations run so far
    int passesOfLast = 0;

    void ApplyForce(LinkDiagram& diagram);
    void Stop();

private:
    void LayoutStep(ForceLayout& layout, LayoutArea& area, LinkDiagram& diagram);
    double now() const;
};

} // namespace vx
