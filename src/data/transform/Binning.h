// Binning a numeric variable: the range cut into bins of equal width with "nice" rounded boundaries, or
// into bins of about equal frequency that keep equal values together; boundaries and labels editable.
#pragma once

#include <QString>

#include <vector>

namespace vx
{

struct BinningClass {
    double upper = 0;
    double lower = 0;
    int frequency = 0;
    bool automaticLabel = true;
    QString label;
    int code = -1; // the bin number from 1, -1 for no bin
    int lastIndex = -1; // index in the sorted values of the bin's last value
};

class Binning
{
public:
    // Values as texts joined by TAB (either decimal mark). A text that is no number stops the loading:
    // the object then has no bins (valid() is false).
    Binning(const QString& valueText, const QString& variableName);
    bool LoadValues(const QString& valueText, const QString& variableName);
    bool valid() const { return valid_; }

    void SetBinCount(int n);
    void SetStart(double x);
    void SetIncrement(double x);
    void setIncludeUpperBoundary(bool on) { includeUpper_ = on; }
    void setEqualIntervals(bool on) { equalIntervals_ = on; }
    // Recomputes the bins (recompute: from the data; otherwise equal intervals keep start and increment,
    // equal frequencies keep the boundaries) and relabels them.
    void Compute(bool recompute);
    // Relabels: lower boundaries, frequencies and automatic labels from the upper boundaries.
    void UpdateBins(bool relabel);
    int BinOf(double x) const;
    int OutsideCount() const;

    // Sets a bin's upper boundary (as the grid's edit does; the caller checks the order) or label.
    void setUpper(int bin, double upper) { bins_[size_t(bin)].upper = upper; }
    void setLabel(int bin, const QString& label);

    const std::vector<BinningClass>& bins() const { return bins_; }
    const std::vector<double>& values() const { return values_; }
    int binCount() const { return binCount_; }
    double start() const { return start_; }
    double end() const { return end_; }
    double increment() const { return increment_; }
    double unit() const { return unit_; }
    int decimals() const { return decimals_; }
    int distinctCount() const { return distinctCount_; }
    bool includeUpperBoundary() const { return includeUpper_; }
    bool equalIntervals() const { return equalIntervals_; }
    const QString& variableName() const { return variableName_; }

    // The shortest text of a number, as labels and the grid show it.
    static QString numberText(double x);

private:
    void resizeBins();
    void niceIntervals();
    void equalFrequencies();

    std::vector<BinningClass> bins_;
    std::vector<double> values_;
    QString variableName_;
    double unit_ = 1;
    double increment_ = 0;
    bool includeUpper_ = true;
    bool equalIntervals_ = true;
    double end_ = 0;
    double start_ = 0;
    int binCount_ = 5;
    int decimals_ = 0;
    bool automaticLabels_ = true;
    int signMode_ = 2;
    int distinctCount_ = 0;
    bool valid_ = false;
};

} // namespace vx
