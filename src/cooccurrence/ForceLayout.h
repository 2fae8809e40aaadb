// The force-directed layout of the link diagram: nodes repel each other, links act as springs, and the
// simulation runs pass by pass until the nodes settle. It works on a layout area (a copy of the diagram's
// blocks and links) behind a small layout interface, so that a caller can watch every pass through the
// step event and end the run early by lowering MaxIterations.
#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vx
{

// One block of the diagram as a layout sees it: integer left, top, width and height, and the layout's
// own node for it (-1 outside a run).
struct LayoutBlock {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int node = -1;
};

// A link between two blocks (indices into the area's blocks).
struct LayoutConnection {
    int source = 0;
    int target = 0;
};

struct LayoutArea {
    std::vector<LayoutBlock> blocks;
    std::vector<LayoutConnection> connections;
};

// A layout places the blocks of an area. The step event is raised by the layout after its passes, with
// the area holding the positions reached so far.
class DiagramLayout
{
public:
    virtual ~DiagramLayout() = default;
    virtual void execute(LayoutArea& area) = 0;
    std::function<void(DiagramLayout& sender, LayoutArea& area)> step;
};

// Raised when a force run fails; the message is "Could not layout diagram. ", CR LF and the cause.
class ForceLayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ForceVector {
    double x = 0;
    double y = 0;
    ForceVector operator+(ForceVector o) const { return { x + o.x, y + o.y }; }
    ForceVector operator-(ForceVector o) const { return { x - o.x, y - o.y }; }
    ForceVector operator*(double f) const { return { x * f, y * f }; }
    ForceVector operator/(double f) const { return { x / f, y / f }; }
    double dot(ForceVector o) const { return x * o.x + y * o.y; }
    double length() const { return std::sqrt(x * x + y * y); }
};

class ForceLayout : public DiagramLayout
{
public:
    struct Node {
        ForceVector velocity;
        ForceVector position;
        int block = -1;
    };
    struct Spring {
        int first = 0;
        int second = 0;
        int length = 0;
    };

    // The parameters; the step event may change Damping and MaxIterations between passes.
    int DefaultSpringLength = 300;
    int MaxIterations = 500;
    int DisplacementThreshold = 10;
    double Damping = 0.5;
    double AttractionConstant = 0.1;
    double RepulsionConstant = 100000.0;

    // The repulsion of a pass is summed four node pairs at a time where the processor has 256-bit vectors
    // (the same operations in the same order, so the same bits); off, one pair at a time.
    bool vectorized = true;

    // Builds the nodes (at the blocks' centres) and springs, runs the simulation and writes the final
    // positions back as the blocks' left and top (rounded to nearest, ties to even), raising the step
    // event once more. A failure raises ForceLayoutError; the blocks then keep what the last step wrote.
    void execute(LayoutArea& area) override;

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Spring>& springs() const { return springs_; }
    // The passes of the last run.
    int passes() const { return passes_; }
    // The summed node speed of the last pass.
    double lastDisplacement() const { return lastSum_; }

    // The forces on node p (for tests and for the pass itself).
    ForceVector repulsion(const Node& p, const Node& q) const;
    ForceVector springForce(const Node& p, const Node& q, int restLength) const;

private:
    void buildNodesAndSprings(LayoutArea& area);
    void run(LayoutArea& area);
    void updateBlocks(LayoutArea& area);

    std::vector<Node> nodes_;
    std::vector<Spring> springs_;
    // Per node, in spring order: (partner, rest length) of every spring the node belongs to.
    std::vector<std::vector<std::pair<int, int>>> partners_;
    // The nodes' positions as two plain arrays, for the repulsion loop.
    std::vector<double> xs_;
    std::vector<double> ys_;
    int passes_ = 0;
    double lastSum_ = 0;
};

} // namespace vx
