// The state of long work (the stop flag, the notes, the case counts the status bar shows) and the
// small helpers of long loops. The windows show it through common/ui/ProgramProgress.h.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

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
    // The main window's meter, for work that shows how far it got there rather than in the progress
    // window (percent; 0 or less takes the meter down). The main window sets it while it lives; without
    // it nothing is shown.
    std::function<void(double percent)> showMeter;
};

// Shows the percent on the meter the progress has (nothing without one).
inline void ShowMeter(const ProgressState& progress, double percent)
{
    if (progress.showMeter)
        progress.showMeter(percent);
}

void AddProcessingNote(ProgressState& progress, const QString& note);

// Working set of the process in megabytes; throws std::system_error when the query fails.
int GetUsedMemoryMB();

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
