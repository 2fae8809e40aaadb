// A caption written upwards, for the narrow place of the drop panel beside an extraction page's grid.
#pragma once

#include <QFrame>
#include <QPainter>

namespace vx
{

// A frame without a border rather than a bare widget: it is a part of a page, not a window of its own.
class VerticalLabel : public QFrame
{
public:
    VerticalLabel(const QString& text, QWidget* parent)
        : QFrame(parent)
        , text_(text)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

} // namespace vx
