// Learning and validation passes over the case records (see Learning.h).
#include "classification/Learning.h"

#include "common/stats/Proximity.h"
#include "data/transform/Formula.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vx
{

// Runs the learning and hold-out testing of a classifier over the case records, and separately
// counts features by class into a matrix. For each record, frequencies come from the context's
// callbacks, are transformed, and go to NaiveBayes as sparse positive values or to
// NearestNeighbours as a full vector. Learning has to come first, and testing must see the same
// records in the same order, because drawn folds are not stored in the records but drawn again.
// Both passes go through walkRecords, which reports progress and may stop early.
int FoldCount(ValidationMethod v)
{
    switch (v) {
    case ValidationMethod::Folds20:
        return 20;
    case ValidationMethod::Folds10:
        return 10;
    case ValidationMethod::Folds5:
        return 5;
    default:
        return 0;
    }
}

namespace
{

    // log10(v + 1). Most values are small whole counts: theirs are made once, by the same function, so
    // that the table gives the very values the function would.
    double logOfValuePlusOne(double v)
    {
        // Filled on the first call and only read afterwards; the language makes the initialisation
        // of a local static happen once even with several threads.
        static const std::array<double, 1024> wholeCounts = [] {
            std::array<double, 1024> t {};
            for (size_t k = 0; k < t.size(); ++k)
                t[k] = LogBase10(double(k) + 1);
            return t;
        }();
        // The range is tested before the cast to an index. Fractions, negative values and counts
        // from 1024 up take the direct call; a v of 9 reads the entry for log10(10), which is 1.
        if (v >= 0 && v < double(wholeCounts.size()) && v == std::floor(v))
            return wholeCounts[size_t(v)];
        return LogBase10(v + 1);
    }

    // One value of feature s as TransformVector makes it.
    double transformed(double v, size_t s, LearnUsing using_, FeatureWeighting weighting,
        const std::vector<double>& weights, double engineTotal, double wordCount)
    {
        switch (using_) {
        case LearnUsing::CaseOccurrence:
            if (v > 1)
                v = 1;
            break;
        case LearnUsing::KeywordFrequency:
            break;
        case LearnUsing::PctOfWords:
            // 5 occurrences in 200 words become 0.25, and the logarithm below then makes
            // log10(1.25), about 0.097. With a total of 0 the count goes on undivided.
            if (engineTotal > 0)
                v = v / engineTotal * 10;
            break;
        case LearnUsing::PctOfKeywords:
            if (wordCount > 0)
                v = v / wordCount * 10;
            break;
        }
        if (using_ != LearnUsing::CaseOccurrence && v > 0)
            v = logOfValuePlusOne(v);
        // Weighting comes after the logarithm, so it scales the damped value and not the raw
        // count. A feature beyond the end of weights counts as weight 1.
        if (weighting != FeatureWeighting::None && v > 0)
            v *= s < weights.size() ? weights[s] : 1.0;
        return v;
    }

} // namespace

void TransformVector(std::vector<double>& x, LearnUsing using_, FeatureWeighting weighting,
    const std::vector<double>& weights, double engineTotal, double wordCount)
{
    for (size_t s = 0; s < x.size(); ++s)
        x[s] = transformed(x[s], s, using_, weighting, weights, engineTotal, wordCount);
}

void TransformValues(SparseValues& x, LearnUsing using_, FeatureWeighting weighting, const std::vector<double>& weights,
    double engineTotal, double wordCount)
{
    size_t kept = 0;
    // Compacts in place: kept never passes the element being read, so a write cannot destroy a
    // value still to come, and the features stay in their order. A weight of 0 removes its feature
    // here.
    for (const auto& [s, v] : x) {
        const double t = transformed(v, size_t(s), using_, weighting, weights, engineTotal, wordCount);
        if (t > 0)
            x[kept++] = { s, t };
    }
    x.resize(kept);
}

namespace
{

    // The record's frequencies, its engine total read and kept on first use.
    std::vector<double> recordFrequencies(LearningContext& c, CaseRecord& r)
    {
        std::vector<double> all = c.frequencies ? c.frequencies(r.caseNumber) : std::vector<double>();
        // -1.0 marks a total not yet read. Once set it stays in the record, so the testing pass
        // reuses what learning found. The total sits right behind the features at index
        // featureCount; a shorter array gives 0.
        if (r.engineTotal == -1.0)
            r.engineTotal = all.size() > size_t(c.featureCount) ? all[size_t(c.featureCount)] : 0.0;
        return all;
    }

    // The record's vector.
    std::vector<double> recordVector(LearningContext& c, CaseRecord& r)
    {
        // Has to run before TransformVector, since it fills r.engineTotal, the divisor for
        // PctOfWords.
        const std::vector<double> all = recordFrequencies(c, r);
        std::vector<double> x(size_t(c.featureCount), 0.0);
        // Cuts off the extra last value and leaves zeros where the array is short or empty, so the
        // vector has featureCount entries in either case.
        std::copy_n(all.begin(), std::min(all.size(), x.size()), x.begin());
        TransformVector(x, c.options.learnUsing, c.options.weighting, c.weights, r.engineTotal, r.wordCount);
        return x;
    }

    // The record's positive values after the transformation, for naive Bayes.
    SparseValues recordValues(LearningContext& c, CaseRecord& r)
    {
        SparseValues x;
        if (c.positiveFrequencies) {
            CasePositiveCounts counts = c.positiveFrequencies(r.caseNumber);
            if (r.engineTotal == -1.0)
                r.engineTotal = counts.engineTotal;
            x = std::move(counts.values);
        } else {
            x = NaiveBayes::PositiveValues(recordFrequencies(c, r), c.featureCount);
        }
        TransformValues(x, c.options.learnUsing, c.options.weighting, c.weights, r.engineTotal, r.wordCount);
        return x;
    }

    // Folds are numbered from 1, leaving 0 for no fold. Without a fold validation the generator is
    // not touched.
    int drawFold(const LearningContext& c, FormulaRandom& random)
    {
        const int folds = FoldCount(c.options.validation);
        return folds > 0 ? int(random.below(quint32(folds))) + 1 : 0;
    }

    // A stop is checked before each record and returns without telling the caller, so the
    // classifier or tally then holds just the records done so far. Records are passed by reference
    // so that their engine total can be kept. Progress comes at most about twice a second, and a
    // final 100 is not guaranteed.
    template <typename F> void walkRecords(LearningContext& c, F&& each)
    {
        QElapsedTimer shown;
        shown.start();
        const size_t n = c.records->size();
        for (size_t i = 0; i < n; ++i) {
            if (c.stopRequested && c.stopRequested())
                return;
            each(i, (*c.records)[i]);
            if (c.progress && shown.elapsed() >= 500) {
                c.progress(double(i + 1) / double(n) * 100);
                shown.restart();
            }
        }
    }

} // namespace

void LearnCaseRecords(LearningContext& c, NaiveBayes& bayes, NearestNeighbours& knn, FormulaRandom& random)
{
    const int folds = FoldCount(c.options.validation);
    if (c.options.method == ClassifierMethod::NaiveBayes) {
        bayes.Clear();
        bayes.Init(c.featureCount);
        bayes.setFoldRowCount(folds);
    } else {
        knn.Init(c.featureCount);
        knn.setK(c.options.k);
    }
    walkRecords(c, [&](size_t, CaseRecord& r) {
        if (c.options.method == ClassifierMethod::NaiveBayes) {
            const SparseValues x = recordValues(c, r);
            bayes.Learn(r.classValue, x, folds > 0 ? drawFold(c, random) : 0);
            return;
        }
        const std::vector<double> x = recordVector(c, r);
        int fold = 0;
        // Fold validations store the drawn fold, leave-one-out stores the case number in its
        // place, and External keeps 0.
        if (folds > 0)
            fold = drawFold(c, random);
        else if (c.options.validation == ValidationMethod::LeaveOneOut)
            fold = r.caseNumber;
        knn.Learn(
            QString::number(r.caseNumber), fold, x, r.classValue, c.caseText ? c.caseText(r.caseNumber) : QString());
    });
}

// The score columns follow the classifier's own class order; with 3 classes the line has 6 fields
// separated by tabs.
QString ErrorLine(int caseNumber, const QString& actual, const QString& predicted, ClassifierMethod method,
    const NaiveBayes& bayes, const NearestNeighbours& knn, int decimals)
{
    QString line = QString::number(caseNumber) + '\t' + actual + '\t' + predicted;
    if (method == ClassifierMethod::NaiveBayes) {
        for (int i = 0; i < bayes.classCount(); ++i)
            line += '\t' + QString::number(double(bayes.classProbability(i)), 'f', decimals);
    } else {
        for (int i = 0; i < knn.classCount(); ++i)
            line += '\t' + QString::number(knn.GetVotes(i));
    }
    return line;
}

void TestCaseRecords(
    LearningContext& c, NaiveBayes& bayes, NearestNeighbours& knn, FormulaRandom& random, ValidationTally& tally)
{
    const bool byFolds = FoldCount(c.options.validation) > 0;
    knn.setK(c.options.k);
    knn.setOrdinalMode(c.options.ordinal);
    bayes.setUniformPrior(c.options.uniformPrior);
    // Only the error lines are emptied; the rest of the tally is left as the caller passes it.
    tally.errorLines.clear();
    walkRecords(c, [&](size_t i, CaseRecord& r) {
        QString predicted;
        if (c.options.method == ClassifierMethod::NaiveBayes) {
            const SparseValues x = recordValues(c, r);
            // Drawn for each record and outside the try, in the order LearnCaseRecords used, so
            // that the record meets the fold it was learned in. Skipping one draw, for instance
            // after a failure, would shift the folds of the records behind it.
            const int fold = byFolds ? drawFold(c, random) : 0;
            try {
                predicted = bayes.ClassifyHoldOut(r.classValue, x, fold);
            } catch (...) {
                // A record whose classification fails predicts nothing: it counts as wrong in the tally
                // and the validation goes on.
                predicted.clear();
            }
        } else {
            // The record is named by its position counted from 1, not by its case number, which
            // relies on the examples having been learned in this same order.
            predicted = knn.ClassifyHoldOut(recordVector(c, r), int(i) + 1);
        }
        // The line is built at once because the next classification replaces the scores it reads.
        if (!tally.add(r.classValue, predicted, true))
            tally.errorLines << ErrorLine(r.caseNumber, r.classValue, predicted, c.options.method, bayes, knn);
    });
}

DoubleMatrix BuildFeatureClassMatrix(int featureCount, int classCount, const std::vector<int>& caseNumbers,
    const std::function<int(int caseNumber)>& caseClass,
    const std::function<std::vector<double>(int caseNumber)>& frequencies, StatBase base)
{
    DoubleMatrix m(featureCount, classCount);
    std::vector<int> ordered = caseNumbers;
    // Cases are visited in ascending order whatever the caller's order; a case number listed twice
    // is counted twice.
    std::sort(ordered.begin(), ordered.end());
    for (int caseNumber : ordered) {
        const int column = caseClass(caseNumber);
        // Cases without a class, or with one beyond the matrix, are skipped before their
        // frequencies are fetched.
        if (column < 1 || column > classCount)
            continue;
        const std::vector<double> f = frequencies(caseNumber);
        const int n = std::min(int(f.size()), featureCount);
        // The bound n leaves out any value behind the features, such as the engine total. Matrix
        // rows count from 1, hence j + 1; a frequency of 3 adds 1 for Occurrence and 3 for the
        // other bases.
        for (int j = 0; j < n; ++j)
            if (f[size_t(j)] > 0)
                m.Add(j + 1, column, base == StatBase::Occurrence ? 1.0 : f[size_t(j)]);
    }
    return m;
}

} // namespace vx
