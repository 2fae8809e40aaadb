// The zoomable picture control.
#include "cooccurrence/ui/ImageZoom.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vx
{

ImageZoom::ImageZoom(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    resize(105, 105);
    setFrameShape(QFrame::NoFrame);
    // The attribute tells Qt not to clear the viewport before painting, so paintEvent has to cover
    // all of it: the picture first, then background_ on what is left.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt emits actionTriggered after the slider position has moved but before the value follows,
    // so scrollBarAction can still put another position in place of Qt's own page step.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
        [this](int action) { scrollBarAction(true, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
        [this](int action) { scrollBarAction(false, action); });
}

void ImageZoom::setPicture(const QImage& picture)
{
    picture_ = picture;
    view_.setPictureSize(picture_.size());
    if (view_.autoFit())
        FitToWindow();
    else
        updateView();
}

void ImageZoom::setZoom(int percent)
{
    view_.setZoom(percent);
    updateView();
}

void ImageZoom::setAutoFit(bool on)
{
    if (on)
        FitToWindow();
    else
        updateView();
}

void ImageZoom::FitToWindow()
{
    // The fit is worked out for the size given here. If hiding the bars then enlarges the
    // viewport, resizeEvent fits again while autoFit() holds.
    view_.setClientSize(viewport()->size());
    view_.fitToWindow();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->update();
}

void ImageZoom::setScrollBarsOn(bool on)
{
    view_.setScrollBar(on);
    updateView();
}

void ImageZoom::setViewOrigin(const QPoint& origin)
{
    if (origin == view_.origin())
        return;
    view_.setOrigin(origin);
    updateView();
}

void ImageZoom::setBackground(const QColor& color)
{
    background_ = color;
    viewport()->update();
}

void ImageZoom::updateView()
{
    // Changing the bars' policies, ranges and values below can call back into resizeEvent and
    // scrollContentsBy. The flag stops that recursion and keeps half-set bars from overwriting the
    // origin.
    if (updating_)
        return;
    updating_ = true;
    view_.setClientSize(viewport()->size());
    const ZoomScrollBars bars = view_.update();
    const ZoomViewInfo info = view_.viewInfo();
    // A bar is shown only where there is something to scroll. For a picture 400 wide with 150 of
    // it in view, the horizontal range becomes 0 to 250; a hidden bar gets the range 0 to 0.
    const bool horizontal = bars.visible && bars.horizontalMaximum > 0;
    const bool vertical = bars.visible && bars.verticalMaximum > 0;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A Qt scroll bar's range is of its positions: the picture less the page shown.
    horizontalScrollBar()->setRange(0, horizontal ? std::max(0, view_.pictureSize().width() - info.source.width()) : 0);
    horizontalScrollBar()->setPageStep(std::max(1, bars.horizontalPage));
    horizontalScrollBar()->setValue(bars.horizontalPosition);
    verticalScrollBar()->setRange(0, vertical ? std::max(0, view_.pictureSize().height() - info.source.height()) : 0);
    verticalScrollBar()->setPageStep(std::max(1, bars.verticalPage));
    verticalScrollBar()->setValue(bars.verticalPosition);
    // The bars take room from the viewport: the view is worked out again for the size left.
    if (view_.clientSize() != viewport()->size()) {
        view_.setClientSize(viewport()->size());
        view_.update();
    }
    updating_ = false;
    viewport()->update();
}

void ImageZoom::scrollBarAction(bool horizontal, int action)
{
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    // A page is half the control's height on either bar.
    const int half = viewport()->height() / 2;
    // The step starts from the view's origin, because Qt has already moved the bar's own slider
    // position. In a viewport 300 high, a page down from 100 goes to 250, or to the bar's maximum
    // if that is less. Actions other than the two page steps keep Qt's result.
    const int position = horizontal ? view_.origin().x() : view_.origin().y();
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->maximum(), position + half));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->minimum(), position - half));
}

void ImageZoom::scrollContentsBy(int, int)
{
    if (updating_)
        return;
    // Scrolling by the user takes this path: the bars' values become the origin, and the whole
    // viewport is redrawn instead of its old pixels being shifted.
    view_.setOrigin(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    viewport()->update();
}

void ImageZoom::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const ZoomViewInfo info = view_.viewInfo();
    const QRect destination(QPoint(0, 0), info.destination);
    if (!picture_.isNull() && !destination.isEmpty())
        painter.drawImage(destination, picture_, QRect(view_.origin(), info.source));
    // Around the picture: the background.
    const QRegion rest = QRegion(viewport()->rect()) - QRegion(picture_.isNull() ? QRect() : destination);
    // With no picture the region is the whole viewport, so the control is still fully painted.
    for (const QRect& r : rest)
        painter.fillRect(r, background_);
    // The painter is closed before the signal goes out, so that a receiver may open its own
    // painter on the viewport.
    painter.end();
    emit painted();
}

void ImageZoom::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (view_.autoFit())
        FitToWindow();
    else
        updateView();
}

void ImageZoom::mousePressEvent(QMouseEvent* event)
{
    const QPoint control = event->position().toPoint();
    // The two axes are converted separately by the view, while the control point is sent unchanged
    // beside the result.
    const QPoint picture(view_.clientToPictureX(control.x()), view_.clientToPictureY(control.y()));
    emit pictureMousePressed(picture, event->button(), control);
    QAbstractScrollArea::mousePressEvent(event);
}

} // namespace vx
