// The formula language of computed variables: LN(INCOME) * 2, MEAN(Q1..Q5), ZSCORE(X), YRMODA(Y, M, D).
// One reader serves the syntax check and the evaluation: a formula is read once into a tree, which is
// then evaluated per case. Every value is a double; a missing result is SystemMissing.
#pragma once

#include "common/SystemMissing.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vx
{

class DataModule;

enum class FormulaMode { Check = 0, Evaluation = 1 };

// The error kinds a reading records (FormulaErrorKind). 0, 3, 7, 11 and 12 are the classic ones; the
// others name conditions that had no message of their own.
enum FormulaErrorKind : int {
    kFormulaUnmatched = 0,
    kFormulaParenthesisExpected = 3,
    kFormulaVariableExpected = 7,
    kFormulaValueExpected = 11,
    kFormulaStringInList = 12,
    kFormulaMalformedNumber = 20,
    kFormulaUnknownVariable = 21,
    kFormulaListNotClosed = 22,
    kFormulaTooManyWholeData = 23,
    kFormulaBadDateArgument = 24,
    kFormulaOperandExpected = 25,
};

// The message of an error kind (the texts of the classic kinds as the program always showed them).
QString FormulaErrorMessage(int kind);

// What a formula reads: the variables (0-based, in column order) and the cases.
class FormulaCases
{
public:
    virtual ~FormulaCases() = default;
    virtual int variableCount() = 0;
    virtual QString variableName(int index) = 0;
    // False for string and document variables.
    virtual bool isNumeric(int index) = 0;
    // The value in the current case; SystemMissing when the cell is empty.
    virtual double value(int index) = 0;
    // SystemMissing, the integer missing code, or one of the variable's own missing values.
    virtual bool isMissing(int index, double value) = 0;
    // The value in the previous (step -1) or next (step +1) case the cases visit; the cursor comes back.
    // nullopt when there is no such case.
    virtual std::optional<double> neighbourValue(int index, int step) = 0;
    // Calls perCase on every case the cases visit, from the first; the cursor comes back afterwards.
    virtual void visitCases(const std::function<void()>& perCase) = 0;
};

// The cases of the data module (its filter applies). Missing values of the variable list are read once.
std::unique_ptr<FormulaCases> makeDataModuleFormulaCases(DataModule& dm);

// The statistics of ListStatistic, in the order of the list functions.
enum class ListStatisticKind { Mean = 0, Count, Sum, Var, Stdev, Min, Max };
// COUNT is the number of values; the others give SystemMissing for none. The variance divides by
// n - 1, so a single value has none (SystemMissing).
double ListStatistic(const QVector<double>& values, ListStatisticKind kind);

// The generator of the formulas' random functions: a 32-bit linear congruential generator
// (seed * 134775813 + 1).
struct FormulaRandom {
    quint32 seed = 0;
    bool hasStoredDeviate = false;
    double storedDeviate = 0;
    // Where a reseed takes its value (the high-resolution clock; tests fix it).
    std::function<quint32()> clock;
    void reseed();
    double uniform(); // [0, 1)
    quint32 below(quint32 n); // 0 .. n - 1
};
// One standard normal deviate of the generator (polar method, the pair's second deviate kept for the
// next call).
double NormalRandom(FormulaRandom& random);

// A formula read into a tree. Reading never depends on the values.
class Formula
{
public:
    // The random functions draw from random.
    Formula(const QString& text, FormulaCases& cases, FormulaRandom& random);
    ~Formula();
    Formula(Formula&&) noexcept;
    Formula& operator=(Formula&&) noexcept;

    // Empty or blanks only: nothing to evaluate.
    bool isEmpty() const;
    // 0 when the formula was read to its end; else the 1-based position in the typed text where the
    // reading stopped.
    int errorPosition() const;
    // The last condition recorded while reading (0 when none).
    int errorKind() const;
    bool accepted() const { return errorPosition() == 0; }

    // The value on the current case. caseNumber is the 1-based number of the case in the run (LAG gives
    // missing for case 1, NEXT for the last); case 1 reseeds the random generator. In check mode an empty
    // variable counts as 1 and whole-data functions see no cases.
    double evaluate(qint64 caseNumber, FormulaMode mode);

    // Whether whole-data functions (VMEAN .. ZSCORE) need a pass over the cases.
    bool needsWholeData() const;
    // Computes the whole-data statistics of every formula given in one pass over the cases. Must run
    // before the first evaluation in evaluation mode (evaluate does it for a formula that was not).
    static void computeWholeData(const std::vector<Formula*>& formulas, FormulaCases& cases);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The value of an EvaluateFormula with the formula's error position and kind (0 when it was read).
struct FormulaResult {
    double value = 0;
    int errorPosition = 0;
    int errorKind = 0;
};

// Reads and evaluates a formula on the current case of the data module, with its error position and
// kind. Whole-data functions are computed for this call (a run over many cases uses Formula and
// computeWholeData once).
FormulaResult EvaluateFormula(
    DataModule& dm, FormulaRandom& random, const QString& text, qint64 caseNumber, FormulaMode mode);

} // namespace vx
