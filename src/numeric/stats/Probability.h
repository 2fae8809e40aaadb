// Probability functions of the statistical tests: incomplete beta and gamma functions, log-gamma, the
// upper tails of Student's t, F, chi-square and the normal distribution, correlation probabilities and
// the normal approximation of the rank measures. Plain functions of their arguments.
//
// An undefined probability (an arithmetic fault, a series that does not converge within its bound) is
// SystemMissing: callers show an empty cell and store probability 1. It is never 0, which would read
// as highly significant.
#pragma once

#include "common/SystemMissing.h"

#include <QtGlobal>

namespace vx
{

// Comparisons of doubles in which a NaN operand makes "less" and "equals" true and "differs" false.
bool DoubleLess(double a, double b);
bool DoubleEquals(double a, double b);
bool DoubleDiffers(double a, double b);

// The continued fraction of the incomplete beta function, iterated until two approximations agree to
// the working tolerance, at most 100 + 10 sqrt(max(a, b)) terms; SystemMissing when it does not
// converge within them.
double IncompleteBetaFraction(double a, double b, double x);
// ln Gamma(x); 0 for x = 0.
double LogGamma(double x);
// The regularized incomplete beta function I_x(a, b); SystemMissing when undefined.
double IncompleteBeta(double a, double b, double x);
// One-tailed probability of Student's t with df degrees of freedom.
double StudentTProbability(double t, double df);
// One-tailed probability of a correlation r over n cases (0 when |r| >= 0.9999).
double CorrelationProbability(qint32 n, double r);
// The same by the second form (0 only when |r| = 1).
double CorrelationSignificance(qint32 n, double r);
// Upper-tail probability of F; 1 when F <= 0.
double FProbability(double f, double df1, double df2);
// Lower incomplete gamma ratio P(a, x) by its series, and upper ratio Q(a, x) by its continued
// fraction; logGamma receives ln Gamma(a). Both iterate to the tolerance within a bound that grows with
// a; SystemMissing when they do not converge.
double GammaSeries(double a, double x, double* logGamma = nullptr);
double GammaContinuedFraction(double a, double x, double* logGamma = nullptr);
// Upper-tail chi-square probability; 1 when chi2 <= 0.
double ChiSquareProbability(double df, double chi2);
// Upper-tail probability of the standard normal for |z|; 0 when |z| > 100.
double NormalTailProbability(double z);

// The pair counts of the last rank measure, read by its significance.
struct RankPairCounts {
    double tiePairsX = 0; // pairs tied on x: sum over groups of equal x of n_g (n_g - 1) / 2
    double tiePairsY = 0;
    double tieTermX = 0; // sum over the same groups of n_g (n_g - 1) (n_g - 2) / 3
    double tieTermY = 0;
    double concordant = 0;
    double discordant = 0;
    qint64 n = 0; // the cases counted
};
// Normal-approximation probability of a rank measure over its pair counts; SystemMissing when the
// variance is undefined (fewer than 3 cases, every case tied).
double KendallTauSignificance(const RankPairCounts& counts);

} // namespace vx
