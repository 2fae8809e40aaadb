// Feature statistics, normal-distribution helpers and feature weights (see FeatureStatistics.h).
#include "classification/FeatureStatistics.h"

#include "common/SystemMissing.h"
#include "common/stats/Proximity.h"
#include "numeric/stats/Probability.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{

    // Turns one feature's counts per class into chi-squares, phi, a biserial correlation and the
    // text naming its best class, and turns chi-squares or case counts into learning weights.
    // FindStat does the main work: it sums the global chi-square, picks the class with the highest
    // rate and tests that class against the rest, calling BiserialR, which needs NormalOrdinate
    // and through it InverseNormal. Failures travel as StatisticError; FindStat catches them
    // around BiserialR alone, so a zero expected count of the frequency bases reaches the caller.
    // The functions share no state.
    double probabilityOf(double chi2, double df)
    {
        if (chi2 == 0)
            return 1;
        // A SystemMissing result is reported as 1, so the marker value does not reach globalP or
        // maxP.
        const double p = ChiSquareProbability(df, chi2);
        return p == SystemMissing ? 1.0 : p;
    }

    // (observed - expected)^2 / expected; a zero expected count throws.
    double term(double observed, double expected)
    {
        if (expected == 0)
            throw StatisticError("division by zero");
        const double d = observed - expected;
        return d * d / expected;
    }

} // namespace

double RoundAsShown(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

double InverseNormal(double p)
{
    // The tail of |z| never exceeds 0.5: above it the refinement below would not end.
    if (!(p >= 0 && p <= 0.5))
        throw StatisticError("invalid floating point operation");
    if (p == 0.5)
        return 0;
    const double q = 0.5 - std::fabs(p - 0.5);
    // In the accepted range q equals p, so this refuses p = 0, whose logarithm would be infinite.
    if (!(q > 0))
        throw StatisticError("invalid floating point operation");
    const double t = std::sqrt(-2 * std::log(q));
    double z = t - (2.30753 + 0.27061 * t) / (1 + 0.99229 * t + 0.04481 * t * t);
    // The closed formula gives just a starting point. z climbs while the tail one step further is
    // still at least p, then the next loop steps back while the tail one step lower is at most p;
    // its z > 0 test ends the descent at zero.
    while (p <= NormalTailProbability(z + 0.0001))
        z += 0.0001;
    while (z > 0 && p >= NormalTailProbability(z - 0.0001))
        z -= 0.0001;
    return z;
}

double NormalOrdinate(double x)
{
    double a = std::fabs(x);
    if (a == 0)
        a = 0.01;
    // Values above 0.5 are folded back: 0.7 becomes 0.3 and asks for the tail 0.2. An x of 0.5 or
    // -0.5 asks for the tail 0, which InverseNormal refuses by throwing.
    const double z = InverseNormal(0.5 - (a > 0.5 ? 1 - a : a));
    return std::exp(-z * z / 2) * 0.39894228040143267793;
}

// Multiplies r by sqrt(p * (1 - p)) over the normal density at the cut for p. With a = 20 and n =
// 100, p is 0.2, the root 0.4 and the density about 0.28, so r grows by a factor of about 1.43. A
// p of 0 or 1 already throws inside NormalOrdinate.
double BiserialR(double a, double n, double r)
{
    const double p = a / n;
    const double ordinate = NormalOrdinate(0.5 - p);
    if (!(ordinate != 0) || !std::isfinite(p))
        throw StatisticError("invalid floating point operation");
    return std::sqrt(p * (n - a) / n) * r / ordinate;
}

// A class without cases or words gets 0 instead of a division by zero. Case counts are used as
// given, whereas FindStat rounds them first.
std::vector<double> ClassChartValues(const FeatureClassInput& in, StatBase base)
{
    std::vector<double> v(in.cells.size(), 0.0);
    for (size_t w = 0; w < in.cells.size(); ++w) {
        const double m = in.cells[w];
        switch (base) {
        case StatBase::Occurrence:
            v[w] = in.classCases[w] != 0 ? m / in.classCases[w] * 100 : 0;
            break;
        case StatBase::Frequency:
            v[w] = in.classCases[w] != 0 ? m / in.classCases[w] : 0;
            break;
        case StatBase::PctOfWords:
            v[w] = in.classWords[w] != 0 ? m / in.classWords[w] * 1000 : 0;
            break;
        }
    }
    return v;
}

std::vector<int> ClassChartOrder(const std::vector<double>& values, bool classOrder)
{
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    if (classOrder)
        return order;
    // Compared as numbers rather than as the texts of "value + 100": the texts put 1000.00 before
    // 200.00, so a rate of 900 or more would sort below the smallest.
    std::vector<double> shown(values.size());
    for (size_t w = 0; w < values.size(); ++w)
        shown[w] = std::round(values[w] * 100) / 100;
    // 12.339 and 12.341 both show as 12.34 and so compare equal; the stable sort then leaves them
    // in class order.
    std::stable_sort(
        order.begin(), order.end(), [&shown](int a, int b) { return shown[size_t(a)] < shown[size_t(b)]; });
    return order;
}

// The length of cells sets K. classCases must be at least as long, and classWords too for
// PctOfWords, as both are indexed unchecked; labels may be shorter, a missing one giving an empty
// text.
FeatureStat FindStat(const FeatureClassInput& in, StatBase base, const std::vector<QString>& labels)
{
    FeatureStat r;
    const size_t K = in.cells.size();
    const double N = in.processedCases;
    const double T = in.total;
    const double C = in.cases;
    std::vector<double> n(K);
    for (size_t w = 0; w < K; ++w)
        n[w] = std::round(in.classCases[w]);
    auto label = [&](size_t w) { return w < labels.size() ? labels[w] : QString(); };

    // Global chi-square and the per-class rate text.
    double chi = 0;
    r.rates.assign(K, 0.0);
    for (size_t w = 0; w < K; ++w) {
        const double m = in.cells[w];
        switch (base) {
        // Adds one term for the class's cases with the feature and one for those without. With N =
        // 100, C = 20 and 14 of a class's 40 cases holding it, 8 and 32 are expected, which adds
        // 36 / 8 + 36 / 32 = 5.625.
        case StatBase::Occurrence: {
            // A term whose expected count is 0 cannot be computed and is left out.
            const double e1 = n[w] / N * C;
            const double e0 = n[w] / N * (N - C);
            if (e1 != 0 && std::isfinite(e1))
                chi += term(m, e1);
            if (e0 != 0 && std::isfinite(e0))
                chi += term(n[w] - m, e0);
            r.rates[w] = n[w] != 0 ? m / n[w] * 1000 : 0;
            break;
        }
        case StatBase::Frequency:
            // Unlike Occurrence, nothing is left out here: an expected count of 0, from a class
            // without cases or a total of 0, makes term throw and ends FindStat.
            chi += term(m, n[w] / N * T);
            r.rates[w] = n[w] != 0 ? m / n[w] : 0;
            break;
        case StatBase::PctOfWords:
            chi += term(m, in.classWords[w] / in.totalWords * T);
            r.rates[w] = in.classWords[w] != 0 ? m / in.classWords[w] * 1000 : 0;
            break;
        }
        r.rateText += QString::number(r.rates[w], 'f', 0) + '\t';
    }
    r.globalChi2 = chi;
    r.globalP = probabilityOf(chi, double(K) - 1);

    // The best class: the first with the highest rate; later classes with the same rate are tied.
    std::vector<double> rate(K, 0.0);
    for (size_t w = 0; w < K; ++w) {
        if (base == StatBase::Occurrence)
            rate[w] = n[w] != 0 ? in.cells[w] / n[w] * 100 : 0;
        else if (base == StatBase::Frequency)
            rate[w] = n[w] != 0 ? in.cells[w] / n[w] : 0;
        else
            rate[w] = in.classWords[w] != 0 ? in.cells[w] / in.classWords[w] : 0;
    }
    size_t best = 0;
    QString tie = base == StatBase::Occurrence ? QString(kNbsp) : QString();
    // A higher rate restarts the tie text, dropping the classes tied with the former best. Rates
    // of 20, 50 and 50 for A, B and C make B the best class with C tied to it.
    for (size_t w = 1; w < K; ++w) {
        if (rate[w] > rate[best]) {
            best = w;
            tie = QString(kNbsp);
        } else if (rate[w] == rate[best]) {
            tie += QString(kNbsp) + '&' + kNbsp + label(w) + kNbsp;
        }
    }
    r.bestClass = int(best);
    r.classText = QString(kNbsp) + label(best) + tie;

    if (K == 0)
        return r;
    if (base == StatBase::Occurrence) {
        // The four cells are the best class with and without the feature, then the other classes
        // with and without it: 14, 26, 6 and 54 in the example above. They are rounded because the
        // casts to qint64 would cut off fractions.
        const double a = std::round(in.cells[best]);
        const double b = std::round(n[best] - in.cells[best]);
        const double c = std::round(C - in.cells[best]);
        const double d = std::round(N - (in.cells[best] + (n[best] - in.cells[best]) + (C - in.cells[best])));
        r.maxChi2 = ChiSquare2x2(qint64(a), qint64(b), qint64(c), qint64(d));
        r.maxP = probabilityOf(r.maxChi2, 1);
        const double all = a + b + c + d;
        r.phi = all > 0 ? std::sqrt(r.maxChi2 / all) : 0;
        try {
            r.biserial = BiserialR(a, all, r.phi);
        } catch (const StatisticError&) {
            // A best class holding every case or none has no biserial correlation; phi stands in for
            // it, which the statistics table shows as its value, and the result says so.
            r.biserial = r.phi;
            r.biserialIsPhi = true;
        }
    } else {
        const double u = in.cells[best];
        const double e = n[best] / N * T;
        // Compares the class's share and the remainder of the total with their expectations: u =
        // 30 of T = 50 with e = 20 gives 100 / 20 + 100 / 30, about 8.33. This stands outside the
        // try, so an expectation of 0 or of the whole total throws to the caller.
        r.maxChi2 = term(u, e) + term(T - u, T - e);
        r.maxP = probabilityOf(r.maxChi2, double(K) - 1);
        r.phi = T > 0 ? std::sqrt(r.maxChi2 / T) : 0;
        if (u == 0) {
            r.biserial = 1;
        } else {
            try {
                r.biserial = BiserialR(std::round(u), std::round(T), r.phi);
            } catch (const StatisticError&) {
                // As above: phi stands in for a biserial correlation of a proportion of 0 or 1.
                r.biserial = r.phi;
                r.biserialIsPhi = true;
            }
        }
    }
    return r;
}

// The numerators are rounded here but the maxima are used as passed, so the caller has to round
// those alike for the top feature to weigh exactly 1. A feature without cases, or a maximum of 0,
// gives weight 0.
double FeatureWeight(FeatureWeighting weighting, double processedCases, double featureCases, double globalChi2,
    double maxGlobalChi2, double maxChi2, double maxMaxChi2)
{
    switch (weighting) {
    case FeatureWeighting::None:
        return 1.0;
    case FeatureWeighting::Idf:
        return featureCases > 0 ? LogBase10(processedCases / featureCases) : 0.0;
    case FeatureWeighting::ChiSquare:
        return maxGlobalChi2 > 0 ? RoundAsShown(globalChi2, 2) / maxGlobalChi2 : 0.0;
    case FeatureWeighting::MaxChi2:
        return maxMaxChi2 > 0 ? RoundAsShown(maxChi2, 2) / maxMaxChi2 : 0.0;
    }
    return 1.0;
}

} // namespace vx
