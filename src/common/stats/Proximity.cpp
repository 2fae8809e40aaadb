// Association measures and the proximity matrix work file.
#include "common/stats/Proximity.h"
#include "common/files/AtomicFile.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace vx
{

// The result is ln(pxy / (px * py)) divided by -ln(pxy). With total 100, nx 10, ny 20 and nxy 10
// that is ln(0.1 / 0.02) / -ln(0.1), about 0.70.
double NormalizedPmi(double total, double nx, double ny, double nxy)
{
    // Tested before the other counts, so a pair that never occurs together gives 0 even when total
    // is 0 as well.
    if (nxy == 0)
        return 0;
    if (total <= 0 || nx <= 0 || ny <= 0)
        return 1;
    const double px = nx / total;
    const double py = ny / total;
    const double pxy = nxy / total;
    const double denominator = -std::log(pxy);
    const double result = std::log(pxy / (px * py)) / denominator;
    // When nxy equals total, pxy is 1 and its logarithm 0, so the division above has no usable
    // result; the pair then counts as fully associated.
    if (denominator == 0 || !std::isfinite(result))
        return 1;
    return result;
}

// Sums (observed - expected)² / expected over the four cells. For 10, 20, 30, 40 the expected
// counts are 12, 18, 28 and 42, which gives about 0.79.
double ChiSquare2x2(qint64 a, qint64 b, qint64 c, qint64 d)
{
    const double cells[2][2] = { { double(a), double(b) }, { double(c), double(d) } };
    const double rows[2] = { cells[0][0] + cells[0][1], cells[1][0] + cells[1][1] };
    const double cols[2] = { cells[0][0] + cells[1][0], cells[0][1] + cells[1][1] };
    const double total = rows[0] + rows[1];
    double sum = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double expected = total > 0 ? rows[i] * cols[j] / total : 0;
            // An empty row or column makes an expected count 0, and the whole measure is then 0
            // rather than a division by zero.
            if (expected <= 0)
                return 0;
            const double diff = cells[i][j] - expected;
            sum += diff * diff / expected;
        }
    return sum;
}

// Rows and columns count from 1 and cell (row, column) sits at (row - 1) * n + column, so element
// 0 stays unused. For n = 3 there are 10 elements, (1,1) at 1 and (3,3) at 9.
TCrossArray makeCrossArray(int n)
{
    return n > 0 ? TCrossArray(size_t(n) * size_t(n) + 1) : TCrossArray();
}

void setCrossValue(TCrossArray& array, int n, int row, int column, float value)
{
    // For row 0 this wraps around to a huge number, but the index is not used until the range
    // tests below have passed.
    const size_t index = size_t(row - 1) * size_t(n) + size_t(column);
    if (row < 1 || column < 1 || row > n || column > n || index >= array.size())
        return;
    array[index].count = value != 0.0f ? 1 : 0;
    array[index].value = value != 0.0f ? value : 0.0f;
}

// Work file layout, little-endian:
//   offset 0      int32   number of cells c (n x n + 1; 0 for an empty matrix)
//   offset 4 + 8k int32   count of cell k (older files: a flag byte 1 or 0 and three zero bytes)
//   offset 8 + 8k float32 value of cell k
QByteArray crossArrayBytes(const TCrossArray& array)
{
    QByteArray out(4 + kCrossRecordSize * qsizetype(array.size()), '\0');
    char* p = out.data();
    qToLittleEndian<qint32>(qint32(array.size()), p);
    p += 4;
    for (const CrossCell& cell : array) {
        encodeCrossRecord(p, cell.count, cell.value);
        p += kCrossRecordSize;
    }
    return out;
}

bool SaveCrossArray(const QString& fileName, const TCrossArray& array)
{
    return WriteFileAtomically(fileName, crossArrayBytes(array));
}

TCrossArray readCrossArray(QIODevice& device)
{
    char head[4];
    if (device.read(head, 4) != 4)
        throw CrossArrayError("proximity matrix file is shorter than its cell count");
    const qint32 count = qFromLittleEndian<qint32>(head);
    // A sequential device cannot tell its size, so there a short file shows only in the read of
    // each cell. The product is taken in 64 bits because count * 8 can exceed an int.
    if (count < 0)
        throw CrossArrayError("proximity matrix file has a negative cell count: " + std::to_string(count));
    // The count must agree with what the file holds before anything is allocated for it.
    if (!device.isSequential() && device.size() - device.pos() < qint64(count) * 8)
        throw CrossArrayError("proximity matrix file is shorter than its " + std::to_string(count) + " cells");
    TCrossArray array;
    array.reserve(size_t(count));
    char cell[8];
    for (qint32 k = 0; k < count; ++k) {
        if (device.read(cell, 8) != 8)
            throw CrossArrayError("proximity matrix file ends at cell " + std::to_string(k));
        array.push_back(decodeCrossRecord(cell));
    }
    return array;
}

TCrossArray LoadCrossArray(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CrossArrayError(
            "cannot open proximity matrix file " + fileName.toStdString() + ": " + file.errorString().toStdString());
    return readCrossArray(file);
}

// A pair outside the matrix gives 0 even under the transform, where a stored 0 gives 0.5.
double GetProximityValue(const ProximityMatrixState& matrix, int row, int column)
{
    const int n = matrix.ProximityWidth;
    if (row < 1 || column < 1 || row > n || column > n)
        return 0;
    const size_t index = size_t(row - 1) * size_t(n) + size_t(column);
    if (index >= matrix.ProximityMatrix.size())
        return 0;
    const double s = matrix.ProximityMatrix[index].value;
    if (!matrix.ProximityTransform)
        return s;
    // The root keeps the sign of s and is then moved from -1..1 to 0..1: 0.25 becomes 0.75 and
    // -0.25 becomes 0.25.
    return s >= 0 ? (1 + std::sqrt(s)) / 2 : (1 - std::sqrt(-s)) / 2;
}

} // namespace vx
