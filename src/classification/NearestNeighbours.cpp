// k nearest neighbours over inverted lists (see NearestNeighbours.h).
#include "classification/NearestNeighbours.h"

#include "common/strings/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace vx
{

// Predicts a class by letting the most similar learned examples vote. Learn files each example's
// positive values into per-feature lists and keeps the example's norm; vote walks the lists of the
// query's features, sums products per example, turns the sums into cosines and counts the best k
// by class. Both classifying methods go through vote, and the hold-out one may then replace its
// answer by the ordinal rule. Votes, candidates and similarity sums are members reused from query
// to query, so results read afterwards belong to the last query. Init drops everything learned, so
// it comes before Learn.
NearestNeighbours::NearestNeighbours(int featureCount)
{
    Init(featureCount);
}

void NearestNeighbours::Init(int featureCount)
{
    Clear();
    active_.assign(size_t(std::max(0, featureCount)), 1);
    inverted_.assign(size_t(std::max(0, featureCount)), {});
}

void NearestNeighbours::Clear()
{
    inverted_.clear();
    active_.clear();
    examples_.clear();
    classes_.clear();
    similarity_.clear();
    touched_.clear();
    candidates_.clear();
}

void NearestNeighbours::SetFeatureActive(int index, bool on)
{
    if (index >= 0 && index < featureCount())
        active_[size_t(index)] = on ? 1 : 0;
}

bool NearestNeighbours::IsFeatureActive(int index) const
{
    return index >= 0 && index < featureCount() && active_[size_t(index)];
}

// Binary search that relies on classes_ being sorted without regard to case; -1 means the class is
// not there yet.
int NearestNeighbours::classIndexOf(const QString& value) const
{
    const auto it = std::lower_bound(classes_.begin(), classes_.end(), value,
        [](const ClassVotes& c, const QString& v) { return c.value.compare(v, Qt::CaseInsensitive) < 0; });
    if (it != classes_.end() && it->value.compare(value, Qt::CaseInsensitive) == 0)
        return int(it - classes_.begin());
    return -1;
}

void NearestNeighbours::Learn(const QString& identifier, int group, const std::vector<double>& values,
    const QString& classValue, const QString& text)
{
    // A class is made at its first example and keeps that spelling; a later "YES" joins an
    // existing "Yes".
    if (classIndexOf(classValue) < 0) {
        const auto it = std::lower_bound(classes_.begin(), classes_.end(), classValue,
            [](const ClassVotes& c, const QString& v) { return c.value.compare(v, Qt::CaseInsensitive) < 0; });
        classes_.insert(it, ClassVotes { classValue, 0, 0 });
        // Positions of the classes after the new one moved.
        for (Example& e : examples_)
            e.classIndex = classIndexOf(e.classValue);
    }
    Example e;
    e.identifier = identifier;
    e.classValue = classValue;
    e.group = group;
    e.text = text;
    e.classIndex = classIndexOf(classValue);
    const int index = int(examples_.size());
    double sum = 0;
    const size_t n = std::min(values.size(), active_.size());
    for (size_t s = 0; s < n; ++s) {
        const double v = values[s];
        // A feature inactive at this moment is neither posted nor counted in the norm, so
        // switching it on later does not bring this example's value in.
        if (active_[s] && v > 0) {
            inverted_[s].push_back(Posting { v, index });
            sum += v * v;
        }
    }
    e.norm = std::sqrt(sum);
    examples_.push_back(std::move(e));
}

// Leaves the votes in classes_ and the voters in candidates_, and returns the winner's value, or
// an empty text when nobody voted.
QString NearestNeighbours::vote(const std::vector<double>& values, int leftOutGroup, bool leaveOut)
{
    // Examples learned since the last query get a zero sum here. Only the sums touched by that
    // query are then reset, which spares a pass over all examples; the old indexes stay valid
    // because examples are only added until Clear, which empties touched_ too.
    similarity_.resize(examples_.size(), 0.0);
    for (int e : touched_)
        similarity_[size_t(e)] = 0;
    touched_.clear();
    double querySum = 0;
    const size_t n = std::min(values.size(), active_.size());
    for (size_t s = 0; s < n; ++s) {
        const double q = values[s];
        if (!active_[s] || !(q > 0))
            continue;
        querySum += q * q;
        for (const Posting& p : inverted_[s]) {
            double& sim = similarity_[size_t(p.example)];
            // A sum still at zero marks an example this query has not reached yet, so it is listed
            // at its first shared feature.
            if (sim == 0)
                touched_.push_back(p.example);
            sim += q * p.value;
        }
    }
    const double queryNorm = std::sqrt(querySum);
    candidates_.clear();
    for (int e : touched_) {
        const double sim = similarity_[size_t(e)];
        if (!(sim > 0))
            continue;
        const Example& x = examples_[size_t(e)];
        // The whole group is left out, not just the tested example: with folds as groups, every
        // example of the same fold loses its vote.
        if (leaveOut && x.group == leftOutGroup)
            continue;
        // The dot product over both lengths: a query (3, 4) against an example (3, 0) gives 9 / (3
        // * 5) = 0.6.
        candidates_.push_back(Candidate { e, sim / (x.norm * queryNorm) });
    }
    // Best first; among equal cosines the example learned first.
    const auto better = [](const Candidate& a, const Candidate& b) {
        return a.cosine > b.cosine || (a.cosine == b.cosine && a.example < b.example);
    };
    const size_t voters = std::min(size_t(std::max(0, k_)), candidates_.size());
    // Only the voters need ordering. The tie-break on the learning order keeps the choice
    // independent of the order in which the lists reached the examples.
    std::partial_sort(candidates_.begin(), candidates_.begin() + std::ptrdiff_t(voters), candidates_.end(), better);
    candidates_.resize(voters);
    for (ClassVotes& c : classes_) {
        c.votes = 0;
        c.similarity = 0;
    }
    for (const Candidate& c : candidates_) {
        ClassVotes& v = classes_[size_t(examples_[size_t(c.example)].classIndex)];
        ++v.votes;
        v.similarity += c.cosine;
    }
    int winner = -1;
    int bestVotes = 0;
    double bestSimilarity = 0;
    for (size_t i = 0; i < classes_.size(); ++i) {
        const ClassVotes& c = classes_[i];
        // More votes win, then the larger sum of cosines. If both are equal, the class earlier in
        // sorted order stays.
        if (c.votes > bestVotes || (c.votes == bestVotes && c.votes > 0 && c.similarity > bestSimilarity)) {
            winner = int(i);
            bestVotes = c.votes;
            bestSimilarity = c.similarity;
        }
    }
    return winner < 0 ? QString() : classes_[size_t(winner)].value;
}

QString NearestNeighbours::Classify(const std::vector<double>& values)
{
    return vote(values, 0, false);
}

// Replaces the result by the class whose number lies nearest the mean. With k 3, classes 1, 2 and
// 5, two votes for 1 and one for 5, the mean is 7 / 3 = 2.33 and the result is 2, though it got no
// vote.
void NearestNeighbours::applyOrdinalRule(QString& result) const
{
    // Only for integer class values; any other value leaves the result as it was.
    std::vector<long long> codes;
    codes.reserve(classes_.size());
    for (const ClassVotes& c : classes_) {
        bool ok = false;
        const long long v = c.value.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        codes.push_back(v);
    }
    double sum = 0;
    for (size_t i = 0; i < classes_.size(); ++i)
        sum += double(codes[i]) * classes_[i].votes;
    const double mean = k_ != 0 ? sum / k_ : 0.0;
    double nearest = 1e12;
    for (size_t i = 0; i < classes_.size(); ++i) {
        const double d = std::fabs(double(codes[i]) - mean);
        // At equal distance the earlier class stays; the order is that of the texts, where "10"
        // comes before "2".
        if (d < nearest) {
            nearest = d;
            result = classes_[i].value;
        }
    }
}

QString NearestNeighbours::ClassifyHoldOut(const std::vector<double>& values, int testedPosition)
{
    // A position outside the learned examples holds nothing out, and the query then runs as in
    // Classify.
    const bool leaveOut = testedPosition >= 1 && testedPosition <= exampleCount();
    const int group = leaveOut ? examples_[size_t(testedPosition - 1)].group : 0;
    QString result = vote(values, group, leaveOut);
    // The rule reads the votes vote has just left, so it must follow it. When nothing was
    // predicted these are all zero, the mean is 0 and the integer class nearest 0 is returned.
    if (ordinal_ || result.isEmpty())
        applyOrdinalRule(result);
    return result;
}

QString NearestNeighbours::classValue(int i) const
{
    return i >= 0 && i < classCount() ? classes_[size_t(i)].value : QString();
}

int NearestNeighbours::GetVotes(int classIndex) const
{
    return classIndex >= 0 && classIndex < classCount() ? classes_[size_t(classIndex)].votes : 0;
}

QStringList NearestNeighbours::SaveToStrings() const
{
    QStringList list;
    list << QStringLiteral("[KNN INDEX]");
    for (const Example& e : examples_)
        list << e.identifier + '\t' + e.classValue + '\t' + FormatMachineNumber(e.norm, 15, true) + '\t' + e.text;
    list << QStringLiteral("[INVERTED INDEX]");
    int number = 0;
    for (size_t s = 0; s < inverted_.size(); ++s) {
        if (!active_[s])
            continue;
        if (!inverted_[s].empty()) {
            list << QString::number(number);
            for (const Posting& p : inverted_[s])
                list << '\t' + QString::number(p.example) + '\t' + FormatMachineNumber(p.value, 15, true);
        }
        // Numbers run over the active features only, and one with an empty list still uses its
        // number up: with feature 1 inactive and feature 2 empty, feature 3 is written as 2.
        ++number;
    }
    return list;
}

} // namespace vx
