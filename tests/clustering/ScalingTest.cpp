// The scaling engine against sklearn's SMACOF and numpy (start, iterations, stress-1, fit, classical
// start), and its own rules: seeds, iteration counts, stop, scale, failures.
#include "clustering/Scaling.h"

#include "data/transform/Formula.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace vx;

namespace
{

Matrix2d fromJson(const QJsonArray& rows)
{
    Matrix2d m(int(rows.size()), int(rows.at(0).toArray().size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        for (int c = 0; c < row.size(); ++c)
            m.Set(r + 1, c + 1, row.at(c).toDouble());
    }
    return m;
}

// Distances between random points in four dimensions, slightly disturbed: no exact 2-D or 3-D solution.
Matrix2d sampleDissimilarities(int n)
{
    quint32 s = 99;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return double(s >> 8) / double(1u << 24);
    };
    std::vector<std::array<double, 4>> p(static_cast<size_t>(n));
    for (auto& x : p)
        for (double& c : x)
            c = next();
    Matrix2d d(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            double q = 0;
            for (int l = 0; l < 4; ++l)
                q += (p[size_t(i)][size_t(l)] - p[size_t(j)][size_t(l)]) * (p[size_t(i)][size_t(l)] - p[size_t(j)][size_t(l)]);
            const double v = std::sqrt(q) * (0.9 + 0.2 * next());
            d.Set(i + 1, j + 1, v);
            d.Set(j + 1, i + 1, v);
        }
    return d;
}

QJsonArray toJson(const Matrix2d& m)
{
    QJsonArray rows;
    for (int r = 1; r <= m.rows(); ++r) {
        QJsonArray row;
        for (int c = 1; c <= m.columns(); ++c)
            row.append(m.Get(r, c));
        rows.append(row);
    }
    return rows;
}

} // namespace

TEST(Scaling, IterationsEqualSklearnSmacofFromTheSameStart)
{
    FormulaRandom random;
    // Python draws the same start from the program's generator (seed x 134775813 + 1 modulo 2^32), scales
    // each dimension to 1, runs sklearn's metric SMACOF for k iterations and scales again; stress-1 and the
    // fit correlation come from numpy.
    const Matrix2d d = sampleDissimilarities(14);
    const QString script = QStringLiteral(R"(
import json, sys
import numpy as np
from sklearn.manifold import smacof
d = np.array(json.loads(sys.argv[1]))
n = d.shape[0]
def start(seed, dims):
    s = seed & 0xffffffff
    x = np.zeros((n, dims))
    for r in range(n):
        for c in range(dims):
            s = (s * 134775813 + 1) & 0xffffffff
            x[r, c] = 10 * (s / 4294967296.0) - 5
    return x
def norm(x):
    return x / np.abs(x).max(axis=0)
out = []
for dims, k in ((2, 2), (2, 7), (2, 60), (3, 5), (3, 40)):
    x0 = norm(start(12345, dims))
    x, _ = smacof(d, metric=True, init=x0.copy(), n_init=1, max_iter=k, eps=-1, normalized_stress=False)
    # Stress-1 of the last iteration's configuration (before the final scaling; stress-1 depends on scale).
    dist = np.sqrt(((x[:, None, :] - x[None, :, :]) ** 2).sum(axis=2))
    low = np.tril_indices(n, -1)
    stress1 = np.sqrt(((dist[low] - d[low]) ** 2).sum() / (dist[low] ** 2).sum())
    x = norm(x)
    dist = np.sqrt(((x[:, None, :] - x[None, :, :]) ** 2).sum(axis=2))
    fit = np.corrcoef(d.ravel(), dist.ravel())[0, 1]
    out.append({"dims": dims, "k": k, "x": x.tolist(), "stress": stress1, "fit": fit})
json.dump(out, sys.stdout)
)");
    const QString matrix = QString::fromUtf8(QJsonDocument(toJson(d)).toJson(QJsonDocument::Compact));
    const vxtest::ProcessResult r = vxtest::runPython(script, { matrix });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(cases.size(), 5);
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        const int dims = c["dims"].toInt();
        const int k = c["k"].toInt();
        ScalingEngine engine(random);
        engine.scale = 1;
        engine.seed = 12345;
        engine.Execute(d, dims, k, 0.0); // tolerance 0: every iteration up to the cap runs
        const std::string name = std::to_string(dims) + "-D, " + std::to_string(k) + " iterations";
        EXPECT_TRUE(engine.failure.isEmpty()) << name;
        EXPECT_EQ(engine.iterations, k) << name;
        EXPECT_EQ(engine.seedUsed, 12345) << name;
        EXPECT_TRUE(engine.randomStart) << name;
        const Matrix2d want = fromJson(c["x"].toArray());
        for (int row = 1; row <= d.rows(); ++row)
            for (int l = 1; l <= dims; ++l)
                EXPECT_NEAR(engine.configuration.Get(row, l), want.Get(row, l), 1e-9) << name << " point " << row;
        EXPECT_NEAR(engine.stress, c["stress"].toDouble(), 1e-9) << name;
        EXPECT_NEAR(engine.GetFitCorrelation(d), c["fit"].toDouble(), 1e-9) << name;
    }
}

TEST(Scaling, ClassicalStartEqualsNumpyEigh)
{
    FormulaRandom random;
    // The double-centred matrix's eigenvectors of the largest |eigenvalue|, each divided by its
    // largest-magnitude component, are the start's columns.
    const Matrix2d d = sampleDissimilarities(9);
    const QString script = QStringLiteral(R"(
import json, sys
import numpy as np
d = np.array(json.loads(sys.argv[1]))
n = d.shape[0]
a = -d * d / 2
j = np.eye(n) - np.ones((n, n)) / n
b = j @ a @ j
w, v = np.linalg.eigh(b)
order = np.argsort(-np.abs(w))[:3]
cols = []
for o in order:
    x = v[:, o]
    cols.append(list(x / x[np.argmax(np.abs(x))]))
json.dump({"centred": b.tolist(), "columns": cols}, sys.stdout)
)");
    const vxtest::ProcessResult r
        = vxtest::runPython(script, { QString::fromUtf8(QJsonDocument(toJson(d)).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject want = QJsonDocument::fromJson(r.out.toUtf8()).object();

    Matrix2d centred(d.rows(), d.rows());
    centred.Assign(d);
    DoubleCenter(centred);
    const Matrix2d wantCentred = fromJson(want["centred"].toArray());
    for (int i = 1; i <= d.rows(); ++i)
        for (int j = 1; j <= d.rows(); ++j)
            EXPECT_NEAR(centred.Get(i, j), wantCentred.Get(i, j), 1e-12);

    ScalingEngine engine(random);
    engine.configuration = Matrix2d(d.rows(), 3);
    engine.ClassicalScaling(d, 1e-12, 100000);
    EXPECT_TRUE(engine.failure.isEmpty());
    const QJsonArray columns = want["columns"].toArray();
    for (int l = 1; l <= 3; ++l)
        for (int row = 1; row <= d.rows(); ++row)
            EXPECT_NEAR(engine.configuration.Get(row, l), columns.at(l - 1).toArray().at(row - 1).toDouble(), 1e-6)
                << "dimension " << l << " point " << row;

    // A whole run from the classical start ends scaled and not from a random start.
    ScalingEngine run(random);
    run.scale = 1;
    run.classicalStart = true;
    run.Execute(d, 2, 50, 1e-6);
    EXPECT_FALSE(run.randomStart);
    EXPECT_TRUE(run.failure.isEmpty());
    EXPECT_LT(run.stress, 0.3);
}

TEST(Scaling, SeedsIterationsStopAndScale)
{
    FormulaRandom random;
    const Matrix2d d = sampleDissimilarities(10);
    auto run = [&d, &random](auto setUp, int maxIterations, double tolerance) {
        ScalingEngine e(random);
        e.scale = 1;
        setUp(e);
        e.Execute(d, 2, maxIterations, tolerance);
        return e;
    };
    auto same = [](const Matrix2d& a, const Matrix2d& b) {
        for (int r = 1; r <= a.rows(); ++r)
            for (int c = 1; c <= a.columns(); ++c)
                if (a.Get(r, c) != b.Get(r, c))
                    return false;
        return true;
    };

    // Seed 12345 twice: one map, and the seed used reads 12345.
    const ScalingEngine a = run([](ScalingEngine& e) { e.seed = 12345; }, 100, 1e-6);
    const ScalingEngine b = run([](ScalingEngine& e) { e.seed = 12345; }, 100, 1e-6);
    EXPECT_EQ(a.seedUsed, 12345);
    EXPECT_TRUE(same(a.configuration, b.configuration));
    // Seed 0: the generator is randomized; its seed used reproduces the map.
    random.clock = [] { return quint32(987654321u); };
    const ScalingEngine c = run([](ScalingEngine&) {}, 100, 1e-6);
    EXPECT_EQ(quint32(c.seedUsed), 987654321u);
    const ScalingEngine again = run([&c](ScalingEngine& e) { e.seed = c.seedUsed; }, 100, 1e-6);
    EXPECT_TRUE(same(c.configuration, again.configuration));

    // Iteration counts: the loop always completes a second iteration unless stopped.
    struct Case {
        const char* name;
        int maxIterations;
        double tolerance;
        int stopAt; // 0: never stopped
        int iterations;
    };
    const Case cases[] = {
        { "cap 1 runs two", 1, 1e-6, 0, 2 },
        { "tolerance above every change", 100, 1e9, 0, 2 },
        { "stopped in iteration 1", 100, 1e-6, 1, 1 },
        { "stopped in iteration 3", 100, 0.0, 3, 3 },
        { "cap 0 runs none", 0, 1e-6, 0, 0 },
    };
    for (const Case& k : cases) {
        const ScalingEngine e = run(
            [&k](ScalingEngine& x) {
                x.seed = 7;
                if (k.stopAt)
                    x.progress = [&x, &k](int i) {
                        if (i == k.stopAt)
                            x.stop = true;
                    };
            },
            k.maxIterations, k.tolerance);
        EXPECT_EQ(e.iterations, k.iterations) << k.name;
    }

    // Scale 10: each dimension reaches 10 in absolute value and no further.
    const ScalingEngine ten = run([](ScalingEngine& e) { e.scale = 10; e.seed = 3; }, 30, 1e-6);
    for (int l = 1; l <= 2; ++l) {
        double m = 0;
        for (int r = 1; r <= d.rows(); ++r)
            m = std::max(m, std::fabs(ten.configuration.Get(r, l)));
        EXPECT_NEAR(m, 10.0, 1e-12) << "dimension " << l;
    }
}

TEST(Scaling, FailuresAreReportedNotHidden)
{
    FormulaRandom random;
    // A negative dissimilarity ends the iterations: the run says so and the configuration is what the
    // start left (the random start scaled once), not a converged-looking map.
    Matrix2d negative = sampleDissimilarities(6);
    negative.Set(2, 1, -0.5);
    negative.Set(1, 2, -0.5);
    ScalingEngine e(random);
    e.scale = 1;
    e.seed = 11;
    e.Execute(negative, 2, 50, 1e-6);
    EXPECT_EQ(e.failure, QStringLiteral("Negative DHat!"));
    EXPECT_EQ(e.iterations, 0);
    EXPECT_FALSE(e.busy);

    // All dissimilarities 0: every point collapses to the origin; the dimensions stay unscaled (no division
    // by zero), stress-1 is 0 and the fit correlation has nothing to correlate (-9).
    const Matrix2d zero(5, 5);
    ScalingEngine z(random);
    z.scale = 1;
    z.seed = 5;
    z.Execute(zero, 2, 10, 1e-6);
    EXPECT_TRUE(z.failure.isEmpty());
    for (int r = 1; r <= 5; ++r)
        for (int l = 1; l <= 2; ++l)
            EXPECT_EQ(z.configuration.Get(r, l), 0.0);
    EXPECT_EQ(z.stress, 0.0);
    EXPECT_EQ(z.GetFitCorrelation(zero), -9.0);
}
