// Geometry of the zoomable picture control.
#include "cooccurrence/ImageZoomView.h"

#include <algorithm>
#include <cstdlib>

namespace vx
{

// Integer division truncates towards zero, so a remainder of at least half of c moves the quotient
// one further from zero: 7 x 1 / 2 gives 3, remainder 1, hence 4, and -7 x 1 / 2 gives -4.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long product = (long long)a * b;
    const long long quotient = product / c;
    const long long remainder = product % c;
    // The direction comes from the signs of the product and c because the quotient may be 0 and
    // carry no sign: -1 x 1 / 2 has to become -1.
    if (2 * std::llabs(remainder) >= std::llabs((long long)c))
        return int(quotient + (((product < 0) != (c < 0)) ? -1 : 1));
    return int(quotient);
}

void ImageZoomView::setZoom(int percent)
{
    if (percent == zoom_)
        return;
    // At least 1, because viewInfo() divides by the zoom. Setting the present value again has
    // returned above and leaves fitting on.
    zoom_ = std::max(1, percent);
    autoFit_ = false;
    update();
}

ZoomViewInfo ImageZoomView::viewInfo() const
{
    ZoomViewInfo info;
    // The control's size in picture pixels: 105 wide at 200 percent shows 10500 / 200 = 52.5,
    // rounded to 53. Where this fits into the picture both ways, the control is filled completely
    // and both bars scroll.
    info.source = QSize(MulDiv(client_.width(), 100, zoom_), MulDiv(client_.height(), 100, zoom_));
    info.origin = origin_;
    if (info.source.width() <= picture_.width() && info.source.height() <= picture_.height()) {
        info.destination = client_;
        info.mode = ZoomScrollMode::Both;
        return info;
    }
    const QSize zoomed(MulDiv(picture_.width(), zoom_, 100), MulDiv(picture_.height(), zoom_, 100));
    const QSize cut(std::min(zoomed.width(), client_.width()), std::min(zoomed.height(), client_.height()));
    info.destination = cut;
    if (cut == zoomed) {
        info.source = picture_;
        info.mode = ZoomScrollMode::None;
        info.origin = QPoint(0, 0);
        return info;
    }
    // One direction is cut and the other is shown whole. A 400 x 50 picture at 100 percent in a
    // 100 x 100 control is cut to 100 x 50, so the source is 100 x 50 and the origin moves
    // horizontally.
    if (cut.width() < zoomed.width()) {
        info.source = QSize(MulDiv(cut.width(), picture_.height(), zoomed.height()), picture_.height());
        info.mode = ZoomScrollMode::Horizontal;
        info.origin.setY(0);
    } else {
        info.source = QSize(picture_.width(), MulDiv(cut.height(), picture_.width(), zoomed.width()));
        info.mode = ZoomScrollMode::Vertical;
        info.origin.setX(0);
    }
    return info;
}

ZoomScrollBars ImageZoomView::update()
{
    ZoomScrollBars bars;
    if (!scrollBar_) {
        bars_ = bars;
        return bars;
    }
    const ZoomViewInfo info = viewInfo();
    origin_ = info.origin;
    const int spareWidth = picture_.width() - info.source.width();
    const int spareHeight = picture_.height() - info.source.height();
    // The last origin at which the visible part still ends inside the picture: 400 wide with 100
    // visible allows 300.
    if (spareWidth > 0 && spareWidth < origin_.x())
        origin_.setX(spareWidth);
    if (spareHeight > 0 && spareHeight < origin_.y())
        origin_.setY(spareHeight);
    const bool horizontal = info.mode == ZoomScrollMode::Horizontal || info.mode == ZoomScrollMode::Both;
    const bool vertical = info.mode == ZoomScrollMode::Vertical || info.mode == ZoomScrollMode::Both;
    bars.visible = info.mode != ZoomScrollMode::None;
    if (horizontal) {
        // The maximum is the last picture pixel, not the last origin. For the 400 wide picture,
        // Bottom asks for 399 and update() then pulls the origin back to 300.
        bars.horizontalMaximum = std::max(0, picture_.width() - 1);
        bars.horizontalPosition = origin_.x();
    }
    if (vertical) {
        bars.verticalMaximum = std::max(0, picture_.height() - 1);
        bars.verticalPosition = origin_.y();
    }
    bars.horizontalPage = info.source.width();
    bars.verticalPage = info.source.height();
    bars_ = bars;
    return bars;
}

void ImageZoomView::fitToWindow()
{
    bars_ = ZoomScrollBars();
    origin_ = QPoint(0, 0);
    autoFit_ = true;
    // The smaller of the two ratios, rounded down, lets the whole picture fit: 400 x 200 in 105 x
    // 105 gives min(26, 52) = 26 percent. An empty picture keeps the old zoom.
    if (picture_.width() > 0 && picture_.height() > 0)
        zoom_ = std::max(1,
            std::min(client_.width() * 100 / picture_.width(), client_.height() * 100 / picture_.height()));
}

void ImageZoomView::scroll(bool horizontal, ZoomScrollStep step, int thumbPosition)
{
    // The step starts from the bars that the last update() stored, so update() has to follow a
    // change of size or picture before scrolling.
    const int position = horizontal ? bars_.horizontalPosition : bars_.verticalPosition;
    const int high = horizontal ? bars_.horizontalMaximum : bars_.verticalMaximum;
    // A page is half the control's height, on either bar.
    const int page = client_.height() / 2;
    int p = position;
    switch (step) {
    case ZoomScrollStep::LineUp:
        p = position - 1;
        break;
    case ZoomScrollStep::LineDown:
        p = position + 1;
        break;
    case ZoomScrollStep::PageUp:
        p = position - page;
        break;
    case ZoomScrollStep::PageDown:
        p = position + page;
        break;
    case ZoomScrollStep::Top:
        p = 0;
        break;
    case ZoomScrollStep::Bottom:
        p = high;
        break;
    case ZoomScrollStep::Thumb:
        p = thumbPosition;
        break;
    case ZoomScrollStep::EndScroll:
        break;
    }
    p = std::clamp(p, 0, std::max(0, high));
    if (horizontal && p != origin_.x())
        origin_.setX(p);
    else if (!horizontal && p != origin_.y())
        origin_.setY(p);
    else
        return;
    update();
}

int ImageZoomView::clientToPictureX(int x) const
{
    const ZoomViewInfo info = viewInfo();
    // Scaled by source over destination, then shifted by the stored origin: with 50 picture pixels
    // drawn on 100, x = 40 lies 20 to the right of the origin.
    return MulDiv(x, info.source.width(), std::max(1, info.destination.width())) + origin_.x();
}

int ImageZoomView::clientToPictureY(int y) const
{
    const ZoomViewInfo info = viewInfo();
    return MulDiv(y, info.source.height(), std::max(1, info.destination.height())) + origin_.y();
}

} // namespace vx
