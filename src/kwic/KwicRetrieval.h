// The keyword-in-context engine: one retrieval fills a KwicTable with a row per hit of an included
// item, a leftover word or a typed pattern. The hits always come from the text engine: the main
// instance of the last run for items, a temporary instance whose only category is HIT for patterns.
#pragma once

#include "engine/run/DocumentReader.h"
#include "kwic/KwicTable.h"

#include <QString>
#include <QStringList>

#include <functional>

class QRandomGenerator;

namespace vx
{

class CharacterClass;
class DataModule;
struct ProgressState;
class TextProcessingOptions;
class WorkReporter;

enum class KwicSource { Included = 0, Leftover = 1, UserDefined = 2 };

struct KwicRequest {
    KwicSource source = KwicSource::Included;
    // The item as the keyword chooser lists it, or the typed patterns (";" between them, "_" joining the
    // words of a phrase).
    QString keyword;
    ContextOptions contexts;
    // The last run's results are out of date (the project's SettingsChanged): their hits may not match
    // the documents as they are now.
    bool resultsStale = false;
    // A typed pattern reads the cases as the last run did: cases with missing values count only when
    // that run included them; otherwise a case counts when it has a value for each of these variables
    // (the project's independent variables).
    bool includeMissingCases = false;
    // How the documents of a case are read (the session's caseReading()).
    CaseReading reading;
    QStringList requiredVariables;
};

// The patterns of a typed search, cleaned as the temporary instance's dictionary takes them: ";" and line
// breaks separate patterns, every character outside the pattern characters becomes "_" (one "_" for a
// run), "_" at either end goes, and the text is upper-cased while the analysis folds case.
QStringList CleanHitPatterns(const QString& typed, const CharacterClass& patternCharacters, bool caseFolds);

class KwicRetrieval
{
public:
    static constexpr int kHitLimit = 300000;

    struct Outcome {
        int hits = 0; // as the engine gave them
        bool limited = false; // more than kHitLimit hits: only the first kept
        int outsideText = 0; // hits whose positions lie outside their document's text
        bool stale = false; // the last run's results were marked out of date (request.resultsStale)
        bool superseded = false; // another retrieval started during this one's fill and replaced it
        int casesRead = 0; // cases a pattern search handed to its temporary instance
    };

    // Runs one retrieval over the project's table dm into the table (its variables and context options
    // already set); a typed pattern is read with the analysis options, a sample of it drawn with
    // `random`. The fill clears the stop flag of `progress`. Its progress, messages and the status text
    // ("Number of items: n") go to `reporter`.
    Outcome retrieve(DataModule& dm, const TextProcessingOptions& options, const KwicRequest& request, KwicTable& table,
        ProgressState& progress, WorkReporter& reporter, QRandomGenerator& random);

    bool retrieving() const { return retrieving_; }
    // The keyword or pattern of the last retrieval with hits (LastKwicKeyword).
    const QString& lastKeyword() const { return lastKeyword_; }
    // Set by callers that read the rows themselves: no "No hit" message.
    bool suppressNoHitMessage = false;
    // Runs after a fill that completed (the window sorts and builds its outline), before the status.
    std::function<void()> afterFill;
    // The main window's "Recompute statistics" buttons: hidden (false) while a fill runs, shown again
    // (true) when it ends.
    std::function<void(bool shown)> recountButtons;
    // The fill shows its progress (and lets events run) at most this often.
    int progressIntervalMs = 250;

private:
    bool retrieving_ = false;
    QString lastKeyword_;
    quint64 generation_ = 0;
};

} // namespace vx
