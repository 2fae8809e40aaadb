// The engine session of a run: set-up in a fixed order, and the polls of the engine's background jobs.
#include "engine/run/EngineSession.h"

#include "common/settings/Settings.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

namespace vx
{

namespace
{
    const QString kEngineSessionCrLf = QStringLiteral("\r\n");

    void pollPause(int ms)
    {
        QThread::msleep(ulong(ms));
    }

    // Waits at most that long for the job to finish, looking every two milliseconds: the progress is
    // shown at the poll's pace, but the wait ends soon after the job does.
    void pollPauseUntil(int ms, const std::function<bool()>& finished)
    {
        QElapsedTimer waited;
        waited.start();
        const qint64 limit = ms;
        while (waited.elapsed() < limit && !finished())
            QThread::msleep(2);
    }
} // namespace

QString WorkDatabaseName(const QString& workFolder, int sessionNumber)
{
    return workFolder + QStringLiteral("verbarix") + QString::number(sessionNumber) + QStringLiteral(".db3");
}

bool InitAnalysisEngine(const RunRequest& request, RunWindow& window, WorkReporter& reporter, CompileOutcome& compile,
    CompiledDictionaries& dictionaries, ProgressState& progress)
{
    // The compilation may record the user's answer to the overlap warning in the options: it works on
    // the run's copy, and the outcome carries the answer back.
    TextProcessingOptions o = request.options;
    constexpr EngineHandle h = kDefaultEngine;

    reporter.progress(QCoreApplication::translate("EngineSession", "Initializing"), false, 0);
    DictionarySources sources = window.dictionarySources();
    compile = PrepareAnalysisDictionaries(o, sources, dictionaries, progress, reporter,
        [&window](const QString& message) { return window.askOverlap(message); });
    if (compile.stopped)
        return false;

    reporter.progress(QCoreApplication::translate("EngineSession", "Reading dictionary"), false, 0);
    ContentAnalysis_DbFileName(WorkDatabaseName(request.workFolder, int(request.instance)), h);
    if (ContentAnalysis_RecordCategoryFrequenciesTableExists(h))
        ContentAnalysis_DeleteRecordCategoryFrequenciesTable(h);
    SetEngineReadingOptions(o, h);
    if (o.LemmatizationActive) {
        // The user's exceptions of the list reach the lemmatizer through its working copy.
        WriteLemmatizerExceptions(
            request.workFolder, LemmaExceptionFile(request.dictionariesFolder, o.LemmatizationList));
        // The list by its file: the engine finds a bare name only in a folder it may not have been told.
        ContentAnalysis_SetLemmatizerFileName(LemmatizationListFile(request.lemmatizationFolders, o.LemmatizationList), h);
    } else if (o.StemmingActive)
        ContentAnalysis_SetStemmerLanguage(o.stemmingLanguageText(), h);
    ContentAnalysis_SetLemmatizerIsActive(o.LemmatizationActive, h);
    ContentAnalysis_SetStemmerIsActive(o.StemmingActive, h);
    ContentAnalysis_SetWorkOnDisk(o.isFromDisk, h);

    if (o.ExclusionActive) {
        // The blank items leave the exclusion list itself.
        QStringList items = sources.exclusionItems;
        const qsizetype before = items.size();
        const QString text = BuildExclusionText(items, o.CaseSensitive);
        if (items.size() != before)
            window.setExclusionItems(items);
        ContentAnalysis_SetExclusionList(text, h);
    }
    if (o.SubstitutionActive) {
        ContentAnalysis_SetSubstitutionList(GetSubstitutionText(sources.substitutionRows, QLatin1Char('=')), h);
        ContentAnalysis_SetSubstitutionIsActive(true, h);
    }

    if (request.instance == EngineInstance::Main) {
        if (request.workFolderUsable && !request.workFolder.isEmpty())
            QFile::remove(request.workFolder + QStringLiteral("dict.txt"));
        if (o.CategorizationActive)
            ContentAnalysis_SetDictionaryCustom(
                WriteEngineDictionary(dictionaries,
                    request.workFolderUsable && !request.workFolder.isEmpty() ? request.workFolder : QString()),
                h);
    } else {
        ContentAnalysis_SetDictionaryCustom(request.secondaryDictionaryLines.join(kEngineSessionCrLf), h);
        if (!request.secondarySubstitutionLines.isEmpty()) {
            QStringList lines = request.secondarySubstitutionLines;
            if (o.SubstitutionActive)
                lines << GetSubstitutionText(sources.substitutionRows, QLatin1Char('='));
            ContentAnalysis_SetSubstitutionList(lines.join(kEngineSessionCrLf), h);
        }
    }

    // The number of threads the engine reads documents on: all cores unless the settings say otherwise
    // (1 reads them on this thread, as the engine always did).
    SetEngineThreadCount(request.engineThreads);
    ContentAnalysis_DbOpen(h);
    ContentAnalysis_BeginUpdate(h);
    return true;
}

void SetEngineReadingOptions(const TextProcessingOptions& o, EngineHandle h)
{
    ContentAnalysis_SetAcceptedCharacters(o.WordCharacters, h);
    ContentAnalysis_SetEmbeddedCharacters(o.EmbeddedCharacters, h);
    ContentAnalysis_SetAcceptNumericalCharacters(o.ProcessNumeric, h);
    ContentAnalysis_SetCaseSensitive(o.CaseSensitive, h);
    ContentAnalysis_SetTextInBracketsOnly(o.InBracket, h);
    ContentAnalysis_SetTextNotInBracesOnly(o.InBraces, h);
    ContentAnalysis_SetTextNotInBracketsOnly(o.IgnoreBracket, h);
}

void DeleteLemmatizerTemp(const QString& workFolder)
{
    try {
        if (!workFolder.isEmpty())
            QFile::remove(workFolder + QStringLiteral("lemm.tmp"));
    } catch (...) {
        // A lemmatizer file that cannot be removed is rebuilt over by the engine.
    }
}

void WaitForIndexing(WorkReporter& reporter)
{
    reporter.progress(QCoreApplication::translate("EngineSession", "Indexing (it can be long)"), false, 0);
    if (!ContentAnalysis_DbIndexingIsFinished(kDefaultEngine)) {
        const double start = NowAsDays();
        const double estimate = ContentAnalysis_DbIndexingETC(kDefaultEngine);
        while (!ContentAnalysis_DbIndexingIsFinished(kDefaultEngine)) {
            const double span = estimate - start;
            const double percent = span > 0 ? 60.0 * (NowAsDays() - start) / span : 0;
            reporter.progress(
                QCoreApplication::translate("EngineSession", "Indexing"), false, qBound(0.0, percent, 100.0));
            pollPauseUntil(100, [] { return ContentAnalysis_DbIndexingIsFinished(kDefaultEngine); });
        }
    }
    reporter.progress(QString(), false, 0);
}

void WaitForLeftoverMove(EngineHandle handle, RunReport& report, WorkReporter& reporter)
{
    if (ContentAnalysis_LeftoverToCategoryIsFinished(handle))
        return;
    int progress = 0;
    while (!ContentAnalysis_LeftoverToCategoryIsFinished(handle) && progress < 100) {
        const double seconds
            = report.LeftoverMoveStartTime > 0 ? (NowAsDays() - report.LeftoverMoveStartTime) * 86400.0 : 0;
        progress = ContentAnalysis_LeftoverToCategoryProgress(handle);
        reporter.progress(
            QCoreApplication::translate("EngineSession", "Moving data ") + FormatFixed(seconds, 1), false, progress);
        pollPause(200);
    }
    report.LeftoverMoveStartTime = NowAsDays();
    while (!ContentAnalysis_DbIndexingIsFinished(kDefaultEngine)) {
        reporter.progress(QCoreApplication::translate("EngineSession", "Second Indexing"), false, 0);
        pollPause(200);
    }
    reporter.progress(QString(), false, 0);
}

void WaitForCooccurrences(WorkReporter& reporter)
{
    WaitForEngineJob(
        EngineMatrixJob::Occurrence,
        [&reporter] {
            reporter.progress(QCoreApplication::translate("EngineSession", "Computing Cooccurrences"), false,
                ContentAnalysis_OccurrenceMatrixProgress(kDefaultEngine));
            return false;
        },
        100);
    reporter.progress(QString(), false, 0);
}

EngineJobEnd WaitForEngineJob(EngineMatrixJob job, const std::function<bool()>& tick, int tickMs)
{
    const bool frequency = job == EngineMatrixJob::Frequency;
    // The job the caller has just started; one started later (from an event the tick handled) stops it.
    const quint64 started = EngineMatrixJobsStarted(frequency);
    bool stopped = false;
    const auto look = [&] {
        if (!stopped && tick && tick()) {
            stopped = true;
            ContentAnalysis_StopJobs(kDefaultEngine);
        }
    };
    look();
    std::future<void> ended = std::async(std::launch::async, [frequency] {
        if (frequency)
            ContentAnalysis_WaitForFrequencyMatrixToFinish(kDefaultEngine);
        else
            ContentAnalysis_WaitForOccurrenceMatrixToFinish(kDefaultEngine);
    });
    const auto pause = std::chrono::milliseconds(std::max(1, tickMs));
    while (ended.wait_for(pause) != std::future_status::ready)
        look();
    ended.get();
    const auto finished = [frequency] {
        return frequency ? ContentAnalysis_FrequencyMatrixIsFinished(kDefaultEngine)
                         : ContentAnalysis_OccurrenceMatrixIsFinished(kDefaultEngine);
    };
    QElapsedTimer shown;
    shown.start();
    while (!finished()) {
        if (shown.elapsed() >= tickMs) {
            look();
            shown.start();
        }
        QThread::msleep(1);
    }
    return stopped || EngineMatrixJobsStarted(frequency) != started ? EngineJobEnd::Stopped : EngineJobEnd::Finished;
}

} // namespace vx
