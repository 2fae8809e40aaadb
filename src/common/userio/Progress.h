// The shared progress window and stop flag, the main window's meter and status-bar panels, the main
// caption with the case counts, and the "Recompute statistics" buttons. User-interface thread only;
// several of these let pending events run, so other handlers (a click on Stop) run inside them.
#pragma once

#include <QElapsedTimer>
#include <QString>

namespace vx
{

// The state of long work and of the status texts. The program's session owns the program's and hands it
// on (Session::progress()); the routines below take the one they work on.
struct ProgressState {
    // The one stop flag of long work: a command clears it before it starts, tests it after every step
    // and ends early when it is set. The Stop buttons set it.
    bool StopRequested = false;
    // Whether the progress window currently shows its Stop button.
    bool ProgressStopShown = false;
    // The last percentage shown on the main window's meter; -1 while no progress is shown.
    int LastProgressPercent = -1;
    // The case-count note of the status bar and caption.
    QString CaseCountText;
    // The summary line of the last analysis.
    QString WordCountSummary;
    // Notes gathered during long work, each after one blank; shown in panel 0 while the meter runs.
    QString ProcessingNotes;
    qint64 FilteredCaseCount = 0;
    qint64 TotalCaseCount = 0;
    bool FrequencyWarningShown = false;
};

// Drives the shared progress window: an empty text with 0 hides it; otherwise it is shown with the
// text, the Stop button as asked and the bar at the rounded percent; then pending events run.
void ShowProgress(const QString& text, bool withStop, double percent);
// What the progress window's Stop button does: sets StopRequested and shows the recount buttons.
void PressProgressStop(ProgressState& progress);

// The main window's meter (or the co-occurrence window's gauge while that window is active). Changes
// of less than 1 percent are ignored; 0 or less takes the meter down. While the meter is shown, the
// progress's processing notes go into panel 0.
void SetProgress(ProgressState& progress, double percent);
void SetCooccurrenceProgress(double percent);

// Status-bar panels of the main window: 0 holds the hint, 2 the status text.
void SetStatusText(const QString& text);
void SetStatusTextNow(const QString& text);
void SetStatusPanelText(const QString& text, int panel);
// An empty hint shows the progress's case-count note.
void SetStatusHint(const ProgressState& progress, const QString& text);
void ShowRecordPosition();
void AddProcessingNote(ProgressState& progress, const QString& note);
// Recounts the cases and rewrites the progress's CaseCountText, the status hint and the main caption.
void UpdateMainCaption(ProgressState& progress);
void ShowLineInCaption(int line);

// Working set of the process in megabytes; throws std::system_error when the query fails.
int GetUsedMemoryMB();

void HideRecountButtons();
// Shows them, and the progress's case-count note as the hint.
void ShowRecountButtons(const ProgressState& progress);
// After a change of a dictionary or of an option that makes the last results stale.
void MarkDictionaryChanged();

// Guards a command that lets pending events run against being started again from inside itself.
class ReentryGuard
{
public:
    explicit ReentryGuard(bool& busy)
        : busy_(busy)
        , entered_(!busy)
    {
        busy_ = true;
    }
    ~ReentryGuard()
    {
        if (entered_)
            busy_ = false;
    }
    // False when the command was already running: the caller returns at once.
    bool entered() const { return entered_; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& busy_;
    bool entered_;
};

// Limits how often a long loop refreshes its progress: due() is true on the first call and then at
// most once per interval.
class ProgressThrottle
{
public:
    explicit ProgressThrottle(int intervalMs)
        : interval_(intervalMs)
    {
    }
    bool due()
    {
        if (timer_.isValid() && timer_.elapsed() < interval_)
            return false;
        timer_.start();
        return true;
    }

private:
    int interval_;
    QElapsedTimer timer_;
};

} // namespace vx
