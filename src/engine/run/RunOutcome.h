// What an analysis run is asked (RunRequest) and what it gives back (RunOutcome): the variables,
// filters, sampling and options it reads, and the word lists, totals, report and completion it leaves.
#pragma once

#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/lists/FastStringList.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/wordlists/WordLists.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class QRandomGenerator;

namespace vx
{

// The engine session of a run: the main window's, the phrase window's, topic modelling's and the
// dendrogram's crosstab, and another secondary session (their numbers name the work databases).
enum class EngineInstance : qint32 { Main = 0, Phrases = 1, Topics = 2, Secondary = 3 };

// What a run that the user stopped had read when it stopped. It stands until a run completes.
struct StoppedRun {
    bool stopped = false;
    qint64 casesRead = 0; // cases the loop had reached, skipped ones included
    qint64 caseTotal = 0; // cases of the project (of the filter, when one is active)
    double words = 0; // words the engine had counted
    bool previousResults = false; // the lists hold a completed run of before
};

// The text filters of a run (from the options).
struct TextFilterOptions {
    bool cutOn = false;
    int wordLimit = 500;
    bool cutToParagraph = true;
    bool ignoreDuplicates = false;
    bool duplicateParagraphs = true;
};

// What a run counted beside the engine's own results.
struct RunResults {
    // One entry per processed case in case order: the case number as text, the case's weighted word
    // count (rounded) as object. Sorted after the run.
    std::unique_ptr<FastStringList> CaseWordCounts = std::make_unique<FastStringList>();
    qint32 ProcessedCaseCount = 0;
    qint32 SkippedCaseCount = 0;
    qint32 NonEmptyCaseCount = 0;
    // Entry i-1 sums the engine's token counts of document variable i; one entry more than variables.
    QVector<double> VariableTokenTotals;
    // One sorted list per independent variable: each value with the summed weighted word counts of its
    // cases (statistic 1), their number (statistic 2) and their case numbers (integer list 1).
    std::vector<std::unique_ptr<FastStringList>> IndependentValueLists;
    // Start of the case loop and end of the word-list build (date-times in days).
    double RunStartTime = 0;
    double RunEndTime = 0;
    // Documents or paragraphs dropped as duplicates in the run.
    qint32 DuplicateCount = 0;
    // Duplicates were counted as whole documents (else paragraphs).
    bool DuplicatesAreDocuments = false;
};

// What one run reads: the document, independent and weight variables, the filters, the sampling and
// the options as they stood when it was asked for.
struct RunRequest {
    QStringList textVariables;
    QStringList independentVariables;
    // The variables a case needs a value of when cases with missing values are left out.
    QStringList requiredVariables;
    QString weightVariable; // empty: no weighting
    bool includeMissingCases = false;
    // Cases passing the case filter (0: no filter; the progress counts all cases then).
    qint64 filteredCaseCount = 0;
    bool sampling = false;
    int sampleSize = 5;
    TextFilterOptions filters;
    // The engine session the run fills, and a secondary session's dictionary and substitution lines.
    EngineInstance instance = EngineInstance::Main;
    QStringList secondaryDictionaryLines;
    QStringList secondarySubstitutionLines;
    // The work folder of the engine's database and the dictionary copy ("dict.txt").
    QString workFolder;
    bool workFolderUsable = false;
    // Where the lemmatization lists' exception files are (ending in a separator).
    QString dictionariesFolder;
    // The folders the lemmatization lists are read from, in the order the options list them.
    QStringList lemmatizationFolders;
    // The generator that draws the sample (not owned; needed when sampling).
    QRandomGenerator* sampleRandom = nullptr;
    // The number of threads the engine reads documents on: 0 all cores, 1 this thread only (the
    // setting "Engine threads" of section OPTIONS).
    int engineThreads = 0;
    TextProcessingOptions options;
};

// The request of a run of the open project: its chosen variables and the options, as they stand.
RunRequest MakeRunRequest(const QStringList& textVariables, const QStringList& independentVariables,
    const TextProcessingOptions& options, qint64 filteredCaseCount, const QString& workFolder, bool workFolderUsable);

// What one run gives back. A completed run's outcome becomes the session's last outcome; a stopped or
// failed one says so and leaves the last outcome as it was.
struct RunOutcome {
    // The run read every case and rebuilt the lists.
    bool completed = false;
    // A run was already in progress: this one did nothing.
    bool refused = false;
    // Set when the user stopped it.
    StoppedRun stopped;
    // The dictionary compilation's answer (an overlap the user allowed is for the options to keep).
    CompileOutcome compile;
    // No word matched the selection criteria: the leftover list is the one to show.
    bool noWordMatched = false;
    RunResults results;
    // Included words or categories, sorted: statistic 1 frequency (weighted when case weights are used),
    // 2 number of cases, 3 0 for an engine category and 1 for a word added by "Add words with" or an item
    // ranked by a crosstab statistic, 5 TF-IDF (or |crosstab statistic| x 1,000). Leftover words with
    // statistics 1, 2 and 5, sorted. The compiled categories the run did not meet, sorted ("Save empty
    // categories" of the export).
    std::unique_ptr<FastStringList> included = std::make_unique<FastStringList>();
    std::unique_ptr<FastStringList> leftover = std::make_unique<FastStringList>();
    QStringList emptyCategories;
    // The engine's totals, the collection statistics and the words promoted to items.
    RunReport report;
};

} // namespace vx
