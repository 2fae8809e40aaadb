// Multinomial naive Bayes over a fixed number of numeric features: learns class values with feature
// vectors, classifies by decimal log-probabilities with an additive smoothing of 1/n (n the active
// features), and classifies with the tested example or its fold held out, without relearning. A document
// is read by its positive values alone: a document holds few of the features.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace vx
{

// A document's positive values by ascending feature index: (feature, value).
using SparseValues = std::vector<std::pair<int, double>>;

class NaiveBayes
{
public:
    static constexpr int kMaxFoldRows = 20;
    // Every class scoring at or below this gets no choice.
    static constexpr double kLowestScore = -100000.0;

    explicit NaiveBayes(int featureCount = 0);
    ~NaiveBayes();

    // Clear, then the feature count with every feature active.
    void Init(int featureCount);
    // No classes, no examples, no features, no fold rows.
    void Clear();

    int featureCount() const { return featureCount_; }
    int examples() const { return examples_; }
    // Fold rows (0, 5, 10 or 20) each class gets when it is made; set before learning.
    void setFoldRowCount(int rows) { foldRowCount_ = rows; }
    int foldRowCount() const { return foldRowCount_; }
    void setUniformPrior(bool on) { uniformPrior_ = on; }
    bool uniformPrior() const { return uniformPrior_; }

    void SetFeatureActive(int index, bool on);
    bool IsFeatureActive(int index) const;

    // The positive values among the first featureCount of values.
    static SparseValues PositiveValues(const std::vector<double>& values, int featureCount);

    // One example. foldRow 1..20 records its positive values in that fold row as well; 0 for none.
    void Learn(const QString& classValue, const std::vector<double>& values, int foldRow = 0);
    void Learn(const QString& classValue, const SparseValues& values, int foldRow = 0);
    // The chosen class value, or an empty text when every class scores at or below kLowestScore (the
    // probabilities and the odds then stay those of the classification before).
    QString Classify(const std::vector<double>& values);
    // The same with the tested example held out: foldRow 1..fold row count leaves out that fold; 0 leaves
    // out the example itself (its values from its class, classValue), the prior keeping the full counts,
    // and a class whose only example it was is not a candidate; any other foldRow holds nothing out.
    QString ClassifyHoldOut(const QString& classValue, const std::vector<double>& values, int foldRow);
    QString ClassifyHoldOut(const QString& classValue, const SparseValues& values, int foldRow);

    // The classes in their sorted order, with the results of the last classification.
    int classCount() const { return int(classes_.size()); }
    QString classValue(int i) const;
    int classCases(int i) const;
    double classScore(int i) const;
    long double classProbability(int i) const;
    QString classLabel(int i) const;
    void setClassLabel(int i, const QString& label);
    // Summed learned value of a feature in a class.
    double featureCount(int classIndex, int feature) const;
    // Odds of the chosen class over the best other one (10000 when that one is at most 0.0001).
    double odds() const { return odds_; }

    // The model text: "[Naive bayes]", then per class "value TAB cases TAB label" and a line of TAB
    // and count for every active feature.
    QStringList SaveToStrings() const;

private:
    struct ClassStat;

    ClassStat& findOrAddClass(const QString& classValue);
    int findClass(const QString& classValue) const;
    void recompute(ClassStat& c);
    double prior(const ClassStat& c) const;
    QString choose();
    void ComputeProbabilities(int chosen);

    int examples_ = 0;
    int featureCount_ = 0;
    int activeCount_ = 0;
    int foldRowCount_ = 0;
    double odds_ = 0;
    bool uniformPrior_ = false;
    std::vector<char> active_;
    std::vector<std::unique_ptr<ClassStat>> classes_; // sorted by class value, letter case ignored
};

} // namespace vx
