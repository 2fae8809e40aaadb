// The correspondence-analysis library against numpy's singular value decomposition, its fixed cases,
// its errors and the detrended form.
#include "clustering/CorrespondenceAnalysis.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace vx::ca;

namespace
{

CaMatrix table(int rows, int cols, const std::vector<double>& cells)
{
    CaMatrix m(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            m(r, c) = cells[size_t((r - 1) * cols + (c - 1))];
    return m;
}

// The sign that makes a match (+1 or -1), or 0 when neither does within the tolerance.
int signedMatch(const std::vector<double>& got, const std::vector<double>& want, double tolerance)
{
    for (int sign : { 1, -1 }) {
        bool ok = true;
        for (size_t i = 0; i < got.size(); ++i)
            ok = ok && std::abs(got[i] - sign * want[i]) <= tolerance * std::max(1.0, std::abs(want[i]));
        if (ok)
            return sign;
    }
    return 0;
}

std::string messageOf(CaMatrix m)
{
    int axes = 2;
    CaResults res;
    try {
        ComputeCorrespondenceAnalysis(m, axes, res);
    } catch (const CaError& e) {
        EXPECT_EQ(res.axisSummary(1, 1), 0.0);
        return e.what();
    }
    return {};
}

} // namespace

TEST(CorrespondenceAnalysis, EqualsNumpysSvdWithEveryScaling)
{
    const vxtest::ProcessResult r = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/clustering/ca_check.py")))));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(cases.size(), 5);
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        const int rows = c["rows"].toInt(), cols = c["cols"].toInt();
        std::vector<double> cells;
        for (const QJsonValue& x : c["cells"].toArray())
            cells.push_back(x.toDouble());
        const QJsonArray eig = c["eig"].toArray();
        const double inertia = c["inertia"].toDouble();
        const int wanted = std::min(3, rows - 1);
        for (int s = 0; s <= 5; ++s) {
            const auto scaling = CaScaling(s);
            CaMatrix data = table(rows, cols, cells);
            int axes = wanted;
            CaResults res;
            ComputeCorrespondenceAnalysis(data, axes, res, CaOptions { .scaling = scaling });
            ASSERT_EQ(axes, wanted) << rows << "x" << cols;
            EXPECT_FALSE(res.notConverged) << rows << "x" << cols;
            double cumulative = 0;
            for (int k = 1; k <= axes; ++k) {
                const double e = eig[k - 1].toDouble();
                const std::string where = std::to_string(rows) + "x" + std::to_string(cols) + " axis "
                    + std::to_string(k) + " scaling " + std::to_string(s);
                EXPECT_NEAR(res.axisSummary(1, k), e, 1e-6 * e) << where;
                cumulative += e;
                EXPECT_NEAR(res.axisSummary(2, k), 100 * e / inertia, 1e-6) << where;
                EXPECT_NEAR(res.axisSummary(3, k), 100 * cumulative / inertia, 1e-6) << where;
                // numpy: rows principal (F), columns standard (G); the other coordinates follow from them.
                const double h = (s >= 3 && e < 0.999) ? 1 / std::sqrt(1 - e) : 1;
                const double rowFactor = (s % 3 == 0) ? 1 / std::sqrt(e) : 1; // principal -> standard
                const double colFactor = (s % 3 == 1) ? 1 : std::sqrt(e); // standard -> principal
                std::vector<double> gotRows, wantRows, gotCols, wantCols;
                for (int i = 1; i <= rows; ++i) {
                    gotRows.push_back(res.variableScores(i, k));
                    wantRows.push_back(c["rowPrincipal"][i - 1][k - 1].toDouble() * rowFactor * h);
                }
                for (int j = 1; j <= cols; ++j) {
                    gotCols.push_back(res.caseScores(k, j));
                    wantCols.push_back(c["colStandard"][j - 1][k - 1].toDouble() * colFactor * h);
                }
                const int rowSign = signedMatch(gotRows, wantRows, 1e-5);
                EXPECT_NE(rowSign, 0) << where << " rows";
                EXPECT_EQ(signedMatch(gotCols, wantCols, 1e-5), rowSign) << where << " columns";
                // Oriented: the largest absolute case score is positive.
                double lo = 0, hi = 0;
                for (double x : gotCols)
                    lo = std::min(lo, x), hi = std::max(hi, x);
                EXPECT_GE(hi, -lo) << where;
            }
        }
    }
}

TEST(CorrespondenceAnalysis, FixedCases)
{
    // A 2 x 2 table: one axis whose eigenvalue is the squared correlation (phi squared), 100 percent.
    {
        CaMatrix m = table(2, 2, { 30, 10, 5, 25 });
        int axes = 1;
        CaResults res;
        ComputeCorrespondenceAnalysis(m, axes, res);
        const double phi = (30.0 * 25 - 10.0 * 5) / std::sqrt(40.0 * 30 * 35 * 35);
        ASSERT_EQ(axes, 1);
        EXPECT_NEAR(res.axisSummary(1, 1), phi * phi, 1e-9);
        EXPECT_NEAR(res.axisSummary(2, 1), 100, 1e-6);
    }
    // Proportional rows: the first axis is degenerate, none is reported.
    {
        CaMatrix m = table(3, 4, { 1, 2, 3, 4, 2, 4, 6, 8, 3, 6, 9, 12 });
        int axes = 2;
        CaResults res;
        ComputeCorrespondenceAnalysis(m, axes, res);
        EXPECT_EQ(axes, 0);
        EXPECT_TRUE(res.noMoreAxes);
        EXPECT_EQ(res.axisSummary(1, 1), 0.0);
    }
    // More axes than rows: at most the row count comes back (here the rows less one).
    {
        CaMatrix m = table(3, 6, { 9, 1, 4, 7, 2, 5, 1, 8, 3, 2, 9, 4, 5, 5, 9, 1, 1, 7 });
        int axes = 5;
        CaResults res;
        ComputeCorrespondenceAnalysis(m, axes, res);
        EXPECT_LE(axes, 3);
        EXPECT_EQ(axes, 2);
        EXPECT_TRUE(res.noMoreAxes);
    }
    // An eigenvalue at 0.999 or above takes the Hill factor 1: a near-diagonal table.
    {
        CaMatrix m = table(2, 2, { 1e6, 1, 1, 1e6 });
        int axes = 1;
        CaResults plain, hill;
        ComputeCorrespondenceAnalysis(m, axes, plain, CaOptions { .scaling = CaScaling::ByVariable });
        ComputeCorrespondenceAnalysis(m, axes, hill, CaOptions { .scaling = CaScaling::ByVariableHill });
        ASSERT_GE(plain.axisSummary(1, 1), 0.999);
        EXPECT_DOUBLE_EQ(hill.caseScores(1, 1), plain.caseScores(1, 1));
    }
}

TEST(CorrespondenceAnalysis, ErrorsNameTheFirstRowOrColumn)
{
    const struct {
        CaMatrix m;
        std::string message;
    } cases[] = {
        { table(4, 2, { 1, 2, 3, 4, 5, -1, 7, -8 }),
            "A negative data value was found in variable 3; this analysis cannot be used with negative data." },
        { table(3, 3, { 1, 0, 2, 3, 0, 4, 5, 0, 6 }), "Case 2 has a total of 0; this analysis cannot be computed." },
        // A zero row and a zero column: the row is reported.
        { table(3, 3, { 1, 0, 2, 0, 0, 0, 5, 0, 6 }),
            "Variable 2 has a total of 0; this analysis cannot be computed." },
        { table(2, 2, { 1, 2, 3, 4 }), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.m), c.message);

    CaMatrix m = table(2, 2, { 1, 2, 3, 4 });
    CaVector u(2), v(2);
    EXPECT_THROW(MultiplyMatrixVector(m, u, v, 2), InvalidMatrixMultError);
}

TEST(CorrespondenceAnalysis, DetrendedAxesStartAtZeroAndKeepTheirValues)
{
    // A gradient: each row peaks at a later column, the arch that detrending removes.
    const int rows = 6, cols = 10;
    std::vector<double> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells.push_back(std::round(20 * std::exp(-0.5 * std::pow((c - 1.6 * r - 0.5) / 1.8, 2))) + (r + c) % 3);
    // Committed from this implementation: eigenvalues of axes 1 to 3, then the case scores (1, 1), (1, 10),
    // (2, 1) and (2, 10). With 80 segments (above the old tables' 54) the second axis is detrended finer.
    const std::map<int, std::array<double, 7>> golden {
        { 30, { 0.5160509936, 0.01322053888, 0.002917137, 0.007669477171, 2.497438927, 1.032547925, 1.022308744 } },
        { 80,
            { 0.5160509936, 0.006326115917, 0.001369118832, 0.007669477171, 2.497438927, 0.6236662206, 0.709829979 } },
    };
    for (int segments : { 30, 80 }) {
        CaMatrix m = table(rows, cols, cells);
        int axes = 3;
        CaResults res;
        ComputeCorrespondenceAnalysis(m, axes, res, CaOptions { .detrend = true, .segments = segments });
        ASSERT_EQ(axes, 3) << segments;
        for (int k = 1; k <= axes; ++k) {
            double lo = 1e300;
            for (int c = 1; c <= cols; ++c)
                lo = std::min(lo, res.caseScores(k, c));
            EXPECT_NEAR(lo, 0, 1e-12) << "segments " << segments << " axis " << k;
        }
        const std::array<double, 7>& g = golden.at(segments);
        const double got[7] = { res.axisSummary(1, 1), res.axisSummary(1, 2), res.axisSummary(1, 3),
            res.caseScores(1, 1), res.caseScores(1, cols), res.caseScores(2, 1), res.caseScores(2, cols) };
        for (size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(got[i], g[i], 1e-8 * std::abs(g[i])) << "segments " << segments << " value " << i;
    }
}

TEST(CorrespondenceAnalysis, DownweightedTotalsFollowTheWeightedCells)
{
    // Row 3 is rare (one case), so it is weighted down; the analysis must equal a plain analysis of the
    // weighted table, which it does only when the totals and masses are those of the weighted cells.
    CaMatrix m = table(4, 6, { 10, 12, 9, 11, 8, 10, 3, 9, 14, 6, 2, 8, 0, 0, 0, 30, 0, 0, 7, 1, 4, 9, 12, 3 });
    int axes = 2;
    CaResults weighted, plain;
    ComputeCorrespondenceAnalysis(m, axes, weighted, CaOptions { .downweight = true });
    EXPECT_LT(m(3, 4), 30); // weighted in place
    int axes2 = 2;
    ComputeCorrespondenceAnalysis(m, axes2, plain);
    ASSERT_EQ(axes, axes2);
    for (int k = 1; k <= axes; ++k)
        EXPECT_NEAR(weighted.axisSummary(1, k), plain.axisSummary(1, k), 1e-9);
}
