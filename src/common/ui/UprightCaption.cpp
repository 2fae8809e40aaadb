// A narrow strip with its caption written upright.
#include "common/ui/UprightCaption.h"

#include <QPainter>

namespace vx
{

UprightCaption::UprightCaption(const QString& text, QWidget* parent, Look look)
    : QWidget(parent)
    , text_(text)
    , look_(look)
{
}

void UprightCaption::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    updateGeometry();
    update();
}

QSize UprightCaption::sizeHint() const
{
    // As long as the caption, so that a longer caption of another language is not cut.
    return { fontMetrics().height() + 8, fontMetrics().horizontalAdvance(text_) + 16 };
}

void UprightCaption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (look_ == Look::Centred)
        p.fillRect(rect(), palette().color(QPalette::Window).darker(104));
    p.translate(0, height());
    p.rotate(-90);
    p.setPen(palette().color(QPalette::WindowText));
    if (look_ != Look::FromTheBottom)
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    else
        p.drawText(QRect(8, 0, height() - 8, width()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace vx
