// The engine's matrix factorisation on a 2,000 x 1,000 matrix with 10 factors, against
// scikit-learn's NMF (its defaults) on the same matrix in the same run; prints both times and errors.
#include "engine/ZV_Common_Interface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// Builds one reproducible non-negative matrix, times the engine's factorisation of it, then has a
// Python process factorise the same numbers and measure both errors. The benchmark must run before
// the comparison: it loads the engine library and leaves its time in a global that the comparison
// prints.
constexpr int kRows = 2000, kColumns = 1000, kFactors = 10;

void makeMatrix(vx::EngineDoubleMatrix& V)
{
    // The fixed seed and the fixed order of draws make each call build the same V, so the timed
    // matrix and the compared one are equal.
    QRandomGenerator g(1);
    QList<QList<double>> a(kRows, QList<double>(kFactors)), b(kFactors, QList<double>(kColumns));
    for (auto& row : a)
        for (double& x : row)
            x = g.generateDouble();
    for (auto& row : b)
        for (double& x : row)
            x = g.generateDouble();
    V.resize(kRows, kColumns);
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kColumns; ++j) {
            // Noise in [0, 0.5) on top of ten products in [0, 1) keeps each entry non-negative and
            // below 10.5, with no exact fit to be expected at ten factors.
            double s = 0.5 * g.generateDouble();
            for (int r = 0; r < kFactors; ++r)
                s += a[i][r] * b[r][j];
            V.set(i, j, s);
        }
}

double g_ourSeconds = 0;

void BM_Nnmf(benchmark::State& state)
{
    vx::LoadEngineLibrary(true);
    vx::EngineDoubleMatrix V, W;
    makeMatrix(V);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        vx::Math_NNMF(V, kFactors, 2000, 6, 7, QString(), W);
        g_ourSeconds = t.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(W.at(0, 0));
    }
    state.counters["seconds"] = g_ourSeconds;
}
BENCHMARK(BM_Nnmf)->Iterations(1)->Unit(benchmark::kMillisecond);

// Writes V and our loadings, lets scikit-learn factorise V, and scores our loadings by the best
// non-negative H for them.
void compareWithSklearn()
{
    vx::EngineDoubleMatrix V, W;
    makeMatrix(V);
    // Keep these arguments equal to the benchmark's, or the printed error belongs to a different
    // run than the printed time.
    vx::Math_NNMF(V, kFactors, 2000, 6, 7, QString(), W);
    QTemporaryDir dir;
    auto save = [&](const vx::EngineDoubleMatrix& m, const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        // 17 significant digits let a double survive the trip through text unchanged.
        out.setRealNumberPrecision(17);
        for (int i = 0; i < m.rowCount(); ++i)
            for (int j = 0; j < m.columnCount(i); ++j)
                out << m.at(i, j) << (j + 1 < m.columnCount(i) ? " " : "\n");
        return f.fileName();
    };
    const QString v = save(V, "v.txt"), w = save(W, "w.txt");
    QProcess p;
    // W is written one factor per line, so the script transposes it to 2000 x 10 before solving
    // for H column by column. Its clock covers only the fit, not the loading or that solving.
    p.start("/usr/bin/python3",
        { "-c",
            "import sys, time, numpy as np\n"
            "from scipy.optimize import nnls\n"
            "from sklearn.decomposition import NMF\n"
            "V = np.loadtxt(sys.argv[1]); A = np.loadtxt(sys.argv[2]).T\n"
            "H = np.column_stack([nnls(A, V[:, j])[0] for j in range(V.shape[1])])\n"
            "t = time.time(); m = NMF(n_components=A.shape[1], random_state=0, max_iter=2000); m.fit(V)\n"
            "print(time.time() - t, m.reconstruction_err_, np.linalg.norm(V - A @ H))\n",
            v, w });
    p.waitForFinished(600000);
    const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(' ');
    // A failed start or a script error leaves fewer than three fields; even empty output splits
    // into one.
    if (f.size() != 3) {
        std::printf("sklearn could not run: %s\n", p.readAllStandardError().constData());
        return;
    }
    // The script prints sklearn's error before the engine's, hence f[2] ahead of f[1].
    std::printf("nnmf 2000x1000 k=10  engine s: %.2f  sklearn s: %.2f  engine error: %.2f  sklearn error: %.2f\n",
        g_ourSeconds, f[0].toDouble(), f[2].toDouble(), f[1].toDouble());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareWithSklearn();
    return 0;
}
