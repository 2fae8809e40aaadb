// Force, circle and scaling layouts of the link diagram, and the fit that centres it.
#include "cooccurrence/LinkLayouts.h"

#include "clustering/Scaling.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx
{

// Places the nodes of a link diagram on an even circle, from a distance matrix or by a force
// simulation, and finds the zoom that shows them. The simulation works on a LayoutArea copied from
// the nodes, and positions return by index, so neither list may be reordered in between.
// ApplyForce ties the parts together: it may start from an improved circle, adds bridge links
// between separate components, runs the simulation with LayoutStep as its callback, retries with
// less damping after an exception, then removes the bridges and mirrors a tall picture.
LayoutArea LayoutAreaOf(const LinkDiagram& diagram)
{
    LayoutArea area;
    area.blocks.reserve(diagram.nodes.size());
    for (const DiagramNode& node : diagram.nodes)
        area.blocks.push_back({ node.left, node.top, node.width, node.height, -1 });
    const int n = int(diagram.nodes.size());
    // Connections name blocks by node index, so a link with an end outside 0 to n - 1 is left out:
    // it would point past the blocks.
    for (const DiagramLink& link : diagram.links)
        if (link.source >= 0 && link.source < n && link.target >= 0 && link.target < n)
            area.connections.push_back({ link.source, link.target });
    return area;
}

void WriteLayoutArea(const LayoutArea& area, LinkDiagram& diagram)
{
    // The shorter list sets the bound, so surplus blocks or nodes are left alone.
    const size_t n = std::min(area.blocks.size(), diagram.nodes.size());
    for (size_t i = 0; i < n; ++i) {
        diagram.nodes[i].left = area.blocks[i].left;
        diagram.nodes[i].top = area.blocks[i].top;
    }
}

// Expects the nodes' tags to hold component numbers, counted from 1 in the order of
// ComponentSizes; ApplyForce calls AddBlockTag2 just before. The tags are cleared at the end, so
// another call needs fresh ones.
void AddRedLink(LinkDiagram& diagram)
{
    const std::vector<int>& sizes = diagram.ComponentSizes;
    if (!sizes.empty()) {
        // max_element returns the first of equal maxima, so a tie goes to the lower number: sizes
        // 3, 7, 7 give component 2.
        const int largest = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin()) + 1;
        const int n = int(diagram.nodes.size());
        const Matrix2d& d = diagram.NodeDistanceMatrix;
        for (int k = 1; k <= int(sizes.size()); ++k) {
            if (k == largest)
                continue;
            int bestL = 0;
            int bestM = 0;
            double best = 1.0;
            for (int l = 0; l < n; ++l) {
                if (diagram.nodes[size_t(l)].tag != largest)
                    continue;
                for (int m = 0; m < n; ++m) {
                    // The matrix counts from 1: node l is row l + 1. Nodes beyond its rows have no
                    // distance and are passed over.
                    if (diagram.nodes[size_t(m)].tag != k || l + 1 > d.rows() || m + 1 > d.rows())
                        continue;
                    const double v = d.Get(l + 1, m + 1);
                    if (v < best) {
                        best = v;
                        bestL = l;
                        bestM = m;
                    }
                }
            }
            DiagramLink link;
            link.name = NewControlName(diagram.random);
            link.source = bestL;
            link.target = bestM;
            link.bridge = true;
            link.penColor = kBridgeColor;
            link.penWidth = 1;
            // A closest pair at distance 0.85 becomes a link of value 0.15.
            const double distance = d.rows() > std::max(bestL, bestM) ? d.Get(bestL + 1, bestM + 1) : 1.0;
            link.value = 1.0 - distance;
            link.text = LinkText(link.value);
            link.fontSize = 4;
            link.number = -1;
            diagram.links.push_back(link);
        }
    }
    for (DiagramNode& node : diagram.nodes)
        node.tag = 0;
}

void RemoveBridgeLinks(LinkDiagram& diagram)
{
    // Runs backwards because erasing shifts the later links down, and those have been tested
    // already. The colour decides, not the bridge flag, so a link drawn in kBridgeColor for
    // another reason would go too.
    for (int l = int(diagram.links.size()) - 1; l >= 0; --l)
        if (diagram.links[size_t(l)].penColor == kBridgeColor)
            diagram.links.erase(diagram.links.begin() + l);
}

bool MirrorWhenTall(LinkDiagram& diagram)
{
    if (diagram.nodes.empty())
        return false;
    int maxLeft = diagram.nodes.front().left;
    int maxTop = diagram.nodes.front().top;
    for (const DiagramNode& node : diagram.nodes) {
        maxLeft = std::max(maxLeft, node.left);
        maxTop = std::max(maxTop, node.top);
    }
    // Maxima of 300 left and 500 top become 500 and 300; equal maxima leave the picture as it is.
    // Node widths and heights are not swapped.
    if (maxTop <= maxLeft)
        return false;
    for (DiagramNode& node : diagram.nodes)
        std::swap(node.left, node.top);
    return true;
}

// ---- Circle

void PlaceEvenCircle(LinkDiagram& diagram, int diagramWidth, int diagramHeight)
{
    const int n = int(diagram.nodes.size());
    if (n == 0)
        return;
    // With 20 nodes c is 200 and the radius 300. In an 800 x 600 diagram the first node then gets
    // left 700 and top 300, and the others follow in steps of 18 degrees. It is the top left
    // corner that lies on the circle, not the node's centre.
    const int c = n < 16 ? 150 : n <= 30 ? 200 : n <= 50 ? 350 : n <= 80 ? 500 : 600;
    const double radius = std::nearbyint(1.5 * c);
    for (int e = 0; e < n; ++e) {
        const double a = 360.0 / n * e * std::numbers::pi / 180.0;
        diagram.nodes[size_t(e)].left = int(std::nearbyint(radius * std::cos(a) + diagramWidth / 2.0));
        diagram.nodes[size_t(e)].top = int(std::nearbyint(radius * std::sin(a) + diagramHeight / 2.0));
    }
}

namespace
{
    struct CircleRecord {
        double left, top, right, bottom;
        double cx, cy;
    };
    struct CircleLink {
        int a, b;
        double value;
    };

    // Squaring makes one long link dearer than several short ones: centres 30 apart across and 40
    // down give 70, squared 4900, and at value 0.5 a cost of 2450.
    double linkCost(const std::vector<CircleRecord>& records, const std::vector<CircleLink>& links)
    {
        double cost = 0;
        for (const CircleLink& l : links) {
            const double d = std::fabs(records[size_t(l.a)].cx - records[size_t(l.b)].cx)
                + std::fabs(records[size_t(l.a)].cy - records[size_t(l.b)].cy);
            cost += d * d * l.value;
        }
        return cost;
    }

    // The records in label order, and for each node its place among them.
    void circleRecords(const LinkDiagram& diagram, std::vector<CircleRecord>& records, std::vector<int>& placeOfNode,
        std::vector<CircleLink>& links)
    {
        const int n = int(diagram.nodes.size());
        std::vector<int> order = std::vector<int>(size_t(n));
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        // The stable sort keeps labels that differ only in case in node order, so the sweeps try
        // exchanges in a repeatable order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(diagram.nodes[size_t(a)].label, diagram.nodes[size_t(b)].label, Qt::CaseInsensitive)
                < 0;
        });
        records.clear();
        placeOfNode.assign(size_t(n), 0);
        for (int p = 0; p < n; ++p) {
            const DiagramNode& node = diagram.nodes[size_t(order[size_t(p)])];
            // The inverse of order: links and the final write-back start from a node index and
            // need its place in the sorted records.
            placeOfNode[size_t(order[size_t(p)])] = p;
            CircleRecord r { double(node.left), double(node.top), double(node.left + node.width),
                double(node.top + node.height), 0, 0 };
            r.cx = (r.left + r.right) / 2;
            r.cy = (r.top + r.bottom) / 2;
            records.push_back(r);
        }
        links.clear();
        // The weight is parsed from the link's text, so it has the precision shown there; text
        // that is no number yields 0 and the link costs nothing. Both ends must be valid node
        // indexes, as there is no range test here.
        for (const DiagramLink& link : diagram.links)
            links.push_back({ placeOfNode[size_t(link.target)], placeOfNode[size_t(link.source)],
                QLocale::c().toDouble(link.text) });
    }
} // namespace

double CircleLinkCost(const LinkDiagram& diagram)
{
    std::vector<CircleRecord> records;
    std::vector<int> placeOfNode;
    std::vector<CircleLink> links;
    circleRecords(diagram, records, placeOfNode, links);
    return linkCost(records, links);
}

// A greedy search: an exchange is made, the whole cost is summed again, and the exchange is undone
// if the cost rose. The cost therefore never increases, but the search can settle in a local
// minimum. One sweep evaluates the cost n x (n div 2) times over all links, which is why
// ApplyForce limits it to small diagrams.
CircleResult ImproveCircle(
    LinkDiagram& diagram, int sweeps, const std::function<void()>& refresh, const std::function<double()>& clock)
{
    std::vector<CircleRecord> records;
    std::vector<int> placeOfNode;
    std::vector<CircleLink> links;
    circleRecords(diagram, records, placeOfNode, links);
    CircleResult result;
    double best = linkCost(records, links);
    result.costBefore = best;
    QElapsedTimer timer;
    timer.start();
    const auto seconds = [&]() { return clock ? clock() : timer.elapsed() / 1000.0; };
    double lastRefresh = seconds();
    bool acceptedSinceRefresh = false;
    const int n = int(records.size());
    const int h = n / 2;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (int k = h; k >= 1; --k) {
            for (int i = 0; i < n; ++i) {
                // The partner k places earlier, wrapping round the start: with n = 10 and k = 3,
                // place 1 is tried against 8 and place 7 against 4.
                const int a = i < k ? i - k + n : i - k;
                // The two nodes exchange their places; the labels keep their entries.
                std::swap(records[size_t(i)], records[size_t(a)]);
                const double cost = linkCost(records, links);
                if (cost > best) {
                    std::swap(records[size_t(i)], records[size_t(a)]);
                } else {
                    // An equal cost is accepted as well, so the accepted count includes exchanges
                    // that gained nothing.
                    best = cost;
                    acceptedSinceRefresh = true;
                    ++result.accepted;
                }
                // The clock is read only after an accepted exchange. The nodes themselves are not
                // moved until the sweeps end, so refresh() still sees the old positions.
                if (acceptedSinceRefresh && seconds() - lastRefresh > 1.04) {
                    if (refresh)
                        refresh();
                    lastRefresh = seconds();
                    acceptedSinceRefresh = false;
                }
            }
        }
    }
    for (size_t node = 0; node < diagram.nodes.size(); ++node) {
        const CircleRecord& r = records[size_t(placeOfNode[node])];
        diagram.nodes[node].left = int(std::nearbyint(r.left));
        diagram.nodes[node].top = int(std::nearbyint(r.top));
    }
    result.costAfter = best;
    return result;
}

// ---- Scaling

bool ScalingLayout(LinkDiagram& diagram, ScalingEngine& engine, QString* message)
{
    const Matrix2d& d = diagram.NodeDistanceMatrix;
    // The size of the matrix is tested, not the number of nodes.
    if (d.rows() < 5) {
        if (message)
            *message = QCoreApplication::translate("LinkLayouts", "Cannot generate MDS with less than 5 words");
        return false;
    }
    engine.FreeResults();
    engine.scale = 10;
    engine.classicalStart = true;
    if (d.columns() >= 200)
        engine.Execute(d, 2, 250, 1e-4);
    else
        engine.Execute(d, 2, 500, 1e-6);
    const Matrix2d& x = engine.configuration;
    const int n = std::min(int(diagram.nodes.size()), x.rows());
    // This failure leaves the message untouched, so a caller cannot rely on a text whenever false
    // comes back.
    if (n == 0 || x.columns() < 2)
        return false;
    double minX = x.Get(1, 1);
    double minY = x.Get(1, 2);
    for (int i = 1; i <= n; ++i) {
        minX = std::min(minX, x.Get(i, 1));
        minY = std::min(minY, x.Get(i, 2));
    }
    for (int i = 0; i < n; ++i) {
        // Adding the size of the smallest coordinate moves a negative minimum to 0, and 30 scales
        // to diagram units: with minX = -1.5, the value -1.5 becomes 0 and 0.5 becomes 60.
        diagram.nodes[size_t(i)].left = int(std::nearbyint((std::fabs(minX) + x.Get(i + 1, 1)) * 30));
        diagram.nodes[size_t(i)].top = int(std::nearbyint((std::fabs(minY) + x.Get(i + 1, 2)) * 30));
    }
    // ApplyForce reads this 1 as a cue to start a small diagram from the circle.
    diagram.LayoutKind = 1;
    return true;
}

// ---- Fit

double FitToCenter(LinkDiagram& diagram, int viewWidth, int viewHeight, int margin)
{
    if (diagram.nodes.empty())
        return 100;
    int minLeft = diagram.nodes.front().left, maxLeft = minLeft;
    int minTop = diagram.nodes.front().top;
    int maxRight = diagram.nodes.front().left + diagram.nodes.front().width;
    int maxBottom = diagram.nodes.front().top + diagram.nodes.front().height;
    for (const DiagramNode& node : diagram.nodes) {
        minLeft = std::min(minLeft, node.left);
        maxLeft = std::max(maxLeft, node.left);
        minTop = std::min(minTop, node.top);
        maxRight = std::max(maxRight, node.left + node.width);
        maxBottom = std::max(maxBottom, node.top + node.height);
    }
    // The fit: every node between the margins, the picture's top left at the margin.
    const double width = std::max(1, maxRight - std::min(0, minLeft));
    const double height = std::max(1, maxBottom - std::min(0, minTop));
    // The tighter direction wins: a view of 800 x 600 with margin 20 and a picture of 380 x 400
    // allows 2.0 and 1.4, so the zoom is 140. A view smaller than its margins would give a
    // negative zoom, hence the floor of 1.
    double zoom = std::min((viewWidth - 2.0 * margin) / width, (viewHeight - 2.0 * margin) / height) * 100;
    zoom = std::max(zoom, 1.0);
    // Half the free room in diagram units, with the first node's width standing for the others. At
    // zoom 140 a view of 800 shows about 571 units; lefts from 0 to 300 and a width of 80 give
    // about 95.7, so the nodes move right by 96.
    const double x = (viewWidth / zoom * 100 - (minLeft + maxLeft)) / 2.0 - diagram.nodes.front().width / 2.0;
    if (x > 0) {
        const int shift = int(std::nearbyint(x));
        for (DiagramNode& node : diagram.nodes)
            node.left += shift;
    }
    return zoom;
}

// ---- Force

double ForceLayoutDriver::now() const
{
    if (clock)
        return clock();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    // Starting at 1 keeps the time away from 0, which LayoutStep takes to mean that no step has
    // been accepted yet. The static timer is shared by the drivers that have no clock of their
    // own.
    return 1 + timer.elapsed() / 1000.0;
}

// The flag stays set until the next ApplyForce clears it; LayoutStep passes it on to the running
// simulation.
void ForceLayoutDriver::Stop()
{
    forceStop = true;
    if (processEvents)
        processEvents();
}

void ForceLayoutDriver::LayoutStep(ForceLayout& layout, LayoutArea& area, LinkDiagram& diagram)
{
    const double t = now();
    // A step that comes too early returns before the cooling and the stop test, so damping falls
    // with elapsed time and not with the number of iterations.
    if (lastStepTime != 0 && t - lastStepTime <= 0.432)
        return;
    if (stepSpy)
        stepSpy(layout, area);
    repaintToggle = !repaintToggle;
    // ApplyForce sets the toggle to true, so the first accepted step of a run does not repaint and
    // the second does.
    if (repaintToggle) {
        WriteLayoutArea(area, diagram);
        if (repaint)
            repaint();
        if (showProgress)
            showProgress(false);
    }
    // Cooling goes in steps of 0.1 while damping is above 0.2, then of 0.05, and ceases below 0.1.
    if (layout.Damping > 0.2)
        layout.Damping -= 0.1;
    else if (layout.Damping >= 0.1)
        layout.Damping -= 0.05;
    // Events come before the test, so a Stop raised while they are handled already takes effect in
    // this step.
    if (processEvents)
        processEvents();
    if (forceStop)
        layout.MaxIterations = 1;
    lastStepTime = t;
}

// Calls itself in two cases: after a failed simulation, with less damping, and once more after the
// first run. Bridge links stay in place between a failure and its retry and are removed by the run
// that does not retry.
void ForceLayoutDriver::ApplyForce(LinkDiagram& diagram)
{
    const auto stopped = [this]() { return forceStop || (stopRequested && stopRequested()); };
    if (stopRequested && stopRequested())
        return;
    forceStop = false;
    const int n = int(diagram.nodes.size());
    if (n > 200 && showProgress)
        showProgress(true);
    repaintToggle = true;
    bool retried = false;
    if (n > 0) {
        if (diagram.LayoutKind == 1 && n < 70 && int(diagram.links.size()) < 200) {
            PlaceEvenCircle(diagram, diagramWidth, diagramHeight);
            ImproveCircle(diagram, 2, processEvents, clock);
        }
        // On a retry the bridges of the failed run are still among the links; adding them again
        // would double them.
        if (!retry) {
            diagram.AddBlockTag2();
            if (!stopped())
                AddRedLink(diagram);
        }
        bool failed = false;
        double failedDamping = 0;
        if (!stopped()) {
            ForceLayout layout;
            layout.DisplacementThreshold = displacementThreshold;
            layout.DefaultSpringLength = springLength;
            layout.MaxIterations = maxIterations;
            layout.Damping = damping;
            layout.RepulsionConstant = repulsion;
            layout.AttractionConstant = attraction;
            if (!(stopRequested && stopRequested())) {
                LayoutArea area = LayoutAreaOf(diagram);
                layout.step = [this, &diagram](DiagramLayout& sender, LayoutArea& a) {
                    LayoutStep(static_cast<ForceLayout&>(sender), a, diagram);
                };
                ++simulations;
                try {
                    layout.execute(area);
                    // The throttled steps may have skipped the latest positions, so the final ones
                    // are written here. An exception jumps over this line.
                    WriteLayoutArea(area, diagram);
                } catch (const std::exception&) {
                    // A layout that diverges is run again below with less damping; the diagram keeps
                    // its last good positions meanwhile.
                    failed = true;
                    failedDamping = layout.Damping;
                }
                passesOfLast = layout.passes();
                if (fit)
                    fit(20);
            }
        }
        // A failure at damping 0.5 is retried at 0.4. Each retry starts lower, so the recursion
        // ends; at 0.15 or below the run is closed as if it had succeeded.
        if (failed && failedDamping > 0.15) {
            damping = failedDamping - 0.1;
            retry = true;
            retried = true;
            ApplyForce(diagram);
        }
        if (!retried) {
            // Damping and attraction return to the class defaults, replacing whatever values the
            // caller had set for this run.
            damping = 0.7;
            attraction = 0.2;
            retry = false;
            RemoveBridgeLinks(diagram);
            MirrorWhenTall(diagram);
            if (finished)
                finished();
            diagram.LayoutKind = 2;
        }
    }
    if (showProgress)
        showProgress(false);
    // Cleared before the call, so the repeat happens once. It starts from the positions just
    // found, and LayoutKind is 2 by then, so the circle is not laid again.
    if (firstOfRun) {
        firstOfRun = false;
        ApplyForce(diagram);
    }
}

} // namespace vx
