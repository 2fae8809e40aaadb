// What the classification window has prepared and validated: the data of the last run for the variable
// to predict, the class-by-feature matrix, the features' statistics, the case records and weights, and
// the counts and measures of the last validation.
#pragma once

#include "classification/FeatureStatistics.h"
#include "classification/Learning.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationLink.h"
#include "numeric/matrix/DoubleMatrix.h"

#include <QString>

#include <vector>

namespace vx
{

struct ClassificationState {
    bool prepared = false; // the run's data is prepared
    bool relearn = true; // the model must be learned again before it is validated or used
    ClassificationRun run;
    DoubleMatrix matrix; // features by classes
    std::vector<FeatureStat> stats;
    std::vector<CaseRecord> records;
    std::vector<double> weights;
    ValidationTally tally;
    ConfusionCounts confusion;
    ValidationMeasures measures;
    QString selectionDescription = QStringLiteral("All");

    // The label of a class value of the run, the value itself when the run has no such class.
    QString classLabel(const QString& value) const
    {
        const qsizetype at = run.classValues.indexOf(value);
        return at >= 0 ? run.classLabels[at] : value;
    }
};

} // namespace vx
