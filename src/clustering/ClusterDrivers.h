// The two clustering drivers: keywords or categories of the last analysis run (co-occurrence counts of
// the text engine turned into one of six similarity indices, or the cosine of the items' profiles) and
// cases (IDF-weighted item frequencies compared by cosine). Each builds the similarity matrix, writes
// the work files and clusters by average linkage.
#pragma once

#include "clustering/Agglomeration.h"
#include "clustering/SimilarityIndex.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// An included item of the last run: its text as the engine knows it, its frequency (statistic 1) and
// its number of cases (statistic 2).
struct ClusterItem {
    QString text;
    double frequency = 0;
    double cases = 0;
};

// The co-occurrence unit ("Occurrence:") and the bound of a word window, in the order of their lists.
enum class CooccurrenceUnit { SameCase, SameDocument, SameParagraph, SameSentence, WordWindow };
enum class WindowLimit { SameDocument, SameParagraph, SameSentence };

enum class EngineMatrixKind { Occurrence, Frequency };

// Counts of the last run that set the number of units.
struct RunCounts {
    int processedCases = 0;
    int documentVariables = 0;
    int sentences = 0;
    int nonEmptyParagraphs = 0;
};

// What the drivers read of the last analysis run and of the text engine.
class ClusteringSource
{
public:
    virtual ~ClusteringSource();
    // The included items in the list's order: for keywords sorted by text, for cases by descending
    // frequency (the caller orders the run's list so first).
    virtual std::vector<ClusterItem> includedItems() = 0;
    virtual RunCounts runCounts() = 0;
    // Runs the engine's matrix job for the items (one per line) and waits for it, then hands its rows to
    // rowSink in order: row i (from 0) with the n cells of that row. False when the engine gave nothing,
    // or when the job was stopped (then no row is handed).
    virtual bool engineMatrix(const QString& items, EngineMatrixKind kind, const QString& unit, int window,
        const std::function<void(int row, const quint32* cells, int count)>& rowSink)
        = 0;
    // The processed case numbers.
    virtual std::vector<int> processedCases() = 0;
    // The frequencies of the items (one per line) in the case, in their order.
    virtual std::vector<double> caseFrequencies(const QString& items, int caseNumber) = 0;
    // The case's description as the case-description template gives it.
    virtual QString caseDescription(int caseNumber) = 0;
    // Around the walk over the cases (the data controls are detached meanwhile).
    virtual void beginCaseWalk() { }
    virtual void endCaseWalk() { }
};

// What the drivers show and ask while they run. The defaults do nothing (headless runs and tests).
class ClusteringFeedback
{
public:
    virtual ~ClusteringFeedback();
    // The window's information panel ("Computing similarity matrix", ...); pending events run.
    virtual void setStatus(const QString& text) { }
    // The shared progress window without its Stop button; an empty text hides it.
    virtual void showProgress(const QString& text, double percent) { }
    // The co-occurrence window's gauge; 0 resets it.
    virtual void setCooccurrenceProgress(double percent) { }
    virtual void processEvents() { }
    virtual void clearStop() { }
    virtual bool stopRequested() { return false; }
    virtual void setRecountButtonsVisible(bool visible) { }
    virtual void setBusyCursor(bool busy) { }
    // A message to the user.
    virtual void showMessage(const QString& text) { }
    // A message shown only in developer mode.
    virtual void developerMessage(const QString& text) { }
};

struct KeywordClusteringOptions {
    SimilarityIndex index = SimilarityIndex::AssociationStrength;
    CooccurrenceUnit unit = CooccurrenceUnit::SameParagraph;
    WindowLimit windowLimit = WindowLimit::SameDocument;
    int windowWords = 5;
    bool secondOrder = false;
    // Threads for the index values and the work files' text (0: every core); the results and files are
    // the same for any number.
    int threads = 0;
};

// The number of units and what the engine is asked for, by the "Occurrence:" choice.
struct UnitChoice {
    double units = 0;
    QString code;
    int window = 0;
};
UnitChoice CooccurrenceUnits(const KeywordClusteringOptions& options, const RunCounts& counts);

// What a clustering leaves for the window besides its work files.
struct ClusteringOutcome {
    // The work files are complete and the window may read them (its results are then current).
    bool clustered = false;
    // The item labels in item order ("CROSSDAT.1").
    QStringList itemLabels;
    // The lines of "VERBARIX.CL3".
    QStringList scheduleLines;
    // The default number of clusters, n / 3 rounded.
    int sharedClusterCount = 0;
    // Case clustering: each case's label with its case number.
    QList<QPair<QString, int>> caseLabels;
};

// Said when fewer than two items or cases are left to cluster; no work file is written then.
QString TooFewItemsMessage();

// Clusters the included keywords or categories. Does nothing when the run has no included item.
// Raises WorkFileError when a work file cannot be written (the files written before stay).
ClusteringOutcome ClusterWords(ClusteringSource& source, ClusteringFeedback& feedback,
    const KeywordClusteringOptions& options, const QString& workFolder);
// Clusters the processed cases.
ClusteringOutcome ClusterCases(ClusteringSource& source, ClusteringFeedback& feedback, const QString& workFolder);

// The cosine of rows i and j of a first-order similarity matrix over every column other than i and j;
// 0 when either profile is all zeros. rows as AgglomerateMatrix takes them, n items, i and j from 1.
double SecondOrderCosine(const SimilarityRows& rows, int n, int i, int j);

} // namespace vx
