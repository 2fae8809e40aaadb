// Non-negative matrix factorisation: V (n x m) ~ A (n x k) H (k x m) by multiplicative updates from a
// seeded start, so that the same seed always gives the same factors.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vx::engine
{

struct NnmfResult {
    // k rows of n values: the loadings of the n rows of V on each factor (A transposed).
    std::vector<std::vector<double>> loadings;
    double error = 0; // Frobenius norm of V - A H
    int iterations = 0;
};

struct NnmfOptions {
    int factors = 1;
    int maxIterations = 2000;
    // Updates of each factor per pass over V: the products with V, the costly part, are shared by
    // all of them, which speeds convergence for the same work.
    int innerUpdates = 6;
    uint32_t seed = 0;
    // Stops when the error falls by less than this share over ten passes.
    double tolerance = 5e-4;
    // Called after every pass with its number (from 1); answering false ends the factorisation there.
    std::function<bool(int)> onPass;
};

// V is given by rows (rows may differ in length: missing cells are 0); negative cells count as 0.
// The factors are balanced so that every column of A and row of H have the same norm: for a
// symmetric similarity matrix the loadings then read like factor loadings.
NnmfResult factorise(
    const std::vector<const double*>& rows, const std::vector<int>& rowLengths, const NnmfOptions& options);

} // namespace vx::engine
