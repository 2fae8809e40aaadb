// Reporting a failure that ended a piece of work.
#include "common/userio/FailureReport.h"

#include "common/userio/WorkReporter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <new>

namespace vx
{

QString FailureText(const QString& action, std::exception_ptr failure)
{
    QString cause;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // The cause is the text this function returns: the caller shows it.
        cause = QCoreApplication::translate("vx::SlotGuard", "there is not enough memory for it");
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    } catch (...) {
        // As above: the cause goes into the text the caller shows.
        cause = QCoreApplication::translate("vx::SlotGuard", "an error of unknown kind");
    }
    if (cause.isEmpty())
        cause = QCoreApplication::translate("vx::SlotGuard", "an error without a description");
    return QCoreApplication::translate("vx::SlotGuard", "%1 failed: %2").arg(action, cause);
}

void ReportFailure(WorkReporter& reporter, const QString& action, std::exception_ptr failure) noexcept
{
    try {
        // Work that failed half-way may have left its wait cursors and its progress window up.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            && QThread::currentThread() == QCoreApplication::instance()->thread())
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
        reporter.progress(QString(), false, 0);
        reporter.message(FailureText(action, failure));
    } catch (...) {
        // Not even the message could be shown (no memory left for it): the failure goes to the error
        // output, the one place left, and the program goes on as the caller's guard promises.
        std::fputs("Verbarix: a command failed and its message could not be shown\n", stderr);
    }
}

} // namespace vx
