// Bins of a numeric variable.
#include "data/transform/Binning.h"

#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    // Rounds to d decimals, halves to the even neighbour.
    double roundTo(double x, int d)
    {
        const double scale = std::pow(10.0, d);
        return std::nearbyint(x * scale) / scale;
    }

    bool binningReadNumber(const QString& text, double* value)
    {
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        *value = QLocale::c().toDouble(t, &ok);
        return ok && std::isfinite(*value);
    }
} // namespace

QString Binning::numberText(double x)
{
    if (x == 0)
        x = 0; // no "-0"
    return QLocale::c().toString(x, 'f', QLocale::FloatingPointShortest);
}

Binning::Binning(const QString& valueText, const QString& variableName)
{
    LoadValues(valueText, variableName);
}

bool Binning::LoadValues(const QString& valueText, const QString& variableName)
{
    variableName_ = variableName;
    valid_ = false;
    values_.clear();
    bins_.clear();
    const QStringList parts = valueText.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    QSet<QString> distinct;
    decimals_ = 0;
    for (const QString& p : parts) {
        double v = 0;
        if (!binningReadNumber(p, &v))
            return false;
        values_.push_back(v);
        distinct.insert(p.trimmed());
        const QString shortest = numberText(v);
        const qsizetype dot = shortest.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            decimals_ = std::max(decimals_, int(shortest.size() - dot - 1));
    }
    if (values_.empty())
        return false;
    distinctCount_ = int(distinct.size());
    unit_ = std::pow(10.0, -decimals_);
    std::sort(values_.begin(), values_.end());
    start_ = values_.front();
    end_ = values_.back();
    signMode_ = start_ >= 0 ? 0 : end_ <= 0 ? 1 : 2;
    valid_ = true;
    Compute(true);
    return true;
}

void Binning::resizeBins()
{
    binCount_ = std::max(1, std::min<int>(binCount_, int(values_.size())));
    if (int(bins_.size()) != binCount_)
        bins_.assign(size_t(binCount_), BinningClass {});
}

void Binning::SetBinCount(int n)
{
    if (n == binCount_ || n < 2)
        return;
    binCount_ = std::min(n, std::max(1, distinctCount_));
    bins_.assign(size_t(binCount_), BinningClass {});
    automaticLabels_ = true;
}

void Binning::SetStart(double x)
{
    start_ = values_.empty() ? x : std::min(x, values_.back());
    end_ = binCount_ * increment_ + start_;
}

void Binning::SetIncrement(double x)
{
    increment_ = x;
    end_ = binCount_ * increment_ + start_;
}

void Binning::setLabel(int bin, const QString& label)
{
    bins_[size_t(bin)].label = label;
    bins_[size_t(bin)].automaticLabel = false;
}

void Binning::Compute(bool recompute)
{
    if (!valid_)
        return;
    resizeBins();
    if (equalIntervals_) {
        if (recompute) {
            start_ = values_.front();
            end_ = values_.back();
            niceIntervals();
        }
        for (int k = 0; k < binCount_; ++k)
            // Rounded to the values' decimals: 0.2 + 0.1 is 0.30000000000000004, which took the value 0.3
            // into the bin below it under "<" and showed in the labels.
            bins_[size_t(k)].upper = roundTo(start_ + (k + 1) * increment_ + (includeUpper_ ? 0 : unit_), decimals_);
        UpdateBins(true);
        return;
    }
    if (recompute)
        equalFrequencies();
    UpdateBins(recompute);
}

void Binning::niceIntervals()
{
    const int n = binCount_;
    double start = start_, end = end_;
    if (end < start || n <= 1) {
        increment_ = 0;
        return;
    }
    const double magnitude = end == 0 ? 1.0 : std::fabs(end);
    if ((end - start) / magnitude <= 5e-6) {
        if (end < 0)
            end = 0;
        else if (end == 0)
            end = 1;
        else
            start = 0;
    }
    const double raw = (end - start) / n;
    double r = raw;
    while (r > 10)
        r /= 10;
    while (r < 1 && r > 0)
        r *= 10;
    // The steps as single-precision numbers, as the rule always had them.
    static const float kSteps[] = { 1.0f, 1.2f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f };
    constexpr int kStepCount = int(sizeof kSteps / sizeof kSteps[0]);
    int first = kStepCount - 1;
    for (int i = 0; i < kStepCount; ++i)
        if (r - 0.0001 < double(kSteps[i])) {
            first = i;
            break;
        }
    double step = 0, lo = 0, hi = 0;
    // The rule places n steps around the middle of the values; it can end them below the largest value,
    // which would then fall in no bin and be stored as missing. The range then moves up by whole steps
    // when that keeps the smallest value in, and otherwise takes the next larger nice step.
    for (int i = first; i < first + 2 * kStepCount; ++i) {
        const double v = double(kSteps[i % kStepCount]) * (i >= kStepCount ? 10.0 : 1.0);
        step = r == 0 ? 0 : raw * v / r;
        if (decimals_ == 0)
            step = std::ceil(step);
        // The increment is the step rounded to the values' decimals (0.25 becomes 0.2): the range is
        // placed and checked with that step, not the one before rounding, which covered values the
        // rounded bins then left out.
        const double rounded = roundTo(step, decimals_);
        if (rounded > 0)
            step = rounded;
        else if (step > 0)
            continue; // a step below the values' precision: the next larger one
        if (step <= 0) {
            increment_ = 0;
            return;
        }
        const double span = n * step;
        const double b = ((start + end - span) / step + 1) / 2;
        lo = step * (std::trunc(b - 0.0001) - (b < 0 ? 1 : 0));
        if (lo < 0 && signMode_ == 0)
            lo = 0;
        if (lo + step < start)
            lo += step;
        hi = lo + span;
        if (end > 0 && -start > span) {
            lo = -span;
            hi = 0;
        }
        if (hi > 0 && signMode_ == 1)
            hi = 0;
        // The rule can begin a range of negative values above the smallest one, which would then fall in
        // no bin: the range begins at the smallest value then.
        if (lo > start) {
            const double scale = std::pow(10.0, decimals_);
            lo = std::floor(start * scale) / scale;
            hi = std::max(hi, lo + span);
        }
        if (hi >= end)
            break;
        const double up = std::ceil((end - hi) / step) * step;
        if (lo + up <= start) {
            lo += up;
            hi += up;
            break;
        }
    }
    start_ = roundTo(lo, decimals_);
    end_ = roundTo(hi, decimals_);
    increment_ = roundTo(step, decimals_);
}

void Binning::equalFrequencies()
{
    start_ = values_.front();
    end_ = values_.back();
    const int count = int(values_.size());
    int a = 0;
    for (int i = 1; i <= binCount_ - 1; ++i) {
        int c = a + int(std::nearbyint(double(count - a) / double(binCount_ - i + 1)));
        c = std::clamp(c, 0, count - 1);
        // Equal values stay together, on the side of the cut nearer to them.
        int lo = c;
        while (lo > 1 && values_[size_t(lo)] == values_[size_t(c)])
            --lo;
        int hi = c;
        while (hi < count - 1 && values_[size_t(hi)] == values_[size_t(c)])
            ++hi;
        hi -= 1;
        a = (c - lo > hi - c || lo == 1) ? hi : lo;
        a = std::clamp(a, 0, count - 1);
        bins_[size_t(i - 1)].upper = includeUpper_ ? values_[size_t(a)] : values_[size_t(std::min(a + 1, count - 1))];
    }
    bins_.back().upper = includeUpper_ ? end_ : roundTo(end_ + unit_, decimals_);
}

void Binning::UpdateBins(bool relabel)
{
    const double u = includeUpper_ ? unit_ : 0;
    const int count = int(values_.size());
    int from = 0;
    int firstIndex = 0;
    while (firstIndex < count && values_[size_t(firstIndex)] < start_)
        ++firstIndex;
    for (int k = 0; k < int(bins_.size()); ++k) {
        BinningClass& b = bins_[size_t(k)];
        if (relabel)
            b.automaticLabel = true;
        b.lower = k == 0 ? start_ - u : bins_[size_t(k - 1)].upper - u;
        int i = from;
        while (i < count && !(includeUpper_ ? values_[size_t(i)] > b.upper : values_[size_t(i)] >= b.upper))
            ++i;
        b.lastIndex = i - 1;
        b.frequency = k == 0 ? std::max(0, b.lastIndex - firstIndex + 1)
                             : std::max(0, b.lastIndex - bins_[size_t(k - 1)].lastIndex);
        from = std::max(from, i);
        b.code = k + 1;
        if (b.automaticLabel) {
            const double low = b.lower + u;
            const bool last = k == int(bins_.size()) - 1;
            const QString lowText = (k == 0 || !includeUpper_) ? numberText(low) : QLatin1Char('>') + numberText(low);
            const QString highText
                = (last || includeUpper_) ? numberText(b.upper) : QLatin1Char('<') + numberText(b.upper);
            b.label = low == b.upper ? lowText : lowText + QStringLiteral(" - ") + highText;
        }
    }
}

int Binning::BinOf(double x) const
{
    if (values_.empty() || x < values_.front())
        return -1;
    for (const BinningClass& b : bins_)
        if (includeUpper_ ? (b.lower < x && x <= b.upper) : (b.lower <= x && x < b.upper))
            return b.code;
    return -1;
}

int Binning::OutsideCount() const
{
    int n = 0;
    for (double v : values_)
        if (BinOf(v) < 0)
            ++n;
    return n;
}

} // namespace vx
