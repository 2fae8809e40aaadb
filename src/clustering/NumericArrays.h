// 1-based arrays and a matrix of doubles whose rows are separate heap blocks (so an n x n matrix never
// needs one block of 8 n^2 bytes), and EigenDecompose, which finds the leading eigenpairs of a square
// matrix by the power method with Aitken acceleration and Wielandt deflation. The scaling engine, the
// co-occurrence window's distance and similarity matrices and the link diagram use them.
#pragma once

#include <QtGlobal>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vx
{

// Raised by Assign when the source holds fewer elements than the destination needs.
class ArrayAssignError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// count elements, all zero at creation, numbered 1..count. Indices are not checked: callers keep them
// within 1..count.
template <typename T> class OneBasedArray
{
public:
    explicit OneBasedArray(int count = 0)
        : data_(size_t(std::max(count, 0)))
    {
    }
    int count() const { return int(data_.size()); }
    T Get(int i) const { return data_[size_t(i - 1)]; }
    void Put(int i, T value) { data_[size_t(i - 1)] = value; }
    T& operator[](int i) { return data_[size_t(i - 1)]; }
    const T& operator[](int i) const { return data_[size_t(i - 1)]; }
    // Copies this array's count of elements from the source, which must hold at least as many.
    void Assign(const OneBasedArray& source)
    {
        if (source.count() < count())
            throw ArrayAssignError("Cannot assign an array of fewer elements");
        std::copy(source.data_.begin(), source.data_.begin() + qsizetype(data_.size()), data_.begin());
    }

private:
    std::vector<T> data_;
};

using HugeDoubleArray = OneBasedArray<double>;
using HugeIntArray = OneBasedArray<qint32>;

// rows x columns doubles, zero at creation, each row its own block; cells (row, column) from 1, not
// checked. An allocation that fails frees what was allocated and raises std::bad_alloc.
class Matrix2d
{
public:
    Matrix2d() = default;
    Matrix2d(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    double Get(int row, int column) const { return rowData_[size_t(row - 1)][size_t(column - 1)]; }
    void Set(int row, int column, double value) { rowData_[size_t(row - 1)][size_t(column - 1)] = value; }
    double* RowPtr(int row) { return rowData_[size_t(row - 1)].get(); }
    const double* RowPtr(int row) const { return rowData_[size_t(row - 1)].get(); }
    // Copies the source's rows x columns cells; raises ArrayAssignError when this matrix is smaller.
    void Assign(const Matrix2d& source);

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::unique_ptr<double[]>> rowData_;
};

// What the eigen solver reports; the callers of EigenDecompose work with whatever it found.
enum class EigenSolverError {
    None = 0,
    NoRows = 1,
    ToleranceNotPositive = 2,
    NoIterations = 3,
    BadCount = 4, // k below 1 or above n
    NotConverged = 5, // the power method ran out of iterations
    ComplexValues = 6, // the last 2 x 2 block has complex eigenvalues
};

// The first k eigenpairs of the n x n matrix A in the order the power method meets them (by decreasing
// magnitude): eigenvector o into column o of vectors (n x k, each divided by its largest-magnitude
// component) and eigenvalue o into values (k). Pairs not found stay zero.
EigenSolverError EigenDecompose(
    const Matrix2d& a, Matrix2d& vectors, HugeDoubleArray& values, double tolerance, int maxIterations, int k);

} // namespace vx
