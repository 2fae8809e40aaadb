// Average-linkage clustering of topics (see SimilarityClustering.h). The working copy is in double so
// that the averaged similarities do not drift; levels are kept as singles like the input.
#include "topics/SimilarityClustering.h"

#include "clustering/Agglomeration.h"

namespace vx
{

// Joins the two most similar clusters repeatedly until one is left, working on a copy so that
// matrix_ keeps the input. Rows and columns of the copy, ids and sizes share their positions and
// must shrink together at each merge. For n > 0 topics this yields n - 1 merges, with each level
// at the index of its merge, and the leaf order is built from both.
SimilarityClustering::SimilarityClustering(int n)
    : n_(std::max(0, n))
    , matrix_(std::size_t(n_) * std::size_t(n_), 0.0f)
{
}

void SimilarityClustering::cluster()
{
    merges_.clear();
    levels_.clear();
    const int n = n_;
    std::vector<std::vector<double>> w(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            w[std::size_t(i)][std::size_t(j)] = matrix_[std::size_t(i) * std::size_t(n) + std::size_t(j)];
    std::vector<int> ids(static_cast<std::size_t>(n)), sizes(static_cast<std::size_t>(n), 1);
    for (int k = 0; k < n; ++k)
        ids[std::size_t(k)] = k + 1;
    for (int step = 1; step < n; ++step) {
        const int c = int(ids.size());
        double best = -10000;
        int bp = 0, bq = 1;
        // On equal similarities the later pair wins. As p < q, the surviving cluster has the lower
        // position and keeps its id, which is therefore the lowest topic number in it.
        for (int p = 0; p < c - 1; ++p)
            for (int q = p + 1; q < c; ++q)
                if (w[std::size_t(p)][std::size_t(q)] >= best) {
                    best = w[std::size_t(p)][std::size_t(q)];
                    bp = p;
                    bq = q;
                }
        levels_.push_back(float(best));
        const double e = sizes[std::size_t(bp)], f = sizes[std::size_t(bq)];
        // Read before the loop below, which overwrites these cells; at k = bp it even replaces the
        // diagonal.
        const double a0 = w[std::size_t(bp)][std::size_t(bq)], c0 = w[std::size_t(bp)][std::size_t(bp)];
        const double cq = w[std::size_t(bq)][std::size_t(bq)];
        for (int k = 0; k < c; ++k) {
            const double v = (e * w[std::size_t(k)][std::size_t(bp)] + f * w[std::size_t(k)][std::size_t(bq)]) / (e + f);
            w[std::size_t(k)][std::size_t(bp)] = v;
            w[std::size_t(bp)][std::size_t(k)] = v;
        }
        const double g = e + f;
        // The diagonal becomes the mean similarity over pairs of different members; a single
        // topic's own diagonal drops out through the factor e - 1 = 0. Two topics at 0.6 give 0.6;
        // adding a third with average 0.3 gives (1.2 + 1.2) / 6 = 0.4.
        w[std::size_t(bp)][std::size_t(bp)] = (c0 * e * (e - 1) + cq * f * (f - 1) + 2 * a0 * e * f) / (g * (g - 1));
        sizes[std::size_t(bp)] = int(g);
        merges_.push_back({ ids[std::size_t(bp)], ids[std::size_t(bq)] });
        w.erase(w.begin() + bq);
        for (auto& row : w)
            row.erase(row.begin() + bq);
        sizes.erase(sizes.begin() + bq);
        ids.erase(ids.begin() + bq);
    }
    // With a single topic no merge has run, so this is its input diagonal.
    finalDiagonal_ = n > 0 ? w[0][0] : 0.0;
    // The leaf order: each absorbed cluster's block moves right after its absorbing cluster's block.
    std::vector<ClusterMerge> joined;
    for (std::size_t s = 0; s < merges_.size(); ++s)
        joined.push_back({ merges_[s].into, merges_[s].absorbed, levels_[s] });
    leafOrder_.clear();
    for (qint32 id : ComputeLeafOrder(n, joined))
        leafOrder_.push_back(id);
}

} // namespace vx
