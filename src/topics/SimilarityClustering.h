// Average-linkage clustering of a square similarity matrix by largest similarity, with a leaf order in
// which every merged pair lies side by side: the topic window orders similar topics next to each other.
#pragma once

#include <QtGlobal>

#include <vector>

namespace vx
{

class SimilarityClustering
{
public:
    explicit SimilarityClustering(int n);
    int size() const { return n_; }
    // The input, from 0; only the cells above the diagonal decide the merges.
    float& at(int i, int j) { return matrix_[std::size_t(i) * std::size_t(n_) + std::size_t(j)]; }

    // The n - 1 merges (absorbing id, absorbed id; ids from 1, a cluster keeps its lowest member's id),
    // their levels, then the leaf order. Among equal best values the pair that comes last in row order
    // merges first.
    void cluster();

    struct Merge {
        int into = 0;
        int absorbed = 0;
    };
    const std::vector<Merge>& merges() const { return merges_; }
    const std::vector<float>& levels() const { return levels_; }
    const std::vector<int>& leafOrder() const { return leafOrder_; }
    // The working diagonal of the last cluster standing: the mean similarity of all its pairs.
    double finalDiagonal() const { return finalDiagonal_; }

private:
    int n_;
    std::vector<float> matrix_;
    std::vector<Merge> merges_;
    std::vector<float> levels_;
    std::vector<int> leafOrder_;
    double finalDiagonal_ = 0;
};

} // namespace vx
