// Stress majorization from a random or classical start, with the program-wide generator.
#include "clustering/Scaling.h"

#include "clustering/RunningCorrelation.h"

#include "data/transform/Formula.h"

#include <QElapsedTimer>

#include <cmath>
#include <stdexcept>

namespace vx
{

namespace
{

    // Lower triangle (i > j, from 0) row by row.
    inline size_t triangleIndex(int i, int j)
    {
        // Row i starts after the i (i - 1) / 2 cells of the rows above it: (1, 0) is cell 0, (2,
        // 0) is 1, (2, 1) is 2, and (3, 1) is 3 + 1 = 4. Callers must pass the larger index first;
        // swapped indices would address another pair's cell.
        return size_t(i) * size_t(i - 1) / 2 + size_t(j);
    }

    void configurationDistances(const Matrix2d& x, std::vector<double>& dist)
    {
        const int n = x.rows();
        const int dims = x.columns();
        // One cell per unordered pair, in the order triangleIndex gives, so the result lines up
        // cell by cell with what lowerTriangle makes of the dissimilarities.
        dist.assign(size_t(n) * size_t(n - 1) / 2, 0.0);
        for (int i = 1; i < n; ++i) {
            const double* xi = x.RowPtr(i + 1);
            for (int j = 0; j < i; ++j) {
                const double* xj = x.RowPtr(j + 1);
                double s = 0;
                for (int l = 0; l < dims; ++l)
                    s += (xi[l] - xj[l]) * (xi[l] - xj[l]);
                dist[triangleIndex(i, j)] = std::sqrt(s);
            }
        }
    }

    // One Guttman transform with unit weights: X' = (1 / n) B X, B_ij = -DHat_ij / Dist_ij off the
    // diagonal (0 where the points coincide), B_ii = minus the sum of the row's other cells.
    void guttmanTransform(const std::vector<double>& dhat, const std::vector<double>& dist, Matrix2d& x)
    {
        const int n = x.rows();
        const int dims = x.columns();
        // The new coordinates collect here because every row is computed from the old positions of
        // all points; writing into x at once would mix old and new ones. It also means that the
        // exception below leaves x untouched.
        std::vector<double> next(size_t(n) * size_t(dims), 0.0);
        for (int f = 0; f < n; ++f) {
            double* out = &next[size_t(f) * size_t(dims)];
            double diagonal = 0;
            for (int o = 0; o < n; ++o) {
                if (o == f)
                    continue;
                const size_t t = f > o ? triangleIndex(f, o) : triangleIndex(o, f);
                if (dhat[t] < 0)
                    throw std::runtime_error("Negative DHat!");
                // A pair placed too close gets a ratio above 1 and is pushed apart. Two points at
                // 0 and 1 on a line with a target of 3 give b = -3 and diagonal = 3, so their sums
                // are -3 and 3; divided by n = 2 they land at -1.5 and 1.5, exactly 3 apart.
                const double b = dist[t] != 0 ? -dhat[t] / dist[t] : 0.0;
                diagonal -= b;
                const double* xo = x.RowPtr(o + 1);
                for (int l = 0; l < dims; ++l)
                    out[l] += b * xo[l];
            }
            const double* xf = x.RowPtr(f + 1);
            for (int l = 0; l < dims; ++l)
                out[l] += diagonal * xf[l];
        }
        for (int f = 0; f < n; ++f)
            for (int l = 0; l < dims; ++l)
                x.Set(f + 1, l + 1, next[size_t(f) * size_t(dims) + size_t(l)] / n);
    }

    std::vector<double> lowerTriangle(const Matrix2d& d)
    {
        const int n = d.rows();
        // Only the cells below the diagonal are read, so the iterations ignore the diagonal and
        // the upper half of the matrix, whereas DoubleCenter works on all of its cells.
        std::vector<double> t(size_t(n) * size_t(std::max(n - 1, 0)) / 2);
        for (int i = 1; i < n; ++i)
            for (int j = 0; j < i; ++j)
                t[triangleIndex(i, j)] = d.Get(i + 1, j + 1);
        return t;
    }

} // namespace

qint32 RandomConfiguration(Matrix2d& configuration, FormulaRandom& random)
{
    // Read before the first draw, so that the value returned belongs to the state from which the
    // whole configuration is drawn. The draws go row by row; another order would give other points
    // for the same seed.
    const qint32 used = qint32(random.seed);
    for (int r = 1; r <= configuration.rows(); ++r)
        for (int c = 1; c <= configuration.columns(); ++c)
            configuration.Set(r, c, 10 * random.uniform() - 5);
    return used;
}

void DoubleCenter(Matrix2d& b)
{
    const int n = b.rows();
    if (n == 0)
        return;
    // The sums are taken over the transformed cells and must be complete before any cell is
    // centred, hence the two passes. Two items 2 apart give cells 0, -2, -2, 0, row and column
    // sums of -2 and a total of -4; cell (1, 1) becomes 0 + 1 + 1 - 1 = 1 and cell (1, 2) becomes
    // -1.
    std::vector<double> rowSums(size_t(n), 0.0), columnSums(size_t(n), 0.0);
    double total = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double d = b.Get(i, j);
            const double v = -d * d / 2;
            b.Set(i, j, v);
            rowSums[size_t(i - 1)] += v;
            columnSums[size_t(j - 1)] += v;
            total += v;
        }
    const double nn = double(n) * double(n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            b.Set(i, j, b.Get(i, j) - rowSums[size_t(i - 1)] / n - columnSums[size_t(j - 1)] / n + total / nn);
}

double ComputeStress(const std::vector<double>& distances, const std::vector<double>& disparities)
{
    // The residual is measured against the squared distances, not the disparities: distances 3 and
    // 4 with disparities 3 and 3 give sqrt(1 / 25) = 0.2. The disparities must have at least as
    // many cells as the distances.
    double residual = 0, norm = 0;
    for (size_t t = 0; t < distances.size(); ++t) {
        const double e = distances[t] - disparities[t];
        residual += e * e;
        norm += distances[t] * distances[t];
    }
    return norm > 0 ? std::sqrt(residual / norm) : 0.0;
}

void ScalingEngine::Execute(const Matrix2d& dissimilarities, int dims, int maxIterations, double tolerance)
{
    stop = false;
    failure.clear();
    dimensions = dims;
    QElapsedTimer clock;
    clock.start();
    busy = true;
    FormulaRandom& random = *random_;
    // This comes before the explicit seed is stored below, so a seed other than 0 has the last
    // word.
    random.reseed();
    const int n = dissimilarities.rows();
    try {
        configuration = Matrix2d(n, dims);
        if (seed != 0)
            random.seed = quint32(seed);
        // Drawn for a classical start too, which then overwrites it column by column. If that
        // start throws, the random coordinates it has not replaced are what the run continues
        // from.
        seedUsed = RandomConfiguration(configuration, random);
        randomStart = !classicalStart;
        if (classicalStart)
            ClassicalScaling(dissimilarities, 1e-8, 1000);
        // scale must be set by now. At its default of 0 this would move every point to the origin,
        // and since coinciding points contribute nothing to a transform, the iterations could not
        // separate them again.
        NormalizeConfiguration();
        // A failed classical start is told, but the run goes on from where it stopped; a failed iteration
        // leaves the configuration as its last completed transform left it.
        const QString startFailure = failure;
        Iterate(dissimilarities, maxIterations, tolerance);
        // Comparing with the earlier text lets a run whose classical start failed still be
        // rescaled as long as the iterations add no failure. The stress is not recomputed: it
        // remains that of the configuration before this rescaling.
        if (failure == startFailure)
            NormalizeConfiguration();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    elapsed = double(clock.nsecsElapsed()) / 1e9;
    busy = false;
}

void ScalingEngine::ClassicalScaling(const Matrix2d& dissimilarities, double tolerance, int maxIterations)
{
    const int n = dissimilarities.rows();
    const int dims = configuration.columns();
    try {
        // DoubleCenter overwrites its argument, so it gets a copy; Iterate still needs the
        // dissimilarities as they are.
        Matrix2d b(n, n);
        b.Assign(dissimilarities);
        DoubleCenter(b);
        Matrix2d vectors(n, dims);
        HugeDoubleArray values(dims);
        // No more than n pairs can be asked for, so with 2 items in 3 dimensions the third value
        // stays 0. The returned code is not examined: a pair the solver did not find shows up as a
        // zero eigenvalue and is handled below.
        EigenDecompose(b, vectors, values, tolerance, maxIterations, std::min(dims, n));
        FormulaRandom& random = *random_;
        for (int l = 1; l <= dims; ++l) {
            // A dimension without an eigenpair gets random coordinates, because a column of zeros
            // would stay zero through every transform and the dimension would be lost. The other
            // columns are taken without weighting by their eigenvalues, as NormalizeConfiguration
            // gives each dimension the same range anyway.
            const bool zero = values.Get(l) == 0;
            for (int r = 1; r <= n; ++r)
                configuration.Set(r, l, zero ? 10 * random.uniform() : vectors.Get(r, l));
        }
    } catch (const std::exception& e) {
        // The caller shows the failure with the map where it stopped; the reason goes with it.
        failure = e.what()[0] ? QString::fromUtf8(e.what()) : QStringLiteral("Error");
    }
}

void ScalingEngine::NormalizeConfiguration()
{
    for (int l = 1; l <= configuration.columns(); ++l) {
        double m = 0;
        for (int r = 1; r <= configuration.rows(); ++r)
            m = std::max(m, std::fabs(configuration.Get(r, l)));
        if (m == 0)
            continue; // an all-zero dimension cannot be rescaled: it stays at 0
        // Signs and proportions within the dimension are kept: with scale 10, coordinates 2 and -4
        // become 5 and -10. Each dimension has its own factor, so proportions between dimensions
        // change.
        for (int r = 1; r <= configuration.rows(); ++r)
            configuration.Set(r, l, configuration.Get(r, l) * scale / m);
    }
}

void ScalingEngine::Iterate(const Matrix2d& dissimilarities, int maxIterations, double tolerance)
{
    // The dissimilarities themselves serve as the disparities and stay fixed for the whole loop.
    const std::vector<double> dhat = lowerTriangle(dissimilarities);
    std::vector<double> dist;
    configurationDistances(configuration, dist);
    stress = ComputeStress(dist, dhat);
    iterations = 0;
    if (maxIterations < 1)
        return;
    try {
        for (int i = 1;; ++i) {
            // dist must belong to the current configuration here, which is why it is recomputed
            // right after each transform and once before the loop.
            guttmanTransform(dhat, dist, configuration);
            configurationDistances(configuration, dist);
            const double previous = stress;
            stress = ComputeStress(dist, dhat);
            iterations = i;
            if (progress)
                progress(i);
            // The first iteration is exempt from both limits, so maxIterations = 1 still runs two:
            // at i = 2 the test 2 < 1 ends the loop. The stop flag is looked at after progress has
            // been called, so a callback that sets it ends the run with this iteration complete.
            const bool more = i <= 1 || (i < maxIterations && std::fabs(stress - previous) >= tolerance);
            if (!more || stop)
                break;
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
}

double ScalingEngine::PointDistance(int a, int b) const
{
    // Any value of dimensions other than 2 counts as 3; the bound in the loop keeps a
    // configuration with fewer columns from being read past its end.
    const int dims = dimensions == 2 ? 2 : 3;
    double s = 0;
    for (int l = 1; l <= std::min(dims, configuration.columns()); ++l) {
        const double d = configuration.Get(a, l) - configuration.Get(b, l);
        s += d * d;
    }
    return std::sqrt(s);
}

double ScalingEngine::GetFitCorrelation(const Matrix2d& dissimilarities) const
{
    const int n = dissimilarities.rows();
    RunningCorrelation r;
    // Each pair enters twice and the diagonal adds n points at (0, 0): 3 items give 9 entries, 3
    // of them zeros. These zeros shift the means, so the result differs from a correlation over
    // the lower triangle alone.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            r.add(i == j ? 0.0 : dissimilarities.Get(i, j), i == j ? 0.0 : PointDistance(i, j));
    return r.result();
}

void ScalingEngine::FreeResults()
{
    // Only the coordinates are released; stress, iterations and the other results keep their
    // values.
    configuration = Matrix2d();
}

} // namespace vx
