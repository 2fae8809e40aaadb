// Progress window, meter, status panels and caption of the main window.
#include "common/ui/Progress.h"

#include "common/ui/Messages.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/UserDialogs.h"

#include <QFile>
#include <QLocale>
#include <QTimer>
#include <cmath>
#include <system_error>
#include <unistd.h>

namespace vx
{

// Turns progress values, notes and case counts into calls on the registered program windows, with
// one process-wide ProgressState as the shared memory between them. SetProgress raises and takes
// down the meter and runs a timer that copies the gathered notes into panel 0. UpdateMainCaption
// refreshes the counts and the case-count text, which SetStatusHint falls back on when it gets an
// empty hint. Several routines let pending events run, so state must be stored before they are
// called.
ProgressState& progressState()
{
    static ProgressState state;
    return state;
}

namespace
{

    // While the meter is shown, the notes gathered so far go into panel 0 every 300 ms.
    QTimer* progressTimer()
    {
        // Created on first use and kept until the program ends, so the timeout handler is
        // connected just once however often the meter comes and goes.
        static QTimer* timer = nullptr;
        if (!timer) {
            timer = new QTimer;
            timer->setInterval(300);
            QObject::connect(timer, &QTimer::timeout, [] {
                // A tick after the windows went away has nothing left to update.
                if (programWindowsInstalled())
                    programWindows().setStatusPanelText(0, progressState().ProcessingNotes);
                ProcessPendingEvents();
            });
        }
        return timer;
    }

} // namespace

void ShowProgress(const QString& text, bool withStop, double percent)
{
    try {
        userDialogs().progress(text, withStop, percent);
    } catch (...) {
        // Progress is a courtesy to the user; a failure here must not end the work it reports on.
    }
}

void PressProgressStop()
{
    // Set before the buttons appear: ShowRecountButtons lets pending events run, and handlers
    // running inside it must already see the request.
    progressState().StopRequested = true;
    ShowRecountButtons();
}

void SetProgress(double percent)
{
    // Compares with the last rounded value: after 41, a call with 41.6 is dropped and 42.2 goes
    // through as 42.
    if (std::fabs(percent - progressState().LastProgressPercent) < 1)
        return;
    // Stored before any events run, so a nested call from a handler is measured against this
    // value.
    progressState().LastProgressPercent = int(std::lround(percent));
    ProgramWindows& windows = programWindows();
    if (windows.cooccurrenceWindowActive()) {
        SetCooccurrenceProgress(percent);
        return;
    }
    const bool bar = windows.hasStatusBar();
    // Tests the rounded value, so 0.4 takes the meter down just as 0 does.
    if (progressState().LastProgressPercent <= 0) {
        if (bar)
            windows.hideMeter();
        SetStatusTextNow(QString());
        progressState().ProcessingNotes.clear();
        SetStatusHint(QString());
        // With -1 rather than 0 stored, a following SetProgress(0) differs by a full 1, passes the
        // filter above and clears the panels again.
        progressState().LastProgressPercent = -1;
        progressTimer()->stop();
        return;
    }
    // Only the step from hidden to shown starts the timer; later calls just move the meter.
    if (bar && windows.meterHidden()) {
        windows.showMeter();
        progressTimer()->start();
    }
    if (bar)
        windows.setMeterValue(progressState().LastProgressPercent);
    ProcessPendingEvents();
}

void SetCooccurrenceProgress(double percent)
{
    ProgramWindows& windows = programWindows();
    const bool gauge = windows.hasCooccurrenceGauge();
    if (percent > 0) {
        if (gauge && windows.cooccurrenceGaugeHidden())
            windows.setCooccurrenceGaugeVisible(true);
        // The label is written even when there is no gauge; 41.6 becomes "42%".
        windows.setTopicProgressText(QString::number(percent, 'f', 0) + QLatin1Char('%'));
    } else if (gauge) {
        windows.setCooccurrenceGaugeVisible(false);
    }
    if (gauge)
        windows.setCooccurrenceGaugeValue(int(std::lround(percent)));
}

// Lets the exception for unregistered windows reach the caller, unlike SetStatusTextNow, which
// swallows it and also repaints at once.
void SetStatusText(const QString& text)
{
    programWindows().setStatusPanelText(2, text);
}

void SetStatusTextNow(const QString& text)
{
    try {
        SetStatusText(text);
        ProcessPendingEvents();
    } catch (const std::exception&) {
        // The status bar only shows progress; without a main window there is nothing to show it in.
    }
}

void SetStatusPanelText(const QString& text, int panel)
{
    try {
        programWindows().setStatusPanelText(panel, text);
        ProcessPendingEvents();
    } catch (const std::exception&) {
        // The status bar only shows progress; without a main window there is nothing to show it in.
    }
}

void SetStatusHint(const QString& text)
{
    ProgramWindows& windows = programWindows();
    if (!windows.hasStatusBar())
        return;
    // A visible Stop button outranks both the hint and the case-count text: the panel is blanked
    // whatever was passed.
    if (windows.mainStopButtonVisible()) {
        windows.setStatusPanelText(0, QString());
    } else if (!text.isEmpty()) {
        windows.setStatusPanelText(0, text);
    } else {
        windows.setStatusPanelText(0, progressState().CaseCountText);
        ProcessPendingEvents();
    }
}

void ShowRecordPosition()
{
    // Filled by reference; without a project the call returns false and the panel keeps its text.
    // Record 3 of 120 reads "3 / 120".
    int record = 0, count = 0;
    if (programWindows().recordPosition(record, count))
        SetStatusPanelText(QString::number(record) + QStringLiteral(" / ") + QString::number(count), 0);
}

// Each note brings its own leading space, so "a" and then "b" give " a b". The text shows at the
// next timer tick and is cleared when SetProgress takes the meter down.
void AddProcessingNote(const QString& note)
{
    progressState().ProcessingNotes += QLatin1Char(' ') + note;
}

void UpdateMainCaption()
{
    ProgramWindows& windows = programWindows();
    windows.countCases(progressState().FilteredCaseCount, progressState().TotalCaseCount);
    if (progressState().FilteredCaseCount == progressState().TotalCaseCount) {
        QLocale locale;
        // Turns thousands grouping on for this local copy only, so 12345 reads "12,345" in an
        // English locale.
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        progressState().CaseCountText = QLatin1Char(' ') + locale.toString(progressState().TotalCaseCount) + QStringLiteral(" cases");
    } else {
        progressState().CaseCountText = QStringLiteral(" FILTER: %1 of %2 cases").arg(progressState().FilteredCaseCount).arg(progressState().TotalCaseCount);
    }
    SetStatusHint(progressState().CaseCountText);
    QString caption = windows.baseCaption();
    // Needs both an active filter and differing counts; a filter that lets every case pass leaves
    // the base caption alone.
    if (windows.caseFilterActive() && progressState().FilteredCaseCount != progressState().TotalCaseCount)
        caption += QStringLiteral("      *** ") + progressState().CaseCountText + QStringLiteral(" ***");
    windows.setMainCaption(caption);
}

void ShowLineInCaption(int line)
{
    ProgramWindows& windows = programWindows();
    if (windows.clientDebugMode())
        windows.setMainCaption(QStringLiteral("Line ") + QString::number(line));
}

// Resident pages times page size, cut to whole megabytes: 25600 pages of 4096 bytes give 100.
// Throws std::system_error when the file can't be opened or its second field isn't a number.
int GetUsedMemoryMB()
{
    // /proc/self/statm: size resident shared text lib data dt, in pages; resident is the working set.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw std::system_error(errno, std::generic_category(), "reading /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    bool ok = false;
    // With fewer than two fields, ok stays false and the check below throws instead of reporting
    // 0.
    const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    if (!ok)
        throw std::system_error(std::make_error_code(std::errc::io_error), "unreadable /proc/self/statm");
    return int(pages * sysconf(_SC_PAGESIZE) / 1048576);
}

// Subtracts from a fixed 3500 without asking the system: 500 used gives 3000, and more than 3500
// used gives a negative result.
int GetFreeMemoryMB()
{
    return 3500 - GetUsedMemoryMB();
}

void HideRecountButtons()
{
    programWindows().setRecountButtonsVisible(false);
    // A single space counts as a non-empty hint, so the panel looks blank; an empty string would
    // bring up the case-count text.
    SetStatusHint(QStringLiteral(" "));
}

void ShowRecountButtons()
{
    programWindows().setRecountButtonsVisible(true);
    ProcessPendingEvents();
    SetStatusHint(QString());
}

void MarkDictionaryChanged()
{
    ProgramWindows& windows = programWindows();
    windows.enableRecount();
    windows.dictionaryChanged();
}

} // namespace vx
