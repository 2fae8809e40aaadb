// Labelled point map on Qt Charts.
#include "common/ui/ScatterMap.h"

#include "common/ui/Chart.h"

#include <QChart>
#include <QFontMetrics>
#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

namespace vx
{

// Draws point series on one shared pair of axes and lays a text item and a background box over the
// chart for each point. Every layer keeps points, labels, text items and boxes in parallel lists,
// so one index addresses all four. Setters store their change in the layer and then call
// placeLabels, which computes positions and visibility afresh; changes of plot area or axis range
// lead there too. addSeries comes first, since the number it returns is what the other methods
// take, without a range check.
ScatterMap::ScatterMap(QWidget* parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    axisX_ = new QValueAxis(this);
    axisY_ = new QValueAxis(this);
    axisX_->setLabelFormat(QStringLiteral("%.2f"));
    axisY_->setLabelFormat(QStringLiteral("%.2f"));
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeLabels(); });
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] { placeLabels(); });
    connect(axisY_, &QValueAxis::rangeChanged, this, [this] { placeLabels(); });
}

int ScatterMap::addSeries(const QString& name, const QColor& color, double pointSize)
{
    Layer layer;
    layer.series = new QScatterSeries;
    layer.series->setName(name);
    layer.series->setColor(color);
    layer.series->setBorderColor(color.darker(130));
    layer.series->setMarkerSize(pointSize);
    // The series must belong to the chart before axes can be attached to it; the chart then owns
    // it.
    chart()->addSeries(layer.series);
    layer.series->attachAxis(axisX_);
    layer.series->attachAxis(axisY_);
    layer.font = font();
    series_.append(layer);
    return int(series_.size()) - 1;
}

// Replaces the whole layer. Points with a NaN or infinite coordinate are skipped along with their
// labels, so later indexes count the kept points: if point 1 of 0 to 3 is dropped, the former
// point 2 becomes index 1. Label colours return to the default.
void ScatterMap::setPoints(int series, const QList<QPointF>& points, const QStringList& labels)
{
    Layer& layer = series_[series];
    // Deleting the items also takes them out of the scene; clearing the lists alone would leave
    // the old labels on the chart.
    qDeleteAll(layer.items);
    layer.items.clear();
    qDeleteAll(layer.boxes);
    layer.boxes.clear();
    layer.points.clear();
    layer.labels.clear();
    QList<QPointF> shown;
    for (int i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            continue;
        layer.points << points[i];
        // value() yields an empty string when there are fewer labels than points, which keeps the
        // lists equally long.
        layer.labels << labels.value(i);
        auto* item = new QGraphicsSimpleTextItem(labels.value(i), chart());
        item->setFont(layer.font);
        item->setBrush(layer.series->color().darker(160));
        item->setVisible(layer.series->isVisible());
        // One above the box's 10, so the text is drawn over its background.
        item->setZValue(11);
        layer.items << item;
        auto* box = new QGraphicsRectItem(chart());
        box->setZValue(10);
        layer.boxes << box;
    }
    layer.series->replace(layer.points);
    placeLabels();
}

QList<QPointF> ScatterMap::points(int series) const
{
    return series_[series].points;
}

QStringList ScatterMap::labels(int series) const
{
    return series_[series].labels;
}

void ScatterMap::setSeriesVisible(int series, bool visible)
{
    series_[series].series->setVisible(visible);
    for (QGraphicsSimpleTextItem* item : series_[series].items)
        item->setVisible(visible);
    // Needed after the loop, which also turns on labels of points outside the plot area; this
    // hides those again.
    placeLabels();
}

bool ScatterMap::seriesVisible(int series) const
{
    return series_[series].series->isVisible();
}

void ScatterMap::setLabelFont(int series, const QFont& font)
{
    // Kept in the layer as well as on the items, because placeLabels and labelsAt measure the text
    // with the layer's font.
    series_[series].font = font;
    for (QGraphicsSimpleTextItem* item : series_[series].items)
        item->setFont(font);
    placeLabels();
}

QFont ScatterMap::labelFont(int series) const
{
    return series_[series].font;
}

void ScatterMap::setLabelAngle(double degrees)
{
    labelAngle_ = degrees;
    placeLabels();
}

// Pads the data range by a fraction of its width. The range starts from 0, so the origin is always
// included: x from 2 to 10 with divisor 10 spans 0 to 10, padded by 1 to -1 to 11. Hidden layers
// count too.
void ScatterMap::fitAxes(double horizontalDivisor, double verticalDivisor)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const Layer& layer : series_)
        for (const QPointF& p : layer.points) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    // With no points, or all of them at 0, the width is 0; a padding of 1 then gives an axis from
    // -1 to 1 instead of an empty range.
    const double dx = (x1 - x0) > 0 ? (x1 - x0) / horizontalDivisor : 1;
    const double dy = (y1 - y0) > 0 ? (y1 - y0) / verticalDivisor : 1;
    axisX_->setRange(x0 - dx, x1 + dx);
    axisY_->setRange(y0 - dy, y1 + dy);
}

void ScatterMap::setZoomEnabled(bool on)
{
    zoomEnabled_ = on;
    setRubberBand(on ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

void ScatterMap::zoomReset()
{
    chart()->zoomReset();
    // The axes are fitted to the present points, which may have changed since the zoom began.
    fitAxes();
    emit zoomed();
}

QPointF ScatterMap::viewPosition(int series, int index) const
{
    const QPointF scene = chart()->mapToPosition(series_[series].points[index], series_[series].series);
    return mapFromScene(scene);
}

QPointF ScatterMap::valueAt(const QPointF& viewPosition) const
{
    // The mapping needs a series; without one the result is (0, 0). Any series would do, as all
    // share the same axes.
    if (series_.isEmpty())
        return {};
    return chart()->mapToValue(mapToScene(viewPosition.toPoint()), series_.first().series);
}

// Moves points vertically without rebuilding the labels. Values go by index of the kept points; a
// missing or non-finite value leaves that point's height as it was. The axis ranges are not
// refitted.
void ScatterMap::setVerticalValues(int series, const QList<double>& values)
{
    Layer& layer = series_[series];
    for (int i = 0; i < layer.points.size() && i < values.size(); ++i)
        if (std::isfinite(values[i]))
            layer.points[i].setY(values[i]);
    layer.series->replace(layer.points);
    placeLabels();
}

void ScatterMap::setLabelColors(int series, const QList<QColor>& colors)
{
    Layer& layer = series_[series];
    // Points beyond the end of the colour list get the same darkened series colour that setPoints
    // gives.
    for (int i = 0; i < layer.items.size(); ++i)
        layer.items[i]->setBrush(i < colors.size() ? colors[i] : layer.series->color().darker(160));
}

void ScatterMap::setLabelBox(int series, bool transparent, const QColor& background, bool frame)
{
    Layer& layer = series_[series];
    // A transparent box is hidden altogether, so its frame doesn't show either.
    layer.boxed = !transparent;
    layer.boxColor = background;
    layer.boxFrame = frame;
    placeLabels();
}

QColor ScatterMap::labelColor(int series, int index) const
{
    return series_[series].items[index]->brush().color();
}

// Gives one list per series, empty for a hidden one, so that positions in the result match series
// numbers.
QList<QStringList> ScatterMap::labelsAt(const QPoint& viewPosition) const
{
    QList<QStringList> out;
    for (int s = 0; s < series_.size(); ++s) {
        const Layer& layer = series_[s];
        QStringList found;
        if (layer.series->isVisible()) {
            const QFontMetrics fm(layer.font);
            const int th = fm.height();
            for (int i = 0; i < layer.points.size(); ++i) {
                const QPointF p = this->viewPosition(s, i);
                const double halfWidth = fm.horizontalAdvance(layer.labels[i]) / 2.0;
                // The hit area reaches from one text height above the point to 5 pixels below it,
                // and half the text width to each side, at least 4. With height 16 and width 40, a
                // point at (100, 100) answers for x 80 to 120 and y 84 to 105.
                if (viewPosition.y() >= p.y() - th && viewPosition.y() <= p.y() + 5
                    && std::abs(viewPosition.x() - p.x()) <= std::max(halfWidth, 4.0))
                    found << layer.labels[i];
            }
        }
        out << found;
    }
    return out;
}

void ScatterMap::placeLabels()
{
    const QRectF area = chart()->plotArea();
    for (Layer& layer : series_) {
        const QFontMetrics fm(layer.font);
        for (int i = 0; i < layer.items.size(); ++i) {
            QGraphicsSimpleTextItem* item = layer.items[i];
            const QPointF p = chart()->mapToPosition(layer.points[i], layer.series);
            const double w = fm.horizontalAdvance(layer.labels[i]);
            // Qt turns items clockwise for positive angles; the minus makes a positive labelAngle_
            // tilt the text upwards.
            item->setRotation(-labelAngle_);
            // A rotated label starts just right of and above its point; a level one is centred
            // over it.
            if (labelAngle_ != 0)
                item->setPos(p + QPointF(4, -4));
            else
                item->setPos(p.x() - w / 2, p.y() - fm.height() - 3);
            // Labels are separate items that the plot area doesn't clip, so those of points zoomed
            // out of view must be hidden here.
            item->setVisible(layer.series->isVisible() && area.contains(p));
            if (i < layer.boxes.size()) {
                QGraphicsRectItem* box = layer.boxes[i];
                box->setRect(item->boundingRect().adjusted(-2, -1, 2, 1));
                // The same position and rotation as the text keep the box aligned with it at any
                // angle.
                box->setPos(item->pos());
                box->setRotation(item->rotation());
                box->setBrush(layer.boxColor);
                box->setPen(layer.boxFrame ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
                box->setVisible(layer.boxed && item->isVisible());
            }
        }
    }
}

QImage ScatterMap::picture()
{
    QImage image(size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    render(&painter);
    return image;
}

// Rebuilds the visible layers in another chart, replacing its series. Each point gets its layer's
// colour and marker size; colours set by setLabelColors are not carried over.
void ScatterMap::copyInto(Chart& chart) const
{
    chart.clearSeries();
    chart.setTitleText(this->chart()->title());
    for (const Layer& layer : series_) {
        if (!layer.series->isVisible())
            continue;
        const QList<QColor> colors(layer.points.size(), layer.series->color());
        const QList<double> sizes(layer.points.size(), layer.series->markerSize());
        chart.addPointSeries(layer.series->name(), layer.points, layer.labels, colors, sizes);
    }
    // Copies the ranges as they stand, so a zoomed map arrives zoomed.
    chart.axes().setRange(ChartAxis::Bottom, axisX_->min(), axisX_->max());
    chart.axes().setRange(ChartAxis::Left, axisY_->min(), axisY_->max());
}

void ScatterMap::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the chart first; placing labels before that would use the old plot
    // area.
    QChartView::resizeEvent(event);
    placeLabels();
}

void ScatterMap::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && zoomEnabled_) {
        event->accept(); // the right button opens the menu; it does not zoom out
        return;
    }
    // The zoom is applied before the signal, so listeners read the new ranges. The signal follows
    // every release handled here while zooming is on, even a plain click that changed nothing.
    QChartView::mouseReleaseEvent(event);
    if (zoomEnabled_)
        emit zoomed();
}

} // namespace vx
