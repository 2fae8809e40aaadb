// The analysis run, the data module and the data layer's preprocessing routine behind the main window.
#include "mainwindow/EngineServices.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace vx
{

// Connects the main window's service interfaces to one session, which is held by reference and
// must outlive these objects. A run goes through RunSessionAnalysis, and the totals of the
// session's last outcome are then copied into the results the window shows. Project calls are
// forwarded to the session's project, data module and project files, with failures reported to the
// user or returned as false. The runner needs its observing window before the first run.
EngineAnalysisRunner::EngineAnalysisRunner(Session& session, AnalysisResults& results, WorkReporter& reporter)
    : session_(session)
    , results_(results)
    , reporter_(reporter)
{
}

bool EngineAnalysisRunner::RunAnalysis()
{
    // A run that was stopped, refused or that failed leaves the previous outcome, marked stale.
    if (!observer_)
        throw std::logic_error("The analysis was run before its window was given to the runner.");
    const bool completed = RunSessionAnalysis(session_, *observer_, reporter_);
    // Also done when the run did not complete: the last outcome is then still the earlier one, so
    // the totals on show continue to match it.
    takeRunTotals(session_.lastOutcome(), results_);
    return completed;
}

void takeRunTotals(const RunOutcome& outcome, AnalysisResults& r)
{
    const EngineTotals& totals = outcome.report.RunTotals;
    r.TotalTokens = std::llround(totals.TotalTokens);
    r.ExclusionHits = totals.ExclusionHitCount;
    r.TotalWords = std::llround(totals.TotalTokens);
    r.Types = totals.TypeCount;
    const RunResults& run = outcome.results;
    r.CasesProcessed = run.ProcessedCaseCount;
    r.ExcludedCases = run.SkippedCaseCount;
    // The run times are in days, so the difference is multiplied by the 86400 seconds of a day:
    // 0.001 gives 86.4 seconds. Unless the end lies after the start, the engine's own processing
    // time is used.
    r.Seconds
        = run.RunEndTime > run.RunStartTime ? (run.RunEndTime - run.RunStartTime) * 86400.0 : totals.ProcessingSeconds;
}

DataProjectAccess::DataProjectAccess(Session& session)
    : session_(session)
{
}

// An open project is recognised by its data file name alone. The counting, filter and variable
// name methods below test this before they touch the data module.
bool DataProjectAccess::isOpen() const
{
    return !session_.project().DataFileName.isEmpty();
}

bool DataProjectAccess::savesInPlace() const
{
    return session_.data().Records().offers().savesInPlace;
}

QString DataProjectAccess::publicDataFile() const
{
    return session_.project().ProjectFileName.isEmpty() ? session_.project().DataFileName
                                                        : session_.project().ProjectFileName;
}

QString DataProjectAccess::workingDataFile() const
{
    return session_.project().DataFileName;
}

bool DataProjectAccess::openTheFile(const QString& fileName)
{
    return OpenTheFile(session_.projectContext(), fileName);
}

bool DataProjectAccess::openDataFile(const QString& fileName)
{
    // A data file named on the command line or handed over may be missing or unreadable: the user is
    // told and the program goes on without a project.
    try {
        session_.data().OpenDataFile(fileName);
    } catch (const std::exception& e) {
        session_.data().reporter().error(QString::fromUtf8(e.what()));
        return false;
    }
    // Returning without an exception is not enough: success also requires that the project now
    // names a data file.
    return isOpen();
}

bool DataProjectAccess::closeTheFile()
{
    return CloseThefile(session_.projectContext());
}

bool DataProjectAccess::reportStoreOpen() const
{
    return session_.data().projectFiles().reportStore().isOpen();
}

void DataProjectAccess::closeReportStore()
{
    session_.data().projectFiles().reportStore().close();
}

bool DataProjectAccess::stataDataChanged() const
{
    return session_.project().StataDataChanged;
}

bool DataProjectAccess::saveStataToNewFile()
{
    const QString folder
        = QFileInfo(session_.project().ProjectOptionsFile.isEmpty() ? session_.project().DataFileName
                                                                    : session_.project().ProjectOptionsFile)
              .absolutePath();
    QString target = session_.data().windowHooks().chooseNewStataFile(folder);
    // An empty name means no file was chosen. That counts as success, because false is kept for a
    // failed write and makes the close rules hold the window open.
    if (target.isEmpty())
        return true;
    // Any other extension is replaced, not extended: "survey.v2.sav" becomes "survey.v2.dta",
    // since completeBaseName cuts only at the last dot.
    if (!target.endsWith(QLatin1String(".dta"), Qt::CaseInsensitive))
        target = QFileInfo(target).absolutePath() + QLatin1Char('/') + QFileInfo(target).completeBaseName() + ".dta";
    // The data in memory live in the work folder's copy, which every change was written to.
    const QString copy = session_.program().WorkFolder + QStringLiteral("tempfile.dta");
    // On failure the working copy and the changed flag both stay, so the save can be tried again.
    if (!CopyFileOver(copy, target)) {
        session_.data().reporter().error(
            QCoreApplication::translate("MainServices", "The Stata file %1 cannot be written.").arg(target));
        return false;
    }
    const QString options = SideFilePath(target, QStringLiteral(".opt"));
    // The options go along with the data under the new name, and so does the ".sup" file when
    // there is one. Absolute paths are compared so that a target whose options file is already the
    // project's own is not copied onto itself.
    if (QFileInfo(options).absoluteFilePath() != QFileInfo(session_.project().ProjectOptionsFile).absoluteFilePath()
        && QFileInfo::exists(session_.project().ProjectOptionsFile)) {
        CopyFileOver(session_.project().ProjectOptionsFile, options);
        const QString store = SideFilePath(session_.project().ProjectOptionsFile, QStringLiteral(".sup"));
        if (QFileInfo::exists(store))
            CopyFileOver(store, SideFilePath(target, QStringLiteral(".sup")));
    }
    QFile::remove(session_.program().WorkFolder + QStringLiteral("new.dta"));
    // The working copy goes only after the new file has been written, because it holds the edits.
    // Clearing the flag then makes stataDataChanged() answer false.
    QFile::remove(copy);
    session_.project().StataDataChanged = false;
    return true;
}

bool DataProjectAccess::saveExplorerData()
{
    const QString package = session_.data().windowHooks().chooseNewPackageName(session_.project().DataFileName);
    // As with the Stata file, choosing no name is not a failure.
    if (package.isEmpty())
        return true;
    return SaveTableAsNewProject(session_.project(), session_.project().DataFileName, package,
        session_.project().PackageExtension, session_.data().reporter());
}

bool DataProjectAccess::saveStataChanges()
{
    return session_.data().SaveChanges();
}

void DataProjectAccess::setDataControlsEnabled(bool enabled)
{
    // The data module counts detachments; the main window tells only the state of its page.
    if (enabled == !controlsDetached_)
        return;
    controlsDetached_ = !enabled;
    if (enabled)
        session_.data().controls().EnableDataControls();
    else
        session_.data().controls().DisableDataControls();
}

void DataProjectAccess::countCases(qint64& filtered, qint64& total) const
{
    // Both counts are set before the early return, so a caller without a project gets 0 and 0.
    // Without a filter the two are equal.
    filtered = total = 0;
    if (!isOpen())
        return;
    DataModule& dm = session_.data();
    total = dm.DataRecordCount();
    filtered = dm.filter().IsFiltered() ? dm.filter().FilteredRecordCount() : total;
}

bool DataProjectAccess::caseFilterActive() const
{
    return isOpen() && session_.data().filter().IsFiltered();
}

QStringList DataProjectAccess::variableNames() const
{
    // Without an open project the list is returned empty.
    QStringList names;
    if (isOpen())
        session_.data().fields().GetFieldNames(names);
    return names;
}

// Both services work on the same session, so a run sees the project opened through project().
MainServices::MainServices(Session& session, AnalysisResults& results, WorkReporter& reporter)
    : runner_(session, results, reporter)
    , project_(session)
{
}

} // namespace vx
