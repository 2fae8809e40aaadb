// The validation pass over case records with naive Bayes, which reads each record's positive values only:
// the tally and the error lines equal those of classifying every record's whole transformed vector in
// turn, for each validation, way of learning and prior, whether the records' whole arrays or their positive
// values alone are read; and a stop leaves exactly the records before it.
#include "classification/Learning.h"
#include "data/transform/Formula.h"

#include <gtest/gtest.h>

#include <random>

using namespace vx;

namespace
{

constexpr int kPassFeatures = 60;

// 2,000 sparse documents of four classes leaning on their own features.
struct PassCorpus {
    std::vector<std::vector<double>> frequencies; // per case: the features, then the word count
    std::vector<CaseRecord> records;
};

PassCorpus passCorpus()
{
    std::mt19937 gen(20261216);
    PassCorpus c;
    for (int d = 0; d < 2000; ++d) {
        const int cls = d % 4;
        std::vector<double> f(kPassFeatures + 1, 0.0);
        std::uniform_int_distribution<int> feature(0, kPassFeatures - 1), own(0, kPassFeatures / 4 - 1), count(1, 3);
        for (int k = 0; k < 8; ++k)
            f[size_t(k % 2 ? feature(gen) : cls * (kPassFeatures / 4) + own(gen))] += count(gen);
        f[kPassFeatures] = 50;
        c.frequencies.push_back(f);
        CaseRecord r;
        r.caseNumber = d + 1;
        r.classValue = QString::number(cls + 1);
        r.wordCount = 20;
        c.records.push_back(r);
    }
    return c;
}

LearningContext passContext(
    PassCorpus& corpus, ValidationMethod validation, LearnUsing using_, bool uniform, bool positivesOnly = false)
{
    LearningContext c;
    c.records = &corpus.records;
    c.featureCount = kPassFeatures;
    c.options.method = ClassifierMethod::NaiveBayes;
    c.options.validation = validation;
    c.options.learnUsing = using_;
    c.options.uniformPrior = uniform;
    c.options.weighting = FeatureWeighting::Idf;
    // Weights of 0 and below drop a feature's values, as the weighting of a feature in every case does.
    for (int s = 0; s < kPassFeatures; ++s)
        c.weights.push_back(s % 13 == 0 ? 0.0 : 0.5 + s / 40.0);
    c.frequencies = [&corpus](int caseNumber) { return corpus.frequencies[size_t(caseNumber - 1)]; };
    if (positivesOnly)
        c.positiveFrequencies = [&corpus](int caseNumber) {
            const std::vector<double>& f = corpus.frequencies[size_t(caseNumber - 1)];
            CasePositiveCounts k;
            for (int s = 0; s < kPassFeatures; ++s)
                if (f[size_t(s)] > 0)
                    k.values.emplace_back(s, f[size_t(s)]);
            k.engineTotal = f[kPassFeatures];
            return k;
        };
    return c;
}

ValidationTally validate(LearningContext& c, NaiveBayes& bayes)
{
    NearestNeighbours knn;
    FormulaRandom random;
    random.seed = 7;
    LearnCaseRecords(c, bayes, knn, random);
    random.seed = 7;
    ValidationTally tally;
    TestCaseRecords(c, bayes, knn, random, tally);
    return tally;
}

} // namespace

TEST(NaiveBayesValidationPass, EqualsClassifyingEveryWholeVectorInTurn)
{
    PassCorpus corpus = passCorpus();
    for (const ValidationMethod validation : { ValidationMethod::LeaveOneOut, ValidationMethod::Folds10 })
        for (const LearnUsing using_ : { LearnUsing::KeywordFrequency, LearnUsing::PctOfWords })
            for (const bool uniform : { true, false })
                for (const bool positivesOnly : { false, true }) {
                    SCOPED_TRACE(testing::Message() << "validation " << int(validation) << " using " << int(using_)
                                                    << " uniform " << uniform << " positives only " << positivesOnly);
                    for (CaseRecord& r : corpus.records)
                        r.engineTotal = -1.0;
                    LearningContext c = passContext(corpus, validation, using_, uniform, positivesOnly);
                    NaiveBayes bayes;
                    const ValidationTally pass = validate(c, bayes);
                    ASSERT_EQ(pass.correct + pass.incorrect, 2000);
                    EXPECT_GT(pass.correct, 1000);
                    ASSERT_FALSE(pass.errorLines.isEmpty());
                    std::vector<double> passProbabilities;
                    for (int i = 0; i < bayes.classCount(); ++i)
                        passProbabilities.push_back(double(bayes.classProbability(i)));

                    // Every record in turn through ClassifyHoldOut on its whole frequency vector.
                    FormulaRandom random;
                    random.seed = 7;
                    const int folds = FoldCount(validation);
                    ValidationTally tally;
                    NearestNeighbours knn;
                    bayes.setUniformPrior(uniform);
                    for (CaseRecord& r : corpus.records) {
                        std::vector<double> x(corpus.frequencies[size_t(r.caseNumber - 1)]);
                        x.resize(kPassFeatures);
                        TransformVector(x, using_, c.options.weighting, c.weights, 50, r.wordCount);
                        const int fold = folds > 0 ? int(random.below(quint32(folds))) + 1 : 0;
                        const QString predicted = bayes.ClassifyHoldOut(r.classValue, x, fold);
                        if (!tally.add(r.classValue, predicted, true))
                            tally.errorLines << ErrorLine(
                                r.caseNumber, r.classValue, predicted, ClassifierMethod::NaiveBayes, bayes, knn);
                    }
                    EXPECT_EQ(tally.errorLines, pass.errorLines);
                    EXPECT_EQ(tally.pairs, pass.pairs);
                    // The last record's probabilities, to the last bit.
                    for (int i = 0; i < bayes.classCount(); ++i)
                        EXPECT_EQ(double(bayes.classProbability(i)), passProbabilities[size_t(i)]) << i;
                }
}

TEST(NaiveBayesValidationPass, StopLeavesTheRecordsBeforeIt)
{
    PassCorpus corpus = passCorpus();
    LearningContext c = passContext(corpus, ValidationMethod::Folds5, LearnUsing::KeywordFrequency, true);
    NaiveBayes bayes;
    const ValidationTally whole = validate(c, bayes);
    int asked = 0;
    c.stopRequested = [&asked] { return ++asked > 1234; };
    NearestNeighbours knn;
    FormulaRandom random;
    random.seed = 7;
    ValidationTally tally;
    TestCaseRecords(c, bayes, knn, random, tally);
    EXPECT_EQ(tally.correct + tally.incorrect, 1234);
    // The error lines are those of the whole pass up to the stop.
    QStringList before;
    for (const QString& line : whole.errorLines)
        if (line.section('\t', 0, 0).toInt() <= 1234)
            before << line;
    EXPECT_EQ(tally.errorLines, before);
}
