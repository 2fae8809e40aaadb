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

FlashMessage::FlashMessage(const UiTheme& theme, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , theme_(theme)
{
    setObjectName(QStringLiteral("FlashDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setMargin(16);
    layout->addWidget(Panel1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        hide();
    });
}

void FlashMessage::Execute(const QString& text, int milliseconds)
{
    QPalette pal = palette();
    setReadableBackground(pal, QPalette::Window, theme_.pageColor);
    setPalette(pal);
    Timer1->setInterval(milliseconds);
    Timer1->start();
    Panel1->setText(text);
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    QApplication::beep();
}

} // namespace vx
