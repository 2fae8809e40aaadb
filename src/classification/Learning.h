// Learning a classifier from the case records of the last analysis run and validating it: the learning
// options, the case records, the transformation of a case's frequencies into the learned vector, the
// fold draws, and the passes that learn and test every record.
#pragma once

#include "classification/FeatureStatistics.h"
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/ValidationResults.h"
#include "numeric/matrix/DoubleMatrix.h"

#include <QString>

#include <functional>
#include <vector>

namespace vx
{

struct FormulaRandom;

enum class ClassifierMethod { NaiveBayes = 0, NearestNeighbours = 1 };
// "Learn using:".
enum class LearnUsing { CaseOccurrence = 0, KeywordFrequency = 1, PctOfWords = 2, PctOfKeywords = 3 };
// "Validation:".
enum class ValidationMethod { LeaveOneOut = 0, Folds20 = 1, Folds10 = 2, Folds5 = 3, External = 4 };

// 20, 10 or 5 for the fold validations, 0 otherwise.
int FoldCount(ValidationMethod v);

struct LearningOptions {
    ClassifierMethod method = ClassifierMethod::NaiveBayes;
    int k = 30;
    LearnUsing learnUsing = LearnUsing::CaseOccurrence;
    FeatureWeighting weighting = FeatureWeighting::None;
    bool uniformPrior = true;
    bool ordinal = false;
    ValidationMethod validation = ValidationMethod::LeaveOneOut;
};

// One case the run processed.
struct CaseRecord {
    int caseNumber = 0;
    QString classValue;
    double engineTotal = -1.0; // the extra last value of the case's frequency array, read once
    double wordCount = 0; // the case's weighted word count
};

// A case's frequencies as the learned vector: occurrence (1 for any count), the frequency, or its share
// of the case's words (engineTotal) or keywords (wordCount) times 10; then log10(x + 1) for all but
// occurrence; then times the feature's weight (none without a weighting). Texts analysed on the fly go
// through the same steps, with their token count and their items' total frequency.
void TransformVector(std::vector<double>& x, LearnUsing using_, FeatureWeighting weighting,
    const std::vector<double>& weights, double engineTotal, double wordCount);
// The same on a document's positive values (each value as TransformVector makes it); values the
// weighting makes 0 or negative are dropped, as naive Bayes reads only positive ones.
void TransformValues(SparseValues& x, LearnUsing using_, FeatureWeighting weighting, const std::vector<double>& weights,
    double engineTotal, double wordCount);

// A case's positive frequencies by ascending feature and the extra last value of its frequency array
// (0 for a case the engine does not know): what naive Bayes reads of the case.
struct CasePositiveCounts {
    SparseValues values;
    double engineTotal = 0;
};

// What learning and testing read and report.
struct LearningContext {
    std::vector<CaseRecord>* records = nullptr;
    int featureCount = 0;
    LearningOptions options;
    // The weight of every feature for the chosen weighting (unused with none).
    std::vector<double> weights;
    // The engine's frequency array of a case: one value per feature and one extra value; empty when the
    // engine does not know the case.
    std::function<std::vector<double>(int caseNumber)> frequencies;
    // The same case's positive values alone, where the source gives them without the whole array
    // (may be unset): naive Bayes then reads these, which are the array's positive values.
    std::function<CasePositiveCounts(int caseNumber)> positiveFrequencies;
    // The description of a case kept with a nearest-neighbour example (may be unset).
    std::function<QString(int caseNumber)> caseText;
    std::function<bool()> stopRequested;
    // Percent of the records done.
    std::function<void(double percent)> progress;
};

// Learns every record (the classifier of the method is initialised first). The random generator draws
// one fold per record with a fold validation.
void LearnCaseRecords(LearningContext& context, NaiveBayes& bayes, NearestNeighbours& knn, FormulaRandom& random);

// Tests every record with its own contribution or fold held out, drawing the folds again from the
// generator (reseeded by the caller as it was for learning). Wrong predictions add an error line: case
// number, actual, predicted, then per class the probability (4 decimals) or the votes.
void TestCaseRecords(
    LearningContext& context, NaiveBayes& bayes, NearestNeighbours& knn, FormulaRandom& random, ValidationTally& tally);

// The error line of a wrong prediction, scores taken from the classifier's last classification.
QString ErrorLine(int caseNumber, const QString& actual, const QString& predicted, ClassifierMethod method,
    const NaiveBayes& bayes, const NearestNeighbours& knn, int decimals = 4);

// FeatureClassMatrix: features x classes. Occurrence counts the cases of the class holding the feature;
// the other bases sum its frequencies. caseClass gives each case's class (1-based column; 0 for none).
DoubleMatrix BuildFeatureClassMatrix(int featureCount, int classCount, const std::vector<int>& caseNumbers,
    const std::function<int(int caseNumber)>& caseClass,
    const std::function<std::vector<double>(int caseNumber)>& frequencies, StatBase base);

} // namespace vx
