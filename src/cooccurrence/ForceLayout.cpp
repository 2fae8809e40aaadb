// Spring-and-repulsion simulation of the link diagram, pass by pass, with the pass order that lets a node
// see the new positions of the nodes moved before it in the same pass.
#include "cooccurrence/ForceLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VX_FORCE_AVX2 1
#endif

namespace vx
{

namespace
{
    // The repulsion on the node at (px, py) from the nodes from..to - 1 but `skip`, added to (fx, fy) in
    // node order. Each term is (d / r) x K / r² with r = |d| (0 taken as 1).
    void addRepulsion(const double* xs, const double* ys, size_t from, size_t to, size_t skip, double px, double py,
        double k, double& fx, double& fy)
    {
        double sumX = fx;
        double sumY = fy;
        for (size_t j = from; j < to; ++j) {
            if (j == skip)
                continue;
            const double dx = px - xs[j];
            const double dy = py - ys[j];
            double r = std::sqrt(dx * dx + dy * dy);
            if (r == 0)
                r = 1;
            const double r2 = r * r;
            sumX += dx / r * k / r2;
            sumY += dy / r * k / r2;
        }
        fx = sumX;
        fy = sumY;
    }

#ifdef VX_FORCE_AVX2
    // The same for the nodes 0..4m - 1, four terms at a time: each term is computed with the same
    // correctly rounded operations (no fused multiply-add), and the terms are added one by one in node
    // order, so the sums are bit for bit those of addRepulsion. The divisions and square roots, which bound
    // the pass, then run four at once. Answers the count of nodes done.
    __attribute__((target("avx2"))) size_t addRepulsionAvx2(
        const double* xs, const double* ys, size_t n, size_t skip, double px, double py, double k, double& fx, double& fy)
    {
        const __m256d x = _mm256_set1_pd(px);
        const __m256d y = _mm256_set1_pd(py);
        const __m256d constant = _mm256_set1_pd(k);
        const __m256d one = _mm256_set1_pd(1.0);
        const __m256d zero = _mm256_setzero_pd();
        alignas(32) double tx[4];
        alignas(32) double ty[4];
        // The sums in registers: through the references every addition would wait on a store.
        double sumX = fx;
        double sumY = fy;
        size_t j = 0;
        for (; j + 4 <= n; j += 4) {
            const __m256d dx = _mm256_sub_pd(x, _mm256_loadu_pd(xs + j));
            const __m256d dy = _mm256_sub_pd(y, _mm256_loadu_pd(ys + j));
            __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
            r = _mm256_blendv_pd(r, one, _mm256_cmp_pd(r, zero, _CMP_EQ_OQ));
            const __m256d r2 = _mm256_mul_pd(r, r);
            _mm256_store_pd(tx, _mm256_div_pd(_mm256_mul_pd(_mm256_div_pd(dx, r), constant), r2));
            _mm256_store_pd(ty, _mm256_div_pd(_mm256_mul_pd(_mm256_div_pd(dy, r), constant), r2));
            for (size_t t = 0; t < 4; ++t) {
                if (j + t == skip)
                    continue;
                sumX += tx[t];
                sumY += ty[t];
            }
        }
        fx = sumX;
        fy = sumY;
        return j;
    }

    bool hasAvx2()
    {
        static const bool avx2 = __builtin_cpu_supports("avx2");
        return avx2;
    }
#endif
} // namespace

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
    xs_.resize(n);
    ys_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        xs_[i] = nodes_[i].position.x;
        ys_[i] = nodes_[i].position.y;
    }
#ifdef VX_FORCE_AVX2
    const bool wide = vectorized && hasAvx2();
#endif
    double sum = 0;
    do {
        sum = 0;
        for (size_t i = 0; i < n; ++i) {
            Node& p = nodes_[i];
            ForceVector f;
            const double px = p.position.x;
            const double py = p.position.y;
            size_t done = 0;
#ifdef VX_FORCE_AVX2
            if (wide)
                done = addRepulsionAvx2(xs_.data(), ys_.data(), n, i, px, py, RepulsionConstant, f.x, f.y);
#endif
            addRepulsion(xs_.data(), ys_.data(), done, n, i, px, py, RepulsionConstant, f.x, f.y);
            for (const auto& [partner, length] : partners_[i])
                f = f + springForce(p, nodes_[size_t(partner)], length);
            p.velocity = (p.velocity + f) * Damping;
            p.position = p.position + p.velocity;
            xs_[i] = p.position.x;
            ys_[i] = p.position.y;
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
