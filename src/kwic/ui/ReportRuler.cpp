// The ruler above the report editor (see ReportRuler.h).
#include "kwic/ui/ReportRuler.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    constexpr int kHeight = 26;
    constexpr int kHalf = 5; // half the width of a marker
    // The document's pixels per inch: the report's twips are turned into pixels at this density.
    constexpr double kPixelsPerInch = 96.0;

    bool metric()
    {
        return QLocale().measurementSystem() == QLocale::MetricSystem;
    }

    // Steps of the scale per labelled unit: quarters of a centimetre, eighths of an inch.
    int stepsPerUnit()
    {
        return metric() ? 4 : 8;
    }

    double unit()
    {
        return metric() ? kPixelsPerInch / 2.54 : kPixelsPerInch;
    }
} // namespace

ReportRuler::ReportRuler(QTextEdit* editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(kHeight);
    setMouseTracking(false);
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &ReportRuler::follow);
    // Formats set from the tool bar change the paragraph without moving the cursor.
    connect(editor_->document(), &QTextDocument::contentsChanged, this, &ReportRuler::follow);
    connect(editor_->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(editor_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        qOverload<>(&QWidget::update));
    follow();
}

QSize ReportRuler::sizeHint() const
{
    return { 400, kHeight };
}

double ReportRuler::step() const
{
    return unit() / stepsPerUnit();
}

void ReportRuler::follow()
{
    const QTextBlockFormat f = editor_->textCursor().blockFormat();
    shown_.left = f.leftMargin() + f.indent() * editor_->document()->indentWidth();
    shown_.firstLine = shown_.left + f.textIndent();
    shown_.right = f.rightMargin();
    tabs_.clear();
    for (const QTextOption::Tab& t : f.tabPositions())
        tabs_.append(t.position);
    update();
}

double ReportRuler::origin() const
{
    const QWidget* viewport = editor_->viewport();
    return viewport->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x()
        + editor_->document()->documentMargin() - editor_->horizontalScrollBar()->value();
}

double ReportRuler::textWidth() const
{
    const QTextDocument* doc = editor_->document();
    const double width = doc->textWidth() > 0 ? doc->textWidth() : editor_->viewport()->width();
    return std::max(0.0, width - 2 * doc->documentMargin());
}

QRect ReportRuler::handleRect(Handle handle) const
{
    const Indents& i = shown_;
    switch (handle) {
    case Handle::FirstLine:
        return { int(std::lround(xOf(i.firstLine))) - kHalf, 0, 2 * kHalf + 1, 8 };
    case Handle::Left:
        return { int(std::lround(xOf(i.left))) - kHalf, kHeight - 14, 2 * kHalf + 1, 8 };
    case Handle::Both:
        return { int(std::lround(xOf(i.left))) - kHalf, kHeight - 6, 2 * kHalf + 1, 6 };
    case Handle::Right:
        return { int(std::lround(xOf(textWidth() - i.right))) - kHalf, kHeight - 14, 2 * kHalf + 1, 8 };
    case Handle::None:
        break;
    }
    return {};
}

// The indents while a handle is dragged to x: the handle lands on a step of the scale and keeps a gap
// of two steps between the left-most and the right indent, inside the text area.
ReportRuler::Indents ReportRuler::dragged(double x) const
{
    Indents i = atPress_;
    const double width = textWidth();
    const double gap = 2 * step();
    const double rightEdge = width - atPress_.right - gap;
    auto snap = [this](double v) { return std::round(v / step()) * step(); };
    const double moved = x - pressX_;
    switch (dragging_) {
    case Handle::FirstLine:
        i.firstLine = std::clamp(snap(atPress_.firstLine + moved), 0.0, std::max(0.0, rightEdge));
        break;
    case Handle::Left:
        i.left = std::clamp(snap(atPress_.left + moved), 0.0, std::max(0.0, rightEdge));
        break;
    case Handle::Both: {
        const double low = std::min(atPress_.left, atPress_.firstLine);
        const double high = std::max(atPress_.left, atPress_.firstLine);
        const double shift
            = std::clamp(snap(atPress_.left + moved) - atPress_.left, -low, std::max(-low, rightEdge - high));
        i.left += shift;
        i.firstLine += shift;
        break;
    }
    case Handle::Right: {
        const double lowest = std::max(atPress_.left, atPress_.firstLine) + gap;
        const double position = std::clamp(snap(width - atPress_.right + moved), std::min(lowest, width), width);
        i.right = width - position;
        break;
    }
    case Handle::None:
        break;
    }
    return i;
}

void ReportRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const double left = origin();
    const double width = textWidth();
    const QRectF area(left, 3, width, kHeight - 9);
    p.fillRect(area, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(area);

    // The scale: a number at every unit, a longer tick at every half.
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
    p.setFont(small);
    p.setPen(palette().color(QPalette::WindowText));
    const int perUnit = stepsPerUnit();
    for (int k = 1; k * step() <= width + 0.5; ++k) {
        const double x = left + k * step();
        const double mid = area.center().y();
        if (k % perUnit == 0) {
            const QString label = QLocale().toString(k / perUnit);
            p.drawText(QRectF(x - 15, area.top(), 30, area.height()), Qt::AlignCenter, label);
        } else if (2 * (k % perUnit) == perUnit) {
            p.drawLine(QPointF(x, mid - 3), QPointF(x, mid + 3));
        } else {
            p.drawLine(QPointF(x, mid - 1), QPointF(x, mid + 1));
        }
    }

    // Tab stops: an L at each.
    for (double t : tabs_) {
        const double x = left + t;
        p.drawLine(QPointF(x, kHeight - 12), QPointF(x, kHeight - 6));
        p.drawLine(QPointF(x, kHeight - 6), QPointF(x + 5, kHeight - 6));
    }

    // The indents: the first line's a triangle pointing down from the top, the left and the right ones
    // triangles pointing up, the left one on a box that moves both.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Button));
    auto triangle = [&p](const QRect& r, bool down) {
        const QPointF tip(r.center().x() + 0.5, down ? r.bottom() + 1 : r.top());
        const double base = down ? r.top() : r.bottom() + 1;
        p.drawPolygon(QPolygonF({ QPointF(r.left(), base), QPointF(r.right() + 1, base), tip }));
    };
    triangle(handleRect(Handle::FirstLine), true);
    triangle(handleRect(Handle::Left), false);
    triangle(handleRect(Handle::Right), false);
    p.drawRect(handleRect(Handle::Both).adjusted(0, 0, 0, -1));
}

void ReportRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    for (Handle h : { Handle::Both, Handle::Left, Handle::FirstLine, Handle::Right }) {
        if (handleRect(h).adjusted(-1, -1, 1, 1).contains(at)) {
            atPress_ = shown_;
            pressX_ = event->position().x();
            dragging_ = h;
            update();
            return;
        }
    }
}

void ReportRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ == Handle::None)
        return;
    // Drawn at the dragged place until the release sets it.
    shown_ = dragged(event->position().x());
    update();
}

void ReportRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ == Handle::None)
        return;
    const Indents i = dragged(event->position().x());
    dragging_ = Handle::None;
    if (i.left == atPress_.left && i.firstLine == atPress_.firstLine && i.right == atPress_.right) {
        shown_ = atPress_;
        update();
        return;
    }
    // Indent levels from the tool bar are folded into the margin, so that the ruler and the paragraph agree.
    QTextBlockFormat f;
    f.setIndent(0);
    f.setLeftMargin(i.left);
    f.setTextIndent(i.firstLine - i.left);
    f.setRightMargin(i.right);
    QTextCursor c = editor_->textCursor();
    c.mergeBlockFormat(f);
    follow();
}

} // namespace vx
