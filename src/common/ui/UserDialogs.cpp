// The installed dialog object and its default.
#include "common/ui/UserDialogs.h"

#include "common/ui/WidgetDialogs.h"

#include <QCoreApplication>

namespace vx
{

namespace
{
    // Holds the program-wide pointer to the dialogs in use; while it is null, callers get a
    // default object built on first use.
    UserDialogs* gInstalled = nullptr;
} // namespace

UserDialogs::~UserDialogs() = default;

void UserDialogs::processEvents()
{
    QCoreApplication::processEvents();
}

UserDialogs& userDialogs()
{
    if (gInstalled)
        return *gInstalled;
    static WidgetDialogs defaultDialogs;
    return defaultDialogs;
}

void setUserDialogs(UserDialogs* dialogs)
{
    gInstalled = dialogs;
}

ScopedUserDialogs::ScopedUserDialogs(UserDialogs& dialogs)
    : previous_(gInstalled)
{
    gInstalled = &dialogs;
}

ScopedUserDialogs::~ScopedUserDialogs()
{
    // Restores what the constructor found, so nested scopes must end in reverse order.
    gInstalled = previous_;
}

} // namespace vx
