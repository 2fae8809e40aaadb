// The shared message routines: the program's message box, the yes-or-no question, the error box and
// the question about the separate report manager. All go through userDialogs().
#pragma once

#include <QString>

namespace vx
{

// Shows the program's message box and returns the ModalResult of the button pressed.
int ShowMessageBox(const QString& text, const QString& caption, bool ask);
// A plain message with OK and an empty caption. A developer message is shown only in developer mode,
// and then with "DEBUG" and a line break in front.
void ShowProgramMessage(const QString& text, bool developer = false);
// True only when the answer is Yes; No and any other way of closing give false.
bool AskYesNo(const QString& text);
// A beep, then the toolkit's error dialog.
void ShowErrorMessage(const QString& text);
bool IsDeveloperMode();
// Lets pending window events run: repaints, and a click on a Stop button during long work.
void ProcessPendingEvents();

// For commands that cannot run while the maker's separate report manager is open: true when it still
// runs and the command must not go on. No such program runs beside this one: always false.
bool AskCloseReportManager();

} // namespace vx
