// The numbers behind the frequency charts: value-axis scales of the frequency chart window and of the
// variable frequency chart, histogram bins (`NiceBinRange`) and the box plot's quartiles and whiskers.
#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace vx
{

struct AxisScale {
    double minimum = 0;
    double maximum = 1;
    double increment = 1;
    // The printf-style label format ("%.0f", "%.1f", "%.1f%%").
    QString format;
};

// Frequency chart window: from 0 to 1.1 h (rounded to an integer when h > 10); increment 0.2 when
// h < 2, 0.5 when h < 5, else 1.1 h / 10 rounded. `percent` when the chosen value is a percentage.
AxisScale FrequencyAxisScale(double largest, bool percent);
// Variable frequency chart: maximum round(1.1 m) when m > 10, m + 1 when m > 4, else m + 0.5.
AxisScale VariableAxisScale(double largest, bool percent);
// Label format by the increment: one decimal below 1.
QString ValueFormat(double increment, bool percent);

// 1 for 0; for |x| > 1 the number of divisions by 10 until it is at most 1; else minus the number of
// multiplications by 10 until it is at least 1.
int DecimalMagnitude(double x);

struct BinRange {
    double lower = 0;
    double upper = 0;
    double width = 0;
};
// Rounds [lower, upper] out to bins of a width with one significant digit, about `bins` of them.
BinRange NiceBinRange(double lower, double upper, int bins);

// Counts of bins 0..n-1 with n = round((upper - lower) / width), a value in bin floor((value - lower) /
// width); values outside are not counted.
// An empty result when the width is not positive or the bounds are in the wrong order.
QList<double> HistogramCounts(const BinRange& range, const std::vector<std::pair<double, double>>& valueCounts);
// The message for bounds the options dialog must refuse; empty when they can be used.
QString CheckBinRange(const BinRange& range);

// Box plot: quartiles by linear interpolation between the order statistics (the rule numpy.percentile
// calls "linear", Hyndman and Fan's type 7); whiskers reach the furthest values within 1.5 times the
// interquartile range of the box.
struct BoxStatistics {
    double q1 = 0, median = 0, q3 = 0;
    double lowerWhisker = 0, upperWhisker = 0;
    std::vector<double> outliers;
};
double LinearPercentile(const std::vector<double>& sorted, double percent);
BoxStatistics ComputeBoxStatistics(std::vector<double> values);

} // namespace vx
