// Keeping dialogs on the main window's monitor, placing the main window at start, key states and
// other small window routines.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace vx
{

// Keeps a dialog inside the free area of the main window's monitor and, when asked, centres it on the main window. Does
// nothing for the main window itself.
void FitFormToMonitor(QWidget* form, bool centreOnMainWindow);
// The geometry FitFormToMonitor gives a form, from the form's, the monitor's and the main window's.
QRect fitRectToMonitor(QRect form, const QRect& monitor, const QRect& mainWindow, bool centreOnMainWindow);

// The free areas (without panels) of the screens, the primary first.
QList<QRect> availableScreenAreas();
// Keeps a window in its normal state inside the free area of the screen that holds most of it
// (keepInsideArea); a window not shown nor placed yet has only its size bounded. Maximised and
// full-screen windows are left to the window manager.
void KeepWindowOnScreen(QWidget* window);

// At start: the main window in its normal state, moved horizontally into a monitor (the second when
// the program file's name is all capitals and a second monitor exists), inside that monitor's free area.
void PlaceMainWindowOnMonitor();
// The left edge PlaceMainWindowOnMonitor gives a window on a monitor.
int placeLeftOnMonitor(int left, int monitorLeft, int monitorWidth);

// True while Shift is held.
bool IsShiftDown();
// Repaints every control of the form (so accelerator underlines show when Alt is pressed).
void InvalidateChildControls(QWidget* form);

} // namespace vx
