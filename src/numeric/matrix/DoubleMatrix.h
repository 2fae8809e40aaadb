// A matrix of 8-byte cells (a double, or a pair of 32-bit integers) whose rows are allocated one by one
// and moved by their pointers: the crosstab's counts and work table, and the tables of the heat map,
// clustering, correspondence analysis and classification. Rows and columns are numbered from 1.
#pragma once

#include "numeric/matrix/MatrixError.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace vx
{

class DoubleMatrix
{
public:
    // The most rows a matrix holds (the limit of the older sparse row array, kept so that files and
    // callers sized by it behave the same).
    static constexpr int kMaxRows = 2560000;

    DoubleMatrix() = default;
    // Init(rows, columns).
    DoubleMatrix(int rows, int columns) { Init(rows, columns); }
    DoubleMatrix(DoubleMatrix&&) noexcept = default;
    DoubleMatrix& operator=(DoubleMatrix&&) noexcept = default;

    // Drops every row, then appends `rows` rows of `columns` cells, every byte zero. Rows of 0 or less
    // give a matrix without rows; the remembered sort is cleared.
    void Init(int rows, int columns);
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }
    bool isEmpty() const { return rows_.empty(); }

    // The cell read as a double. Throws MatrixIndexError outside the matrix.
    double Get(int row, int column) const;
    // Stores the 8 bytes, low half first.
    void Put(int row, int column, quint32 low, quint32 high);
    void Put(int row, int column, double value);
    // The cell's two 32-bit halves (low, high), as Put(row, column, low, high) stored them.
    std::pair<quint32, quint32> GetPair(int row, int column) const;
    // cell := cell + value.
    void Add(int row, int column, double value);
    // The row's first cell, for direct access to its columnCount() cells.
    double* RowPtr(int row);
    const double* RowPtr(int row) const;

    // Every cell of every row := the 8 bytes; clears the remembered sort.
    void Fill(quint32 low, quint32 high);
    void Fill(double value);
    // Appends `count` rows, each cell holding the 8 bytes; clears the remembered sort.
    void AddRows(int count, quint32 low, quint32 high);
    void AddRows(int count, double value);

    // Orders rows first..last by the value in the column; descending is the reverse of ascending. A call
    // with the same four arguments as the previous sort does nothing, even when cells changed since:
    // callers that changed cells call ForgetSort() first. first >= last sorts nothing but remembers the
    // arguments. NaN cells sort before every number.
    void SortRows(int first, int last, int column, bool ascending);
    void ForgetSort() { sortColumn_ = 0; }
    int sortColumn() const { return sortColumn_; }

    // Frees every row: the matrix keeps its column count and has no rows.
    void Done();

private:
    void checkCell(int row, int column) const;
    void checkRow(int row) const;
    void appendRows(int count, double value);

    std::vector<std::unique_ptr<double[]>> rows_;
    int columns_ = 0;
    int sortColumn_ = 0;
    int sortFirst_ = 0;
    int sortLast_ = 0;
    bool sortAscending_ = false;
};

// A matrix of rows x columns cells all holding the value.
DoubleMatrix NewFilledDoubleMatrix(int rows, int columns, double value);
// A copy of every cell (an empty source gives an empty matrix with the same column count).
DoubleMatrix CopyDoubleMatrix(const DoubleMatrix& source);

} // namespace vx
