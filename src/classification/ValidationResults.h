// The tallies of a validation and what is shown of them: correct and incorrect counts, the ordinal
// error, the actual/predicted pair counts, the confusion counts with per-class precision and recall,
// the averages, F1, the confusion list and the details text of the history.
#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vx
{

struct ValidationTally {
    int correct = 0;
    int incorrect = 0;
    double ordinalError = 0;
    // The ordinal error counts only while every actual and predicted class is an integer code; a
    // validation over other class values has no ordinal measure.
    bool ordinalDefined = true;
    QStringList actualClasses; // distinct, sorted as the program sorts texts
    QMap<QPair<QString, QString>, int> pairs; // (actual, predicted) -> count
    QStringList errorLines; // case number TAB actual TAB predicted, then the per-class scores

    void clear() { *this = ValidationTally {}; }
    // One tested case: the counts and the ordinal error; withLists also records the actual class and the
    // pair. True for a right prediction (the caller adds the error line of a wrong one).
    bool add(const QString& actual, const QString& predicted, bool withLists);
};

// (n + 1) x (n + 1) counts over the n distinct actual classes: cell [p][a] holds the cases of actual
// class a predicted as p; row and column n are the totals. Pairs whose classes are not both among the
// actual classes (an empty prediction among them) are not counted.
struct ConfusionCounts {
    int n = 0;
    std::vector<std::vector<int>> m;
    int at(int predicted, int actual) const { return m[size_t(predicted)][size_t(actual)]; }
};
ConfusionCounts BuildConfusionCounts(const ValidationTally& tally);

struct ClassMeasures {
    std::optional<double> precision; // none with a zero denominator
    std::optional<double> recall;
    double oneAgainstRest = 0; // accuracy of the class against all others, over the matrix total
};

struct ConfusionListRow {
    int actual = 0;
    int predicted = 0;
    int count = 0;
    double share = 0; // count / cases of the actual class
};

struct ValidationMeasures {
    double nominalAccuracy = 0;
    std::optional<double> ordinalAccuracy; // none without integer classes (or with one class)
    double averagePrecision = 0;
    double averageRecall = 0;
    double f1 = 0;
    std::vector<ClassMeasures> classes;
    std::vector<ConfusionListRow> confusionList; // by count, descending
    // nominal|ordinal|precision|recall|F1, then per class TAB accuracy|precision|recall, 4 decimals.
    QString details;
};
ValidationMeasures ComputeValidationMeasures(const ValidationTally& tally, const ConfusionCounts& counts);

// "Correct = 12" and the other lines of the result box as (label, value) pairs.
QList<QPair<QString, QString>> ResultLines(const ValidationTally& tally, const ValidationMeasures& measures);

// One details field (0: all classes, i: class i) split into the five history columns.
QStringList DetailsColumns(const QString& details, int field);

// One line of the history chart: the setting's label and its (x, y) points in order of x.
struct HistoryLine {
    QString label;
    QList<QPointF> points;
};
// The lines of the history chart over the history rows (their cells from column 0): one per distinct
// label, the label naming column 0 and those of columns 1, 3 and 4 that differ between rows; the lines
// ordered by their best y, highest first; points ordered by x. Cells that are not numbers (in the
// program's locale or the C one) give no point.
std::vector<HistoryLine> HistoryChartLines(const std::vector<QStringList>& rows, int xColumn, int yColumn);

} // namespace vx
