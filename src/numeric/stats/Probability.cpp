// Probability functions. The series and continued fractions iterate until two approximations agree
// to kTolerance, within a number of terms that grows with the square root of the larger shape
// parameter (the count these expansions need near their mean); one that does not converge gives an
// undefined probability rather than a wrong one.
#include "numeric/stats/Probability.h"

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    constexpr double kTolerance = 1e-15;
    // Stands in for a zero denominator; its reciprocal, 1e300, is still finite.
    constexpr double kTiny = 1e-300;

    int termBound(double a, double b = 0)
    {
        const double m = std::max(std::fabs(a), std::fabs(b));
        // The cap keeps the conversion to int in range for huge parameters. A larger parameter of
        // 100 allows 100 + 200 = 300 terms.
        return 100 + int(std::min(1e8, 20.0 * std::sqrt(m)));
    }

    bool defined(double v)
    {
        // Callers test a fraction or series with this before scaling it, so a missing marker never
        // enters the arithmetic.
        return std::isfinite(v) && !isSystemMissing(v);
    }

    // One term of a continued fraction by the modified Lentz method: folds the partial numerator an
    // and denominator bn into c and d (kept away from zero) and answers the factor of the estimate.
    double lentzStep(double an, double bn, double& c, double& d)
    {
        // c and d carry over from step to step, so calls must follow the order of the terms. The
        // returned factor tends to 1 as the fraction converges, which is what the callers test.
        d = an * d + bn;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = bn + an / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        return d * c;
    }
} // namespace

bool DoubleLess(double a, double b)
{
    // With a NaN this is true in both directions, so it is no strict ordering and cannot serve as
    // a sort comparator.
    return std::isnan(a) || std::isnan(b) || a < b;
}

bool DoubleEquals(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a == b;
}

bool DoubleDiffers(double a, double b)
{
    // Exact negation of DoubleEquals: a NaN differs from nothing.
    return !std::isnan(a) && !std::isnan(b) && a != b;
}

double LogGamma(double x)
{
    // lgamma(0) is infinite; here zero yields 0.
    if (x == 0)
        return 0;
    return std::lgamma(x);
}

double IncompleteBetaFraction(double a, double b, double x)
{
    // Modified Lentz evaluation of the even-odd continued fraction.
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1;
    double d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny)
        d = kTiny;
    d = 1 / d;
    double h = d;
    const int bound = termBound(a, b);
    // Each pass folds in one even and one odd term, and convergence is judged on the odd one. The
    // result lacks the leading factor, which IncompleteBeta applies.
    for (int m = 1; m <= bound; ++m) {
        const double m2 = 2.0 * m;
        h *= lentzStep(m * (b - m) * x / ((qam + m2) * (a + m2)), 1, c, d);
        const double del = lentzStep(-(a + m) * (qab + m) * x / ((a + m2) * (qap + m2)), 1, c, d);
        h *= del;
        if (!std::isfinite(h))
            return SystemMissing;
        if (std::fabs(del - 1) < kTolerance)
            return h;
    }
    return SystemMissing;
}

double IncompleteBeta(double a, double b, double x)
{
    // Written as negations so that NaN arguments are refused too.
    if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1))
        return SystemMissing;
    if (x == 0)
        return 0;
    if (x == 1)
        return 1;
    // Working in logarithms keeps large gamma values from overflowing, and log1p keeps precision
    // when x is small. The factor is the same when a, b and x, 1 - x change places, so both
    // branches share it.
    const double bt = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * std::log(x) + b * std::log1p(-x));
    // The fraction converges quickly below this point; above it the identity I(x; a, b) = 1 - I(1
    // - x; b, a) is used. With a = 2 and b = 3 the limit is 3/7, so x = 0.5 takes the second form:
    // 1 - 0.3125 = 0.6875.
    if (x < (a + 1) / (a + b + 2)) {
        const double cf = IncompleteBetaFraction(a, b, x);
        return defined(cf) ? bt * cf / a : SystemMissing;
    }
    const double cf = IncompleteBetaFraction(b, a, 1 - x);
    return defined(cf) ? 1 - bt * cf / b : SystemMissing;
}

double StudentTProbability(double t, double df)
{
    if (!(df > 0) || !std::isfinite(t))
        return SystemMissing;
    // Squaring drops the sign of t, so the result is one tail, at most 0.5. t = 1 with df = 1
    // gives x = 0.5 and a probability of 0.25.
    const double ib = IncompleteBeta(df / 2, 0.5, df / (df + t * t));
    return defined(ib) ? 0.5 * ib : SystemMissing;
}

double CorrelationProbability(qint32 n, double r)
{
    const double c = std::fabs(r);
    // A correlation this close to 1 gives 0 before n is looked at; NaN fails both comparisons and
    // is missing.
    if (!(c < 0.9999))
        return c >= 0.9999 ? 0.0 : SystemMissing;
    if (n <= 2)
        return SystemMissing;
    // For n = 18 and r = 0.6, t = 0.6 * sqrt(16 / 0.64) = 3 with 16 degrees of freedom.
    return StudentTProbability(c * std::sqrt((n - 2.0) / (1 - c * c)), n - 2.0);
}

double CorrelationSignificance(qint32 n, double r)
{
    const double c = std::fabs(r);
    // Only an exact 1 is cut to 0 here, so 0.99995 still gets a computed tail, unlike in
    // CorrelationProbability.
    if (c == 1)
        return 0;
    if (!(c < 1) || n <= 2)
        return SystemMissing;
    return StudentTProbability(c / std::sqrt((1 - c * c) / (n - 2.0)), n - 2.0);
}

double FProbability(double f, double df1, double df2)
{
    if (std::isnan(f))
        return SystemMissing;
    if (f <= 0)
        return 1;
    if (!(df1 > 0) || !(df2 > 0))
        return SystemMissing;
    // The upper tail by its own form: its complement 1 - I(df1/2, df2/2, ...) loses the relative precision
    // of small probabilities.
    if (std::isinf(f))
        return 0;
    // With df1 = df2 = 2 and f = 3, x = 2 / 8 and the tail is 0.25.
    return IncompleteBeta(df2 / 2, df1 / 2, df2 / (df2 + df1 * f));
}

double GammaSeries(double a, double x, double* logGamma)
{
    const double gln = LogGamma(a);
    if (logGamma)
        *logGamma = gln;
    if (x <= 0)
        return 0;
    if (!(a > 0))
        return SystemMissing;
    double ap = a, sum = 1 / a, del = sum;
    const int bound = termBound(a, x);
    for (int n = 1; n <= bound; ++n) {
        ap += 1;
        // Each term is the previous one times x / (a + n). For a = x = 1 the sum 1 + 1/2 + 1/6 +
        // ... nears e - 1, and the factor exp(-1) makes it 0.632.
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * kTolerance) {
            const double e = a * std::log(x) - x - gln;
            return e < -745 ? 0.0 : sum * std::exp(e);
        }
    }
    return SystemMissing;
}

double GammaContinuedFraction(double a, double x, double* logGamma)
{
    const double gln = LogGamma(a);
    if (logGamma)
        *logGamma = gln;
    if (!(x > 0) || !(a > 0))
        return SystemMissing;
    // ChiSquareProbability calls this only with x >= a + 1, so b starts at 2 or more and 1 / b is
    // finite.
    double b = x + 1 - a;
    // A huge first c makes an / c negligible in the first step.
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    const int bound = termBound(a, x);
    for (int i = 1; i <= bound; ++i) {
        const double an = -i * (i - a);
        b += 2;
        const double del = lentzStep(an, b, c, d);
        h *= del;
        if (std::fabs(del - 1) < kTolerance) {
            const double e = a * std::log(x) - x - gln;
            return e < -745 ? 0.0 : h * std::exp(e);
        }
    }
    return SystemMissing;
}

double ChiSquareProbability(double df, double chi2)
{
    if (std::isnan(chi2) || std::isnan(df))
        return SystemMissing;
    const double a = df / 2, x = chi2 / 2;
    if (x <= 0)
        return 1;
    if (!(a > 0))
        return SystemMissing;
    if (std::isinf(x))
        return 0;
    // The series gives the lower tail and suits small x; the fraction gives the upper tail
    // directly, without the loss of a subtraction. With df = 2, chi2 = 2 yields 1 - 0.632 = 0.368
    // and chi2 = 6 takes the fraction for exp(-3), about 0.0498.
    if (x < a + 1) {
        const double p = GammaSeries(a, x);
        return defined(p) ? 1 - p : SystemMissing;
    }
    return GammaContinuedFraction(a, x);
}

double NormalTailProbability(double z)
{
    const double a = std::fabs(z);
    if (std::isnan(a))
        return SystemMissing;
    if (a > 100)
        return 0;
    return 0.5 * std::erfc(a / std::sqrt(2.0));
}

double KendallTauSignificance(const RankPairCounts& k)
{
    const double n = double(k.n);
    const double A = (n - 1) * n * (n - 2);
    const double B = (n - 1) * n / 2;
    if (!(A > 0) || !(B > 0))
        return SystemMissing;
    // Variance of concordant minus discordant, reduced by the ties of each variable. Untied with n
    // = 10, A = 720 and B = 45 give 80 + 45 = 125.
    const double v = (A / 3 - k.tieTermX) * (A / 3 - k.tieTermY) / A + (B - k.tiePairsX) * (B - k.tiePairsY) / B;
    const double z = std::fabs(k.concordant - k.discordant) / std::sqrt(std::fabs(v));
    if (std::isnan(z))
        return SystemMissing;
    // Zero variance with a nonzero difference makes z infinite; 101 lies past the cutoff of
    // NormalTailProbability, so the answer is 0.
    return NormalTailProbability(std::isinf(z) ? 101.0 : z);
}

} // namespace vx
