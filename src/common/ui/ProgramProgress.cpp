// Progress window, meter, status panels and caption of the main window. The progress window is drawn
// through the installed dialog object (process-wide on purpose: see userDialogs()).
#include "common/ui/ProgramProgress.h"

#include "common/ui/ProgramWindows.h"
#include "common/userio/Messages.h"
#include "common/userio/UserDialogs.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <cmath>

namespace vx
{

namespace
{

    // While the meter is shown, the notes gathered so far go into panel 0 every 300 ms.
    QTimer* progressTimer()
    {
        static QTimer* timer = [] {
            auto* t = new QTimer;
            t->setInterval(300);
            return t;
        }();
        return timer;
    }

    // Starts the ticks over the notes of the progress shown; SetProgress(progress, 0) stops them.
    void startNotesTimer(const ProgressState& progress)
    {
        QTimer* timer = progressTimer();
        QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(timer, &QTimer::timeout, [&progress] {
            // A tick after the windows went away has nothing left to update.
            if (programWindowsInstalled())
                programWindows().setStatusPanelText(0, progress.ProcessingNotes);
            ProcessPendingEvents();
        });
        timer->start();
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

void PressProgressStop(ProgressState& progress)
{
    progress.StopRequested = true;
    ShowRecountButtons(progress);
}

void SetProgress(ProgressState& progress, double percent)
{
    if (std::fabs(percent - progress.LastProgressPercent) < 1)
        return;
    progress.LastProgressPercent = int(std::lround(percent));
    ProgramWindows& windows = programWindows();
    if (windows.cooccurrenceWindowActive()) {
        SetCooccurrenceProgress(percent);
        return;
    }
    const bool bar = windows.hasStatusBar();
    if (progress.LastProgressPercent <= 0) {
        if (bar)
            windows.hideMeter();
        SetStatusTextNow(QString());
        progress.ProcessingNotes.clear();
        SetStatusHint(progress, QString());
        progress.LastProgressPercent = -1;
        progressTimer()->stop();
        return;
    }
    if (bar && windows.meterHidden()) {
        windows.showMeter();
        startNotesTimer(progress);
    }
    if (bar)
        windows.setMeterValue(progress.LastProgressPercent);
    ProcessPendingEvents();
}

void SetCooccurrenceProgress(double percent)
{
    ProgramWindows& windows = programWindows();
    const bool gauge = windows.hasCooccurrenceGauge();
    if (percent > 0) {
        if (gauge && windows.cooccurrenceGaugeHidden())
            windows.setCooccurrenceGaugeVisible(true);
        windows.setTopicProgressText(QString::number(percent, 'f', 0) + QLatin1Char('%'));
    } else if (gauge) {
        windows.setCooccurrenceGaugeVisible(false);
    }
    if (gauge)
        windows.setCooccurrenceGaugeValue(int(std::lround(percent)));
}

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

namespace
{

    // Panel 0 shows the hint, or the case-count note when the hint is empty; nothing while the main
    // window's Stop button is shown.
    void showStatusHint(const QString& text, const QString& caseCountText)
    {
        ProgramWindows& windows = programWindows();
        if (!windows.hasStatusBar())
            return;
        if (windows.mainStopButtonVisible()) {
            windows.setStatusPanelText(0, QString());
        } else if (!text.isEmpty()) {
            windows.setStatusPanelText(0, text);
        } else {
            windows.setStatusPanelText(0, caseCountText);
            ProcessPendingEvents();
        }
    }

} // namespace

void SetStatusHint(const ProgressState& progress, const QString& text)
{
    showStatusHint(text, progress.CaseCountText);
}

void ShowRecordPosition()
{
    int record = 0, count = 0;
    if (programWindows().recordPosition(record, count))
        SetStatusPanelText(QString::number(record) + QStringLiteral(" / ") + QString::number(count), 0);
}

void UpdateMainCaption(ProgressState& progress)
{
    ProgramWindows& windows = programWindows();
    windows.countCases(progress.FilteredCaseCount, progress.TotalCaseCount);
    if (progress.FilteredCaseCount == progress.TotalCaseCount) {
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        progress.CaseCountText
            = QCoreApplication::translate("vx::Progress", " %1 cases").arg(locale.toString(progress.TotalCaseCount));
    } else {
        progress.CaseCountText = QCoreApplication::translate("vx::Progress", " FILTER: %1 of %2 cases")
                                     .arg(progress.FilteredCaseCount)
                                     .arg(progress.TotalCaseCount);
    }
    SetStatusHint(progress, progress.CaseCountText);
    QString caption = windows.baseCaption();
    if (windows.caseFilterActive() && progress.FilteredCaseCount != progress.TotalCaseCount)
        caption += QStringLiteral("      *** ") + progress.CaseCountText + QStringLiteral(" ***");
    windows.setMainCaption(caption);
}

void ShowLineInCaption(int line)
{
    ProgramWindows& windows = programWindows();
    if (windows.clientDebugMode())
        windows.setMainCaption(QCoreApplication::translate("vx::Progress", "Line %1").arg(line));
}

void HideRecountButtons()
{
    programWindows().setRecountButtonsVisible(false);
    showStatusHint(QStringLiteral(" "), QString());
}

void ShowRecountButtons(const ProgressState& progress)
{
    programWindows().setRecountButtonsVisible(true);
    ProcessPendingEvents();
    SetStatusHint(progress, QString());
}

void MarkDictionaryChanged()
{
    ProgramWindows& windows = programWindows();
    windows.enableRecount();
    windows.dictionaryChanged();
}

} // namespace vx
