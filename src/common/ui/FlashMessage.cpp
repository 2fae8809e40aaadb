// Self-closing message panel.
#include "common/ui/FlashMessage.h"

#include "common/look/Colors.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace vx
{

// Shows a short text in a frameless panel on top of other windows and hides it again by a
// single-shot timer. Execute does not block, so the panel goes away only once the caller is back
// in an event loop.
FlashMessage::FlashMessage(const UiTheme& theme, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , theme_(theme)
{
    setObjectName(QStringLiteral("FlashDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    messageLabel = new QLabel(this);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setFrameShape(QFrame::Panel);
    messageLabel->setMargin(16);
    layout->addWidget(messageLabel);
    hideTimer = new QTimer(this);
    hideTimer->setSingleShot(true);
    hideTimer->setInterval(500);
    connect(hideTimer, &QTimer::timeout, this, [this] {
        hideTimer->stop();
        hide();
    });
}

void FlashMessage::Execute(const QString& text, int milliseconds)
{
    QPalette pal = palette();
    // The colour is read from the referenced theme at each call, so a changed theme shows in the
    // next message.
    setReadableBackground(pal, QPalette::Window, theme_.pageColor);
    setPalette(pal);
    hideTimer->setInterval(milliseconds);
    // Starting a running timer restarts it, so a second message gets its full time.
    hideTimer->start();
    messageLabel->setText(text);
    // The panel must have its final size before it is centred, since move uses rect().
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    QApplication::beep();
}

} // namespace vx
