// Heap matrices and the power-method eigen solver.
#include "clustering/NumericArrays.h"

#include <algorithm>
#include <cmath>

namespace vx
{

// Negative sizes become 0. Each row is its own allocation and starts filled with zeros.
Matrix2d::Matrix2d(int rows, int columns)
    : rows_(std::max(rows, 0))
    , columns_(std::max(columns, 0))
{
    rowData_.reserve(size_t(rows_));
    for (int r = 0; r < rows_; ++r)
        rowData_.push_back(std::make_unique<double[]>(size_t(columns_)));
}

// Copies into the top left corner; this matrix keeps its size, and cells outside the source keep
// their values. The size check comes before the first write, so a throw leaves the matrix
// unchanged.
void Matrix2d::Assign(const Matrix2d& source)
{
    if (source.rows_ > rows_ || source.columns_ > columns_)
        throw ArrayAssignError("Cannot assign a larger matrix");
    for (int r = 1; r <= source.rows_; ++r)
        for (int c = 1; c <= source.columns_; ++c)
            Set(r, c, source.Get(r, c));
}

namespace
{

    // An absolute threshold, not scaled to the matrix: it decides when a denominator, an
    // eigenvalue, an off-diagonal cell or a discriminant counts as zero.
    constexpr double kTiny = 1e-15;
    using Vector = std::vector<double>;
    using Square = std::vector<Vector>;

    // The component of largest magnitude, scanning from the last to the first and taking a later one
    // only when strictly larger: among equal magnitudes the highest index wins.
    double largestFromEnd(const Vector& v)
    {
        // The result keeps its sign: (2, -5, 1) gives -5. Dividing by it therefore makes that
        // component +1.
        double best = v.empty() ? 0.0 : v.back();
        for (size_t i = v.size(); i-- > 0;)
            if (std::fabs(v[i]) > std::fabs(best))
                best = v[i];
        return best;
    }

    // The first position of the largest magnitude.
    size_t firstLargest(const Vector& v)
    {
        size_t p = 0;
        for (size_t i = 1; i < v.size(); ++i)
            if (std::fabs(v[i]) > std::fabs(v[p]))
                p = i;
        return p;
    }

    // When converged is false, value and vector are merely the last iterate.
    struct PowerResult {
        double value = 0;
        Vector vector;
        bool converged = false;
    };

    // Multiplies x by the matrix repeatedly and divides by the largest component, which approaches
    // the dominant eigenvalue. For the diagonal matrix (2, 1) and start (1, 1), the iterates are
    // (1, 0.5), (1, 0.25) and so on, with value 2. The start must not be all zeros, since it is
    // divided by its largest component.
    PowerResult powerMethod(const Square& m, Vector x, double tolerance, int maxIterations)
    {
        const size_t d = m.size();
        PowerResult result;
        if (d == 1) {
            result.value = m[0][0];
            result.vector = x;
            result.converged = true;
            return result;
        }
        double lambda = largestFromEnd(x);
        for (double& c : x)
            c /= lambda;
        Vector recent[3] = { Vector(d, 0.0), Vector(d, 0.0), Vector(d, 0.0) };
        Vector y(d);
        bool converged = false;
        int k = 0;
        while (k < maxIterations && !converged) {
            ++k;
            // Iterates are stored at k % 3, so whenever k is a multiple of 3 the slots 0, 1, 2 run
            // from oldest to newest.
            if (k % 3 == 0) {
                // Aitken's extrapolation from the last three iterates (the first time, the oldest slot
                // still holds zeros).
                for (size_t i = 0; i < d; ++i) {
                    const double u0 = recent[0][i];
                    const double u1 = recent[1][i];
                    const double u2 = recent[2][i];
                    const double denominator = u0 - 2 * u1 + u2;
                    // A component going 1, 0.5, 0.25 has denominator 0.25 and jumps to its limit,
                    // 1 - 0.25 / 0.25 = 0. A component that has settled has a denominator near 0
                    // and takes u0 without dividing.
                    x[i] = std::fabs(denominator) > kTiny ? u0 - (u1 - u0) * (u1 - u0) / denominator : u0;
                }
            }
            for (size_t i = 0; i < d; ++i) {
                double sum = 0;
                for (size_t j = 0; j < d; ++j)
                    sum += m[i][j] * x[j];
                y[i] = sum;
            }
            lambda = largestFromEnd(y);
            // The matrix maps x to practically zero, so x is an eigenvector for 0. Stopping here
            // avoids dividing by lambda and leaves x as the result.
            if (std::fabs(lambda) < kTiny) {
                lambda = 0;
                converged = true;
            } else {
                double change = 0;
                for (size_t i = 0; i < d; ++i) {
                    y[i] /= lambda;
                    change = std::max(change, std::fabs(x[i] - y[i]));
                }
                // The largest change of a single component decides, and a change equal to the
                // tolerance is enough to stop.
                converged = !(change > tolerance);
                x = y;
            }
            recent[k % 3] = y;
        }
        result.value = lambda;
        result.vector = x;
        result.converged = converged;
        return result;
    }

    // What one reduction removed: the row and column at position, the eigenpair y and value, and
    // the row w that was subtracted in multiples of y. carryBack needs all four to undo it.
    struct Deflation {
        size_t position = 0;
        Vector w;
        Vector y;
        double value = 0;
    };

    // Carries an eigenvector of the innermost matrix back through the deflations, innermost first.
    Vector carryBack(Vector z, double value, const std::vector<Deflation>& stack, size_t levels)
    {
        for (size_t l = levels; l-- > 0;) {
            const Deflation& level = stack[l];
            // The dropped coordinate returns as 0, so z grows by one per level until it has the
            // full matrix's length.
            z.insert(z.begin() + qsizetype(level.position), 0.0);
            double dot = 0;
            for (size_t i = 0; i < z.size(); ++i)
                dot += level.w[i] * z[i];
            // As w times y equals level.value, this combination is an eigenvector of the larger
            // matrix for the same value. The dot product must be complete before z is overwritten.
            for (size_t i = 0; i < z.size(); ++i)
                z[i] = (value - level.value) * z[i] + dot * level.y[i];
        }
        return z;
    }

} // namespace

// Finds up to k eigenpairs of the upper left square of a. Invalid arguments return before the
// outputs are touched; a later failure still writes the pairs found so far. The pairs are stored
// in the order found, without sorting.
EigenSolverError EigenDecompose(
    const Matrix2d& a, Matrix2d& vectors, HugeDoubleArray& values, double tolerance, int maxIterations, int k)
{
    const int n = std::min(a.rows(), a.columns());
    EigenSolverError error = EigenSolverError::None;
    // Written as a negation so that a NaN tolerance is rejected too.
    if (!(tolerance > 0))
        error = EigenSolverError::ToleranceNotPositive;
    if (maxIterations < 1)
        error = EigenSolverError::NoIterations;
    if (k < 1 || k > n)
        error = EigenSolverError::BadCount;
    // Later checks overwrite earlier ones, so an empty matrix reports NoRows even though any k is
    // also out of range for it.
    if (n < 1)
        error = EigenSolverError::NoRows;
    if (error != EigenSolverError::None)
        return error;

    // A zero-based copy, because the deflation shrinks it while a stays unchanged.
    Square current(size_t(n), Vector(size_t(n), 0.0));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            current[size_t(r)][size_t(c)] = a.Get(r + 1, c + 1);
    const Vector start(size_t(n), 1.0);

    std::vector<double> foundValues;
    std::vector<Vector> foundVectors;
    if (n == 1) {
        foundValues.push_back(current[0][0]);
        foundVectors.push_back(Vector { 1.0 });
    }
    std::vector<Deflation> stack;
    // The power method supplies at most n - 2 pairs and leaves a 2 x 2 block. With n 5 and k 4,
    // three pairs come from here and one from the block.
    while (n > 1 && error == EigenSolverError::None && int(foundValues.size()) < n - 2 && int(foundValues.size()) < k) {
        const size_t d = current.size();
        const PowerResult power = powerMethod(current, Vector(start.begin(), start.begin() + qsizetype(d)), tolerance,
            maxIterations);
        if (!power.converged) {
            error = EigenSolverError::NotConverged;
            break;
        }
        const Vector& y = power.vector;
        const size_t p = firstLargest(y);
        Deflation level;
        level.position = p;
        level.y = y;
        level.value = power.value;
        level.w.resize(d);
        // Dividing by the component of largest magnitude keeps the divisor away from zero; the
        // first of equal ones is taken.
        for (size_t j = 0; j < d; ++j)
            level.w[j] = current[p][j] / y[p];
        foundValues.push_back(power.value);
        // The vector belongs to the current matrix, so only the earlier reductions are undone;
        // this level goes on the stack afterwards.
        foundVectors.push_back(carryBack(y, power.value, stack, stack.size()));
        if (d > 2) {
            Square next;
            next.reserve(d - 1);
            // Subtracting y times w turns row p to zeros, so row and column p can go while the
            // other eigenvalues remain. With 4 on the diagonal and 1 elsewhere in a 3 x 3 matrix,
            // y is (1, 1, 1), the value 6 and w (4, 1, 1), leaving a block with 3 on its diagonal
            // and 0 elsewhere.
            for (size_t i = 0; i < d; ++i) {
                if (i == p)
                    continue;
                Vector row;
                row.reserve(d - 1);
                for (size_t j = 0; j < d; ++j)
                    if (j != p)
                        row.push_back(current[i][j] - y[i] * level.w[j]);
                next.push_back(std::move(row));
            }
            current = std::move(next);
        }
        stack.push_back(std::move(level));
    }

    // Two dimensions left: the 2 x 2 block is solved directly.
    if (n > 1 && error == EigenSolverError::None && current.size() == 2 && int(foundValues.size()) < k) {
        const double m11 = current[0][0];
        const double m12 = current[0][1];
        const double m21 = current[1][0];
        const double m22 = current[1][1];
        std::vector<std::pair<double, Vector>> pairs;
        if (std::fabs(m12) < kTiny || std::fabs(m21) < kTiny) {
            if (std::fabs(m12) < kTiny && std::fabs(m21) < kTiny) {
                pairs.push_back({ m22, { 0.0, 1.0 } });
                pairs.push_back({ m11, { 1.0, 0.0 } });
            } else {
                // One off-diagonal cell is zero, so the eigenvalues stand on the diagonal; e is
                // the row with the other cell. For rows (2, 1) and (0, 5) the pairs are 2 with (1,
                // 0) and 5 with (1/3, 1).
                const size_t e = std::fabs(m12) >= kTiny ? 0 : 1;
                const size_t g = 1 - e;
                const double mee = current[e][e];
                const double mgg = current[g][g];
                Vector first(2, 0.0);
                first[e] = 1.0;
                pairs.push_back({ mee, first });
                Vector second(2, 0.0);
                // Equal diagonal values leave only one independent direction, so both pairs share
                // it and the division by zero is avoided.
                if (std::fabs(m11 - m22) < kTiny) {
                    second = first;
                } else {
                    second[g] = 1.0;
                    second[e] = current[e][g] / (mgg - mee);
                }
                pairs.push_back({ mgg, second });
            }
        } else {
            const double trace = m11 + m22;
            const double discriminant = trace * trace - 4 * (m11 * m22 - m21 * m12);
            // A discriminant within kTiny of zero counts as a double root; only a clearly negative
            // one means complex values, and then the block adds no pairs.
            if (discriminant < -kTiny) {
                error = EigenSolverError::ComplexValues;
            } else {
                double r1 = trace / 2;
                double r2 = r1;
                if (std::fabs(discriminant) >= kTiny) {
                    r1 = (trace - std::sqrt(discriminant)) / 2;
                    r2 = trace - r1;
                }
                // The first row of the equation gives the second component, and m12 is not zero
                // here. Rows (2, 1) and (1, 2) have discriminant 4 and give 1 with (1, -1), then 3
                // with (1, 1).
                for (const double r : { r1, r2 })
                    pairs.push_back({ r, { 1.0, (r - m11) / m12 } });
            }
        }
        for (const auto& [value, vector] : pairs) {
            if (int(foundValues.size()) >= k)
                break;
            foundValues.push_back(value);
            foundVectors.push_back(carryBack(vector, value, stack, stack.size()));
        }
    }

    // Scales each vector so that its component of largest magnitude becomes 1: (1, 1, -2) turns
    // into (-0.5, -0.5, 1). A practically zero vector is left as it is.
    for (Vector& v : foundVectors) {
        const double largest = v[firstLargest(v)];
        if (std::fabs(largest) > kTiny)
            for (double& c : v)
                c /= largest;
    }
    // Pairs, rows or columns that do not fit the outputs are dropped without an error, and places
    // for pairs that were not found keep their old contents.
    for (size_t o = 0; o < foundValues.size() && int(o) < k; ++o) {
        if (int(o) + 1 <= values.count())
            values.Put(int(o) + 1, foundValues[o]);
        for (int r = 1; r <= n && r <= vectors.rows() && int(o) + 1 <= vectors.columns(); ++r)
            vectors.Set(r, int(o) + 1, foundVectors[o][size_t(r - 1)]);
    }
    return error;
}

} // namespace vx
