// Applying a preprocessing routine for good to a document variable of the open project.
#include "engine/preprocess/DocumentTransformation.h"

#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>

namespace vx
{

namespace
{

    // Puts back what the transformation changed, whichever way it ends.
    class TransformationScope
    {
    public:
        TransformationScope(DataModule& dm, WorkReporter& reporter)
            : m_dm(dm)
            , m_reporter(reporter)
            , m_filtered(dm.filter().IsFiltered())
        {
            bool off = false;
            if (m_filtered)
                m_dm.filter().SetFiltered(off);
            m_dm.controls().DisableDataControls();
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TransformationScope()
        {
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
            try {
                m_dm.controls().EnableDataControls();
                bool on = m_filtered;
                if (m_filtered)
                    m_dm.filter().SetFiltered(on);
            } catch (...) {
                // The error that ended the loop is the one the user must see.
            }
            m_reporter.progress(QString(), false, 0);
        }
        TransformationScope(const TransformationScope&) = delete;
        TransformationScope& operator=(const TransformationScope&) = delete;

    private:
        DataModule& m_dm;
        WorkReporter& m_reporter;
        bool m_filtered;
    };

} // namespace

TransformationOutcome TransformDocuments(DataModule& dm, const TextReaderOptions& readerOptions,
    ProgressState& progress, WorkReporter& reporter, PreprocessingRoutine& preprocessing, const QString& routine,
    const QString& source, const QString& target, const std::function<bool()>& makeTarget)
{
    TransformationOutcome outcome;
    // Cleared before the routine is prepared: a Python routine's start honours the flag, and a Stop
    // left from an earlier command would end it at once.
    progress.StopRequested = false;
    if (!preprocessing.prepare(true, routine))
        return outcome;
    outcome.prepared = true;
    if (makeTarget && !makeTarget()) {
        outcome.targetRefused = true;
        return outcome;
    }
    TransformationScope scope(dm, reporter);
    PreprocessInfoType& info = preprocessing.PreprocessInfo;
    const qint64 total = dm.DataRecordCount();
    QElapsedTimer shown;
    qint64 counter = 0;
    dm.DataFirst();
    while (!dm.DataEof()) {
        ++counter;
        if (!shown.isValid() || shown.elapsed() > 500) {
            reporter.progress(QCoreApplication::translate("DocumentTransformation", "Variable Transformation"), true,
                total > 0 ? 100.0 * double(counter) / double(total) : 0);
            shown.start();
        }
        if (progress.StopRequested) {
            outcome.stopped = true;
            break;
        }
        // The text as stored: the routine is applied here once, not also by the text reader.
        QString text = GetFieldPlainText(dm, source, CaseReading { readerOptions, nullptr });
        const int failuresBefore = preprocessing.RoutineFailures;
        preprocessing.apply(text);
        if (preprocessing.RoutineFailures != failuresBefore || !info.IsActive) {
            outcome.failed = true;
            break;
        }
        dm.DataEdit();
        dm.SetStringByName(target, text);
        dm.DataPost();
        ++outcome.casesWritten;
        dm.DataNext();
    }
    return outcome;
}

} // namespace vx
