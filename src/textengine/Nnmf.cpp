// Non-negative matrix factorisation by Lee and Seung's multiplicative updates for the Frobenius
// norm, with several updates of one factor per pass (the products with V are computed once per
// pass). Single-threaded Eigen products: the result depends only on the input and the seed.
#include "textengine/Nnmf.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>

namespace vx::engine
{

namespace
{
    using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

    // Uniform in [0, 1) from the generator's bits, the same on every platform.
    double uniform(std::mt19937_64& g)
    {
        return static_cast<double>(g() >> 11) * (1.0 / 9007199254740992.0);
    }
} // namespace

NnmfResult factorise(
    const std::vector<const double*>& rows, const std::vector<int>& rowLengths, const NnmfOptions& options)
{
    NnmfResult result;
    const Eigen::Index n = static_cast<Eigen::Index>(rows.size());
    const Eigen::Index k = std::max(1, options.factors);
    Eigen::Index m = 0;
    for (int len : rowLengths)
        m = std::max<Eigen::Index>(m, len);
    if (n == 0 || m == 0)
        return result;

    Matrix V = Matrix::Zero(n, m);
    for (Eigen::Index i = 0; i < n; ++i)
        for (int j = 0; j < rowLengths[static_cast<size_t>(i)]; ++j) {
            const double v = rows[static_cast<size_t>(i)][j];
            V(i, j) = std::isfinite(v) && v > 0 ? v : 0.0;
        }

    // Start: uniform values scaled so that A H has the mean of V (as common NMF tools do).
    std::mt19937_64 gen(options.seed);
    const double scale = std::sqrt(std::max(V.mean(), 1e-12) / static_cast<double>(k));
    Matrix A(n, k), H(k, m);
    for (Eigen::Index i = 0; i < n; ++i)
        for (Eigen::Index r = 0; r < k; ++r)
            A(i, r) = scale * uniform(gen);
    for (Eigen::Index r = 0; r < k; ++r)
        for (Eigen::Index j = 0; j < m; ++j)
            H(r, j) = scale * uniform(gen);

    constexpr double eps = 1e-12;
    const double vv = V.squaredNorm();
    const int inner = std::max(1, options.innerUpdates);
    double previous = -1;
    double error = std::sqrt(vv);
    int it = 0;
    Matrix VHt(n, k), HHt(k, k), AtV(k, m), AtA(k, k);
    while (it < std::max(1, options.maxIterations)) {
        ++it;
        VHt.noalias() = V * H.transpose();
        HHt.noalias() = H * H.transpose();
        for (int u = 0; u < inner; ++u)
            A.array() *= VHt.array() / ((A * HHt).array() + eps);
        AtV.noalias() = A.transpose() * V;
        AtA.noalias() = A.transpose() * A;
        for (int u = 0; u < inner; ++u)
            H.array() *= AtV.array() / ((AtA * H).array() + eps);
        if (it % 10 == 0 || it == options.maxIterations) {
            // |V - AH|^2 = |V|^2 - 2 <A'V, H> + <A'A, HH'>, without forming A H.
            HHt.noalias() = H * H.transpose();
            const double sq = vv - 2.0 * (AtV.array() * H.array()).sum() + (AtA.array() * HHt.array()).sum();
            error = std::sqrt(std::max(sq, 0.0));
            if (previous >= 0 && previous - error < options.tolerance * previous)
                break;
            previous = error;
        }
        if (options.onPass && !options.onPass(it))
            break;
    }
    HHt.noalias() = H * H.transpose();
    AtV.noalias() = A.transpose() * V;
    AtA.noalias() = A.transpose() * A;
    error = std::sqrt(std::max(vv - 2.0 * (AtV.array() * H.array()).sum() + (AtA.array() * HHt.array()).sum(), 0.0));

    result.loadings.assign(static_cast<size_t>(k), std::vector<double>(static_cast<size_t>(n), 0.0));
    for (Eigen::Index r = 0; r < k; ++r) {
        const double an = A.col(r).norm(), hn = H.row(r).norm();
        const double f = an > 0 && hn > 0 ? std::sqrt(hn / an) : 1.0;
        for (Eigen::Index i = 0; i < n; ++i)
            result.loadings[static_cast<size_t>(r)][static_cast<size_t>(i)] = A(i, r) * f;
    }
    result.error = error;
    result.iterations = it;
    return result;
}

} // namespace vx::engine
