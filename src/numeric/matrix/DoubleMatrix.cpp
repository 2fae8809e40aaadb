// The matrix of 8-byte cells.
#include "numeric/matrix/DoubleMatrix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vx
{

namespace
{
    // Stores doubles in separately allocated rows whose rows and columns count from 1. Cell access
    // passes through a range check that throws. A cell can also be written or read as two 32-bit
    // halves, the high half being the upper bits. Sorting moves row pointers, not cells, and
    // remembers its last request so that an identical one returns at once; a remembered column of
    // 0 means no sort.
    double fromHalves(quint32 low, quint32 high)
    {
        return std::bit_cast<double>((std::uint64_t(high) << 32) | low);
    }
} // namespace

void throwMatrixIndex(const char* what, long long index, long long count)
{
    // The word "Row" also picks the unit: row 7 of 5 gives "Row 7 is outside the matrix of 5
    // rows".
    throw MatrixIndexError(std::string(what) + ' ' + std::to_string(index) + " is outside the matrix of "
        + std::to_string(count) + (std::string(what) == "Row" ? " rows" : " columns"));
}

void DoubleMatrix::Init(int rows, int columns)
{
    rows_.clear();
    columns_ = std::max(columns, 0);
    // Columns count from 1, so 0 matches no valid sort request.
    sortColumn_ = 0;
    if (rows > 0)
        appendRows(rows, 0.0);
}

void DoubleMatrix::appendRows(int count, double value)
{
    if (count <= 0)
        return;
    // The sum is taken in 64 bits, as two ints could overflow. The test precedes any allocation,
    // so a refused request leaves the matrix as it was.
    if (qint64(rows_.size()) + count > kMaxRows)
        throw MatrixIndexError("A matrix holds at most 2,560,000 rows; " + std::to_string(rows_.size() + size_t(count))
            + " were asked for");
    rows_.reserve(rows_.size() + size_t(count));
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<double[]>(size_t(columns_));
        std::fill_n(row.get(), columns_, value);
        rows_.push_back(std::move(row));
    }
}

void DoubleMatrix::checkRow(int row) const
{
    // The cast to int loses nothing, because appendRows keeps the row count within its limit.
    if (row < 1 || row > int(rows_.size()))
        throwMatrixIndex("Row", row, qint64(rows_.size()));
}

void DoubleMatrix::checkCell(int row, int column) const
{
    checkRow(row);
    if (column < 1 || column > columns_)
        throwMatrixIndex("Column", column, columns_);
}

double DoubleMatrix::Get(int row, int column) const
{
    checkCell(row, column);
    return rows_[size_t(row - 1)][size_t(column - 1)];
}

void DoubleMatrix::Put(int row, int column, quint32 low, quint32 high)
{
    checkCell(row, column);
    rows_[size_t(row - 1)][size_t(column - 1)] = fromHalves(low, high);
}

void DoubleMatrix::Put(int row, int column, double value)
{
    checkCell(row, column);
    rows_[size_t(row - 1)][size_t(column - 1)] = value;
}

std::pair<quint32, quint32> DoubleMatrix::GetPair(int row, int column) const
{
    // The inverse of the two-halves Put: 1.0 has the bits 0x3FF0000000000000 and gives low 0 and
    // high 0x3FF00000.
    const auto bits = std::bit_cast<std::uint64_t>(Get(row, column));
    return { quint32(bits & 0xFFFFFFFFu), quint32(bits >> 32) };
}

void DoubleMatrix::Add(int row, int column, double value)
{
    checkCell(row, column);
    rows_[size_t(row - 1)][size_t(column - 1)] += value;
}

double* DoubleMatrix::RowPtr(int row)
{
    checkRow(row);
    // The pointer covers columnCount() cells, with no check on what the caller does with it. It
    // survives AddRows, as only the row pointers move, but not Init or Done. After a sort it still
    // points to the same cells, perhaps under another row number.
    return rows_[size_t(row - 1)].get();
}

const double* DoubleMatrix::RowPtr(int row) const
{
    checkRow(row);
    return rows_[size_t(row - 1)].get();
}

void DoubleMatrix::Fill(quint32 low, quint32 high)
{
    Fill(fromHalves(low, high));
}

void DoubleMatrix::Fill(double value)
{
    for (auto& row : rows_)
        std::fill_n(row.get(), columns_, value);
    sortColumn_ = 0;
}

void DoubleMatrix::AddRows(int count, quint32 low, quint32 high)
{
    AddRows(count, fromHalves(low, high));
}

void DoubleMatrix::AddRows(int count, double value)
{
    appendRows(count, value);
    // The new rows stand at the end whatever their value, so the remembered order no longer holds.
    sortColumn_ = 0;
}

// Sorts the rows first to last, both included, by one column. The values 3, 1, NaN, 2 become NaN,
// 1, 2, 3 ascending and 3, 2, 1, NaN descending.
void DoubleMatrix::SortRows(int first, int last, int column, bool ascending)
{
    if (sortColumn_ == column && sortAscending_ == ascending && sortFirst_ == first && sortLast_ == last)
        return;
    sortColumn_ = column;
    sortAscending_ = ascending;
    sortFirst_ = first;
    sortLast_ = last;
    if (last <= first)
        return;
    checkCell(first, column);
    checkRow(last);
    const size_t c = size_t(column - 1);
    // NaN sorts first so that the order is a strict weak order whatever the cells hold.
    const auto less = [c](const std::unique_ptr<double[]>& a, const std::unique_ptr<double[]>& b) {
        const double x = a[c], y = b[c];
        if (std::isnan(x))
            return !std::isnan(y);
        return !std::isnan(y) && x < y;
    };
    // Rows 2 to 4 are the indexes 1 to 3, with the end at index 4.
    const auto begin = rows_.begin() + (first - 1), end = rows_.begin() + last;
    // Rows with equal keys keep their order when ascending; the reversal below turns them round
    // when descending.
    std::stable_sort(begin, end, less);
    if (!ascending)
        std::reverse(begin, end);
}

void DoubleMatrix::Done()
{
    rows_.clear();
    // clear() alone would keep the array of row pointers allocated.
    rows_.shrink_to_fit();
    sortColumn_ = 0;
}

DoubleMatrix NewFilledDoubleMatrix(int rows, int columns, double value)
{
    DoubleMatrix m(rows, columns);
    m.Fill(value);
    return m;
}

DoubleMatrix CopyDoubleMatrix(const DoubleMatrix& source)
{
    DoubleMatrix copy(source.rowCount(), source.columnCount());
    // Each row is its own block, so the cells are copied row by row and the two matrices share no
    // memory.
    for (int r = 1; r <= source.rowCount(); ++r)
        std::memcpy(copy.RowPtr(r), source.RowPtr(r), sizeof(double) * size_t(source.columnCount()));
    return copy;
}

} // namespace vx
