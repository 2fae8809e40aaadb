// The layers a chart paints itself over and under its series: bars in the shapes, fills and 3-D depth
// of the bar look (over invisible Qt bars that still take the clicks), in 3-D the side wall and floor
// and the depth below pies, the labels of point series, and the bottom labels the axes draw themselves.
#pragma once

#include "common/ui/BarDrawing.h"

#include <QPointF>

class QGraphicsItem;
class QPainter;

namespace vx
{

class Chart;

// The properties a point series carries for the layer: its labels and its mark sizes.
inline constexpr char kChartPointLabels[] = "vxPointLabels";
inline constexpr char kChartPointSizes[] = "vxPointSizes";

class ChartLayers
{
public:
    // The chart's layers; the chart owns this part and outlives it.
    explicit ChartLayers(Chart& chart);
    ChartLayers(const ChartLayers&) = delete;
    ChartLayers& operator=(const ChartLayers&) = delete;

    // How bars look: a plain look leaves Qt Charts' own rectangles; shapes, gradients and the 3-D view
    // are drawn by the layer over invisible Qt bars. In 3-D the plot gets a side wall and a floor, pies
    // and donuts a depth below them, and the whole chart is drawn at the look's zoom.
    void setBarLook(const BarLook& look);
    const BarLook& barLook() const { return barLook_; }
    // False until a look is set: Qt Charts' own bar widths stand.
    bool hasBarLook() const { return barLookSet_; }
    // The offset of the back of the bars in pixels as drawn now (0, 0 in 2-D or without bars), and the
    // depth with its perspective.
    QPointF depthOffset() const;
    BarDepth barDepth() const;

    // Makes the layers on the chart's current chart object, unless they stand there.
    void ensure();
    // The layers went with the chart object they stood on.
    void forget() { over_ = under_ = nullptr; }
    // The bar look applied to the chart's bar series (after series were added).
    void apply();
    // Draws the layer over the series again.
    void update();

private:
    void applyZoom();
    void paintOver(QPainter& p) const;
    void paintUnder(QPainter& p) const;
    void paintPointLabels(QPainter& p) const;
    double barDepthPixels() const;

    Chart& chart_;
    BarLook barLook_;
    bool barLookSet_ = false;
    // Children of the current chart object.
    QGraphicsItem* over_ = nullptr;
    QGraphicsItem* under_ = nullptr;
};

} // namespace vx
