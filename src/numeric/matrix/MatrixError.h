// The error of the numeric matrices: a row or column outside the matrix, or more rows than a matrix
// holds. Callers that build a matrix from outside sizes catch it; every other case is a fault of the
// caller, reported with the numbers involved instead of touching memory outside a row.
#pragma once

#include <stdexcept>
#include <string>

namespace vx
{

class MatrixIndexError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// "Row 7 is outside the matrix of 5 rows", "Column 0 is outside the matrix of 3 columns".
[[noreturn]] void throwMatrixIndex(const char* what, long long index, long long count);

} // namespace vx
