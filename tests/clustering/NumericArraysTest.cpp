// The 1-based arrays, the heap matrix and the eigen solver: the solver's own cases, and random symmetric
// matrices against numpy.linalg.eigh.
#include "clustering/NumericArrays.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// Builds a square 1-based matrix from 0-based nested rows: rows[0][1] goes to row 1, column 2.
// Both dimensions come from the number of rows, so a row must hold at least that many values.
Matrix2d matrixOf(const std::vector<std::vector<double>>& rows)
{
    Matrix2d m(int(rows.size()), int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows.size(); ++c)
            m.Set(int(r) + 1, int(c) + 1, rows[r][c]);
    return m;
}

} // namespace

TEST(NumericArrays, ArraysAndMatrixFromOne)
{
    // The index runs from 1 to count, so 3 is the last element, and a new array holds zeros.
    HugeDoubleArray a(3);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a.Get(3), 0.0);
    a.Put(1, 2.5);
    // An array of 2 takes the first values of an array of 3, but an array of 4 cannot be filled
    // from 3 values and throws.
    HugeDoubleArray b(2);
    b.Assign(a);
    EXPECT_EQ(b.Get(1), 2.5);
    HugeDoubleArray c(4);
    EXPECT_THROW(c.Assign(a), ArrayAssignError);
    HugeIntArray i(2);
    i.Put(2, -7);
    EXPECT_EQ(i[2], -7);

    // Matrices go the other way round: the larger 3 x 3 target takes the 2 x 3 source at the same
    // positions, and the 1 x 1 target, too small for it, throws.
    Matrix2d m(2, 3);
    EXPECT_EQ(m.Get(2, 3), 0.0);
    m.Set(2, 3, 4.0);
    Matrix2d big(3, 3);
    big.Assign(m);
    EXPECT_EQ(big.Get(2, 3), 4.0);
    Matrix2d small(1, 1);
    EXPECT_THROW(small.Assign(m), ArrayAssignError);
}

TEST(NumericArrays, EigenSolverCases)
{
    // One call of the solver with its expected outcome. The expected vectors are listed one per
    // eigenpair, while the solver stores each pair in a column of its matrix.
    struct Case {
        const char* name;
        std::vector<std::vector<double>> a;
        double tolerance;
        int k;
        EigenSolverError error;
        std::vector<double> values;
        std::vector<std::vector<double>> vectors; // by eigenpair
    };
    // Values stand in the order the solver finds them, which need not be by size: { 2, 1 }, { 1, 2
    // } gives 1 before 3. Vectors are scaled so that their largest component is 1. For the
    // triangular matrix (1, 1) belongs to 5, as 2 + 3 = 5 and 0 + 5 = 5. The "complex" matrix has
    // the characteristic equation x * x + 1 = 0 and so no real eigenvalue.
    const Case cases[] = {
        { "diagonal", { { 3, 0, 0 }, { 0, 1, 0 }, { 0, 0, 2 } }, 1e-12, 3, EigenSolverError::None, { 3, 2, 1 },
            { { 1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 } } },
        { "two by two", { { 2, 1 }, { 1, 2 } }, 1e-12, 2, EigenSolverError::None, { 1, 3 }, { { 1, -1 }, { 1, 1 } } },
        { "complex", { { 0, -1 }, { 1, 0 } }, 1e-12, 2, EigenSolverError::ComplexValues, { 0, 0 }, {} },
        { "tolerance 0", { { 2, 1 }, { 1, 2 } }, 0, 2, EigenSolverError::ToleranceNotPositive, { 0, 0 }, {} },
        { "one", { { 5 } }, 1e-9, 1, EigenSolverError::None, { 5 }, { { 1 } } },
        { "k above n", { { 2, 1 }, { 1, 2 } }, 1e-9, 3, EigenSolverError::BadCount, { 0, 0, 0 }, {} },
        { "triangular", { { 2, 3 }, { 0, 5 } }, 1e-9, 2, EigenSolverError::None, { 2, 5 }, { { 1, 0 }, { 1, 1 } } },
    };
    for (const Case& c : cases) {
        const int n = int(c.a.size());
        // The output has a column for each requested pair, also where k is above n, so that case
        // is refused for its count and not for lack of room.
        Matrix2d vectors(n, std::max(c.k, 1));
        HugeDoubleArray values(c.k);
        EXPECT_EQ(EigenDecompose(matrixOf(c.a), vectors, values, c.tolerance, 1000, c.k), c.error) << c.name;
        // The refused cases are compared too: their expected zeros state that the values stay 0.
        // They list no vectors, so the next loop passes them by.
        for (int o = 1; o <= int(c.values.size()); ++o)
            EXPECT_NEAR(values.Get(o), c.values[size_t(o - 1)], 1e-9) << c.name << " value " << o;
        for (size_t o = 0; o < c.vectors.size(); ++o)
            for (int r = 1; r <= n; ++r)
                EXPECT_NEAR(vectors.Get(r, int(o) + 1), c.vectors[o][size_t(r - 1)], 1e-6) << c.name << " vector " << o;
    }
    // More iterations than allowed: the power method stops, what was found stays.
    Matrix2d vectors(3, 3);
    // The eigenvalues are 1 and 1 plus or minus sqrt(0.999 * 0.999 + 0.25), about 2.117, 1 and
    // -0.117. Two iterations do not reach a tolerance of 1e-15.
    HugeDoubleArray values(3);
    EXPECT_EQ(EigenDecompose(matrixOf({ { 1, 0.999, 0 }, { 0.999, 1, 0.5 }, { 0, 0.5, 1 } }), vectors, values, 1e-15, 2, 3),
        EigenSolverError::NotConverged);
}

TEST(NumericArrays, EigenpairsOfRandomSymmetricMatricesEqualNumpy)
{
    // Random orthogonal bases with spectra of distinct magnitudes; numpy's eigh gives the reference. The
    // power method meets the eigenpairs in an order of its own (its extrapolation can lead it to a
    // smaller one first), so each pair found is matched to numpy's pair of the same eigenvalue.
    const QString script = QStringLiteral(R"(
import json, sys
import numpy as np
rng = np.random.default_rng(5)
out = []
for n, spectrum in ((3, [4.0, -2.5, 1.0]), (5, [9.0, -6.0, 4.0, 2.5, -1.0]), (7, [20, 14, -10, 7, 5, -3, 1])):
    q, _ = np.linalg.qr(rng.normal(size=(n, n)))
    a = q @ np.diag(spectrum) @ q.T
    a = (a + a.T) / 2
    w, v = np.linalg.eigh(a)
    vectors = []
    for o in range(n):
        x = v[:, o]
        vectors.append(list(x / x[np.argmax(np.abs(x))]))
    out.append({"a": a.tolist(), "values": [float(x) for x in w], "vectors": vectors})
json.dump(out, sys.stdout)
)");
    // An eigenvector is fixed only up to a factor, so the script divides each by its component of
    // largest magnitude. That component becomes 1 and the sign is settled, which makes the vectors
    // comparable with the solver's.
    const vxtest::ProcessResult r = vxtest::runPython(script);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Output that does not parse gives an empty array, and the loop below would then pass without
    // comparing anything.
    ASSERT_EQ(cases.size(), 3);
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        std::vector<std::vector<double>> a;
        for (const QJsonValue& row : c["a"].toArray()) {
            a.emplace_back();
            for (const QJsonValue& x : row.toArray())
                a.back().push_back(x.toDouble());
        }
        const int n = int(a.size());
        Matrix2d vectors(n, n);
        HugeDoubleArray values(n);
        EXPECT_EQ(EigenDecompose(matrixOf(a), vectors, values, 1e-13, 100000, n), EigenSolverError::None);
        const QJsonArray wantValues = c["values"].toArray();
        const QJsonArray wantVectors = c["vectors"].toArray();
        // One flag for each of numpy's pairs, counted from 0. As n pairs are found and none may
        // match twice, all of numpy's pairs are covered.
        std::vector<bool> matched(static_cast<size_t>(n), false);
        for (int o = 1; o <= n; ++o) {
            // Takes the nearest of numpy's eigenvalues. The closest two in the spectra, 4 and 2.5,
            // are 1.5 apart, so rounding cannot lead to the wrong pair.
            int best = 0;
            for (int w = 1; w < n; ++w)
                if (std::fabs(wantValues[w].toDouble() - values.Get(o)) < std::fabs(wantValues[best].toDouble() - values.Get(o)))
                    best = w;
            EXPECT_FALSE(matched[size_t(best)]) << "n " << n << ": eigenvalue " << values.Get(o) << " found twice";
            matched[size_t(best)] = true;
            EXPECT_NEAR(values.Get(o), wantValues[best].toDouble(), 1e-7) << "n " << n << " pair " << o;
            const QJsonArray x = wantVectors[best].toArray();
            for (int row = 1; row <= n; ++row)
                EXPECT_NEAR(vectors.Get(row, o), x[row - 1].toDouble(), 1e-6) << "n " << n << " pair " << o;
        }
    }
}
