// What the shared message, progress and status routines need of the program's windows (the main
// window, the crosstab, co-occurrence and topic windows). Those windows register one implementation;
// until they do, programWindows() throws ServiceNotInstalled. The class's own methods are the neutral
// answers (no window), for programs without windows and tests that install them.
#pragma once

#include <QString>

class QWidget;

namespace vx
{

// Plain calls only: the widget-free routines (progress, status, caption) run through it. The windows
// implement it through WidgetProgramWindows, which maps these calls onto their status bar and gauges.
class ProgramWindows
{
public:
    virtual ~ProgramWindows();

    // The main window (owner of dialogs, reference for centring); nullptr before it exists.
    virtual QWidget* mainWindow() { return nullptr; }
    // The main window's status bar: whether there is one, its panel texts and its meter (hidden,
    // shown, value; hiding also clears the meter's prefix and percentage).
    virtual bool hasStatusBar() { return false; }
    virtual void setStatusPanelText(int panel, const QString& text) { }
    virtual bool meterHidden() { return true; }
    virtual void showMeter() { }
    virtual void hideMeter() { }
    virtual void setMeterValue(int percent) { }
    // Whether the main window's own Stop button is visible (the status hint stays empty then).
    virtual bool mainStopButtonVisible() { return false; }
    // Shows or hides the "Recompute statistics" buttons of the main and crosstab windows and the main
    // window's processing-information button.
    virtual void setRecountButtonsVisible(bool visible) { }
    // Enables the "Recompute statistics" buttons (main window, and crosstab window when it exists).
    virtual void enableRecount() { }
    // The main window's caption without the filter note, and the caption to show.
    virtual QString baseCaption() { return QString(); }
    virtual void setMainCaption(const QString& caption) { }
    // Case counts of the open project: those passing the case filter and all of them.
    virtual bool caseFilterActive() { return false; }
    virtual void countCases(qint64& filtered, qint64& total) { filtered = total = 0; }
    // Current record number and record count of the project table; false without a project.
    virtual bool recordPosition(int& record, int& count) { return false; }
    // The option "Client Debug Mode" of the program settings dialog.
    virtual bool clientDebugMode() { return false; }
    // The co-occurrence window: whether it is the active window, and its gauge.
    virtual bool cooccurrenceWindowActive() { return false; }
    virtual bool hasCooccurrenceGauge() { return false; }
    virtual bool cooccurrenceGaugeHidden() { return true; }
    virtual void setCooccurrenceGaugeVisible(bool visible) { }
    virtual void setCooccurrenceGaugeValue(int percent) { }
    // The percentage label of the topic-extraction dialog while that dialog is visible.
    virtual void setTopicProgressText(const QString& text) { }
    // After a dictionary change: forget the last topic count, reset the level chooser when the
    // categorization tree is empty, set SettingsChanged and refresh the dictionary page images.
    virtual void dictionaryChanged() { }
};

ProgramWindows& programWindows();
// Registers the program's windows (not owned; nullptr uninstalls) and returns the ones registered before.
ProgramWindows* setProgramWindows(ProgramWindows* windows);
// True while windows are registered.
bool programWindowsInstalled();
// The main window as owner and centre of dialogs: nullptr before the windows are registered (a message
// at start comes before the main window exists) or when they have none.
QWidget* dialogOwnerWindow();

} // namespace vx
