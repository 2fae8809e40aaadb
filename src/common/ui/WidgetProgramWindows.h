// The program's windows as the widget-free routines see them, mapped onto a status bar, the
// co-occurrence gauge and the topic dialog's label: windows derive from it and name their widgets.
#pragma once

#include "common/ui/ProgramWindows.h"

class QLabel;
class QProgressBar;

namespace vx
{

class StatusBar;

class WidgetProgramWindows : public ProgramWindows
{
public:
    // The main window's status bar with its panels and meter.
    virtual StatusBar* mainStatusBar() { return nullptr; }
    // The co-occurrence window's gauge, and the topic dialog's percentage label while it is visible.
    virtual QProgressBar* cooccurrenceGauge() { return nullptr; }
    virtual QLabel* topicProgressLabel() { return nullptr; }

    bool hasStatusBar() override;
    void setStatusPanelText(int panel, const QString& text) override;
    bool meterHidden() override;
    void showMeter() override;
    void hideMeter() override;
    void setMeterValue(int percent) override;
    bool hasCooccurrenceGauge() override;
    bool cooccurrenceGaugeHidden() override;
    void setCooccurrenceGaugeVisible(bool visible) override;
    void setCooccurrenceGaugeValue(int percent) override;
    void setTopicProgressText(const QString& text) override;
};

// The main window's status bar when the registered windows name one; nullptr otherwise.
StatusBar* programStatusBar();

} // namespace vx
