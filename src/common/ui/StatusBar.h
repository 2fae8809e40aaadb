// A status bar with numbered text panels, the progress indicator of panel 2 and the meter `Gauge1`
// that the shared progress routines drive.
#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;
class QProgressBar;

namespace vx
{

class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(int panelCount = 3, QWidget* parent = nullptr);

    int panelCount() const { return int(panels_.size()); }
    QString panelText(int panel) const;
    // A panel that does not exist is ignored.
    void setPanelText(int panel, const QString& text);
    // 0 lets the panel stretch.
    void setPanelWidth(int panel, int width);

    // The meter shown while long work runs; hidden at first, range 0 to 100.
    QProgressBar* meter() const { return meter_; }
    // The progress indicator of panel 2: a prefix before the percentage, and whether it shows.
    void setProgressPrefix(const QString& prefix);
    QString progressPrefix() const { return prefix_; }
    void setProgressPercentageVisible(bool visible);
    bool progressPercentageVisible() const;

private:
    void updateMeterFormat();

    QVector<QLabel*> panels_;
    QProgressBar* meter_;
    QString prefix_;
};

} // namespace vx
