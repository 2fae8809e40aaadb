// Keeping dialogs on the main window's monitor, placing the main window at start, key states and
// other small window routines.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace vx
{

// True when the form reaches beyond the monitor of the main window on any side.
bool IsOutsideMainMonitor(QWidget* form);
// Keeps a dialog on the main window's monitor and, when asked, centres it on the main window. Does
// nothing for the main window itself.
void FitFormToMonitor(QWidget* form, bool centreOnMainWindow);
// The geometry FitFormToMonitor gives a form, from the form's, the monitor's and the main window's.
QRect fitRectToMonitor(QRect form, const QRect& monitor, const QRect& mainWindow, bool centreOnMainWindow);

// At start: the main window in its normal state, moved horizontally into a monitor (the second when
// the program file's name is all capitals and a second monitor exists).
void PlaceMainWindowOnMonitor();
// The left edge PlaceMainWindowOnMonitor gives a window on a monitor.
int placeLeftOnMonitor(int left, int monitorLeft, int monitorWidth);

bool IsAltDown();
bool IsShiftDown();
bool IsCtrlDown();
// Repaints every control of the form (so accelerator underlines show when Alt is pressed).
void InvalidateChildControls(QWidget* form);
// True when a top-level window of that class (or object name) exists in the program.
bool IsWindowClassOpen(const QString& className);

} // namespace vx
