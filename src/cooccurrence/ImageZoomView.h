// The geometry of the zoomable picture control on which the co-occurrence window draws its dendrogram and
// the heat map its trees: which part of the picture a control of a given size shows at a zoom in
// percent, the scroll ranges, the scroll steps, fitting the picture to the control, and control
// coordinates turned into picture coordinates. The widget (ImageZoom) paints what this computes.
#pragma once

#include <QPoint>
#include <QSize>

namespace vx
{

// Which bars can scroll: none, horizontal only, vertical only, both.
enum class ZoomScrollMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct ZoomViewInfo {
    QSize source; // the visible part, in picture pixels
    QPoint origin; // the picture point at the control's top left corner
    QSize destination; // where it is drawn, in control pixels
    ZoomScrollMode mode = ZoomScrollMode::None;
};

struct ZoomScrollBars {
    bool visible = false;
    int horizontalMaximum = 0; // ranges start at 0
    int horizontalPosition = 0;
    int horizontalPage = 0;
    int verticalMaximum = 0;
    int verticalPosition = 0;
    int verticalPage = 0;
};

// The steps of a scroll bar.
enum class ZoomScrollStep { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb, EndScroll };

// round(a x b / c) with a 64-bit product, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

class ImageZoomView
{
public:
    void setPictureSize(const QSize& size) { picture_ = size; }
    QSize pictureSize() const { return picture_; }
    void setClientSize(const QSize& size) { client_ = size; }
    QSize clientSize() const { return client_; }
    int zoom() const { return zoom_; }
    // A new value stops fitting the picture to the control.
    void setZoom(int percent);
    QPoint origin() const { return origin_; }
    void setOrigin(const QPoint& origin) { origin_ = origin; }
    bool scrollBar() const { return scrollBar_; }
    void setScrollBar(bool on) { scrollBar_ = on; }
    bool autoFit() const { return autoFit_; }

    ZoomViewInfo viewInfo() const;
    // After each change of zoom, origin, size or picture: the origin pulled back into the picture and
    // the scroll bars' ranges, positions and pages.
    ZoomScrollBars update();
    // The zoom that shows the whole picture, origin (0, 0), bars hidden; fitting stays on.
    void fitToWindow();
    // A scroll step on a bar; the origin moves and the view is updated. One unit is one picture pixel.
    void scroll(bool horizontal, ZoomScrollStep step, int thumbPosition = 0);
    int clientToPictureX(int x) const;
    int clientToPictureY(int y) const;

private:
    QSize picture_;
    QSize client_ { 105, 105 };
    int zoom_ = 100;
    QPoint origin_;
    bool scrollBar_ = false;
    bool autoFit_ = false;
    ZoomScrollBars bars_;
};

} // namespace vx
