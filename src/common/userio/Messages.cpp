// Shared message routines over the installed dialog object (process-wide on purpose: see userDialogs()).
#include "common/userio/Messages.h"

#include "common/userio/UserDialogs.h"

#include <QCoreApplication>

namespace vx
{

int ShowMessageBox(const QString& text, const QString& caption, bool ask)
{
    return userDialogs().messageBox(text, caption, ask);
}

void ShowProgramMessage(const QString& text, bool developer)
{
    if (!developer) {
        userDialogs().messageBox(text, QString(), false);
        return;
    }
    if (userDialogs().developerMode())
        userDialogs().messageBox(QCoreApplication::translate("vx::Messages", "DEBUG\n%1").arg(text), QString(), false);
}

bool AskYesNo(const QString& text)
{
    return userDialogs().messageBox(text, QString(), true) == mrYes;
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

bool AskCloseReportManager()
{
    // The maker's separate report manager is a program of another platform: none runs beside this
    // program, so no command has to wait for it to close.
    return false;
}

} // namespace vx
