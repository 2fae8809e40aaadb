// The analysis run: every case of a case source through the text engine, then the word lists of the
// run rebuilt, given back as one outcome. Also the two text filters the run applies to each document before the engine
// sees it (the cut to the first N words and the removal of duplicate documents or paragraphs).
#pragma once

#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/RunOutcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

class CaseSource;
class DocumentReader;
class PreprocessingRoutine;
struct ProgressState;
struct TextReaderOptions;
struct WordCharacterSets;
class RunWindow;
class Session;
class WorkReporter;
// What the run tells and asks of its window (see RunWindow.h).
using RunObserver = RunWindow;

// The runs' shared state (the session's runs()); tests start from a fresh one.
struct AnalysisRunState {
    // Set while a run is in progress; a run requested meanwhile is ignored.
    bool RunInProgress = false;
    EngineInstance EngineInstanceNumber = EngineInstance::Main;
    // The engine instance a secondary window created for its run.
    EngineHandle SecondaryEngineHandle = 0;
    // The instance that holds the main window's results (0, the library's built-in one, until the
    // first main run replaces it).
    EngineHandle MainEngineHandle = kBuiltInEngine;
    // Engine dictionary and substitution lines of a secondary session.
    QStringList SecondaryDictionaryLines;
    QStringList SecondarySubstitutionLines;
    // Progress of the case loop is shown at most this often (milliseconds).
    int RunProgressIntervalMs = 500;
    // Pending input (a click on Stop) runs at least this often between the progress displays.
    int RunEventIntervalMs = 50;
    // The last stopped run, until a run completes (the status line shows it).
    StoppedRun Stopped;
    // What the last compilation of the dictionaries reported, also for a run it stopped (a cancelled
    // overlap warning, the overlaps to review).
    CompileOutcome LastCompileOutcome;
};

// "Stopped after N of M cases, W words counted." and what the lists hold meanwhile; empty when the last
// run completed. The status line shows it from the stop until a run completes.
QString StoppedRunNote(const StoppedRun& stopped);

// The run in progress: its text filters, the hashes of the documents or paragraphs met so far (decimal
// text of the hash, sorted) and the results it is building.
struct RunContext {
    TextFilterOptions filters;
    FastStringList seenTextHashes;
    // The texts met under each hash, as digests of their hashed characters: two different texts that
    // share a 32-bit hash are both kept (one in a few thousand texts of a large collection would be
    // dropped otherwise). A digest stands for the text so that the run does not hold every text.
    QHash<quint32, QList<QByteArray>> seenTextDigests;
    RunResults results;
    RunContext() { seenTextHashes.setSorted(true); }
};

// What a run works with beside its request, case source, reader and observer, kept from one run to
// the next by the session (Session::runEnvironment()).
struct RunEnvironment {
    // The re-entry mark, the engine instances, the progress intervals and the last compilation.
    AnalysisRunState& runs;
    // Compiled by the run from the observer's dictionary pages; the word lists are built from them.
    CompiledDictionaries& dictionaries;
    // The run's own step after each document is read.
    PreprocessingRoutine& preprocessing;
    // The stop flag the progress window's Stop sets.
    ProgressState& progress;
};

// ---- Operations

// Runs the analysis the request describes: every case of the source, its documents read through the
// reader, the run's own preprocessing and text filters, into the engine; then the word lists, totals
// and report. The observer is the run window (the dictionary pages it compiles, the grid it greys);
// the reporter shows the run's steps ("Loading resources", "Words processed: N   Case #M",
// "Finalizing") and answers whether the user pressed Stop. Nothing is done when a run is in progress
// (the outcome says refused). A run that the user stops, or that fails, leaves the engine's results of
// the previous run as they were; the error of a failed run reaches the caller. The outcome is the
// caller's to keep (Session::keepOutcome).
RunOutcome RunAnalysis(const RunRequest& request, CaseSource& source, DocumentReader& reader, RunObserver& observer,
    WorkReporter& reporter, RunEnvironment& environment);

// The run of the session's open project: the request made from its chosen variables and options, its
// data module read through a DataCaseSource, the documents through one DocumentReader, the observer
// the run window. A completed run's outcome becomes the session's last; the windows are refreshed from
// it. A run that does not complete marks the results stale (SettingsChanged) and, when stopped, says
// so on the reporter's status line (StoppedRunNote, the session's runs().Stopped) until a run
// completes; "No word match all selection criteria" is the reporter's message. Returns whether the run
// completed.
bool RunSessionAnalysis(Session& session, RunObserver& observer, WorkReporter& reporter);
// The same with the documents read through the reader given (made with RunReaderOptions).
bool RunSessionAnalysis(Session& session, RunObserver& observer, WorkReporter& reporter, DocumentReader& reader);
// The document reader's options of a run: the program's (`readerOptions`), with the options' emoji
// switch.
TextReaderOptions RunReaderOptions(const TextReaderOptions& readerOptions, const TextProcessingOptions& options);
// Runs the analysis of the session on a new engine session of its own, made the default, whose
// categorization dictionary is the given lines and whose substitutions, when any are given, are those
// lines ahead of the main substitution list: the phrase dictionary, the clusters' dictionary, the topics.
void RunDictionarySession(Session& session, RunObserver& observer, WorkReporter& reporter, EngineInstance instance,
    const QStringList& dictionaryLines, const QStringList& substitutionLines = {});
// Makes the main instance the default one again after a secondary session and rebuilds the session's
// word lists from it.
void RestoreMainAnalysis(Session& session, RunObserver& observer, WorkReporter& reporter);
// Runs a command on a secondary session's results, then gives the main analysis back, also when the
// command fails (its error goes to the reporter, as does a failure of the restoring itself).
void RunThenRestoreMainAnalysis(
    Session& session, RunObserver& observer, WorkReporter& reporter, const std::function<void()>& command);

// Keeps only the first words of the text (the filters' cut; words are runs of the sets' letters), in
// place.
void TruncateToWords(QString& text, const TextFilterOptions& filters, const WordCharacterSets& sets);
// Empties a duplicate document or masks duplicate paragraphs (first character 14, letters "B") of the
// run, in place, counting them in the run's DuplicateCount.
void RemoveDuplicateText(QString& text, RunContext& run, const WordCharacterSets& sets);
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
bool GiveDocumentPiecesToEngine(const std::function<void(qsizetype, const std::function<void(QString&&)>&)>& pieces,
    qint32 caseNumber, qint32 variable, qsizetype pieceUnits = kDocumentPieceUnits);
// CRC-32 (reflected 0xEDB88320, start 0xFFFFFFFF, no final inversion) over the UTF-8 bytes of the
// characters of the sets' token set, in text order; never 0.
quint32 HashValidCharacters(const QString& text, const WordCharacterSets& sets);

// Current date-time as days since 30 December 1899 (the program's usual date-time number).
double NowAsDays();

} // namespace vx
