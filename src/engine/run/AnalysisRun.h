// The analysis run: every case of the open project through the text engine, then the word lists of
// the run rebuilt. Also the two text filters the run applies to each document before the engine sees
// it (the cut to the first N words and the removal of duplicate documents or paragraphs).
#pragma once

#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

// ---- Shared values of the run (user-interface thread only)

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

// The runs' shared state (analysisRunState()); tests start from a fresh one.
struct AnalysisRunState {
    // Set while a run is in progress; a run requested meanwhile is ignored.
    bool RunInProgress = false;
    EngineInstance EngineInstanceNumber = EngineInstance::Main;
    // The engine instance a secondary window created for its run.
    EngineHandle SecondaryEngineHandle = 0;
    // The instance that holds the main window's results (0, the library's built-in one, until the
    // first main run replaces it).
    EngineHandle MainEngineHandle = 0;
    // Engine dictionary and substitution lines of a secondary session.
    QStringList SecondaryDictionaryLines;
    QStringList SecondarySubstitutionLines;
    // Progress of the case loop is shown at most this often (milliseconds).
    int RunProgressIntervalMs = 500;
    // Pending input (a click on Stop) runs at least this often between the progress displays.
    int RunEventIntervalMs = 50;
    // The last stopped run, until a run completes.
    StoppedRun Stopped;
};
AnalysisRunState& analysisRunState();

// "Stopped after N of M cases, W words counted." and what the lists hold meanwhile; empty when the last
// run completed. The status line shows it from the stop until a run completes.
QString StoppedRunNote(const StoppedRun& stopped);

// ---- Options the text filters read (copied from the main window's options at the start of a run)
struct TextFilterOptions {
    bool cutOn = false;
    int wordLimit = 500;
    bool cutToParagraph = true;
    bool ignoreDuplicates = false;
    bool duplicateParagraphs = true;
};

// What a run produced beside the engine's own results. A run fills one of its own and it becomes the
// last run's only when the run completes: a stopped or failed run leaves the previous one in place.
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

// The run in progress: its text filters, the hashes of the documents or paragraphs met so far (decimal
// text of the hash, sorted) and the results it is building.
struct RunContext {
    TextFilterOptions filters;
    FastStringList seenTextHashes;
    RunResults results;
    RunContext() { seenTextHashes.setSorted(true); }
};

// The results of the last completed run (empty before the first).
RunResults& lastRun();
// Its per-case word counts.
FastStringList& CaseWordCounts();

// ---- Operations

// Runs the analysis; nothing when a run is in progress. A run that the user stops, or that fails,
// leaves the word lists, totals and engine results of the previous run as they were and marks them
// stale (SettingsChanged); the error of a failed run reaches the caller. A stopped run is noted in
// analysisRunState().Stopped and the status line says so (StoppedRunNote) until a run completes.
void RunAnalysis();
// Runs the analysis on a new engine session of its own, made the default, whose categorization
// dictionary is the given lines and whose substitutions, when any are given, are those lines ahead of
// the main substitution list: the phrase dictionary, the clusters' dictionary, the topics.
void RunDictionarySession(EngineInstance instance, const QStringList& dictionaryLines,
    const QStringList& substitutionLines = {});
// Makes the main instance the default one again after a secondary session and rebuilds the word lists
// from it.
void RestoreMainAnalysis();
// Runs a command on a secondary session's results, then gives the main analysis back, also when the
// command fails (its error is shown, as is a failure of the restoring itself).
void RunThenRestoreMainAnalysis(const std::function<void()>& command);

// Keeps only the first words of the text (the filters' cut), in place.
void TruncateToWords(QString& text, const TextFilterOptions& filters);
// Empties a duplicate document or masks duplicate paragraphs (first character 14, letters "B") of the
// run, in place, counting them in the run's DuplicateCount.
void RemoveDuplicateText(QString& text, RunContext& run);
// A document longer than this (UTF-16 units) reaches the engine in pieces of kDocumentPieceUnits.
inline constexpr qsizetype kWholeDocumentUnits = qsizetype(4) << 20;
inline constexpr qsizetype kDocumentPieceUnits = qsizetype(1) << 20;
// Hands one document of a case to the engine's default instance: whole, or, when it is longer than
// `wholeUnits` UTF-16 units, in pieces of `pieceUnits`, so that neither its copy for the engine nor
// the engine's working memory grows with the document.
void GiveDocumentToEngine(const QString& text, qint32 caseNumber, qint32 variable,
    qsizetype wholeUnits = kWholeDocumentUnits, qsizetype pieceUnits = kDocumentPieceUnits);
// Hands a document that its reader gives in pieces (PendingText::pieces) to the engine as one
// document, each piece but the last with "more follows"; false when the pieces held no text.
bool GiveDocumentPiecesToEngine(
    const std::function<void(qsizetype, const std::function<void(QString&&)>&)>& pieces, qint32 caseNumber,
    qint32 variable, qsizetype pieceUnits = kDocumentPieceUnits);
// CRC-32 (reflected 0xEDB88320, start 0xFFFFFFFF, no final inversion) over the UTF-8 bytes of the
// characters of the token set, in text order; never 0.
quint32 HashValidCharacters(const QString& text);

// The generator of the random sample; tests seed it.
QRandomGenerator& RunRandom();

// Current date-time as days since 30 December 1899 (the program's usual date-time number).
double NowAsDays();

} // namespace vx
