// What a crosstab is made of: the choices of the crosstab window as enums, the results of the last
// analysis run the table reads (its items, cases, values of the independent variables and token
// totals), what it asks of the text engine, and the value columns it builds.
#pragma once

#include "numeric/matrix/DoubleMatrix.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vx
{

// "Tabulate:": what a cell counts.
enum class CrossWhat { TotalFrequency = 0, CaseOccurrence = 1 };

// "With:": what the columns are.
enum class CrossKind {
    OtherKeywords, // "<other keywords>": one column per item
    CaseNumber, // "<case number>": one column per analysed case
    Variable, // the values (or date periods) of one independent variable
    DocumentVariables, // "Variables": one column per chosen document variable
    Combination, // " Combine variables...": the value pairs of two variables that share cases
};

// "Statistic:", by position in its list.
enum class StatisticKind {
    None = 0,
    ChiSquare,
    LikelihoodRatio,
    FTest,
    TauA,
    TauB,
    TauC,
    SomersD,
    SomersDxy,
    SomersDyx,
    Gamma,
    Rho,
    R,
    TargetSpecificity,
};
// Statistics computed over the individual cases (F test to Pearson's R).
inline bool isCaseLevel(StatisticKind s)
{
    return s >= StatisticKind::FTest && s <= StatisticKind::R;
}
// Statistics whose probability is one-tailed, shown doubled with "2 tails" (Tau-a to Pearson's R).
inline bool hasTails(StatisticKind s)
{
    return s >= StatisticKind::TauA && s <= StatisticKind::R;
}

// "Display:". The fifth entry reads "Percent of cases" when cases are counted against a variable and
// "Rate per 10,000" otherwise; both are computed by PercentOfCasesOrRate according to what is counted.
enum class DisplayKind {
    Count = 0,
    RowPercent,
    ColumnPercent,
    TotalPercent,
    PercentOfCasesOrRate,
    CategoryPercent,
    StandardizedResidual = 7,
    AdjustedResidual = 8,
};
inline bool isPercent(DisplayKind d)
{
    return d != DisplayKind::Count && d != DisplayKind::StandardizedResidual && d != DisplayKind::AdjustedResidual;
}

// One row: an included word or category with its frequency and number of cases.
struct CrosstabItem {
    QString text;
    double frequency = 0;
    double cases = 0;
    // A leftover word added to the items, which may share its name with a category.
    bool word = false;
};

// One analysed case: its record number and its (weighted) number of words.
struct CaseWords {
    int record = 0;
    double words = 0;
};

// One value of an independent variable: its text, the summed words and the number of the cases that
// hold it, and their record numbers.
struct ValueEntry {
    QString value;
    double words = 0;
    double cases = 0;
    std::vector<int> records;
};

// The results of the last analysis run, as the crosstab reads them.
struct CrosstabRun {
    std::vector<CrosstabItem> items; // the rows, in their order
    std::vector<CaseWords> cases; // every analysed case
    std::vector<std::vector<ValueEntry>> valueLists; // one per independent variable
    std::vector<double> documentTokens; // token count of each chosen document variable
    double totalTokens = 0;

    int analysedCases() const { return int(cases.size()); }
};

// The hits of an item summed over one document: its record, its document variable (from 1) and the
// summed weight of the hits.
struct DocumentHits {
    int record = 0;
    int documentVariable = 0;
    double weight = 0;
};

// An item's (weighted) frequency in one record: the item (from 0, in the run's item order) and the value.
struct ItemHit {
    int item = 0;
    double weight = 0;
    friend bool operator==(const ItemHit&, const ItemHit&) = default;
};

// What the table asks of the text engine.
class CrosstabEngine
{
public:
    virtual ~CrosstabEngine() = default;
    // The items with a frequency other than 0 in one record, in the run's item order, each once; the
    // other items have none. Empty when the record has no hit. May throw on an unreadable record.
    virtual std::vector<ItemHit> recordHits(int record) = 0;
    // Adds one record's hits into cells, a cell per item in the run's item order: the frequency of each
    // item above 0, or 1 for each such item when occurrence is set; items outside cells are left out.
    // Throws on an unreadable record, having added nothing. By default through recordHits().
    virtual void addRecordHits(int record, std::span<double> cells, bool occurrence);
    // The hits of item (0-based, in the run's item order) summed per document.
    virtual std::vector<DocumentHits> documentHits(int item) = 0;
};

// How the values of a crossed variable become column keys and in which order the columns come.
struct ColumnVariable {
    int list = -1; // the independent variable's value list
    bool isDate = false;
    // The period key of a date value (under the period kind in force); unused for other variables.
    std::function<QString(const QString&)> periodKey;
};

struct CrosstabChoice {
    CrossKind kind = CrossKind::Variable;
    CrossWhat what = CrossWhat::TotalFrequency;
    ColumnVariable first; // the variable, or the first variable of a combination
    ColumnVariable second; // the second variable of a combination
    // A period key as a date-time number, for ordering date columns; nullopt when it is not a date
    // (the columns are then ordered by number).
    std::function<std::optional<double>(const QString&)> dateValue;
};

// One value column: its key (a value, a period key, "a TAB b TAB words" of a combination, a record
// number, an item, or the position of a document variable), its number of cases and of tokens.
struct CrosstabColumn {
    QString key;
    double cases = 0;
    double tokens = 0;
    std::vector<int> records; // the cases of the column (variables and combinations)
};

// An empty value (or a tab) counts as the code -9.
QString ColumnValueText(const QString& value);

} // namespace vx
