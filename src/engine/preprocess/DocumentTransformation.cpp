#include "engine/preprocess/DocumentTransformation.h"

#include "common/ui/Progress.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/preprocess/PreprocessingRoutine.h"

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
        TransformationScope()
            : m_filtered(DM2().IsFiltered())
        {
            bool off = false;
            if (m_filtered)
                DM2().SetFiltered(off);
            DM2().DisableDataControls();
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TransformationScope()
        {
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
            try {
                DM2().EnableDataControls();
                bool on = m_filtered;
                if (m_filtered)
                    DM2().SetFiltered(on);
            } catch (...) {
                // The error that ended the loop is the one the user must see.
            }
            ShowProgress(QString(), false, 0);
        }
        TransformationScope(const TransformationScope&) = delete;
        TransformationScope& operator=(const TransformationScope&) = delete;

    private:
        bool m_filtered;
    };

} // namespace

TransformationOutcome TransformDocuments(const QString& routine, const QString& source, const QString& target)
{
    TransformationOutcome outcome;
    // Cleared before the routine is prepared: a Python routine's start honours the flag, and a Stop
    // left from an earlier command would end it at once.
    progressState().StopRequested = false;
    if (!PreparePreprocessingRoutine(true, routine))
        return outcome;
    outcome.prepared = true;
    TransformationScope scope;
    PreprocessInfoType& info = preprocessState().PreprocessInfo;
    const qint64 total = DM2().DataRecordCount();
    QElapsedTimer shown;
    qint64 counter = 0;
    DM2().DataFirst();
    while (!DM2().DataEof()) {
        ++counter;
        if (!shown.isValid() || shown.elapsed() > 500) {
            ShowProgress(QStringLiteral("Variable Transformation"), true, total > 0 ? 100.0 * double(counter) / double(total) : 0);
            shown.start();
        }
        if (progressState().StopRequested) {
            outcome.stopped = true;
            break;
        }
        // The text as stored: the routine is applied here once, not also by the text reader.
        info.IsActive = false;
        QString text = GetFieldPlainText(source);
        info.IsActive = true;
        const int failuresBefore = preprocessState().RoutineFailures;
        ApplyPreprocessingRoutine(text);
        if (preprocessState().RoutineFailures != failuresBefore || !info.IsActive) {
            outcome.failed = true;
            break;
        }
        DM2().DataEdit();
        DM2().SetStringByName(target, text);
        DM2().DataPost();
        ++outcome.casesWritten;
        DM2().DataNext();
    }
    return outcome;
}

} // namespace vx
