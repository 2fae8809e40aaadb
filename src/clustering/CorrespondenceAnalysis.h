// Correspondence analysis of a two-way table of non-negative numbers: row and column scores on a few
// axes, each axis's eigenvalue and its share of the total inertia. Axes come one at a time by reciprocal
// averaging, sped up by a block of four successive averaging vectors and a small tridiagonal eigenproblem;
// as options the detrended form (detrending by segments, non-linear rescaling) and the downweighting of
// rare rows. In the library's own words the table's rows are variables and its columns are cases.
#pragma once

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace vx::ca
{

// A dense matrix of doubles, rows and columns from 1, stored row by row (a row pass is contiguous).
class CaMatrix
{
public:
    CaMatrix() = default;
    CaMatrix(int rows, int columns)
        : rows_(rows)
        , columns_(columns)
        , cells_(size_t(rows) * size_t(columns), 0.0)
    {
    }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    double& operator()(int r, int c) { return cells_[size_t(r - 1) * size_t(columns_) + size_t(c - 1)]; }
    double operator()(int r, int c) const { return cells_[size_t(r - 1) * size_t(columns_) + size_t(c - 1)]; }
    const double* row(int r) const { return cells_.data() + size_t(r - 1) * size_t(columns_); }
    double* row(int r) { return cells_.data() + size_t(r - 1) * size_t(columns_); }

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> cells_;
};

// 1-based vector of doubles.
class CaVector
{
public:
    CaVector() = default;
    explicit CaVector(int length)
        : v_(size_t(length) + 1, 0.0)
    {
    }
    int length() const { return v_.empty() ? 0 : int(v_.size()) - 1; }
    double& operator[](int i) { return v_[size_t(i)]; }
    double operator[](int i) const { return v_[size_t(i)]; }

private:
    std::vector<double> v_;
};

// How the reported scores are scaled.
enum class CaScaling {
    ByCase = 0, // cases principal, variables standard
    ByVariable = 1, // variables principal, cases standard
    Symmetrical = 2, // both principal
    ByCaseHill = 3,
    ByVariableHill = 4,
    SymmetricalHill = 5,
};

struct CaOptions {
    double tolerance = 1e-7;
    bool detrend = false; // detrend each new axis by segments of the earlier ones instead of orthogonalising
    bool downweight = false; // downweight rare variables first
    CaScaling scaling = CaScaling::ByVariable;
    int segments = 30; // segments used to detrend (the tables are sized by it)
    int rescalings = 4; // rescaling passes of a detrended axis; 0 for none
};

struct CaResults {
    bool noMoreAxes = false; // the last axis extracted was degenerate
    bool notConverged = false;
    QStringList notConvergedAxes; // numbers of the axes that stopped before convergence
    CaMatrix variableScores; // rows x requested axes
    CaMatrix caseScores; // requested axes x columns
    CaMatrix axisSummary; // 3 x requested axes: eigenvalue, percent of the total inertia, cumulative percent
};

// The library's errors, each with its message.
class CaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class NegativeDatumError : public CaError
{
public:
    using CaError::CaError;
};
class ZeroTotalError : public CaError
{
public:
    using CaError::CaError;
};
class InvalidMatrixMultError : public CaError
{
public:
    using CaError::CaError;
};

// Analyses data (variables x cases). axes: on entry the number wanted, on return the number obtained.
// results is reset (zeros, sized by the request) before any check, so it holds zeros after an error.
// With downweighting the cells of data are weighted in place, and the totals follow the weighted cells.
// Throws NegativeDatumError or ZeroTotalError.
void ComputeCorrespondenceAnalysis(CaMatrix& data, int& axes, CaResults& results, const CaOptions& options = {});

// mode 1: v(r) = sum over c of data(r, c) u(c); mode 0: v(c) = sum over r of data(r, c) u(r).
// Any other mode throws InvalidMatrixMultError.
void MultiplyMatrixVector(const CaMatrix& data, const CaVector& u, CaVector& v, int mode);

} // namespace vx::ca
