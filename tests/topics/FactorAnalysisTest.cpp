// The factor analysis against numpy's eigh and statsmodels' varimax, and its own rules: ties in the
// sort, reflection and sign, zero rows, the variance share, the tolerance text, cancel and a matrix
// that never converges.
// factorCount() and setLoadingsForTest() stay for these tests alone: they check the rotation on loadings given by
// hand.
#include "topics/FactorAnalysis.h"
#include "topics/TopicRunState.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vx::FactorAnalysis;

namespace
{

std::vector<std::vector<double>> matrixOf(const QJsonValue& value)
{
    std::vector<std::vector<double>> m;
    for (const QJsonValue& row : value.toArray()) {
        m.emplace_back();
        for (const QJsonValue& x : row.toArray())
            m.back().push_back(x.toDouble());
    }
    return m;
}

void fill(FactorAnalysis& fa, const std::vector<std::vector<double>>& r)
{
    for (std::size_t i = 0; i < r.size(); ++i)
        for (std::size_t j = 0; j < r.size(); ++j)
            fa.correlation(int(i) + 1, int(j) + 1) = r[i][j];
}

} // namespace

TEST(FactorAnalysis, EigenAndVarimaxMatchNumpyAndStatsmodels)
{
    vx::TopicRunState state;
    if (!vxtest::pythonHasModule(QStringLiteral("statsmodels")))
        GTEST_SKIP() << "python3-statsmodels is not installed";
    const vxtest::ProcessResult py = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/topics/factor_checks.py")))), {},
        300000);
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(py.out.toUtf8()).array();
    ASSERT_EQ(cases.size(), 4);
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        const int n = c["n"].toInt(), k = c["k"].toInt();
        SCOPED_TRACE(n);
        const auto r = matrixOf(c["r"]);
        const auto vectors = matrixOf(c["vectors"]);
        const auto varimax = matrixOf(c["varimax"]);
        std::vector<double> values;
        for (const QJsonValue& x : c["values"].toArray())
            values.push_back(x.toDouble());

        FactorAnalysis fa(n, state);
        fill(fa, r);
        std::vector<double> d, z;
        ASSERT_EQ(fa.computeEigen(d, z), FactorAnalysis::Outcome::Done);
        const double largest = values[0];
        for (int j = 1; j <= n; ++j)
            EXPECT_NEAR(d[std::size_t(j)], values[std::size_t(j - 1)], 1e-9 * largest) << j;
        // Eigenvectors up to sign, where the eigenvalue stands apart from its neighbours.
        for (int j = 1; j <= n; ++j) {
            const double gap = std::min(j > 1 ? values[std::size_t(j - 2)] - values[std::size_t(j - 1)] : 1e9,
                j < n ? values[std::size_t(j - 1)] - values[std::size_t(j)] : 1e9);
            if (gap < 1e-6)
                continue;
            double dot = 0;
            for (int i = 1; i <= n; ++i)
                dot += z[std::size_t(i) * std::size_t(n + 1) + std::size_t(j)]
                    * vectors[std::size_t(i - 1)][std::size_t(j - 1)];
            const double sign = dot < 0 ? -1.0 : 1.0;
            for (int i = 1; i <= n; ++i)
                EXPECT_NEAR(z[std::size_t(i) * std::size_t(n + 1) + std::size_t(j)],
                    sign * vectors[std::size_t(i - 1)][std::size_t(j - 1)], 1e-7 / gap)
                    << "vector " << j << " component " << i;
        }

        // The eigenvectors of the first k alone, as the extraction asks for them: the same values and the
        // same vectors as the whole decomposition's.
        std::vector<double> dk, zk;
        ASSERT_EQ(fa.computeEigen(dk, zk, k), FactorAnalysis::Outcome::Done);
        EXPECT_EQ(dk, d);
        ASSERT_EQ(zk.size(), std::size_t(n + 1) * std::size_t(k + 1));
        for (int j = 1; j <= k; ++j)
            for (int i = 1; i <= n; ++i)
                EXPECT_NEAR(zk[std::size_t(i) * std::size_t(k + 1) + std::size_t(j)],
                    z[std::size_t(i) * std::size_t(n + 1) + std::size_t(j)], 1e-13)
                    << "vector " << j << " component " << i;

        state.TopicRunStopped = false;
        ASSERT_EQ(fa.extract(k, true), FactorAnalysis::Outcome::Done);
        // Columns matched to statsmodels' by the largest absolute inner product.
        std::vector<bool> used(std::size_t(k), false);
        for (int j = 1; j <= k; ++j) {
            int best = -1;
            double bestDot = 0;
            for (int q = 0; q < k; ++q) {
                double dot = 0;
                for (int i = 1; i <= n; ++i)
                    dot += fa.loading(i, j) * varimax[std::size_t(i - 1)][std::size_t(q)];
                if (!used[std::size_t(q)] && std::fabs(dot) > std::fabs(bestDot)) {
                    best = q;
                    bestDot = dot;
                }
            }
            ASSERT_GE(best, 0);
            used[std::size_t(best)] = true;
            const double sign = bestDot < 0 ? -1.0 : 1.0;
            for (int i = 1; i <= n; ++i)
                EXPECT_NEAR(fa.loading(i, j), sign * varimax[std::size_t(i - 1)][std::size_t(best)], 1e-4)
                    << "factor " << j << " variable " << i;
        }
    }
}

TEST(FactorAnalysis, EqualEigenvaluesKeepTheLaterFirst)
{
    vx::TopicRunState state;
    FactorAnalysis fa(3, state);
    for (int i = 1; i <= 3; ++i)
        fa.correlation(i, i) = 1.0;
    std::vector<double> d, z;
    ASSERT_EQ(fa.computeEigen(d, z), FactorAnalysis::Outcome::Done);
    // The identity's unit vectors, sorted with the later of equal values first each time: 3, 1, 2,
    // every component negated.
    const int expected[] = { 3, 1, 2 };
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(z[std::size_t(i) * 4 + std::size_t(j)], i == expected[j - 1] ? -1.0 : 0.0) << j << " " << i;
}

TEST(FactorAnalysis, VarianceShareIsAFraction)
{
    vx::TopicRunState state;
    // A block of four identical variables among twenty: eigenvalues 4, 1 (16 times) and 0 (3 times).
    FactorAnalysis fa(20, state);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            fa.correlation(i, j) = (i == j || (i <= 4 && j <= 4)) ? 1.0 : 0.0;
    ASSERT_EQ(fa.extract(2, false), FactorAnalysis::Outcome::Done);
    EXPECT_NEAR(fa.eigenvalue(1), 4.0, 1e-12);
    EXPECT_NEAR(fa.varianceShare(1), 0.2, 1e-12);
    EXPECT_NEAR(fa.varianceShare(2), 0.05, 1e-12);
}

TEST(FactorAnalysis, RotationRules)
{
    vx::TopicRunState state;
    state.TopicRunStopped = false;
    state.FactorCancel = false;
    // Six variables, two factors (row-major, 1-based with an unused row and column 0). Variable 6 has no
    // loadings at all: it stays 0. Factor 2 is mostly negative: reflected before rotating, and its sign
    // after rotating follows the three smallest and three largest loadings.
    const double rows[6][2] = { { 0.8, -0.1 }, { 0.7, -0.2 }, { 0.75, -0.15 }, { 0.1, -0.8 }, { 0.2, -0.7 }, { 0, 0 } };
    std::vector<double> l(7 * 3, 0.0);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 2; ++j)
            l[std::size_t(i) * 3 + std::size_t(j)] = rows[i - 1][j - 1];
    FactorAnalysis fa(6, state);
    fa.setLoadingsForTest(2, l);
    fa.rotate();
    EXPECT_EQ(fa.loading(6, 1), 0.0);
    EXPECT_EQ(fa.loading(6, 2), 0.0);
    for (int j = 1; j <= 2; ++j) {
        double sum = 0, ss = 0;
        for (int i = 1; i <= 6; ++i) {
            sum += fa.loading(i, j);
            ss += fa.loading(i, j) * fa.loading(i, j);
        }
        EXPECT_GT(sum, 0) << "factor " << j << " keeps a positive sign";
        EXPECT_GT(ss, 0.5);
    }
    // Communalities survive the rotation (orthogonal, denormalised).
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(fa.loading(i, 1) * fa.loading(i, 1) + fa.loading(i, 2) * fa.loading(i, 2),
            rows[i - 1][0] * rows[i - 1][0] + rows[i - 1][1] * rows[i - 1][1], 1e-12);

    // Equal loadings everywhere: numerator and denominator 0; the angle is 0, nothing divides by 0.
    std::vector<double> flat(5 * 3, 0.0);
    for (int i = 1; i <= 4; ++i)
        flat[std::size_t(i) * 3 + 1] = flat[std::size_t(i) * 3 + 2] = 0.5;
    FactorAnalysis same(4, state);
    same.setLoadingsForTest(2, flat);
    same.rotate();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(same.loading(i, 1), 0.5);
        EXPECT_DOUBLE_EQ(same.loading(i, 2), 0.5);
    }
}

TEST(FactorAnalysis, ToleranceText)
{
    const QString dp = QLocale().decimalPoint();
    const struct {
        double mean;
        QString text;
    } cases[] = {
        { 1.0, "1" + dp }, // one decimal, its trailing zero removed
        { 0.005, "0" + dp + "005" },
        { 0.05, "0" + dp + "05" },
        { 0.0002, "0" + dp + "0002" },
        { 0.00002, "0" + dp + "00002" },
        { 0.000003, "0" + dp + "000003" },
        { 0.25, "0" + dp + "3" }, // 0.3 keeps its digit: only a trailing zero goes
        { 0.0, "0" + dp + "00000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FactorAnalysis::formatTolerance(c.mean), c.text) << c.mean;
}

TEST(FactorAnalysis, CancelAndNonConvergenceEndWithoutResults)
{
    vx::TopicRunState state;
    // Cancel at the first progress display.
    FactorAnalysis fa(30, state);
    for (int i = 1; i <= 30; ++i)
        for (int j = 1; j <= 30; ++j)
            fa.correlation(i, j) = i == j ? 1.0 : 0.3;
    fa.displayInterval = std::chrono::milliseconds(-1);
    QStringList shown;
    fa.onStatus = [&](const QString& text) {
        shown << text;
        state.FactorCancel = true;
    };
    EXPECT_EQ(fa.extract(3, true), FactorAnalysis::Outcome::Cancelled);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("Running topic extraction routine - 0.0%"));
    EXPECT_EQ(fa.factorCount(), 0);
    state.FactorCancel = false;

    // A matrix the QL iteration cannot settle (a NaN cell) ends after the bound, no hang.
    FactorAnalysis bad(5, state);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            bad.correlation(i, j) = i == j ? 1.0 : 0.2;
    bad.correlation(2, 3) = bad.correlation(3, 2) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(bad.extract(2, true), FactorAnalysis::Outcome::NotConverged);
}

TEST(FactorAnalysis, PandasReadsTheFactorFile)
{
    vx::TopicRunState state;
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    FactorAnalysis fa(4, state);
    const double r[4][4] = { { 1, 0.8, 0.1, 0 }, { 0.8, 1, 0.2, 0.1 }, { 0.1, 0.2, 1, 0.7 }, { 0, 0.1, 0.7, 1 } };
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            fa.correlation(i, j) = r[i - 1][j - 1];
    fa.names = QStringList { QString(), "apple", "pear tree", "ship", "sea" };
    ASSERT_EQ(fa.extract(2, true), FactorAnalysis::Outcome::Done);
    const QString file = dir.filePath("FACTORS.OUT");
    ASSERT_TRUE(fa.saveToFile(file));
    EXPECT_TRUE(vxtest::readFile(file).startsWith("apple\tpear tree\tship\tsea\tEigenvalue\tPctVar\r\n"));
    const vxtest::ProcessResult py = vxtest::runPython(
        QStringLiteral(
            "import sys, pandas as pd\n"
            "t = pd.read_csv(sys.argv[1], sep='\\t')\n"
            "print(list(t.columns)); print(t.shape); print('%.4f %.4f' % (t['Eigenvalue'][0], t['PctVar'][0]))\n"
            "print('%.4f' % t['ship'][1])\n"),
        { file });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QStringList lines = py.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "['apple', 'pear tree', 'ship', 'sea', 'Eigenvalue', 'PctVar']");
    EXPECT_EQ(lines[1], "(2, 6)");
    EXPECT_EQ(lines[2], QString::asprintf("%.4f %.4f", fa.eigenvalue(1), fa.varianceShare(1)));
    EXPECT_EQ(lines[3], QString::asprintf("%.4f", fa.loading(3, 2)));
}
