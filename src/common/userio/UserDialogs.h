// The one object through which messages, questions, error boxes and the shared progress window reach
// the user. The program installs WidgetDialogs (real windows); tests install ScriptedDialogs, which
// answers from a queue and records what was shown, so that no test ever waits on a modal dialog.
#pragma once

#include <QString>

class QWidget;

namespace vx
{

// Results of the program's message box, with the values older code compares against.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class UserDialogs
{
public:
    virtual ~UserDialogs();

    // The program's message box: a plain message (OK) or, with ask, a Yes/No question. Returns the
    // ModalResult of the button pressed, mrCancel when the box was closed in another way.
    virtual int messageBox(const QString& text, const QString& caption, bool ask) = 0;
    // The toolkit's error dialog with an error icon and one OK button, after a beep.
    virtual void errorBox(const QString& text) = 0;
    // Drives the shared progress window (see ShowProgress).
    virtual void progress(const QString& text, bool withStop, double percent) = 0;
    // Lets pending window events run (repaints, a click on Stop).
    virtual void processEvents();
    // True while the program runs under its development environment; developer-only messages and a
    // few commands depend on it.
    virtual bool developerMode() const { return false; }
};

// The installed object; without one (before start, programs without windows) messages go to stderr, questions mrCancel.
// It stays process-wide on purpose, unlike the project's objects, which are passed: a message or a
// question may come from any depth of any work (a reader's warning, a failed save), and handing a dialog
// object down every call would add a parameter to most of the program for the one thing a test changes.
// It holds nothing of the project; main installs the real windows and every test fixture its script
// (ScopedUserDialogs) before anything can ask.
UserDialogs& userDialogs();
// Installs an object (not owned); nullptr goes back to the windowless answers.
void setUserDialogs(UserDialogs* dialogs);

// Installs `dialogs` for the lifetime of the guard, then restores the previous object.
class ScopedUserDialogs
{
public:
    explicit ScopedUserDialogs(UserDialogs& dialogs);
    ~ScopedUserDialogs();
    ScopedUserDialogs(const ScopedUserDialogs&) = delete;
    ScopedUserDialogs& operator=(const ScopedUserDialogs&) = delete;

private:
    UserDialogs* previous_;
};

} // namespace vx
