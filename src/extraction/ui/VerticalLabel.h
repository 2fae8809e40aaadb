// A caption written upwards, for the narrow place of the drop panel beside an extraction page's grid.
#pragma once

#include <QPainter>
#include <QWidget>

namespace vx
{

class VerticalLabel : public QWidget
{
public:
    VerticalLabel(const QString& text, QWidget* parent)
        : QWidget(parent)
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
