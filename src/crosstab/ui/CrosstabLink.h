// The crosstab's link to the rest of the program: the results of the last analysis run read into a
// CrosstabRun, the text engine behind CrosstabEngine, the crossed variable's values and labels read
// through the data module, and the statistics written back into the included list. It lives beside
// the forms only because the engine and data libraries still carry the widget stack.
#pragma once

#include "crosstab/charts/ComparisonCounts.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/table/CrosstabStatistics.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vx
{

class DataModule;
struct EngineItemFrequency;
class FastStringList;
class Session;
struct ProjectVariables;
struct RunResults;

// The included items in their current order, the analysed cases, the value lists of the independent
// variables and the token totals of the last run.
CrosstabRun ReadCrosstabRun(const Session& session);
// The values of one independent variable of the run (index in IndependentVariables), with their
// words, cases and case numbers; empty for an index out of range.
std::vector<ValueEntry> ReadValueList(const RunResults& run, int variable);
// The hits of the items per record (the comparison charts): from the leftover list, or summed over the
// categories once the engine's move of leftover words into them has finished, else item by item.
std::vector<RecordHits> ComparisonHits(const QStringList& items, bool leftoverList);

// How the values of a variable count for the comparison charts: a date variable by the periods of the
// kind (its keys, their order and the date-time of each value), any other by its values.
ComparisonOptions ComparisonOptionsFor(DataModule& data, const QString& variable, int periodKind);

// Counts items by the values (or date periods of the kind) of an independent variable, as the topic and
// co-occurrence windows chart them: each item's locations per record among the categories, else among
// the leftover words; per value the items' hits, its cases with a hit, its words and its cases, in
// display order. Nothing for a variable that is not independent.
std::vector<ComparisonPoint> TabulateItemsByValue(
    const Session& session, const QStringList& items, const QString& variable, int periodKind);

// The text engine's record-by-item frequencies and item locations for the items of a run. The engine
// keeps one record table, made for the distinct items in text order; rows are handed out in the run's
// order. A category and an added word of the same name are two items of the table, each with its own
// counts.
class EngineCrosstabSource : public CrosstabEngine
{
public:
    explicit EngineCrosstabSource(const CrosstabRun& run);
    std::vector<ItemHit> recordHits(int record) override;
    // Adds the cells the engine hands in place, without a list of hits per record.
    void addRecordHits(int record, std::span<double> cells, bool occurrence) override;
    std::vector<DocumentHits> documentHits(int item) override;

private:
    std::vector<ItemHit> denseRecordHits(int record) const;
    // Throws unless every cell names a position of the table; lines is the number of item lines of the
    // engine's table the cells come from (-1 when unknown).
    void checkPositions(const EngineItemFrequency* cells, qsizetype count, qsizetype lines) const;

    QStringList items_;
    std::vector<int> tableIndex_; // run item -> position in the engine's table
    // The run items of each table position: those of position t are runItems_[firstRunItem_[t]] up to
    // runItems_[firstRunItem_[t + 1]] (one, or more for an item listed twice).
    std::vector<int> firstRunItem_, runItems_;
    // The one run item of each table position, or -1 when it has several: the usual case read with one
    // load a cell instead of the chain above.
    std::vector<int> onlyRunItem_;
};

// Makes the engine's record table for the items in this order, unless it holds it already; the
// engine forgets its table at every run. kinds, when not empty, holds a letter per item: 'C' a
// category, 'W' a word, '?' either (see ContentAnalysis_CreateRecordItemFrequenciesTable).
void EnsureRecordFrequencyTable(const QStringList& items, const QByteArray& kinds = {});
void ForgetRecordFrequencyTable();

// The field type of a variable: date (9), date-time (11) or another.
struct VariableDateKind {
    bool isDate = false;
    bool isDateTime = false;
};
VariableDateKind DateKindOf(DataModule& data, const QString& variable);

// The crossed variable's value in each analysed case (run order), read through the data module once:
// a date as its day serial, a number as itself; nullopt for an empty value, a missing code or a value
// that is no number.
std::vector<std::optional<double>> ReadCrossedValues(DataModule& data, const CrosstabRun& run, const QString& variable);

// The label of a column key of a variable: its period label under periodKind for a date variable, else
// its value label.
QString ColumnLabel(
    const ProjectVariables& variables, const QString& key, const QString& variable, bool isDate, int periodKind);

// Statistic 3 := the statistic x 10,000 and statistic 4 := the probability x 10,000,000 (rounded) of
// the entry; an undefined statistic stores 0 and 10,000,000; target specificity stores its value
// x 10,000 + 1 and probability 0.
void StoreRowStatistic(FastStringList& list, int index, const RowStatistic& statistic, bool target);

// An item's place in the dictionary tree when it is a category of `index`, else a rank after every
// category's.
qint64 DictionaryRank(const QString& text, const FastStringList* index);

// Orders the included list as "Sort by:" asks. Dictionary order follows the categories' places in
// the dictionary tree (items that are no category after them, by text).
void SortIncludedList(FastStringList& list, SortOrder order, const FastStringList* categoryIndex);

} // namespace vx
