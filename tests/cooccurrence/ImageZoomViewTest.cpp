// The zoom control's geometry: what a control shows of a picture at a zoom, its scroll ranges and steps,
// fitting the picture, and control points in picture pixels.
#include "cooccurrence/ImageZoomView.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(ImageZoomView, ViewAtZooms)
{
    struct Case {
        int zoom;
        ZoomScrollMode mode;
        QSize source;
        QSize destination;
        int horizontalMaximum;
        int verticalMaximum;
    };
    // A picture of 400 x 300 in a control of 200 x 200.
    const Case cases[] = {
        { 100, ZoomScrollMode::Both, { 200, 200 }, { 200, 200 }, 399, 299 },
        // Zoomed to 200 x 150 it fits: nothing scrolls, the area below the picture stays white.
        { 50, ZoomScrollMode::None, { 400, 300 }, { 200, 150 }, 0, 0 },
        // Zoomed to 240 x 180 only the width overflows.
        { 60, ZoomScrollMode::Horizontal, { 333, 300 }, { 200, 180 }, 399, 0 },
    };
    for (const Case& c : cases) {
        ImageZoomView v;
        v.setPictureSize({ 400, 300 });
        v.setClientSize({ 200, 200 });
        v.setScrollBar(true);
        v.setOrigin({ 10, 20 });
        v.setZoom(c.zoom);
        const ZoomViewInfo info = v.viewInfo();
        EXPECT_EQ(info.mode, c.mode) << c.zoom;
        EXPECT_EQ(info.source, c.source) << c.zoom;
        EXPECT_EQ(info.destination, c.destination) << c.zoom;
        const ZoomScrollBars bars = v.update();
        EXPECT_EQ(bars.horizontalMaximum, c.horizontalMaximum) << c.zoom;
        EXPECT_EQ(bars.verticalMaximum, c.verticalMaximum) << c.zoom;
        if (c.mode == ZoomScrollMode::None)
            EXPECT_EQ(v.origin(), QPoint(0, 0));
        if (c.mode == ZoomScrollMode::Horizontal)
            EXPECT_EQ(v.origin().y(), 0);
    }
}

TEST(ImageZoomView, FitScrollAndClamp)
{
    ImageZoomView v;
    v.setPictureSize({ 400, 300 });
    v.setClientSize({ 200, 200 });
    v.setScrollBar(true);
    v.fitToWindow();
    EXPECT_EQ(v.zoom(), 50);
    EXPECT_TRUE(v.autoFit());
    v.setZoom(100);
    EXPECT_FALSE(v.autoFit());
    // A page down on the horizontal bar of a 200-pixel-high control: 100 picture pixels.
    v.update();
    v.scroll(true, ZoomScrollStep::PageDown);
    EXPECT_EQ(v.origin().x(), 100);
    v.scroll(true, ZoomScrollStep::LineDown);
    EXPECT_EQ(v.origin().x(), 101);
    v.scroll(false, ZoomScrollStep::Bottom);
    EXPECT_EQ(v.origin().y(), 100); // pulled back so that the picture's end meets the control's edge
    // An origin beyond the picture's right end is pulled back at the next update.
    v.setOrigin({ 350, 0 });
    v.update();
    EXPECT_EQ(v.origin().x(), 200);
    // A control point in picture pixels at 50 %.
    ImageZoomView half;
    half.setPictureSize({ 1000, 1000 });
    half.setClientSize({ 200, 200 });
    half.setZoom(50);
    half.setOrigin({ 0, 300 });
    EXPECT_EQ(half.clientToPictureY(10), 320);
    EXPECT_EQ(MulDiv(7, 3, 2), 11);
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(5, 1, 0), 0);
}
