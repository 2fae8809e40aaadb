// Status bar with panels and a meter.
#include "common/ui/StatusBar.h"

#include <QLabel>
#include <QProgressBar>

namespace vx
{

// Builds a row of sunken text panels, numbered from 0, and a 0 to 100 meter that stays hidden
// until a caller shows it through meter(). Panel calls check the number first, so one out of range
// changes nothing and reads as empty text. The prefix and the percentage switch both end in
// updateMeterFormat().
StatusBar::StatusBar(int panelCount, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(40);
        // Only the last panel gets a stretch factor, so it takes up the width the others leave.
        addWidget(label, i == panelCount - 1 ? 1 : 0);
        panels_.append(label);
    }
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("Gauge1"));
    meter_->setRange(0, 100);
    meter_->setMaximumWidth(160);
    meter_->setTextVisible(false);
    addPermanentWidget(meter_);
    meter_->hide();
}

QString StatusBar::panelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel]->text() : QString();
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < panels_.size())
        panels_[panel]->setText(text);
}

void StatusBar::setPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= panels_.size())
        return;
    if (width > 0)
        panels_[panel]->setFixedWidth(width);
    else
        panels_[panel]->setMinimumWidth(40);
}

void StatusBar::setProgressPrefix(const QString& prefix)
{
    prefix_ = prefix;
    updateMeterFormat();
}

void StatusBar::setProgressPercentageVisible(bool visible)
{
    meter_->setTextVisible(visible);
    updateMeterFormat();
}

bool StatusBar::progressPercentageVisible() const
{
    return meter_->isTextVisible();
}

void StatusBar::updateMeterFormat()
{
    // QProgressBar replaces %p with the percentage: the prefix "Sorting " at 40 of 100 reads
    // "Sorting 40%".
    meter_->setFormat(prefix_ + QStringLiteral("%p%"));
}

} // namespace vx
