// Correspondence analysis by reciprocal averaging, with detrending, rescaling and downweighting.
#include "clustering/CorrespondenceAnalysis.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace vx::ca
{

// The result v must already be sized by the caller and must not be the same vector as u: mode 1
// would read cells it has just overwritten, and mode 0 clears v before reading u. The length of u
// is asserted, that of v is not.
void MultiplyMatrixVector(const CaMatrix& data, const CaVector& u, CaVector& v, int mode)
{
    const int rows = data.rows();
    const int cols = data.columns();
    if (mode == 1) {
        assert(u.length() == cols);
        for (int r = 1; r <= rows; ++r) {
            const double* a = data.row(r);
            double s = 0;
            for (int c = 0; c < cols; ++c)
                s += a[c] * u[c + 1];
            v[r] = s;
        }
    } else if (mode == 0) {
        assert(u.length() == rows);
        for (int c = 1; c <= cols; ++c)
            v[c] = 0;
        // The transposed product also walks the table row by row, adding the share of row r to the
        // whole of v, so memory is read contiguously. This is why v has to be zeroed first.
        for (int r = 1; r <= rows; ++r) {
            const double* a = data.row(r);
            const double ur = u[r];
            for (int c = 0; c < cols; ++c)
                v[c + 1] += a[c] * ur;
        }
    } else {
        throw InvalidMatrixMultError("Invalid matrix multiplication");
    }
}

namespace
{

    // Scans entries 1..n. With n = 0 both results keep their start values of -1e307 and 1e307.
    void findMaxMin(const CaVector& v, int n, double& largest, double& smallest)
    {
        largest = -1e307;
        smallest = 1e307;
        for (int i = 1; i <= n; ++i) {
            largest = std::max(largest, v[i]);
            smallest = std::min(smallest, v[i]);
        }
    }

    // The working storage of one run.
    class Analysis
    {
    public:
        // Holds references, so the matrix, options and results must outlive the run, and
        // downweighting changes the caller's cells. prepare() has to come before extractAxes(),
        // which divides by the totals and the total inertia set there.
        Analysis(CaMatrix& data, const CaOptions& options, CaResults& results)
            : a(data)
            , opt(options)
            , res(results)
            , nr(data.rows())
            , nc(data.columns())
            , R(nr)
            , C(nc)
            , w(nc)
            , rowMass(nr)
            , x(nc)
            , y(nr)
        {
        }

        void prepare()
        {
            computeTotals(true);
            // Later steps divide by R[r] and C[c], so an empty row or column has to stop the run
            // here, before the inertia is summed.
            for (int r = 1; r <= nr; ++r)
                if (R[r] == 0)
                    throw ZeroTotalError(
                        QStringLiteral("Variable %1 has a total of 0; this analysis cannot be computed.")
                            .arg(r)
                            .toStdString());
            for (int c = 1; c <= nc; ++c)
                if (C[c] == 0)
                    throw ZeroTotalError(QStringLiteral("Case %1 has a total of 0; this analysis cannot be computed.")
                                             .arg(c)
                                             .toStdString());
            if (opt.downweight) {
                downweightRareVariables();
                computeTotals(false); // the masses follow the weighted cells
            }
            // The total inertia is the sum of a(r, c)^2 / (R[r] C[c]), less 1 for the trivial
            // solution in which all scores are equal. A 2 x 2 table with 1 on the diagonal and 0
            // elsewhere gives 1 + 1 - 1 = 1; one filled with ones gives 4 * 1/4 - 1 = 0.
            totalInertia = 0;
            for (int r = 1; r <= nr; ++r) {
                const double* row = a.row(r);
                for (int c = 1; c <= nc; ++c)
                    totalInertia += row[c - 1] * row[c - 1] / (R[r] * C[c]);
            }
            totalInertia -= 1;
        }

        // Works in two rounds. The first extracts the axes and stores their unscaled scores,
        // because the later axes are detrended or orthogonalised against them; the second rebuilds
        // the case scores and scales the axes that are kept. Scaling inside the first round would
        // spoil the projections in orthogonalizeToAxis().
        void extractAxes(int& axes)
        {
            double cumulative = 0;
            // The value nr stands for "no degenerate axis so far". When axis 3 of 4 is the first
            // degenerate one, good becomes 2 and the caller gets 2 axes back.
            int good = nr;
            segmentOf.assign(size_t(axes) + 1, std::vector<int>(size_t(nc) + 1, 0));
            for (int k = 1; k <= axes; ++k) {
                bool degenerate = false;
                bool notConverged = false;
                const double e = extractAxis(k, degenerate, notConverged);
                res.noMoreAxes = degenerate;
                if (!degenerate) {
                    res.axisSummary(1, k) = e;
                    // With a total inertia of 0.5, eigenvalues of 0.3 and 0.1 give 60 and 20
                    // percent, and 60 and 80 cumulative.
                    res.axisSummary(2, k) = 100 * e / totalInertia;
                    cumulative += e;
                    res.axisSummary(3, k) = 100 * cumulative / totalInertia;
                } else if (good == nr) {
                    good = k - 1;
                }
                if (notConverged)
                    res.notConvergedAxes << QString::number(k);
                // The segments come from the normalised x that extractAxis() has just left, so
                // this must run before the next axis overwrites x.
                if (opt.detrend)
                    assignSegments(k);
                for (int c = 1; c <= nc; ++c)
                    res.caseScores(k, c) = x[c];
                for (int r = 1; r <= nr; ++r)
                    res.variableScores(r, k) = y[r];
            }
            res.notConverged = !res.notConvergedAxes.isEmpty();
            if (good < axes)
                axes = good;
            for (int k = 1; k <= axes; ++k) {
                CaVector v(nr);
                for (int r = 1; r <= nr; ++r)
                    v[r] = res.variableScores(r, k);
                // Case scores become the weighted averages of the variable scores. This puts them
                // on the scale of y, which for a rescaled axis differs from the unit-variance x
                // stored in the first round.
                MultiplyMatrixVector(a, v, x, 0);
                for (int c = 1; c <= nc; ++c)
                    res.caseScores(k, c) = x[c] / C[c];
                scaleAxis(k);
            }
        }

    private:
        // Fills the row and column totals, the grand total N and the masses (totals divided by N).
        // The sign check is needed on the first call only: downweighting multiplies cells by
        // positive factors, so no new negatives can appear.
        void computeTotals(bool checkSign)
        {
            N = 0;
            for (int c = 1; c <= nc; ++c)
                C[c] = 0;
            for (int r = 1; r <= nr; ++r) {
                const double* row = a.row(r);
                R[r] = 0;
                for (int c = 1; c <= nc; ++c) {
                    const double v = row[c - 1];
                    if (checkSign && v < 0)
                        throw NegativeDatumError(QStringLiteral("A negative data value was found in variable %1; this "
                                                                "analysis cannot be used with negative data.")
                                                     .arg(r)
                                                     .toStdString());
                    R[r] += v;
                    C[c] += v;
                }
                N += R[r];
            }
            for (int c = 1; c <= nc; ++c)
                w[c] = C[c] / N;
            for (int r = 1; r <= nr; ++r)
                rowMass[r] = R[r] / N;
        }

        // Rows whose effective number of occurrences is below a fifth of the largest one are
        // scaled down in proportion. If the largest is 20, the limit is 4, and a row with 2 has
        // its cells multiplied by 2 / 4 = 0.5.
        void downweightRareVariables()
        {
            std::vector<double> effective(size_t(nr) + 1, 0.0);
            double largest = 0;
            for (int r = 1; r <= nr; ++r) {
                const double* row = a.row(r);
                double s = 0, q = 1e-15;
                for (int c = 0; c < nc; ++c) {
                    s += row[c];
                    q += row[c] * row[c];
                }
                // The squared sum over the sum of squares counts equal cells: 2, 2, 2, 0 gives 36
                // / 12 = 3. Uneven cells give a smaller number. The 1e-15 in q keeps the divisor
                // above zero.
                effective[size_t(r)] = s * s / q;
                largest = std::max(largest, effective[size_t(r)]);
            }
            const double limit = largest / 5;
            for (int r = 1; r <= nr; ++r) {
                if (effective[size_t(r)] >= limit)
                    continue;
                const double f = effective[size_t(r)] / limit;
                double* row = a.row(r);
                for (int c = 0; c < nc; ++c)
                    row[c] *= f;
            }
        }

        // The weighted mean of u, since the weights w are the column masses and add up to 1.
        // wdot() is the matching inner product; on centred vectors it gives variances and
        // covariances.
        double wsum(const CaVector& u) const
        {
            double s = 0;
            for (int c = 1; c <= nc; ++c)
                s += w[c] * u[c];
            return s;
        }
        double wdot(const CaVector& u, const CaVector& v) const
        {
            double s = 0;
            for (int c = 1; c <= nc; ++c)
                s += w[c] * u[c] * v[c];
            return s;
        }

        // Subtracts the projection of v on axis j. No division by the axis's length is needed
        // because extractAxis() leaves the stored scores with weighted variance 1; a degenerate
        // axis is stored as zeros and so removes nothing.
        void orthogonalizeToAxis(CaVector& v, int j)
        {
            double p = 0;
            for (int c = 1; c <= nc; ++c)
                p += v[c] * w[c] * res.caseScores(j, c);
            for (int c = 1; c <= nc; ++c)
                v[c] -= p * res.caseScores(j, c);
        }

        // Removes from v its smoothed trend along axis j: the weighted mean over three
        // neighbouring segments, then the plain mean of three such means. Cases lie in segments
        // 3..S - 2, so the two empty segments at either end let both windows run without edge
        // cases. With S = 5 every case is in segment 3 and the step merely subtracts the weighted
        // mean.
        void detrendBySegments(CaVector& v, int j)
        {
            const int S = opt.segments;
            std::vector<double> Z(size_t(S) + 2, 0.0), W(size_t(S) + 2, 0.0), A(size_t(S) + 2, 0.0);
            const std::vector<int>& seg = segmentOf[size_t(j)];
            for (int c = 1; c <= nc; ++c) {
                Z[size_t(seg[size_t(c)])] += v[c] * C[c];
                W[size_t(seg[size_t(c)])] += C[c];
            }
            // A has to be complete before Z is overwritten below, as Z still holds the segment
            // sums here. The 1e-15 keeps a window without cases from dividing by zero.
            for (int s = 2; s <= S - 1; ++s)
                A[size_t(s)] = (Z[size_t(s - 1)] + Z[size_t(s)] + Z[size_t(s + 1)])
                    / (W[size_t(s - 1)] + W[size_t(s)] + W[size_t(s + 1)] + 1e-15);
            for (int s = 3; s <= S - 2; ++s)
                Z[size_t(s)] = (A[size_t(s - 1)] + A[size_t(s)] + A[size_t(s + 1)]) / 3;
            for (int c = 1; c <= nc; ++c)
                v[c] -= Z[size_t(seg[size_t(c)])];
        }

        // u in, v out (may be the same vector); y is set on the way.
        void reciprocalAveragingStep(const CaVector& u, CaVector& v, int k)
        {
            // u is used up in forming y before v is written, which is what allows both to be the
            // same vector.
            MultiplyMatrixVector(a, u, y, 1);
            for (int r = 1; r <= nr; ++r)
                y[r] /= R[r];
            MultiplyMatrixVector(a, y, v, 0);
            for (int c = 1; c <= nc; ++c)
                v[c] /= C[c];
            if (k < 2)
                return;
            if (opt.detrend) {
                for (int j = 1; j <= k - 1; ++j)
                    detrendBySegments(v, j);
                // The axes are visited up and then down again, for k = 4 in the order 1, 2, 3, 2,
                // 1, because removing a trend along a later axis can bring one back along an
                // earlier axis.
                for (int j = k - 2; j >= 1; --j)
                    detrendBySegments(v, j);
            } else {
                for (int j = 1; j <= k - 1; ++j)
                    orthogonalizeToAxis(v, j);
            }
        }

        // Finds axis k and leaves its case scores in x and its variable scores in y. Each round
        // builds up to four orthonormal vectors from successive averaging steps, solves the small
        // tridiagonal problem they span and restarts from the best combination. It returns 0 with
        // x and y zeroed when no variation is left.
        double extractAxis(int k, bool& degenerate, bool& notConverged)
        {
            const double T = opt.tolerance;
            const double T10 = 10 * T;
            CaVector y2(nc), y3(nc), y4(nc), y5(nc);
            degenerate = false;
            // An uneven start vector, so that centring does not reduce it to zero.
            for (int c = 1; c <= nc; ++c)
                x[c] = c;
            x[1] = -0.1;
            reciprocalAveragingStep(x, x, k);
            double eigenSum = 0, b1 = 0, a11 = 0;
            for (int i = 1;; ++i) {
                // Centring removes the trivial constant solution, which averaging reproduces
                // unchanged and which would otherwise win over the real axes.
                const double mean = wsum(x);
                for (int c = 1; c <= nc; ++c)
                    x[c] -= mean;
                const double s = std::sqrt(wdot(x, x));
                // Nothing but rounding is left after centring, so there is no further axis to
                // find.
                if (s < 1e-15) {
                    degenerate = true;
                    break;
                }
                for (int c = 1; c <= nc; ++c)
                    x[c] /= s;
                reciprocalAveragingStep(x, y2, k);
                double o = wsum(y2);
                a11 = wdot(x, y2);
                eigenSum = 0;
                for (int c = 1; c <= nc; ++c)
                    eigenSum += w[c] * (y2[c] - o) * (y2[c] - o);
                for (int c = 1; c <= nc; ++c)
                    y2[c] = y2[c] - o - a11 * x[c];
                // y2 now holds what averaging adds to x beyond its mean and a multiple of itself.
                // Its length b1 is therefore the distance of x from being a solution, and serves
                // as the convergence measure.
                b1 = std::sqrt(wdot(y2, y2));
                for (int c = 1; c <= nc; ++c)
                    y2[c] /= b1;
                // The test comes before x is recombined, so eigenSum and a11 belong to the x that
                // is kept. Round 17 is the last and makes just this one averaging step.
                if (b1 < T10 || i >= 17)
                    break;
                double a22 = 0, a33 = 0, a44 = 0, b2 = 0, b3 = 0;
                reciprocalAveragingStep(y2, y3, k);
                o = wsum(y3);
                a22 = wdot(y2, y3);
                const double c1 = wdot(x, y3);
                for (int c = 1; c <= nc; ++c)
                    y3[c] = y3[c] - o - a22 * y2[c] - c1 * x[c];
                b2 = std::sqrt(wdot(y3, y3));
                if (b2 > T10) {
                    for (int c = 1; c <= nc; ++c)
                        y3[c] /= b2;
                    reciprocalAveragingStep(y3, y4, k);
                    o = wsum(y4);
                    a33 = wdot(y3, y4);
                    const double c2 = wdot(x, y4);
                    const double c3 = wdot(y2, y4);
                    for (int c = 1; c <= nc; ++c)
                        y4[c] = y4[c] - o - a33 * y3[c] - c2 * x[c] - c3 * y2[c];
                    b3 = std::sqrt(wdot(y4, y4));
                    if (b3 > T10) {
                        for (int c = 1; c <= nc; ++c)
                            y4[c] /= b3;
                        reciprocalAveragingStep(y4, y5, k);
                        a44 = wdot(y4, y5);
                    } else {
                        b3 = 0;
                    }
                } else {
                    // With b2 = 0, and a33, a44 and b3 still 0, the products below set z[2] and
                    // z[3] to exactly 0. The unnormalised y3 and the y4 of an earlier round then
                    // add nothing to x. Setting b3 = 0 above drops y4 in the same way.
                    b2 = 0;
                }
                // Power iteration on the tridiagonal matrix (a11..a44 on the diagonal, b1..b3 beside it).
                const double d[4] = { a11, a22, a33, a44 };
                const double e[3] = { b1, b2, b3 };
                const auto times = [&](const double* in, double* out) {
                    for (int m = 0; m < 4; ++m) {
                        double s2 = d[m] * in[m];
                        if (m > 0)
                            s2 += e[m - 1] * in[m - 1];
                        if (m < 3)
                            s2 += e[m] * in[m + 1];
                        out[m] = s2;
                    }
                };
                double z[4] = { 1, 0.1, 0.01, 0.001 };
                double u[4];
                for (int j = 1; j <= 100; ++j) {
                    // Two products per pass, so for a unit z the norm n approaches the square of
                    // the eigenvalue, and u divided by sqrt(n) approaches z. With an eigenvalue of
                    // 0.5, n tends to 0.25 and u to 0.5 z. Every fifth pass compares the two and
                    // stops once they agree within the tolerance.
                    times(z, u);
                    times(u, z);
                    const double n = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2] + z[3] * z[3]);
                    for (double& zi : z)
                        zi /= n;
                    if (j % 5 == 0) {
                        const double sn = std::sqrt(n);
                        double res2 = 0;
                        for (int m = 0; m < 4; ++m)
                            res2 += (z[m] - u[m] / sn) * (z[m] - u[m] / sn);
                        if (std::sqrt(res2) < T)
                            break;
                    }
                }
                // The combination is not normalised here; the head of the loop centres and scales
                // it.
                for (int c = 1; c <= nc; ++c)
                    x[c] = z[0] * x[c] + z[1] * y2[c] + z[2] * y3[c] + z[3] * y4[c];
            }
            // x has variance 1, and averaging multiplies a solution by its eigenvalue, so the
            // standard deviation of the averaged vector is the eigenvalue.
            double eigenvalue = degenerate ? 0 : std::sqrt(eigenSum);
            notConverged = b1 > T10 && !degenerate;
            if (eigenvalue < 1e-15)
                degenerate = true;
            if (degenerate) {
                for (int c = 1; c <= nc; ++c)
                    x[c] = 0;
                for (int r = 1; r <= nr; ++r)
                    y[r] = 0;
                notConverged = false;
                return 0;
            }
            double largest, smallest;
            findMaxMin(x, nc, largest, smallest);
            // The sign of an axis is arbitrary; the longer end is made the positive one. Scores
            // from -3 to 2 become -2 to 3.
            if (-smallest > largest)
                for (int c = 1; c <= nc; ++c)
                    x[c] = -x[c];
            const bool rescaled = opt.detrend && opt.rescalings != 0;
            if (rescaled) {
                // The variable scores of the oriented axis first, then the cases' averages of them.
                MultiplyMatrixVector(a, x, y, 1);
                for (int r = 1; r <= nr; ++r)
                    y[r] /= R[r];
                MultiplyMatrixVector(a, y, x, 0);
                for (int c = 1; c <= nc; ++c)
                    x[c] /= C[c];
                // An axis with a11 above 0.999 keeps its plain averages. Otherwise each call makes
                // two passes itself, so the default of 4 rescalings runs 8.
                if (a11 <= 0.999)
                    for (int p = 0; p < opt.rescalings; ++p)
                        rescaleAxis();
            } else {
                // This last step sets y from the final unit-variance x. Since s below is then
                // close to the eigenvalue e, dividing both by s returns x to variance 1 and gives
                // y a variance of about 1 / e, which scaleAxis() counts on.
                reciprocalAveragingStep(x, x, k);
                const double mean = wsum(x);
                for (int c = 1; c <= nc; ++c)
                    x[c] -= mean;
            }
            const double s = std::sqrt(wdot(x, x));
            for (int c = 1; c <= nc; ++c)
                x[c] /= s;
            // Rescaled variable scores keep the units rescaleAxis() gave them; extractAxes() later
            // derives the case scores from them. x is normalised regardless, for use with the
            // later axes.
            if (!(opt.detrend && opt.rescalings >= 1))
                for (int r = 1; r <= nr; ++r)
                    y[r] /= s;
            return eigenvalue;
        }

        // Cuts the range of x into S - 4 equal segments numbered 3..S - 2. With S = 30 and scores
        // from -1 to 1.6 the width is 0.1, and a score of 0.05 falls in trunc(10.5) + 3 = 13. The
        // largest score would land one segment too far and is clamped back. A degenerate axis has
        // no range, so its width becomes 1 and its cases share segment 3.
        void assignSegments(int k)
        {
            const int S = opt.segments;
            double largest, smallest;
            findMaxMin(x, nc, largest, smallest);
            double width = (largest - smallest) / (S - 4);
            if (width < 1e-10)
                width = 1;
            for (int c = 1; c <= nc; ++c) {
                int s = int(std::trunc((x[c] - smallest) / width)) + 3;
                segmentOf[size_t(k)][size_t(c)] = std::clamp(s, 3, std::max(3, S - 2));
            }
        }

        // Smooths entries 1..n with weights 1/4, 1/2, 1/4; the end weights of 3/4 and 1/4 preserve
        // the total. It stops three passes after the last input with a value of 0 or less in
        // entries 2..n, or after three passes if there was none, and at 50 at the latest. This
        // spreads values into empty segments before the caller divides by them.
        static void smoothSegments(std::vector<double>& z, int n)
        {
            int counter = 1;
            std::vector<double> old;
            for (int pass = 0; pass < 50; ++pass) {
                old = z;
                bool positive = true;
                for (int s = 2; s <= n; ++s)
                    if (old[size_t(s)] <= 0)
                        positive = false;
                if (n == 1) {
                    z[1] = old[1];
                } else {
                    z[1] = 0.75 * old[1] + 0.25 * old[2];
                    for (int s = 2; s <= n - 1; ++s)
                        z[size_t(s)] = 0.25 * old[size_t(s - 1)] + 0.5 * old[size_t(s)] + 0.25 * old[size_t(s + 1)];
                    z[size_t(n)] = 0.25 * old[size_t(n - 1)] + 0.75 * old[size_t(n)];
                }
                if (!positive)
                    counter = 0;
                if (++counter >= 4)
                    break;
            }
        }

        // Sums over the cases of each segment the dispersion of the variable scores about the case
        // score (ZV) and the matching correction (ZN). As a side effect x and y are shifted so
        // that the lowest case score is 0, which rescaleAxis() relies on when it takes the largest
        // x as the axis length.
        void measureSegments(int n, std::vector<double>& ZN, std::vector<double>& ZV)
        {
            // The tiny negative start marks a segment without cases as not positive, so
            // smoothSegments() goes on until its neighbours have filled it.
            ZN.assign(size_t(n) + 1, -1e-20);
            ZV.assign(size_t(n) + 1, -1e-20);
            double largest, smallest;
            findMaxMin(x, nc, largest, smallest);
            const double width = (largest - smallest) / n;
            for (int c = 1; c <= nc; ++c)
                x[c] -= smallest;
            for (int r = 1; r <= nr; ++r)
                y[r] -= smallest;
            std::vector<double> q(size_t(nc) + 1, 0.0), d(size_t(nc) + 1, 2e-20);
            for (int r = 1; r <= nr; ++r) {
                const double* row = a.row(r);
                for (int c = 1; c <= nc; ++c) {
                    const double v = row[c - 1];
                    q[size_t(c)] += v * v;
                    d[size_t(c)] += v * (x[c] - y[r]) * (x[c] - y[r]);
                }
            }
            for (int c = 1; c <= nc; ++c) {
                // f is the sum of squared proportions in the case: cells 2, 2 give 8 / 16 = 0.5
                // and add 0.5 to ZN. A case with a single non-zero cell gives 1, and the cap makes
                // it add 0.0001 instead of nothing.
                const double f = std::min(q[size_t(c)] / (C[c] * C[c]), 0.9999);
                const double dc = d[size_t(c)] / C[c];
                const int seg = width > 0 ? std::clamp(int(std::trunc(x[c] / width)) + 1, 1, n) : 1;
                ZV[size_t(seg)] += dc;
                ZN[size_t(seg)] += 1 - f;
            }
        }

        // Both passes divide the scores so that the mean within-case dispersion is about 1; the
        // first also stretches and shrinks parts of the axis to even that dispersion out along it.
        // The variable scores carry the change, and the cases are recomputed from them at the end
        // of each pass.
        void rescaleAxis()
        {
            std::vector<double> ZN, ZV;
            for (int pass = 1; pass <= 2; ++pass) {
                int n = 20;
                measureSegments(n, ZN, ZV);
                smoothSegments(ZV, n);
                smoothSegments(ZN, n);
                double sum = 0;
                for (int s = 1; s <= n; ++s)
                    sum += ZV[size_t(s)] / ZN[size_t(s)];
                const double sd = std::sqrt(sum / n);
                for (int c = 1; c <= nc; ++c)
                    x[c] /= sd;
                for (int r = 1; r <= nr; ++r)
                    y[r] /= sd;
                double L = 0;
                for (int c = 1; c <= nc; ++c)
                    L = std::max(L, x[c]);
                if (pass == 1 && L > 0) {
                    // About five segments per unit of length, from 10 to 45: L = 3.2 gives
                    // trunc(16) + 1 = 17.
                    n = std::clamp(int(std::trunc(5 * L)) + 1, 10, 45);
                    measureSegments(n, ZN, ZV);
                    smoothSegments(ZV, n);
                    smoothSegments(ZN, n);
                    double S = 0;
                    for (int s = 1; s <= n; ++s) {
                        // The new length of a segment is smaller where the dispersion is larger.
                        // The 0.2 / L term limits how long a segment with hardly any dispersion
                        // can become.
                        ZV[size_t(s)] = 1 / std::sqrt(0.2 / L + ZV[size_t(s)] / ZN[size_t(s)]);
                        S += ZV[size_t(s)];
                    }
                    std::vector<double> B(size_t(n) + 2, 0.0);
                    for (int s = 1; s <= n; ++s) {
                        // The new lengths are scaled to add up to L again, and B[s] is the new
                        // start of segment s.
                        ZV[size_t(s)] *= L / S;
                        B[size_t(s + 1)] = B[size_t(s)] + ZV[size_t(s)];
                    }
                    const double width = L / n;
                    for (int r = 1; r <= nr; ++r) {
                        // Linear interpolation within the segment: y / width = 2.25 gives g = 3
                        // and B[3] + 0.25 * ZV[3]. Variable scores can lie outside the range of
                        // the cases; these are carried on along the first or last segment, as with
                        // -0.4, which becomes -0.4 * ZV[1].
                        const int g = std::clamp(int(std::trunc(y[r] / width)) + 1, 1, n);
                        y[r] = B[size_t(g)] + (y[r] / width - (g - 1)) * ZV[size_t(g)];
                    }
                }
                // Centre the variable scores by the row masses; the cases follow as their averages.
                double mean = 0;
                for (int r = 1; r <= nr; ++r)
                    mean += rowMass[r] * y[r];
                for (int r = 1; r <= nr; ++r)
                    y[r] -= mean;
                MultiplyMatrixVector(a, y, x, 0);
                for (int c = 1; c <= nc; ++c)
                    x[c] /= C[c];
            }
        }

        // Brings the scores of axis k to the reported scale. It expects case scores already
        // rebuilt as averages of the variable scores, and must run once per axis because it
        // multiplies or shifts them in place.
        void scaleAxis(int k)
        {
            const double e = res.axisSummary(1, k);
            double caseFactor = 1, variableFactor = 1;
            if (opt.detrend && opt.rescalings > 0) {
                double m = 1e307;
                // A rescaled axis is already in units of dispersion, so it is just moved to start
                // at the lowest case. The variables shift by the same amount to stay in place
                // relative to the cases.
                for (int c = 1; c <= nc; ++c)
                    m = std::min(m, res.caseScores(k, c));
                for (int c = 1; c <= nc; ++c)
                    res.caseScores(k, c) -= m;
                for (int r = 1; r <= nr; ++r)
                    res.variableScores(r, k) -= m;
                return;
            }
            if (opt.detrend) {
                double D = 0;
                for (int r = 1; r <= nr; ++r)
                    for (int c = 1; c <= nc; ++c) {
                        const double diff = res.caseScores(k, c) - res.variableScores(r, k);
                        D += diff * diff * a(r, c);
                    }
                // Makes the mean squared distance between a case and its variables, weighted by
                // the cells, equal to 1: N = 100 and D = 25 give a factor of 2.
                caseFactor = variableFactor = D > 0 ? std::sqrt(N / D) : 1;
            } else {
                const int s = int(opt.scaling);
                // The comparison depends on the Hill members of CaScaling having the values 3 to
                // 5. An eigenvalue of 0.36 gives h = 1 / sqrt(0.64) = 1.25; close to 1 the factor
                // is left out, as it would grow without bound.
                const double h = (s >= 3 && e < 0.999) ? 1 / std::sqrt(1 - e) : 1;
                // On entry the case scores have variance 1 and the variable scores about 1 / e.
                // With e = 0.25, ByCase turns 1 and 4 into 0.25 and 1, ByVariable into 1 and 0.25,
                // and Symmetrical into 0.25 and 0.25, so a principal set has variance e and a
                // standard one 1.
                switch (opt.scaling) {
                case CaScaling::ByCase:
                case CaScaling::ByCaseHill:
                    caseFactor = std::sqrt(e) * h;
                    variableFactor = std::sqrt(e) * h;
                    break;
                case CaScaling::ByVariable:
                case CaScaling::ByVariableHill:
                    caseFactor = h;
                    variableFactor = e * h;
                    break;
                case CaScaling::Symmetrical:
                case CaScaling::SymmetricalHill:
                    caseFactor = std::sqrt(e) * h;
                    variableFactor = e * h;
                    break;
                }
            }
            for (int c = 1; c <= nc; ++c)
                res.caseScores(k, c) *= caseFactor;
            for (int r = 1; r <= nr; ++r)
                res.variableScores(r, k) *= variableFactor;
        }

        CaMatrix& a;
        const CaOptions& opt;
        CaResults& res;
        // nr and nc must stay declared ahead of the vectors, which are sized from them during
        // construction.
        const int nr;
        const int nc;
        CaVector R, C, w, rowMass;
        // The current axis's case scores (x) and variable scores (y), shared by the steps. Each
        // reciprocalAveragingStep() overwrites y, whichever vectors it is given.
        CaVector x, y;
        double N = 0;
        double totalInertia = 0;
        std::vector<std::vector<int>> segmentOf; // per axis, each case's segment (from 1)
    };

} // namespace

void ComputeCorrespondenceAnalysis(CaMatrix& data, int& axes, CaResults& results, const CaOptions& options)
{
    const int requested = std::max(0, axes);
    results = CaResults {};
    results.variableScores = CaMatrix(data.rows(), requested);
    results.caseScores = CaMatrix(requested, data.columns());
    results.axisSummary = CaMatrix(3, requested);
    CaOptions opt = options;
    // Works on a copy of the options. At least 5 segments are needed because assignSegments()
    // divides by S - 4.
    opt.segments = std::max(opt.segments, 5);
    Analysis run(data, opt, results);
    run.prepare();
    // Set after prepare(), so an error thrown there leaves the caller's axes unchanged.
    axes = requested;
    run.extractAxes(axes);
}

} // namespace vx::ca
