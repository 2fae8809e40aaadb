// Shared message routines over the installed dialog object (process-wide on purpose: see userDialogs()).
#include "common/userio/Messages.h"

#include "common/userio/UserDialogs.h"

#include <QCoreApplication>
#include <QThread>

namespace vx
{

namespace
{
    ReportManagerLink gReportManager;
} // namespace

int ShowMessageBox(const QString& text, const QString& caption, bool ask)
{
    return userDialogs().messageBox(text, caption, ask);
}

void ShowProgramMessage(const QString& text, bool developer)
{
    if (!developer) {
        ShowMessageBox(text, QString(), false);
        return;
    }
    if (IsDeveloperMode())
        ShowMessageBox(QCoreApplication::translate("vx::Messages", "DEBUG\n%1").arg(text), QString(), false);
}

bool AskYesNo(const QString& text)
{
    return ShowMessageBox(text, QString(), true) == mrYes;
}

void ShowErrorMessage(const QString& text)
{
    userDialogs().errorBox(text);
}

bool IsDeveloperMode()
{
    return userDialogs().developerMode();
}

void ProcessPendingEvents()
{
    userDialogs().processEvents();
}

void setReportManagerLink(ReportManagerLink link)
{
    gReportManager = std::move(link);
}

bool AskCloseReportManager()
{
    auto running = [] { return gReportManager.isRunning && gReportManager.isRunning(); };
    if (!running())
        return false;
    if (AskYesNo(QCoreApplication::translate("vx::Messages",
            "Cannot perform this command while Report Manager is running!\n\n"
            "Do you want to close Report Manager?"))) {
        if (gReportManager.requestClose)
            gReportManager.requestClose();
    }
    ProcessPendingEvents();
    QThread::msleep(250);
    if (running()) {
        ShowProgramMessage(QCoreApplication::translate("vx::Messages", "Failed!"));
        return true;
    }
    return false;
}

} // namespace vx
