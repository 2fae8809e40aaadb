// The installed dialog object and its default.
#include "common/userio/UserDialogs.h"

#include <QCoreApplication>
#include <QDebug>

namespace vx
{

namespace
{
    UserDialogs* gInstalled = nullptr;

    // Before a program installs its dialogs (and in programs without windows): messages go to the
    // error output and every question is answered as if the box had been closed.
    class NoWindowDialogs : public UserDialogs
    {
    public:
        int messageBox(const QString& text, const QString& caption, bool ask) override
        {
            qWarning().noquote() << (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
            return ask ? mrCancel : mrOk;
        }
        void errorBox(const QString& text) override { qWarning().noquote() << text; }
        void progress(const QString&, bool, double) override { }
    };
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
    static NoWindowDialogs noWindow;
    return noWindow;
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
    gInstalled = previous_;
}

} // namespace vx
