// Axis scales, histogram bins and box-plot statistics of the frequency charts.
#include "crosstab/charts/ChartScales.h"

#include <algorithm>
#include <cmath>

namespace vx
{

QString ValueFormat(double increment, bool percent)
{
    QString f = increment >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.1f");
    // The format follows printf rules, where a doubled percent sign prints a single one.
    if (percent)
        f += QStringLiteral("%%");
    return f;
}

AxisScale FrequencyAxisScale(double h, bool percent)
{
    AxisScale s;
    s.maximum = 1.1 * h;
    if (h > 10)
        s.maximum = std::round(s.maximum);
    // From h = 5 on, the rounded step is at least 1 (0.55 rounds to 1), so it cannot become 0. An
    // h of 20 gives a maximum of 22 in steps of 2.
    s.increment = h < 2 ? 0.2 : h < 5 ? 0.5 : std::round(1.1 * h / 10);
    s.format = ValueFormat(s.increment, percent);
    return s;
}

AxisScale VariableAxisScale(double m, bool percent)
{
    AxisScale s;
    s.maximum = m > 10 ? std::round(m * 1.1) : m > 4 ? m + 1 : m + 0.5;
    s.increment = m < 2 ? 0.2 : m < 5 ? 0.5 : std::round(m * 1.1 / 10);
    s.format = ValueFormat(s.increment, percent);
    return s;
}

int DecimalMagnitude(double x)
{
    // Zero must leave here, since multiplying it by 10 would never end the second loop. Otherwise
    // 250 gives 3 (25, 2.5, 0.25), 0.04 gives -2 (0.4, 4) and 1 gives 0.
    if (x == 0)
        return 1;
    double a = std::fabs(x);
    int n = 0;
    if (a > 1) {
        while (a > 1) {
            a /= 10;
            ++n;
        }
        return n;
    }
    while (a < 1) {
        a *= 10;
        --n;
    }
    return n;
}

namespace
{

    // Rounds to the nearest integer, halves to even.
    double roundEven(double x)
    {
        return std::nearbyint(x);
    }

    // Bounds snapped to the width, then moved out until they hold the reference bounds.
    void snap(double& lower, double& upper, double width, double refLower, double refUpper)
    {
        // A small tolerance keeps 0.1 * 40 from reading as just below 4.
        const double eps = width * 1e-9;
        // trunc goes towards zero, so a negative bound of -3.5 widths lands on -3, inside the
        // data; the loop below then moves it out to -4.
        lower = std::trunc(lower / width + (lower < 0 ? -eps : eps)) * width;
        while (lower > refLower + eps)
            lower -= width;
        // Adding 1 puts the edge a whole bin past an exact multiple: 40 with width 10 becomes 50,
        // so a value of 40 still falls in a counted bin.
        upper = (std::trunc(upper / width + eps) + 1) * width;
        while (upper < refUpper - eps)
            upper += width;
    }

} // namespace

// For 3 to 97 in 10 bins, raw is 9.4 and the width 9; snapping gives 0 to 99, which is 11 bins.
BinRange NiceBinRange(double lower, double upper, int bins)
{
    if (lower == upper) {
        lower -= 1;
        upper += 1;
    }
    // snap overwrites lower and upper, so the original bounds are kept to check that every later,
    // wider binning still covers them.
    const double refLower = lower, refUpper = upper;
    const double raw = (upper - lower) / bins;
    const int m = DecimalMagnitude(raw);
    const int e = m - 1;
    double width = raw > 1 ? roundEven(raw / std::pow(10.0, e)) * std::pow(10.0, e)
                           : roundEven(raw * std::pow(10.0, -m)) / std::pow(10.0, -m);
    if (width <= 0)
        width = std::pow(10.0, e);
    snap(lower, upper, width, refLower, refUpper);
    // Up to three bins more than asked are accepted. Beyond that the width grows by half a unit of
    // its leading digit: 0 to 29.8 in 20 bins starts at width 1 with 30 bins, then takes 1.5 and
    // gets 20.
    while ((upper - lower) / width > bins + 3 + 1e-9) {
        width += e >= 0 ? 5 * std::pow(10.0, e - 1) : 5 * std::pow(10.0, e);
        snap(lower, upper, width, refLower, refUpper);
    }
    return { lower, upper, width };
}

QString CheckBinRange(const BinRange& r)
{
    if (!(r.width > 0))
        return QStringLiteral("The bin width must be above 0.");
    if (!(r.upper > r.lower))
        return QStringLiteral("The upper bound must be above the lower bound.");
    // This also bounds the list that HistogramCounts allocates, as it calls this check first.
    if ((r.upper - r.lower) / r.width > 100000)
        return QStringLiteral("The bin width is too small for these bounds.");
    return QString();
}

QList<double> HistogramCounts(const BinRange& r, const std::vector<std::pair<double, double>>& valueCounts)
{
    QList<double> counts;
    if (!CheckBinRange(r).isEmpty())
        return counts;
    const long n = std::lround((r.upper - r.lower) / r.width);
    // The extra slot n takes values from the upper bound on, and the final resize drops it, so a
    // value equal to upper is not counted.
    counts.fill(0, n + 1);
    for (const auto& [value, count] : valueCounts) {
        // floor, not truncation: a value just below the lower bound is outside, not in the first bin.
        const double bin = std::floor((value - r.lower) / r.width);
        if (bin >= 0 && bin <= n)
            counts[qsizetype(bin)] += count;
    }
    counts.resize(n);
    return counts;
}

double LinearPercentile(const std::vector<double>& sorted, double percent)
{
    if (sorted.empty())
        return 0;
    const double h = (sorted.size() - 1) * percent / 100.0;
    const size_t lo = size_t(std::floor(h));
    // At 100 percent lo is already the last element, so hi must not go past it.
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (h - double(lo)) * (sorted[hi] - sorted[lo]);
}

// For 1, 2, 3, 10 the quartiles are 1.75 and 4.75, so the upper fence is 9.25 and 10 is an
// outlier. No remaining value exceeds 4.75, so the upper whisker stays at the box edge.
BoxStatistics ComputeBoxStatistics(std::vector<double> v)
{
    BoxStatistics b;
    if (v.empty())
        return b;
    std::sort(v.begin(), v.end());
    b.q1 = LinearPercentile(v, 25);
    b.median = LinearPercentile(v, 50);
    b.q3 = LinearPercentile(v, 75);
    const double iqr = b.q3 - b.q1;
    const double lowFence = b.q1 - 1.5 * iqr, highFence = b.q3 + 1.5 * iqr;
    b.lowerWhisker = b.q1;
    b.upperWhisker = b.q3;
    for (double x : v) {
        if (x < lowFence || x > highFence)
            b.outliers.push_back(x);
        else {
            b.lowerWhisker = std::min(b.lowerWhisker, x);
            b.upperWhisker = std::max(b.upperWhisker, x);
        }
    }
    return b;
}

} // namespace vx
