// Statistics of one feature (a word or category) against the classes of the variable to predict: the
// global chi-square over all classes, the chi-square of its best class against the others, phi, the
// biserial correlation and the class or classes it points to, on case occurrence, frequency or rate per
// 1000 words; the normal-distribution helpers they use; the feature weights of the learning options.
#pragma once

#include <QChar>
#include <QString>

#include <stdexcept>
#include <vector>

namespace vx
{

// What the statistics count ("Based on:").
enum class StatBase { Occurrence = 0, Frequency = 1, PctOfWords = 2 };

// The non-breaking blank that frames class labels in the "Predict" text.
inline constexpr QChar kNbsp = QChar(0x00A0);

// A statistic that cannot be computed (a zero expected count of the frequency bases, the logarithm of
// 0 in InverseNormal).
class StatisticError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One feature against K classes.
struct FeatureClassInput {
    double total = 0; // T: its total frequency
    double cases = 0; // C: cases containing it
    double processedCases = 0; // N: cases the run processed
    double totalWords = 0; // W: words of the run
    std::vector<double> cells; // M_w: the feature's cell of each class (cases or frequency by base)
    std::vector<double> classCases; // n_w: cases of each class
    std::vector<double> classWords; // W_w: words of each class
};

struct FeatureStat {
    double globalChi2 = 0;
    double globalP = 1;
    double maxChi2 = 0;
    double maxP = 1;
    double phi = 0;
    double biserial = 0;
    // A best class with a proportion of 0 or 1 has no biserial correlation: biserial then holds phi.
    bool biserialIsPhi = false;
    int bestClass = 0; // 0-based
    QString classText; // NBSP, the best class's label, then the labels tied with it
    QString rateText; // per class, its rate in fixed form with 0 decimals and a TAB
    std::vector<double> rates; // the same rates unrounded
};

// The statistics of one feature; labels are the classes' display labels. Throws StatisticError when a
// frequency base meets a zero expected count.
FeatureStat FindStat(const FeatureClassInput& in, StatBase base, const std::vector<QString>& labels);

// The upper-tail quantile of the standard normal for 0 <= p <= 0.5 (an approximation refined in steps of
// 0.0001). Throws StatisticError for p = 0 or 1.
double InverseNormal(double p);
// The standard normal density at the quantile of the tail 0.5 - |x| (0.01 in place of 0).
double NormalOrdinate(double x);
// The biserial correlation from a point-biserial r, a cases of n. Throws StatisticError for a / n = 0 or 1.
double BiserialR(double a, double n, double r);

// The per-class values of the class chart: the percentage of cases, the average frequency per case or
// the rate per 1000 words.
std::vector<double> ClassChartValues(const FeatureClassInput& in, StatBase base);
// The classes in the order of the chart's bars, from the bottom up: ascending on the values as the chart
// writes them (2 decimals), equal values in class order; with classOrder, the classes' own order.
std::vector<int> ClassChartOrder(const std::vector<double>& values, bool classOrder);

// "Feature weighting:".
enum class FeatureWeighting { None = 0, Idf = 1, ChiSquare = 2, MaxChi2 = 3 };

// The weight of a feature: 1; log10(N / C); its global chi-square as shown (2 decimals) over the largest
// global chi-square; or its max chi-square as shown over the largest max chi-square.
double FeatureWeight(FeatureWeighting weighting, double processedCases, double featureCases, double globalChi2,
    double maxGlobalChi2, double maxChi2, double maxMaxChi2);

// A number rounded as the fixed text with that many decimals shows it.
double RoundAsShown(double value, int decimals);

} // namespace vx
