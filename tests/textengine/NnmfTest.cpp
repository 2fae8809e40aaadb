// Non-negative matrix factorisation through the binding: shape, non-negativity, the same factors
// for the same seed, and a reconstruction error within 5 % of scikit-learn's NMF on the same matrix.
#include "EngineSession.h"
#include "TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A non-negative matrix of rank k plus noise.
void makeMatrix(EngineDoubleMatrix& V, int n, int m, int k, quint32 seed)
{
    // The fixed seed makes the matrix repeatable. The draws are taken in order (all of a, all of
    // b, then the noise row by row), so reordering these loops changes every test matrix.
    QRandomGenerator g(seed);
    QList<QList<double>> a(n, QList<double>(k)), b(k, QList<double>(m));
    for (auto& row : a)
        for (double& x : row)
            x = g.generateDouble();
    for (auto& row : b)
        for (double& x : row)
            x = g.generateDouble();
    V.resize(n, m);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            // Noise lies in [0, 0.4) and each product in [0, 1), so an entry is never negative and
            // stays below k + 0.4, for example 3.4 for k = 3.
            double s = 0.4 * g.generateDouble();
            for (int r = 0; r < k; ++r)
                s += a[i][r] * b[r][j];
            V.set(i, j, s);
        }
}

// Copies the matrix into nested lists, which compare by value with == and can be written out row
// by row.
QList<QList<double>> rows(const EngineDoubleMatrix& m)
{
    QList<QList<double>> out;
    for (int i = 0; i < m.rowCount(); ++i) {
        QList<double> r;
        for (int j = 0; j < m.columnCount(i); ++j)
            r << m.at(i, j);
        out << r;
    }
    return out;
}

} // namespace

TEST(Nnmf, ShapeSeedAndNonNegativity)
{
    LoadEngineLibrary(true);
    EngineDoubleMatrix V, W1, W2, W3;
    makeMatrix(V, 12, 12, 3, 1);
    // The result holds one row per factor, here 3, and each row has 12 loadings.
    Math_NNMF(V, 3, 2000, 6, 42, QString(), W1);
    ASSERT_EQ(W1.rowCount(), 3);
    for (int t = 0; t < 3; ++t) {
        ASSERT_EQ(W1.columnCount(t), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_GE(W1.at(t, i), 0.0);
    }
    Math_NNMF(V, 3, 2000, 6, 42, QString(), W2);
    // The comparison is exact, with no tolerance, so a repeated seed has to reproduce every
    // double.
    EXPECT_EQ(rows(W1), rows(W2));
    Math_NNMF(V, 3, 2000, 6, 43, QString(), W3);
    EXPECT_NE(rows(W1), rows(W3));

    EngineDoubleMatrix empty, W4;
    Math_NNMF(empty, 3, 2000, 6, 42, QString(), W4);
    EXPECT_EQ(W4.rowCount(), 0);
}

// The loadings are scored by the best non-negative H for them (scipy's nnls per column), which is
// the error of a factorisation with our loadings; sklearn's NMF is run with its defaults.
TEST(Nnmf, ReconstructionErrorCloseToSklearn)
{
    if (!vxtest::pythonHasModule("sklearn") || !vxtest::pythonHasModule("scipy"))
        GTEST_SKIP() << "python3-sklearn or python3-scipy is not installed";
    LoadEngineLibrary(true);
    struct Case {
        int n, m, k;
    };
    for (const Case c : { Case { 150, 100, 5 }, Case { 80, 80, 8 }, Case { 300, 60, 4 } }) {
        SCOPED_TRACE(QString("%1 x %2, k %3").arg(c.n).arg(c.m).arg(c.k).toStdString());
        EngineDoubleMatrix V, W;
        // The seed follows from the shape (15000, 6400 and 18000), so each case has its own
        // repeatable matrix.
        makeMatrix(V, c.n, c.m, c.k, quint32(c.n * c.m));
        Math_NNMF(V, c.k, 2000, 6, 7, QString(), W);
        ASSERT_EQ(W.rowCount(), c.k);
        QTemporaryDir dir;
        QFile f(dir.filePath("m.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        // Seventeen significant digits carry a double through text unchanged; the stream's default
        // of six would round both matrices before they are scored.
        out.setRealNumberPrecision(17);
        for (const auto& r : rows(V))
            for (int j = 0; j < r.size(); ++j)
                out << r[j] << (j + 1 < r.size() ? " " : "\n");
        // Pushes the stream's buffered text into the file, which Python opens by name while the
        // stream still exists.
        out.flush();
        f.close();
        QFile g(dir.filePath("w.txt"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        QTextStream wout(&g);
        wout.setRealNumberPrecision(17);
        for (const auto& r : rows(W))
            for (int j = 0; j < r.size(); ++j)
                wout << r[j] << (j + 1 < r.size() ? " " : "\n");
        wout.flush();
        g.close();
        // The loadings arrive as k rows of n and are transposed to n x k, so that nnls can solve
        // each column of V for its k weights. Both printed errors are Frobenius norms of the
        // residual.
        const auto r = vxtest::runPython("import sys, numpy as np\n"
                                         "from scipy.optimize import nnls\n"
                                         "from sklearn.decomposition import NMF\n"
                                         "V = np.loadtxt(sys.argv[1]); A = np.loadtxt(sys.argv[2]).T\n"
                                         "H = np.column_stack([nnls(A, V[:, j])[0] for j in range(V.shape[1])])\n"
                                         "ours = np.linalg.norm(V - A @ H)\n"
                                         "m = NMF(n_components=A.shape[1], random_state=0, max_iter=2000)\n"
                                         "m.fit(V)\n"
                                         "print(ours, m.reconstruction_err_)\n",
            { f.fileName(), g.fileName() });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList v = r.out.trimmed().split(' ');
        ASSERT_EQ(v.size(), 2);
        const double ours = v[0].toDouble(), theirs = v[1].toDouble();
        // A text that is no number converts to 0, so this also catches unreadable output.
        EXPECT_GT(theirs, 0.0);
        // The bound is one-sided: against an error of 10, anything up to 10.5 passes, including a
        // better fit.
        EXPECT_LE(ours, theirs * 1.05) << "ours " << ours << " sklearn " << theirs;
    }
}
