// The classification window's link to the rest of the program: the features, cases and classes of the
// last analysis run for a variable to predict, and the engine's frequency array of a case (one value per
// feature and the case's weighted token count).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

class Session;
struct CasePositiveCounts;

struct ClassificationRun {
    QStringList features; // the included items, in their order
    std::vector<double> featureTotals; // statistic 1: total frequency
    std::vector<double> featureCases; // statistic 2: cases holding it
    int processedCases = 0;
    double totalWords = 0;
    std::vector<int> caseNumbers; // the cases the run processed, in case order
    std::vector<double> caseWords; // their weighted word counts
    QStringList classValues; // the values of the variable to predict, as the crosstab orders them
    QStringList classLabels;
    std::vector<double> classCases;
    std::vector<double> classWords;
    std::vector<int> caseClass; // per processed case: its class (0-based), -1 for none
};

// The run's features and cases with the classes of the variable (one of the independent variables).
// Throws std::runtime_error when the variable is not among them.
ClassificationRun ReadClassificationRun(const Session& session, const QString& variable);

// The engine's record table for the run's features (made once per run) and a case's row of it, in the
// features' order followed by the engine total; empty for a case the engine does not know.
std::function<std::vector<double>(int caseNumber)> EngineCaseFrequencies(const QStringList& features);
// The same rows by their positive values (what naive Bayes reads), copied from the engine without the
// zeros where the library offers that, else taken from the whole row.
std::function<CasePositiveCounts(int caseNumber)> EngineCasePositiveFrequencies(const QStringList& features);

// The description of a case for the examples of the nearest-neighbour model (empty without a template).
QString CaseDescription(Session& session, int caseNumber);

// The plain text of a case's documents: with one document variable its text, with several each as
// "[NAME]", an empty line, its text and an empty line.
QString CaseDocumentText(Session& session, int caseNumber);

} // namespace vx
