// Measures of association (phi, normalised PMI, chi-square of a 2x2 table) and the square proximity
// matrix that the co-occurrence and clustering windows exchange as the work file "CROSSDAT.2".
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace vx
{

// (a*d - b*c) / sqrt((a+b)(c+d)(a+c)(b+d)) for the table with rows a, b and c, d; when the product
// under the root is not positive, the product itself (0 for a table with an empty row or column).
// The product is formed as ((a+b)(c+d)) x ((a+c)(b+d)), so that the transposed table (b and c
// exchanged) gives the same bits: similarity matrices built from it stay exactly symmetric.
inline double PhiCoefficient(double a, double b, double c, double d)
{
    const double product = ((a + b) * (c + d)) * ((a + c) * (b + d));
    if (product <= 0)
        return product;
    return (a * d - b * c) / std::sqrt(product);
}

// ln(p(xy) / (p(x) p(y))) / -ln(p(xy)); 0 when nxy is 0, 1 when it cannot be computed (p(xy) = 1,
// nx or ny 0, no total).
double NormalizedPmi(double total, double nx, double ny, double nxy);

// Pearson's chi-square of a 2x2 table without continuity correction; 0 when a row or a column is empty.
double ChiSquare2x2(qint64 a, qint64 b, qint64 c, qint64 d);

// Decimal logarithm, for positive x.
inline double LogBase10(double x)
{
    return std::log2(x) * std::log10(2.0);
}

// One cell of a proximity matrix: a signed 32-bit count (a co-occurrence count, or 1 or 0 as a presence
// mark, as the writer decides) and a single-precision value. Older files held a flag byte and three zero
// bytes in the place of the count, which read as the count 1 or 0.
struct CrossCell {
    qint32 count = 0;
    float value = 0.0f;
};

// One cell on disk, little-endian: bytes 0-3 the count, bytes 4-7 the value's IEEE single bits.
constexpr int kCrossRecordSize = 8;
inline void encodeCrossRecord(char* p, qint32 count, float value)
{
    qToLittleEndian<qint32>(count, p);
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian<quint32>(bits, p + 4);
}
inline CrossCell decodeCrossRecord(const char* p)
{
    CrossCell c;
    c.count = qFromLittleEndian<qint32>(p);
    const quint32 bits = qFromLittleEndian<quint32>(p + 4);
    std::memcpy(&c.value, &bits, 4);
    return c;
}

// n x n + 1 cells; cell 0 is unused; row i, column j (from 1) is cell (i - 1) * n + j.
using TCrossArray = std::vector<CrossCell>;

// Makes an n x n matrix of zero cells (empty for n = 0).
TCrossArray makeCrossArray(int n);
// Sets a cell with the presence mark as its count: 1 when the value is not zero, else 0.
void setCrossValue(TCrossArray& array, int n, int row, int column, float value);

// Raised by the readers on a missing, short or malformed work file.
class CrossArrayError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the work file: the cell count (signed 32-bit, little-endian) and the cells. The clustering
// writes its large matrices row by row with the same record layout (encodeCrossRecord).
// Returns false (and leaves an older file as it was) when the file cannot be written.
bool SaveCrossArray(const QString& fileName, const TCrossArray& array);
// Reads a work file; raises CrossArrayError when the file is missing, short or its count is impossible.
TCrossArray LoadCrossArray(const QString& fileName);
// The same on an open device (also what the fuzzer drives).
TCrossArray readCrossArray(QIODevice& device);
QByteArray crossArrayBytes(const TCrossArray& array);

// The matrix read by GetProximityValue, loaded by the silhouette analysis.
struct ProximityMatrixState {
    TCrossArray ProximityMatrix;
    int ProximityWidth = 0;
    // When set, a similarity s >= 0 reads as (1 + sqrt(s)) / 2 and s < 0 as (1 - sqrt(-s)) / 2.
    bool ProximityTransform = false;
};

// The value at row and column (from 1) of the matrix; 0 outside the matrix.
double GetProximityValue(const ProximityMatrixState& matrix, int row, int column);

} // namespace vx
