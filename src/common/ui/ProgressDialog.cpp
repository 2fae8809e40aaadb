// The shared progress window.
#include "common/ui/ProgressDialog.h"

#include "common/look/Colors.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

namespace vx
{

namespace
{
    // Builds a frameless, fixed-width window and keeps its height, Stop button and bar in step
    // with successive showProgress calls. The first call with a text or a non-zero percent shows
    // it, and an empty text with 0 hides it. Whether Stop is visible is kept in the shared
    // ProgressState, and a click goes there too, through PressProgressStop; the window itself
    // stays up until told to hide.
    constexpr int kWidth = 400;
    constexpr int kMinHeight = 63;
} // namespace

ProgressDialog::ProgressDialog(ProgressState& progress, const UiTheme& theme, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , progress_(progress)
    , theme_(theme)
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumHeight(kMinHeight);
    panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    stepLabel = new QLabel(panel);
    stepLabel->setGeometry(10, 8, kWidth - 20, 18);
    stepLabel->setTextFormat(Qt::PlainText);
    progressBar = new QProgressBar(panel);
    progressBar->setGeometry(10, 30, kWidth - 20, 16);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    StopButton = new QPushButton(tr("Stop"), panel);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setToolTip(tr("Stop processing"));
    StopButton->setGeometry((kWidth - 80) / 2, 56, 80, 25);
    connect(StopButton, &QPushButton::clicked, this, &ProgressDialog::StopButtonClick);
    resize(kWidth, kMinHeight);
    // Starts the button and ProgressStopShown in the same state, which showProgress relies on when
    // it compares them.
    HideStop();
}

void ProgressDialog::ShowStop()
{
    // The button ends at 56 + 25, so with the margin of 10 the window becomes 91 high.
    resize(kWidth, std::max(kMinHeight, StopButton->y() + StopButton->height() + 10));
    StopButton->setVisible(true);
    StopButton->setEnabled(true);
    progress_.ProgressStopShown = true;
}

void ProgressDialog::HideStop()
{
    // 56 + 2 is below the minimum, so the height falls back to 63 and the button's area is cut
    // off.
    resize(kWidth, std::max(kMinHeight, StopButton->y() + 2));
    StopButton->setVisible(false);
    StopButton->setEnabled(false);
    progress_.ProgressStopShown = false;
}

void ProgressDialog::showProgress(const QString& text, bool withStop, double percent)
{
    if (percent == 0 && text.isEmpty()) {
        stepLabel->clear();
        hide();
    } else if (isHidden()) {
        show();
        // Applied without looking at the flag, so a newly shown window has the right height and
        // button whatever the flag says.
        if (withStop)
            ShowStop();
        else
            HideStop();
        raise();
    }
    // On an already visible window, acts only on a change, which avoids a resize at each progress
    // step.
    if (withStop && !progress_.ProgressStopShown)
        ShowStop();
    else if (!withStop && progress_.ProgressStopShown)
        HideStop();
    if (stepLabel->text() != text) {
        stepLabel->setText(text);
        ++labelUpdates_;
    }
    // Out-of-range values are clamped before rounding: 120 shows as 100 and -5 as 0.
    progressBar->setValue(int(std::lround(std::clamp(percent, 0.0, 100.0))));
    ProcessPendingEvents();
}

void ProgressDialog::StopButtonClick()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    PressProgressStop(progress_);
}

void ProgressDialog::showEvent(QShowEvent* event)
{
    // Colours are read from the theme at each show, so a theme changed while the window was hidden
    // takes effect the next time.
    QPalette pal = progressBar->palette();
    pal.setColor(QPalette::Base, theme_.pageColor);
    pal.setColor(QPalette::Highlight, theme_.pageBorderColor);
    progressBar->setPalette(pal);
    FitFormToMonitor(this, true);
    QDialog::showEvent(event);
}

void ProgressDialog::resizeEvent(QResizeEvent* event)
{
    // The panel is in no layout, so it has to follow each change of height made by ShowStop and
    // HideStop.
    panel->setGeometry(0, 0, width(), height());
    QDialog::resizeEvent(event);
}

} // namespace vx
