// The clustering drivers over the analysis run, the text engine and the shared progress routines.
#include "cooccurrence/ui/CooccurrenceLink.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QApplication>
#include <QCoreApplication>

namespace vx
{

// Links the clustering code to the session: one class hands it the items, counts, matrices and
// case data of the last analysis run, the other passes progress, messages and the busy cursor to
// the user interface. The source works directly on the run's own lists, so sorting them here
// changes them for other users too. A Stop travels through a flag in the progress state, which the
// matrix wait polls and clearStop resets. Case descriptions move the data module's current record,
// so a walk over cases belongs between beginCaseWalk and endCaseWalk.
EngineClusteringSource::EngineClusteringSource(Session& session, bool forCases)
    : session_(session)
    , forCases_(forCases)
{
}

// Needs a finished run, since the list is used without a null test. It is reordered in place, by
// statistic 1 for cases and by its own sorting for keywords, and the result follows that order;
// indexes into the list taken earlier no longer hold.
std::vector<ClusterItem> EngineClusteringSource::includedItems()
{
    FastStringList& included = *session_.lastOutcome().included;
    if (forCases_)
        included.SortByStat(1, false);
    else
        included.setSorted(true);
    std::vector<ClusterItem> items;
    items.reserve(size_t(included.count()));
    for (int i = 0; i < included.count(); ++i)
        items.push_back({ included.at(i), included.GetStat(i, 1), included.GetStat(i, 2) });
    return items;
}

RunCounts EngineClusteringSource::runCounts()
{
    const RunOutcome& last = session_.lastOutcome();
    return { last.results.ProcessedCaseCount, int(session_.project().TextVariables.size()),
        last.report.RunTotals.SentenceCount, last.report.RunTotals.ParagraphCount };
}

// Starts the count, waits for it, then hands the matrix over row by row. The local matrix has to
// live until the wait is over because the engine fills it.
bool EngineClusteringSource::engineMatrix(const QString& items, EngineMatrixKind kind, const QString& unit, int window,
    const std::function<void(int row, const quint32* cells, int count)>& rowSink)
{
    EngineUIntMatrix matrix;
    const bool frequency = kind == EngineMatrixKind::Frequency;
    if (frequency)
        ContentAnalysis_CreateFrequencyMatrix(items, matrix, unit, window, 0);
    else
        ContentAnalysis_CreateOccurrenceMatrix(items, matrix, unit, window, 0);
    // The user's events run while the engine counts, and a Stop stops the job.
    ProgressState& progress = session_.progress();
    const EngineJobEnd end = WaitForEngineJob(
        frequency ? EngineMatrixJob::Frequency : EngineMatrixJob::Occurrence,
        [frequency, &progress] {
            // Events must be processed here, or a click on Stop would not reach the flag returned
            // below.
            if (frequency)
                QApplication::processEvents();
            else
                ShowProgress(QCoreApplication::translate("EngineClusteringSource", "Computing Cooccurrences"), false,
                    ContentAnalysis_OccurrenceMatrixProgress(0));
            return progress.StopRequested;
        },
        100);
    // Stands before the test for a stop so that the progress text is cleared in that case too.
    if (!frequency)
        ShowProgress(QString(), false, 0);
    // On a stop or an empty result the sink is not called at all, so the caller never sees part of
    // a matrix.
    if (end == EngineJobEnd::Stopped || matrix.isEmpty())
        return false;
    // One buffer serves all rows, so the pointer given to the sink holds its row only during that
    // call. The length is asked for each row and may differ.
    std::vector<quint32> row;
    for (int i = 0; i < matrix.rowCount(); ++i) {
        const int n = matrix.columnCount(i);
        row.resize(size_t(n));
        for (int j = 0; j < n; ++j)
            row[size_t(j)] = matrix.at(i, j);
        rowSink(i, row.data(), n);
    }
    return true;
}

std::vector<int> EngineClusteringSource::processedCases()
{
    FastStringList& counts = *session_.lastOutcome().results.CaseWordCounts;
    std::vector<int> cases;
    cases.reserve(size_t(counts.count()));
    for (int i = 0; i < counts.count(); ++i) {
        bool ok = false;
        const int number = counts.at(i).toInt(&ok);
        // Keys that are not whole numbers are skipped, so the result can be shorter than the list.
        if (ok)
            cases.push_back(number);
    }
    return cases;
}

std::vector<double> EngineClusteringSource::caseFrequencies(const QString& items, int caseNumber)
{
    EngineDoubles result;
    ContentAnalysis_CategoryFrequency(items, caseNumber, false, 0, 0, 0, result);
    return std::vector<double>(result.begin(), result.end());
}

QString EngineClusteringSource::caseDescription(int caseNumber)
{
    session_.data().DataGoTo(caseNumber);
    return GetDescNo(session_.data(), session_.project());
}

void EngineClusteringSource::beginCaseWalk()
{
    // The template's variables are matched against the open table here: opening a project reads the
    // template before its table is open, which leaves the fields in braces unfilled.
    ActivateDesc(session_.data(), session_.project(), session_.project().CaseDescriptionTemplate);
    session_.data().controls().DisableDataControls();
}

// Undoes beginCaseWalk and leaves the case counts sorted, which can change the order
// processedCases returns.
void EngineClusteringSource::endCaseWalk()
{
    session_.data().controls().EnableDataControls();
    session_.lastOutcome().results.CaseWordCounts->setSorted(true);
}

WindowClusteringFeedback::WindowClusteringFeedback(ProgressState& progress, std::function<void(const QString&)> status)
    : progress_(progress)
    , status_(std::move(status))
{
}

void WindowClusteringFeedback::setStatus(const QString& text)
{
    // The callback is optional; calling an empty std::function would throw.
    if (status_)
        status_(text);
    QApplication::processEvents();
}

void WindowClusteringFeedback::showProgress(const QString& text, double percent)
{
    ShowProgress(text, false, percent);
}

void WindowClusteringFeedback::setCooccurrenceProgress(double percent)
{
    SetCooccurrenceProgress(percent);
}

void WindowClusteringFeedback::processEvents()
{
    QApplication::processEvents();
}

void WindowClusteringFeedback::clearStop()
{
    progress_.StopRequested = false;
}

bool WindowClusteringFeedback::stopRequested()
{
    return progress_.StopRequested;
}

void WindowClusteringFeedback::setRecountButtonsVisible(bool visible)
{
    if (visible)
        ShowRecountButtons(progress_);
    else
        HideRecountButtons();
}

void WindowClusteringFeedback::setBusyCursor(bool busy)
{
    // Qt stacks override cursors. Without this test, two calls with true and one with false would
    // leave the wait cursor on.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowClusteringFeedback::showMessage(const QString& text)
{
    ShowProgramMessage(text, false);
}

void WindowClusteringFeedback::developerMessage(const QString& text)
{
    ShowProgramMessage(text, true);
}

// Deletes from the given list itself and skips names it does not hold. Each name is looked up
// afresh because a deletion shifts the later indexes. False means that nothing is left to cluster.
bool RemoveTemporarilyRemovedItems(FastStringList& included, const QStringList& removed)
{
    for (const QString& item : removed) {
        const int i = included.IndexOf(item);
        if (i >= 0)
            included.Delete(i);
    }
    return !included.isEmpty();
}

} // namespace vx
