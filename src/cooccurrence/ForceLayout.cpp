// Spring-and-repulsion simulation of the link diagram, pass by pass, with the pass order that lets a node
// see the new positions of the nodes moved before it in the same pass.
#include "cooccurrence/ForceLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vx
{

void ForceLayout::execute(LayoutArea& area)
{
    buildNodesAndSprings(area);
    try {
        run(area);
    } catch (const std::exception& e) {
        throw ForceLayoutError(std::string("Could not layout diagram. \r\n") + e.what());
    }
    updateBlocks(area);
}

void ForceLayout::buildNodesAndSprings(LayoutArea& area)
{
    nodes_.clear();
    springs_.clear();
    nodes_.reserve(area.blocks.size());
    for (size_t b = 0; b < area.blocks.size(); ++b) {
        LayoutBlock& block = area.blocks[b];
        block.node = int(nodes_.size());
        Node node;
        node.block = int(b);
        node.position = { double(block.left + block.width / 2), double(block.top + block.height / 2) };
        nodes_.push_back(node);
    }
    partners_.assign(nodes_.size(), {});
    for (const LayoutConnection& c : area.connections) {
        const LayoutBlock& a = area.blocks[size_t(c.source)];
        const LayoutBlock& b = area.blocks[size_t(c.target)];
        Spring s;
        s.first = a.node;
        s.second = b.node;
        s.length = std::max(DefaultSpringLength, std::max(a.width, a.height) + std::max(b.width, b.height));
        springs_.push_back(s);
        // A spring counts for its first node, or else for its second: a link from a node to itself once.
        partners_[size_t(s.first)].push_back({ s.second, s.length });
        if (s.second != s.first)
            partners_[size_t(s.second)].push_back({ s.first, s.length });
    }
}

ForceVector ForceLayout::repulsion(const Node& p, const Node& q) const
{
    const ForceVector d = p.position - q.position;
    double r = d.length();
    if (r == 0)
        r = 1; // coincident nodes: the direction is (0, 0), so no force
    return d / r * RepulsionConstant / (r * r);
}

ForceVector ForceLayout::springForce(const Node& p, const Node& q, int restLength) const
{
    const double length = restLength <= 0 ? double(DefaultSpringLength) : double(restLength);
    const ForceVector d = p.position - q.position;
    double r = d.length();
    if (r == 0)
        r = 1;
    return d / r * (length - r) * AttractionConstant;
}

void ForceLayout::run(LayoutArea& area)
{
    passes_ = 0;
    const size_t n = nodes_.size();
    double sum = 0;
    do {
        sum = 0;
        for (size_t i = 0; i < n; ++i) {
            Node& p = nodes_[i];
            ForceVector f;
            const double px = p.position.x;
            const double py = p.position.y;
            for (size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const double dx = px - nodes_[j].position.x;
                const double dy = py - nodes_[j].position.y;
                double r = std::sqrt(dx * dx + dy * dy);
                if (r == 0)
                    r = 1;
                const double r2 = r * r;
                f.x += dx / r * RepulsionConstant / r2;
                f.y += dy / r * RepulsionConstant / r2;
            }
            for (const auto& [partner, length] : partners_[i])
                f = f + springForce(p, nodes_[size_t(partner)], length);
            p.velocity = (p.velocity + f) * Damping;
            p.position = p.position + p.velocity;
            // A run that diverges fails here, before a place that no block coordinate can hold (or no
            // number at all) is written back; the caller retries with lower damping.
            constexpr double kLimit = 2147483647.0;
            if (!(std::fabs(p.position.x) < kLimit) || !(std::fabs(p.position.y) < kLimit))
                throw std::overflow_error("Floating point overflow");
            sum += p.velocity.length();
        }
        lastSum_ = sum;
        if (step)
            updateBlocks(area);
        ++passes_;
    } while (!(double(DisplacementThreshold) > sum) && passes_ < MaxIterations);
}

void ForceLayout::updateBlocks(LayoutArea& area)
{
    for (const Node& node : nodes_) {
        LayoutBlock& block = area.blocks[size_t(node.block)];
        block.left = int(std::nearbyint(node.position.x));
        block.top = int(std::nearbyint(node.position.y));
    }
    if (step)
        step(*this, area);
}

} // namespace vx
