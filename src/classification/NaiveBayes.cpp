// Multinomial naive Bayes with hold-out classification (see NaiveBayes.h).
#include "classification/NaiveBayes.h"

#include "common/stats/Proximity.h"
#include "common/strings/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vx
{

struct NaiveBayes::ClassStat {
    QString value;
    QString label;
    // Per fold row (index 0 is row 1): the summed positive values learned in that fold, their total,
    // and the log-probabilities of the class without that fold. Kept apart from the counts, so that a
    // change of the active features after a fold validation still starts from the counts.
    std::array<std::vector<double>, kMaxFoldRows> foldCounts;
    std::array<double, kMaxFoldRows> foldTotals {};
    std::array<std::vector<double>, kMaxFoldRows> foldLogs;
    std::vector<double> counts;
    std::vector<double> logs;
    double total = 0;
    int cases = 0;
    double score = 1.0;
    long double probability = 0;
    bool dirty = true;
};

NaiveBayes::NaiveBayes(int featureCount)
{
    Init(featureCount);
}

NaiveBayes::~NaiveBayes() = default;

void NaiveBayes::Init(int featureCount)
{
    Clear();
    featureCount_ = std::max(0, featureCount);
    active_.assign(size_t(featureCount_), 1);
    activeCount_ = featureCount_;
}

void NaiveBayes::Clear()
{
    classes_.clear();
    featureCount_ = 0;
    examples_ = 0;
    foldRowCount_ = 0;
    active_.clear();
    activeCount_ = 0;
}

void NaiveBayes::SetFeatureActive(int index, bool on)
{
    if (index >= 0 && index < featureCount_ && bool(active_[size_t(index)]) != on) {
        active_[size_t(index)] = on ? 1 : 0;
        activeCount_ += on ? 1 : -1;
    }
    for (auto& c : classes_)
        c->dirty = true;
}

bool NaiveBayes::IsFeatureActive(int index) const
{
    return index >= 0 && index < featureCount_ && active_[size_t(index)];
}

int NaiveBayes::findClass(const QString& classValue) const
{
    const auto it = std::lower_bound(
        classes_.begin(), classes_.end(), classValue, [](const std::unique_ptr<ClassStat>& c, const QString& v) {
            return c->value.compare(v, Qt::CaseInsensitive) < 0;
        });
    if (it != classes_.end() && (*it)->value.compare(classValue, Qt::CaseInsensitive) == 0)
        return int(it - classes_.begin());
    return -1;
}

NaiveBayes::ClassStat& NaiveBayes::findOrAddClass(const QString& classValue)
{
    const int found = findClass(classValue);
    if (found >= 0)
        return *classes_[size_t(found)];
    auto c = std::make_unique<ClassStat>();
    c->value = classValue;
    for (int r = 0; r < std::min(foldRowCount_, int(kMaxFoldRows)); ++r)
        c->foldCounts[size_t(r)].assign(size_t(featureCount_), 0.0);
    c->counts.assign(size_t(featureCount_), 0.0);
    c->logs.assign(size_t(featureCount_), 0.0);
    const auto it = std::lower_bound(
        classes_.begin(), classes_.end(), classValue, [](const std::unique_ptr<ClassStat>& s, const QString& v) {
            return s->value.compare(v, Qt::CaseInsensitive) < 0;
        });
    return **classes_.insert(it, std::move(c));
}

SparseValues NaiveBayes::PositiveValues(const std::vector<double>& values, int featureCount)
{
    SparseValues out;
    const size_t n = std::min(values.size(), size_t(std::max(0, featureCount)));
    const double* v = values.data();
    size_t s = 0;
    // A document holds few of the features: a block of eight without a positive value is passed over
    // with one test (the comparisons combined without branches).
    for (; s + 8 <= n; s += 8) {
        const bool any = (v[s] > 0) | (v[s + 1] > 0) | (v[s + 2] > 0) | (v[s + 3] > 0) | (v[s + 4] > 0) | (v[s + 5] > 0)
            | (v[s + 6] > 0) | (v[s + 7] > 0);
        if (any)
            for (size_t t = s; t < s + 8; ++t)
                if (v[t] > 0)
                    out.emplace_back(int(t), v[t]);
    }
    for (; s < n; ++s)
        if (v[s] > 0)
            out.emplace_back(int(s), v[s]);
    return out;
}

void NaiveBayes::Learn(const QString& classValue, const std::vector<double>& values, int foldRow)
{
    Learn(classValue, PositiveValues(values, featureCount_), foldRow);
}

void NaiveBayes::Learn(const QString& classValue, const SparseValues& values, int foldRow)
{
    ClassStat& c = findOrAddClass(classValue);
    c.dirty = true;
    const bool inFold = foldRow >= 1 && foldRow <= kMaxFoldRows;
    if (inFold && c.foldCounts[size_t(foldRow - 1)].empty()) {
        c.foldCounts[size_t(foldRow - 1)].assign(size_t(featureCount_), 0.0);
        c.foldTotals[size_t(foldRow - 1)] = 0;
    }
    for (const auto& [s, v] : values) {
        if (v > 0 && s >= 0 && s < featureCount_) {
            c.counts[size_t(s)] += v;
            c.total += v;
            if (inFold) {
                c.foldCounts[size_t(foldRow - 1)][size_t(s)] += v;
                c.foldTotals[size_t(foldRow - 1)] += v;
            }
        }
    }
    ++c.cases;
    ++examples_;
}

void NaiveBayes::recompute(ClassStat& c)
{
    const int n = activeCount_;
    double total = 0;
    for (int s = 0; s < featureCount_; ++s)
        if (active_[size_t(s)])
            total += c.counts[size_t(s)];
    c.total = total;
    // Without an active feature there is no smoothing term: the log-probabilities keep their values.
    if (n > 0) {
        const double alpha = 1.0 / n;
        for (int s = 0; s < featureCount_; ++s)
            c.logs[size_t(s)] = LogBase10((alpha + c.counts[size_t(s)]) / (total + 1));
        for (int r = 0; r < std::min(foldRowCount_, int(kMaxFoldRows)); ++r) {
            const std::vector<double>& fold = c.foldCounts[size_t(r)];
            std::vector<double>& logs = c.foldLogs[size_t(r)];
            logs.assign(size_t(featureCount_), 0.0);
            if (fold.empty()) {
                logs = c.logs;
                continue;
            }
            // The fold's total over the features that take part, as the class total is.
            double foldTotal = 0;
            for (int s = 0; s < featureCount_; ++s)
                if (active_[size_t(s)])
                    foldTotal += fold[size_t(s)];
            for (int s = 0; s < featureCount_; ++s)
                logs[size_t(s)] = LogBase10((c.counts[size_t(s)] - fold[size_t(s)] + alpha) / (total - foldTotal + 1));
        }
    }
    c.dirty = false;
}

double NaiveBayes::prior(const ClassStat& c) const
{
    if (uniformPrior_)
        return 1.0 / double(classes_.size());
    return double(c.cases) / double(examples_);
}

QString NaiveBayes::choose()
{
    double best = kLowestScore;
    int chosen = -1;
    for (size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i]->score > best) {
            best = classes_[i]->score;
            chosen = int(i);
        }
    if (chosen < 0)
        return {};
    ComputeProbabilities(chosen);
    return classes_[size_t(chosen)]->value;
}

QString NaiveBayes::Classify(const std::vector<double>& values)
{
    return ClassifyHoldOut(QString(), PositiveValues(values, featureCount_), -1);
}

QString NaiveBayes::ClassifyHoldOut(const QString& classValue, const std::vector<double>& values, int foldRow)
{
    return ClassifyHoldOut(classValue, PositiveValues(values, featureCount_), foldRow);
}

QString NaiveBayes::ClassifyHoldOut(const QString& classValue, const SparseValues& values, int foldRow)
{
    const bool byFold = foldRow >= 1 && foldRow <= std::min(foldRowCount_, int(kMaxFoldRows));
    // Leave one out: the tested example's values come out of its own class.
    const int heldOut = foldRow == 0 ? findClass(classValue) : -1;
    double activeSum = 0;
    if (heldOut >= 0)
        for (const auto& [s, v] : values)
            if (active_[size_t(s)] && v > 0)
                activeSum += v;
    const double alpha = activeCount_ > 0 ? 1.0 / activeCount_ : 0.0;
    for (size_t i = 0; i < classes_.size(); ++i) {
        ClassStat& c = *classes_[i];
        if (c.dirty)
            recompute(c);
        double score = LogBase10(prior(c));
        if (int(i) == heldOut && c.cases <= 1) {
            // The tested example was its class's only one: learnt from all the others, the model has no
            // example of the class, so the class cannot be predicted (scored on the smoothing term alone
            // it would win, and a class of one case would always be "found" again).
            score = -std::numeric_limits<double>::infinity();
        } else if (int(i) == heldOut) {
            for (const auto& [s, v] : values) {
                if (active_[size_t(s)] && v > 0) {
                    const double p = (c.counts[size_t(s)] - v + alpha) / (c.total - activeSum + 1);
                    if (p > 0)
                        score += v * LogBase10(p);
                }
            }
        } else {
            const std::vector<double>* logs = &c.logs;
            if (byFold && !c.foldLogs[size_t(foldRow - 1)].empty())
                logs = &c.foldLogs[size_t(foldRow - 1)];
            for (const auto& [s, v] : values)
                if (active_[size_t(s)] && v > 0)
                    score += v * (*logs)[size_t(s)];
        }
        c.score = score;
    }
    return choose();
}

// The probabilities are 10 to the power of each score over their sum, taken relative to the chosen
// class's score plus 1 so that the powers stay within range. e to the power of the difference times ln 10,
// in double, gives them to within 1e-15 of the power in long double at a fraction of its cost.
void NaiveBayes::ComputeProbabilities(int chosen)
{
    const double ref = classes_[size_t(chosen)]->score + 1;
    long double sum = 0;
    for (auto& c : classes_) {
        c->probability = std::exp((c->score - ref) * std::numbers::ln10);
        sum += c->probability;
    }
    long double other = 0;
    for (size_t i = 0; i < classes_.size(); ++i) {
        classes_[i]->probability /= sum;
        if (int(i) != chosen)
            other = std::max(other, classes_[i]->probability);
    }
    odds_ = other <= 0.0001L ? 10000.0 : double(classes_[size_t(chosen)]->probability / other);
}

QString NaiveBayes::classValue(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)]->value : QString();
}

int NaiveBayes::classCases(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)]->cases : 0;
}

double NaiveBayes::classScore(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)]->score : 0.0;
}

long double NaiveBayes::classProbability(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)]->probability : 0.0L;
}

QString NaiveBayes::classLabel(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)]->label : QString();
}

void NaiveBayes::setClassLabel(int i, const QString& label)
{
    if (i >= 0 && i < classCount())
        classes_[size_t(i)]->label = label;
}

double NaiveBayes::featureCount(int classIndex, int feature) const
{
    if (classIndex < 0 || classIndex >= classCount() || feature < 0 || feature >= featureCount_)
        return 0.0;
    return classes_[size_t(classIndex)]->counts[size_t(feature)];
}

QStringList NaiveBayes::SaveToStrings() const
{
    QStringList list;
    list << QStringLiteral("[Naive bayes]");
    for (const auto& c : classes_) {
        list << c->value + '\t' + QString::number(c->cases) + '\t' + c->label;
        QString line;
        for (int s = 0; s < featureCount_; ++s)
            if (active_[size_t(s)])
                line += '\t' + FormatMachineNumber(c->counts[size_t(s)], 15, true);
        list << line;
    }
    return list;
}

} // namespace vx
