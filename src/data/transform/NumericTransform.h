// Computing a numeric variable from a formula for every case, optionally under a condition: the cases
// that meet the "If:" condition receive the "Then:" formula, the others the "Else:" formula.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct FormulaRandom;
class WorkReporter;

// Rewrites MISSING(name) in a condition into a test of the table engine by the variable's field type
// (the data module's type codes): integer "(name <= -214748364 OR ISNULL(name))", floating point
// "(name <= VAL('-1.6E308') OR ISNULL(name))", any other type "EMPTY(name) OR ISNULL(name)". An empty
// cell of the project table is null, so the null test belongs to every kind. A MISSING not followed by
// "(" is reported through `problem` ("'('Expected") and left out.
QString RewriteMissingTests(const QString& condition, const std::function<int(const QString&)>& fieldType,
    const std::function<void(const QString&)>& problem = {});

// The formula histories: the text moves to the top, at most ten entries (the oldest dropped).
void AddToFormulaHistory(QStringList& history, const QString& text);
// A history as stored in the settings: one text, character 29 in place of every line break.
QString JoinFormulaHistory(const QStringList& history);
QStringList SplitFormulaHistory(const QString& stored);

struct NumericTransformPlan {
    QString target; // an existing numeric variable of the project
    bool integer = false; // round to whole numbers (halves to even)
    bool conditional = false;
    QString condition; // a table-engine expression, MISSING already rewritten
    QString thenFormula;
    QString elseFormula;
};

// Why a plan cannot run: the text of the first formula or the condition in error, with the position.
struct NumericTransformCheck {
    enum Part { None, Then, Else, If } part = None;
    int position = 0; // 1-based in that text
    int kind = 0; // formula error kind
    QString message;
};
// Checks the formulas (on the current case) and the condition (valid and logical).
NumericTransformCheck CheckNumericTransform(DataModule& dm, FormulaRandom& random, const NumericTransformPlan& plan);

// Runs the plan over every case the data module visits (the case filter applies), from the first, with
// the progress window ("Computing") and its Stop button; the current case comes back. An empty formula
// leaves its cases untouched; a missing result leaves the cell empty. Returns the cases written.
// The reporter shows the progress "Computing" with Stop; Stop ends the run at the next case.
qint64 RunNumericTransform(
    DataModule& dm, WorkReporter& reporter, FormulaRandom& random, const NumericTransformPlan& plan);

} // namespace vx
