// The frequency grid of the main window after an analysis, and the summary line of the run.
#pragma once

#include <QString>
#include <QVector>

namespace vx
{

struct ProgressState;

class StringGrid;

// One word or category of the last run with its statistics.
struct FrequencyItem {
    QString word;
    double frequency = 0; // summed weight
    double cases = 0; // number of cases
    double tfidf = 0;
};

// "Shown: ...     Types: ...     Tokens: ..." with the run's time and, when cases were excluded,
// their number.
QString FormatWordCountSummary(qint64 shown, qint64 types, qint64 tokens, double seconds, int excludedCases);

struct RunTotals {
    qint64 wordsKept = 0; // tokens minus words removed by the exclusion list
    qint64 totalWords = 0; // the run's total word count
    qint64 casesProcessed = 0;
};

// Eight columns: word, frequency, % shown, % processed, % total, number of cases, % cases, TF-IDF.
// The items are sorted by frequency, highest first.
void FillFrequencyGrid(StringGrid* grid, QVector<FrequencyItem> items, const RunTotals& totals);

struct WordCountRun {
    RunTotals totals;
    qint64 tokens = 0;
    qint64 types = 0;
    double seconds = 0;
    int excludedCases = 0;
    QString listChoice; // "All", "Included" or "Leftover"
    bool categorizationActive = false;
    const QVector<FrequencyItem>* included = nullptr;
    const QVector<FrequencyItem>* leftover = nullptr;
};

// Refills the frequency grid by the list chooser, fits the word column and writes WordCountSummary
// into the status bar. Nothing when no word was kept.
void ShowWordCountSummary(ProgressState& progress, StringGrid* grid, const WordCountRun& run);

} // namespace vx
