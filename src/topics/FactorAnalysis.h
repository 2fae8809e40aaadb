// Principal-component factor analysis of a symmetric similarity matrix: Householder reduction, the
// implicit QL algorithm, a descending sort, the eigenvectors of the factors kept, loadings and varimax
// rotation with Kaiser normalisation.
// Each factor becomes a topic; the loadings are written to the work file "FACTORS.OUT".
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace vx
{

struct TopicRunState;

class FactorAnalysis
{
public:
    enum class Outcome { Done, Cancelled, NotConverged };

    // n variables; the correlation matrix starts all 0. run holds the stop flags the run window sets
    // (FactorCancel, TopicRunStopped).
    FactorAnalysis(int n, TopicRunState& run);

    int variableCount() const { return n_; }
    int factorCount() const { return k_; }

    // Variable names from 1; entry 0 is an empty name.
    QStringList names;

    // The input, indices 1..n.
    double& correlation(int i, int j) { return corr_[std::size_t(i) * stride() + std::size_t(j)]; }
    double correlation(int i, int j) const { return corr_[std::size_t(i) * stride() + std::size_t(j)]; }

    // Extracts k factors, rotating them when asked. Clears the run's FactorCancel first; stops early on
    // FactorCancel (Cancelled), and when one eigenvalue does not converge within kMaxQlIterations
    // (NotConverged, no results).
    Outcome extract(int k, bool rotate);

    // Results, indices from 1 (valid after Done).
    double loading(int i, int j) const { return loadings_[std::size_t(i) * std::size_t(k_ + 1) + std::size_t(j)]; }
    double eigenvalue(int j) const { return eigenvalues_[std::size_t(j)]; }
    double varianceShare(int j) const { return shares_[std::size_t(j)]; }

    // Writes "FACTORS.OUT": the names each followed by TAB, "Eigenvalue", TAB, "PctVar"; then a line per
    // factor: the loadings with 4 decimals each followed by TAB, the eigenvalue and the share. CR LF line
    // ends; through a new file renamed into place. False when it cannot be written.
    bool saveToFile(const QString& fileName) const;

    // The stage texts (the run window's first status line), shown at most every displayInterval; the
    // callback also lets pending events run.
    std::function<void(const QString&)> onStatus;
    std::chrono::milliseconds displayInterval { 250 };

    static constexpr double kTolerance = 1e-6; // smallest rotation angle that still counts
    static constexpr int kMaxQlIterations = 30;

    // Eigen decomposition of the symmetric correlation matrix: every eigenvalue, descending (1..n), and
    // the eigenvectors of the first vectorCount of them (all when negative) as columns 1..vectorCount of
    // an (n+1) x (vectorCount+1) row-major matrix, negated as the analysis keeps them. Exposed for the
    // checks against an independent solver.
    Outcome computeEigen(std::vector<double>& values, std::vector<double>& vectors, int vectorCount = -1);

    // The rotation's shown convergence: the mean of the ring in fixed format with 6 decimals below 1e-5,
    // 5 below 1e-4, 4 below 0.001, 3 below 0.01, 2 below 0.1, else 1; one trailing "0" removed.
    static QString formatTolerance(double mean);

    // The rotation on the kept loadings (n x k, 1-based); public for its own tests.
    void rotate();
    void setLoadingsForTest(int k, const std::vector<double>& loadings);

private:
    std::size_t stride() const { return std::size_t(n_) + 1; }
    bool display(const QString& text);
    bool cancelled() const;
    Outcome diagonaliseByQl(std::vector<double>& d, std::vector<double>& e, std::vector<double>& rotations,
        std::vector<std::pair<int, int>>& sweeps);

    TopicRunState* run_;
    int n_;
    int k_ = 0;
    std::vector<double> corr_;
    std::vector<double> loadings_; // (n+1) x (k+1)
    std::vector<double> eigenvectors_; // (n+1) x (k+1)
    std::vector<double> eigenvalues_; // 0..n
    std::vector<double> shares_; // 0..n
    std::chrono::steady_clock::time_point lastDisplay_ {};
};

} // namespace vx
