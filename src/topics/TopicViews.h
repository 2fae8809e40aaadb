// The detailed views of a topic model, without a window: the loadings of every item on every topic in
// blocks of dominant topic, the eigenvalue summary and the scree points of a factor analysis, and one
// topic's table of item pairs (correlation, Jaccard or inclusion). Also the correlation work file
// ("EFA.COR") and its variable names, which the run writes from the matrix it factored.
#pragma once

#include "topics/TopicWorkFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vx
{

// A number written with a point or a comma as decimal separator; 0 when it is none.
double ReadEitherDecimal(const QString& text);

// The sort key of an item's row of loadings: m is the largest value, found left to right (a value counts
// only when it exceeds every value before it, starting from 0), t its topic (from 1; 0 when no value is
// positive); the key is 1 - m + t, so that rows sorted by key stand in blocks of dominant topic, larger
// loadings first.
double LoadingSortKey(const std::vector<double>& values);

struct LoadingsView {
    QStringList topics; // "Topic 1", "Topic 2", ...
    struct Row {
        QString item;
        std::vector<double> values; // one per topic
        double key = 0;
    };
    std::vector<Row> rows; // sorted by key, ascending
    // A factor analysis only: per factor its number, the eigenvalue as written, "% Variance" and the
    // running "Tot Variance" (both fixed with 2 decimals and "%"); and the scree points (factor, eigenvalue).
    std::vector<QStringList> summary;
    std::vector<std::pair<int, double>> scree;
};
// From the result file ("FACTORS.OUT", whose name line ends with "Eigenvalue" and "PctVar" and whose
// factor lines end with the eigenvalue and the proportion of variance; else "NMF.OUT").
LoadingsView BuildLoadingsView(const FactorTable& table, bool factorAnalysis);

// The pair table of one topic.
enum class PairMetric { Correlation = 0, Jaccard = 1, Inclusion = 2 };
// The topic's items as the pair table lists them: its keyword text split at ";", blanks and line breaks
// (a phrase counts as its words), empty pieces left out.
QStringList PairTableItems(const QString& keywords);
// cells[r][c] for the items r and c (the diagonal and pairs without a value empty).
using PairCells = std::vector<std::vector<QString>>;
// Jaccard c / (a + b - c) or inclusion c / min(a, b) with 3 decimals, from the clustering work files:
// labels ("CROSSDAT.1") and count(i, j) the segments holding both labels i and j (count(i, i) those
// holding label i). A pair whose denominator is 0 stays empty.
PairCells PairTableFromCounts(const QStringList& items, PairMetric metric, const QStringList& labels,
    const std::function<double(int, int)>& count);
// Correlation from "EFA.COR" and the variable names (a first name, then one per row "VAR0", "VAR1", ...):
// a name whose variable the file does not hold is dropped; for items at positions e and f of the names
// the value is field f + 1 of line e + 2 of the file (fields separated by single blanks, field 1 the
// row's label). A missing line gives the message "e  lineCount" once.
PairCells PairTableFromCorrelation(
    const QStringList& items, const QStringList& efaLines, const QString& efaVariableNames, QString* message);

// "EFA.COR" as the pair table reads it: a title line, a header line of the variables "VAR0" .. "VARn-1",
// then one row per variable, its label and its values with 4 decimals, separated by single blanks.
QStringList EfaCorrelationLines(int n, const std::function<double(int, int)>& value);
// The variable names that go with it: a first name ("ITEM"), then the names, separated by ",".
QString EfaVariableNamesText(const QStringList& names);

} // namespace vx
