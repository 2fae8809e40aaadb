// Choosing the features that take part in learning: all, none, the N with the highest value of a
// statistic, or N balanced across the classes they point to ("Optimization"); the description the
// history shows; the default list of feature counts of the experiments.
#pragma once

#include "classification/FeatureStatistics.h"

#include <QString>

#include <vector>

namespace vx
{

// "highest values using:".
enum class SelectionStatistic { GlobalChi2 = 0, MaxChi2 = 1, Biserial = 2 };
enum class SelectionType { All = 1, None = 2, Select = 3 };

struct FeatureSelectionCriteria {
    SelectionType type = SelectionType::Select;
    int count = 10; // N
    SelectionStatistic statistic = SelectionStatistic::GlobalChi2;
    StatBase base = StatBase::Occurrence;
    bool optimization = false; // balanced across classes
    bool cycle = false; // "Cycle through classes" (hidden)
    bool hiddenOptimization = false; // the second "Optimization" (hidden)
    int contrastPercent = 10;
};

// One feature as the selection sees it.
struct SelectionRow {
    double value = 0; // the chosen statistic as shown (2 decimals, 4 for the biserial)
    QString predict; // the "Predict" text
    int bestClass = 0; // the class it points to (0-based)
    std::vector<double> rates; // the per-class rates of the hidden column, as integers
};

// "Chi²-O opt" and the like; "All" and "None" for those types.
QString SelectionDescription(const FeatureSelectionCriteria& criteria);

// The selected flag of every row. classCount is K. With optimization each class in turn gets its best
// remaining feature; when no class has any left before N are chosen, the highest remaining features
// make up the N.
std::vector<char> SelectFeatures(
    const std::vector<SelectionRow>& rows, const FeatureSelectionCriteria& criteria, int classCount);

// The counts of features the experiments try by default, as a text list ending with n.
QString BuildFeatureCountSteps(int n);

} // namespace vx
