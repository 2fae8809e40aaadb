// The widget-free calls of the program's windows carried out on their widgets.
#include "common/ui/WidgetProgramWindows.h"

#include "common/ui/StatusBar.h"

#include <QLabel>
#include <QProgressBar>

namespace vx
{

// Carries out status, meter and gauge calls on widgets that derived classes supply through virtual
// getters. The getters are asked again on each call and may return null, so a call made while its
// widget is absent does nothing. Queries then answer that the widget is missing or hidden.
bool WidgetProgramWindows::hasStatusBar()
{
    return mainStatusBar() != nullptr;
}

void WidgetProgramWindows::setStatusPanelText(int panel, const QString& text)
{
    if (StatusBar* bar = mainStatusBar())
        bar->setPanelText(panel, text);
}

bool WidgetProgramWindows::meterHidden()
{
    StatusBar* bar = mainStatusBar();
    return !bar || bar->meter()->isHidden();
}

void WidgetProgramWindows::showMeter()
{
    if (StatusBar* bar = mainStatusBar())
        bar->meter()->show();
}

void WidgetProgramWindows::hideMeter()
{
    if (StatusBar* bar = mainStatusBar()) {
        // The prefix and the percentage are reset along with hiding, so the next use of the meter
        // does not start with the texts of the last one.
        bar->setProgressPrefix(QString());
        bar->setProgressPercentageVisible(false);
        bar->meter()->hide();
    }
}

void WidgetProgramWindows::setMeterValue(int percent)
{
    if (StatusBar* bar = mainStatusBar())
        bar->meter()->setValue(percent);
}

bool WidgetProgramWindows::hasCooccurrenceGauge()
{
    return cooccurrenceGauge() != nullptr;
}

bool WidgetProgramWindows::cooccurrenceGaugeHidden()
{
    QProgressBar* gauge = cooccurrenceGauge();
    return !gauge || gauge->isHidden();
}

void WidgetProgramWindows::setCooccurrenceGaugeVisible(bool visible)
{
    if (QProgressBar* gauge = cooccurrenceGauge())
        gauge->setVisible(visible);
}

void WidgetProgramWindows::setCooccurrenceGaugeValue(int percent)
{
    if (QProgressBar* gauge = cooccurrenceGauge())
        gauge->setValue(percent);
}

void WidgetProgramWindows::setTopicProgressText(const QString& text)
{
    if (QLabel* label = topicProgressLabel())
        label->setText(text);
}

StatusBar* programStatusBar()
{
    if (!programWindowsInstalled())
        return nullptr;
    // The installed windows may be another kind of ProgramWindows without widgets; the cast then
    // gives null, and so does this function.
    auto* windows = dynamic_cast<WidgetProgramWindows*>(&programWindows());
    return windows ? windows->mainStatusBar() : nullptr;
}

} // namespace vx
