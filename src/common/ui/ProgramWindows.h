// What the shared message, progress and status routines need of the program's windows (the main
// window, the crosstab, co-occurrence and topic windows). Those windows register one implementation;
// until they do, every call does nothing and the routines touch no window but their own.
#pragma once

#include <QString>

class QWidget;
class QProgressBar;
class QLabel;

namespace vx
{

class StatusBar;

class ProgramWindows
{
public:
    virtual ~ProgramWindows();

    // The main window (owner of dialogs, reference for centring); nullptr before it exists.
    virtual QWidget* mainWindow() { return nullptr; }
    // The main window's status bar with its panels and meter.
    virtual StatusBar* mainStatusBar() { return nullptr; }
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
    virtual QProgressBar* cooccurrenceGauge() { return nullptr; }
    // The percentage label of the topic-extraction dialog while that dialog is visible.
    virtual QLabel* topicProgressLabel() { return nullptr; }
    // After a dictionary change: forget the last topic count, reset the level chooser when the
    // categorization tree is empty, set SettingsChanged and refresh the dictionary page images.
    virtual void dictionaryChanged() { }
};

ProgramWindows& programWindows();
// Registers the program's windows (not owned); nullptr goes back to the do-nothing default.
void setProgramWindows(ProgramWindows* windows);

} // namespace vx
