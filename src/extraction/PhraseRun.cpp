// The phrase extraction run over the project's cases.
#include "extraction/PhraseRun.h"

#include "common/files/AtomicFile.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/AnalysisRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <cmath>
#include <future>

namespace vx
{

QString phraseStepText(int step)
{
    switch (step) {
    case 0:
        return QStringLiteral("Sorting (wait)");
    case 1:
        return QStringLiteral("Loading phrase list");
    case 2:
        return QStringLiteral("Pruning phrase list 1 of 2");
    case 3:
        return QStringLiteral("Pruning phrase list 2 of 2");
    case 4:
        return QStringLiteral("Indexing");
    default:
        return QString();
    }
}

namespace
{
    // Ends the extractor and reattaches the table whatever way the run leaves.
    struct RunCleanup {
        DataModule& dm;
        bool detached = false;
        ~RunCleanup()
        {
            try {
                PhraseExtractor_Destroy();
            } catch (...) {
                // Ending the extractor only frees its memory; the run's outcome is already taken.
            }
            if (detached)
                dm.controls().EnableDataControls();
        }
    };

    QString writeWorkFile(const QString& folder, const QString& name, const QString& text)
    {
        AtomicFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        QByteArray bytes = text.toUtf8();
        if (!bytes.isEmpty())
            bytes += "\r\n";
        if (f.write(bytes) != bytes.size() || !f.commit())
            return f.errorString();
        return QString();
    }
} // namespace

PhraseRunResult runPhraseExtraction(DataModule& dm, const PhraseRunOptions& options,
    const DictionaryPhrases& dictionaryPhrases, FoundPhrases& found, PhraseWorkFile& positions,
    PhraseWorkFile& sections, ProgressState& progress, WorkReporter& reporter, QRandomGenerator& random)
{
    PhraseRunResult result;
    found.clear();
    positions.clear();
    sections.clear();
    progress.StopRequested = false;
    RunCleanup cleanup { dm };
    PhraseExtractor_Create(options.minWords, options.maxWords, options.minimum, options.minimumCountsCases, 0);
    PhraseExtractor_SetHapaxIsActive(true);

    dm.controls().DisableDataControls();
    cleanup.detached = true;
    const qint64 inView = progress.FilteredCaseCount > 0 ? progress.FilteredCaseCount : dm.DataRecordCount();
    const int skipSize = std::max(1, options.skipSize);
    qint64 position = 0;
    QElapsedTimer shown;
    dm.DataFirst();
    while (!dm.DataEof()) {
        if (options.sampleOnly) {
            const int skip = int(random.bounded(2 * skipSize));
            dm.DataMoveBy(skip);
            position += skip + 1;
            if (dm.DataEof())
                break;
        } else {
            ++position;
        }
        ++result.processedCases;
        if (!shown.isValid() || shown.elapsed() > 200) {
            reporter.progress(QCoreApplication::translate("PhraseRun", "Extracting phrases"), true,
                inView > 0 ? double(position) * 100.0 / double(inView) : 0);
            shown.start();
        }
        const qint32 record = qint32(dm.DataRecNo());
        for (const QString& variable : options.textVariables)
            PhraseExtractor_ExtractPhrases(GetFieldPlainText(dm, variable, options.reading), record);
        if (progress.StopRequested) {
            result.stopped = true;
            break;
        }
        dm.DataNext();
    }
    dm.controls().EnableDataControls();
    cleanup.detached = false;

    // A Stop pressed during the walk only ended the walk (the phrases of the cases read are wanted); one
    // pressed from now on stops the analysis, which then lists nothing.
    const bool walkStopped = progress.StopRequested;
    progress.StopRequested = false;
    const auto stopIfAsked = [&progress, &result] {
        if (progress.StopRequested && !result.analysisStopped) {
            result.analysisStopped = true;
            PhraseExtractor_StopPhraseAnalysis();
        }
    };
    reporter.progress(QCoreApplication::translate("PhraseRun", "Cleaning phrases (It may be long)"), true, 0);
    PhraseExtractor_StartPhraseAnalysis(qint32(std::lround(options.maxPhrases * 1.5)));
    stopIfAsked();
    // The list is asked on a thread of its own, which the engine answers when its analysis has
    // finished; meanwhile this thread shows the analysis' steps and handles the user's events.
    QString list;
    std::future<void> listed = std::async(std::launch::async, [&list] { PhraseExtractor_PhraseList(list); });
    while (listed.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int step = PhraseExtractor_PhraseAnalysisStep();
        const QString text = phraseStepText(step);
        if (!text.isEmpty())
            reporter.progress(text, true, step >= 1 && step <= 4 ? PhraseExtractor_PhraseAnalysisStepProgress() : 0);
        QCoreApplication::processEvents();
        stopIfAsked();
    }
    listed.get();
    progress.StopRequested = progress.StopRequested || walkStopped;
    if (result.analysisStopped)
        list.clear();
    keepEnginePhrases(
        list, options.maxPhrases, options.removeDictionaryPhrases,
        [&](const QString& p) { return dictionaryPhrases.isDictionaryPhrase(p); }, found);

    // The work files hold every phrase the engine listed; the readers look up only those kept.
    QString positionText, sectionText;
    if (!result.analysisStopped) {
        PhraseExtractor_PhraseLocations(positionText);
        PhraseExtractor_PhraseSections(sectionText);
    }
    // Everything the run needs of the extractor is copied: its words and texts are freed before the
    // work files are read and written rather than when the run ends.
    PhraseExtractor_Destroy();
    positions.setText(positionText);
    sections.setText(sectionText);
    if (!options.workFolder.isEmpty()) {
        for (const auto& [name, text] : { std::pair { QStringLiteral("Hits.pos"), &positionText },
                 std::pair { QStringLiteral("Hits.sec"), &sectionText } }) {
            const QString error = writeWorkFile(options.workFolder, name, *text);
            if (!error.isEmpty() && result.workFileError.isEmpty())
                result.workFileError = error;
        }
    }
    return result;
}

} // namespace vx
