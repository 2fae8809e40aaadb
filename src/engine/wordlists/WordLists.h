// The word lists of the last run (included items and leftover words, each with frequency, number of
// cases and TF-IDF), the selection criteria that shape them, and the run totals with the
// "COLLECTION STATISTICS" report.
#pragma once

#include "engine/lists/FastStringList.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class TextProcessingOptions;
class RunWindow;
class WorkReporter;
struct RunOutcome;
struct CompiledDictionaries;
struct EngineCategoryTable;

// The selection criteria of one session.
struct SelectionCriteria {
    bool addWords = false; // "Add words with:" (checked or grey)
    bool addByFrequency = true; // else by number of cases
    int addMinimum = 30;
    bool removeItems = false; // "Remove any items with:"
    bool removeByFrequency = true;
    int removeMinimum = 30;
    bool percentLimit = false; // "Remove any items occurring in more than"
    int maxPercent = 30;
    bool keepMaximum = false; // "Keep a maximum of"
    int maximumItems = 300;
    int maxItemCriterion = 0; // 0 frequency, 1 case occurrence, 2 TF*IDF, 3 to 14 crosstab statistics
    QString predictingVariable; // the variable the crosstab statistics are computed for
};

// The main window's criteria.
SelectionCriteria MainSelectionCriteria(const TextProcessingOptions& options);
// The phrase window's defaults (its criteria dialog replaces them through the run's window hooks).
SelectionCriteria PhraseSelectionCriteriaDefaults();

// The crosstab window computes one statistic of its list for a variable and gives, per table row, the
// row's first cell and the text of its second-to-last column. False when it cannot.
using CrosstabStatisticRows
    = std::function<bool(int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows)>;

// The object of an included entry that is a leftover word added by "Add words with" (a category's
// entry has 0): a category and a word may share a name, and the engine counts them apart when told
// which is which.
constexpr qintptr kAddedWordEntry = 1;
inline bool IsAddedWordEntry(const FastStringList& list, int index)
{
    return list.object(index) == kAddedWordEntry;
}

// What the criteria took out of the included items that the run met (a frequency above 0): the
// categories by name, sorted, and the number of words that "Add words with" had added. The words stay
// in the leftover list; the categories are found again by changing the criteria.
struct SelectionLeftOut {
    QStringList categories;
    int words = 0;
    bool isEmpty() const { return categories.isEmpty() && words == 0; }
};

// Applies the criteria to lists filled from the engine (statistics 1, 2, 5 set, statistic 3 = 0 on
// the included items): adds frequent leftover words, removes rare and too common items, keeps the best
// items, then moves the added words out of the leftovers into addedWords (one per line, CR LF after
// each). processedCases is the divisor of the percentage limit. Both lists end sorted. With leftOut,
// what the criteria left out is told there; with a reporter, the words added are shown as progress.
void ApplySelectionCriteria(FastStringList& included, FastStringList& leftover, const SelectionCriteria& criteria,
    int processedCases, const CrosstabStatisticRows& crosstab, QString& addedWords, SelectionLeftOut* leftOut = nullptr,
    WorkReporter* reporter = nullptr);

// TF-IDF = frequency x log10(processed cases / cases); 0 without cases.
double TfIdf(double frequency, double cases, int processedCases);

// Rebuilds the outcome's two lists from the engine's category table and leftover lines (one item per
// line) on the default instance, with its processed cases. mode 0 the main window's criteria (from the
// options; the compiled dictionaries give the empty categories), 1 the phrase window's (from the
// observer), anything else none. The reporter shows the words added and takes the progress down.
void BuildWordLists(const EngineCategoryTable& categories, const QString& leftovers, int mode, RunOutcome& outcome,
    const TextProcessingOptions& options, const CompiledDictionaries& compiled, RunWindow& observer,
    WorkReporter& reporter);

// Totals of the last run, read from the engine.
struct EngineTotals {
    double TotalTokens = 0;
    qint64 TotalTokens64 = 0;
    qint32 SentenceCount = 0;
    qint32 ParagraphCount = 0;
    qint32 TypeCount = 0;
    qint64 ExclusionHitCount = 0;
    double UniqueLeftoverCount = 0;
    qint64 TokenHitCount = 0;
    qint32 SentenceHitCount = 0;
    qint32 ParagraphHitCount = 0;
    qint32 RecordHitCount = 0;
    qint32 DocumentHitCount = 0;
    qint32 DocumentCount = 0;
    double ProcessingSeconds = 0;
};
// What the last run and word-list build left for the windows (the session's lastOutcome().report).
struct RunReport {
    // Leftover words promoted to included items by the last BuildWordLists, one per line (CR LF after
    // each), waiting for IndexAddedWords.
    QString AddedWordsText;
    // Start of the engine's last background move of leftover words, reset to its end once waited for
    // (date-time in days).
    double LeftoverMoveStartTime = 0;
    EngineTotals RunTotals;
    // The report of the last run; the main window's information button shows it.
    QString CollectionStatisticsText;
    // The met categories and added words that the last build's criteria took out of the included list.
    SelectionLeftOut LeftOut;
};

// Hands the report's AddedWordsText to the engine, which moves those words into its categories in the
// background, showing "Indexing (it can be long)" on the reporter meanwhile.
void IndexAddedWords(RunReport& report, bool caseSensitive, WorkReporter& reporter);

// Reads the engine's counters into the outcome's RunTotals, then builds its report.
void ReadEngineTotals(RunOutcome& outcome, const TextProcessingOptions& options, bool hitCounts);
// Fills the outcome's CollectionStatisticsText from its RunTotals and run values. With hitCounts (for the
// program's developers) it adds the sentences and paragraphs with and without a hit.
void BuildCollectionStatistics(RunOutcome& outcome, const TextProcessingOptions& options, bool hitCounts);
// Asks the engine for its record-by-category table of the included items (sorted first) when it has
// none, showing the engine's progress on the reporter.
void ComputeRecordFrequencyTable(FastStringList& included, WorkReporter& reporter);

// Number texts of the reports: thousands separators of the current locale, the given decimals.
QString FormatGrouped(double value, int decimals = 0);
QString FormatFixed(double value, int decimals);

} // namespace vx
