// The layers a chart paints over and under its series on Qt Charts.
#include "common/ui/ChartLayers.h"

#include "common/ui/Chart.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QStyleOptionGraphicsItem>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vx
{

namespace
{

    // A layer the chart paints itself, above or below the series; it takes no mouse events, so clicks
    // reach the bars below it.
    class PaintLayer : public QGraphicsItem
    {
    public:
        PaintLayer(QGraphicsItem* parent, std::function<void(QPainter&)> paint)
            : QGraphicsItem(parent)
            , paint_(std::move(paint))
        {
            setAcceptedMouseButtons(Qt::NoButton);
            setAcceptHoverEvents(false);
        }
        QRectF boundingRect() const override
        {
            return parentItem() ? parentItem()->boundingRect().adjusted(-50, -50, 50, 50) : QRectF();
        }
        void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
        {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            paint_(*painter);
            painter->restore();
        }
        void resized() { prepareGeometryChange(); }

    private:
        std::function<void(QPainter&)> paint_;
    };

    struct BarGeometry {
        double position = 0; // on the category axis
        double width = 0; // in categories
        double from = 0;
        double to = 0;
        QColor color;
        int layer = 0; // the set's place from the front (bars of series behind each other)
    };

    bool horizontalBars(const QAbstractSeries* s)
    {
        return qobject_cast<const QHorizontalBarSeries*>(s) || qobject_cast<const QHorizontalStackedBarSeries*>(s)
            || qobject_cast<const QHorizontalPercentBarSeries*>(s);
    }

    // Every bar of a series as Qt Charts lays it out: side by side, stacked or stacked to 100 %.
    QList<BarGeometry> barsOf(const QAbstractBarSeries* series, bool inDepth = false)
    {
        QList<BarGeometry> out;
        const QList<QBarSet*> sets = series->barSets();
        if (sets.isEmpty())
            return out;
        const bool stacked = qobject_cast<const QStackedBarSeries*>(series)
            || qobject_cast<const QHorizontalStackedBarSeries*>(series);
        const bool percent = qobject_cast<const QPercentBarSeries*>(series)
            || qobject_cast<const QHorizontalPercentBarSeries*>(series);
        const double w = series->barWidth();
        int categories = 0;
        for (const QBarSet* set : sets)
            categories = std::max(categories, int(set->count()));
        for (int i = 0; i < categories; ++i) {
            double total = 0;
            for (const QBarSet* set : sets)
                total += i < set->count() ? std::abs(set->at(i)) : 0;
            double up = 0, down = 0;
            for (int j = 0; j < sets.size(); ++j) {
                const QBarSet* set = sets[j];
                double v = i < set->count() ? set->at(i) : 0;
                if (v == 0)
                    continue;
                BarGeometry b;
                b.color = set->isBarSelected(i) ? set->selectedColor() : const_cast<QBarSet*>(set)->color();
                if (stacked || percent) {
                    if (percent)
                        v = total > 0 ? v / total * 100 : 0;
                    b.position = i;
                    b.width = w;
                    double& end = v >= 0 ? up : down;
                    b.from = end;
                    end += v;
                    b.to = end;
                } else if (inDepth) {
                    b.width = w;
                    b.position = i;
                    b.to = v;
                    b.layer = j;
                } else {
                    b.width = w / sets.size();
                    b.position = i - w / 2 + (j + 0.5) * b.width;
                    b.to = v;
                }
                out.append(b);
            }
        }
        return out;
    }

    // Qt hides a label under the bars that reaches left of the plot area, although the chart has room
    // for it: the first bar's label when it is wider than its bar's place (turned 45 degrees, or kept
    // whole). Such a label is drawn here, on the layer, where Qt placed it.
    void paintHiddenCategoryLabels(QPainter& p, QChart& chart, QBarCategoryAxis* axis, QGraphicsItem& layer)
    {
        if (!axis || !axis->isVisible() || !axis->labelsVisible())
            return;
        const QStringList categories = axis->categories();
        const QRectF plot = chart.plotArea();
        const QRectF room = chart.rect();
        std::function<void(QGraphicsItem*)> visit = [&](QGraphicsItem* item) {
            for (QGraphicsItem* child : item->childItems()) {
                auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(child);
                if (!label || label->isVisible()) {
                    visit(child);
                    continue;
                }
                // Only labels hidden on their own (their group is shown), standing below the plot area.
                if (!item->isVisible() || !categories.contains(label->toPlainText()))
                    continue;
                const QTransform toLayer = label->itemTransform(&layer);
                const QRectF box = toLayer.mapRect(label->boundingRect());
                if (box.top() < plot.bottom() || box.left() < room.left() || box.right() > room.right())
                    continue;
                p.save();
                p.setTransform(toLayer, true);
                QStyleOptionGraphicsItem option;
                label->paint(&p, &option, nullptr);
                p.restore();
            }
        };
        visit(&chart);
    }

} // namespace

ChartLayers::ChartLayers(Chart& chart)
    : chart_(chart)
{
}

void ChartLayers::update()
{
    if (over_)
        over_->update();
}

void ChartLayers::ensure()
{
    QChart* chart = chart_.chart();
    if (over_ && over_->parentItem() == chart)
        return;
    // Above the series (below the legend), and above the grid below the series.
    auto* over = new PaintLayer(chart, [this](QPainter& p) { paintOver(p); });
    over->setZValue(10);
    auto* under = new PaintLayer(chart, [this](QPainter& p) { paintUnder(p); });
    under->setZValue(3.5);
    over_ = over;
    under_ = under;
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, &chart_, [this, over, under] {
        over->resized();
        under->resized();
        applyZoom();
        chart_.axes().followSize();
    });
    // Wrapped labels follow the width of their categories' places; the axis titles are shown while they
    // fit along their axes; pie marks are thinned out where they would overlap.
    QObject::connect(chart, &QChart::plotAreaChanged, &chart_, [this] {
        chart_.axes().followPlotArea();
        chart_.thinPieLabels();
    });
}

void ChartLayers::setBarLook(const BarLook& look)
{
    barLook_ = look;
    barLookSet_ = true;
    apply();
}

void ChartLayers::apply()
{
    ensure();
    for (QAbstractSeries* s : chart_.chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars)
            continue;
        if (barLookSet_)
            bars->setBarWidth(std::clamp(barLook_.barWidth, 1, 100) / 100.0);
        // Drawn by the layer above: Qt's bars stay for the clicks, unseen.
        bars->setOpacity(barLook_.plain() ? 1.0 : 0.0);
    }
    applyZoom();
    over_->update();
    under_->update();
}

void ChartLayers::applyZoom()
{
    // In 3-D the whole chart is drawn at the zoom's percent of its size, around its middle.
    const double scale = barLook_.view3D ? std::clamp(barLook_.zoom, 1, 120) / 100.0 : 1.0;
    chart_.chart()->setTransformOriginPoint(chart_.chart()->boundingRect().center());
    if (chart_.chart()->scale() != scale)
        chart_.chart()->setScale(scale);
}

double ChartLayers::barDepthPixels() const
{
    for (QAbstractSeries* s : chart_.chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars)
            continue;
        const bool inDepth = barLook_.view3D && barLook_.seriesInDepth;
        const QList<BarGeometry> all = barsOf(bars, inDepth);
        if (all.isEmpty())
            continue;
        const int layers = inDepth ? std::max(1, int(bars->count())) : 1;
        const bool horizontal = horizontalBars(s);
        const auto at
            = [&](double c) { return chart_.chart()->mapToPosition(horizontal ? QPointF(0, c) : QPointF(c, 0), s); };
        const QPointF a = at(all.first().position - all.first().width / 2);
        const QPointF b = at(all.first().position + all.first().width / 2);
        const double width = std::hypot(b.x() - a.x(), b.y() - a.y());
        const QRectF area = chart_.chart()->plotArea();
        // The 3-D percent sizes the whole depth: 50 the usual one, 100 twice as deep.
        const double scale = std::clamp(barLook_.depthPercent, 1, 100) / 50.0;
        const double most = std::max(2.0, std::min(area.width(), area.height()) / 6 / layers * scale);
        return std::clamp(width * barLook_.depth / 100.0 * 0.6 * scale, std::min(2.0, most), most);
    }
    return 0;
}

QPointF ChartLayers::depthOffset() const
{
    return BarDepthOffset(barLook_, barDepthPixels());
}

BarDepth ChartLayers::barDepth() const
{
    const QRectF area = chart_.chart()->plotArea();
    return BarDepthOf(barLook_, barDepthPixels(), area.center(), std::hypot(area.width(), area.height()) / 2);
}

void ChartLayers::paintUnder(QPainter& p) const
{
    if (!barLook_.view3D)
        return;
    const BarDepth d = barDepth();
    if (!d.isNull()) {
        int layers = 1;
        if (barLook_.seriesInDepth)
            for (QAbstractSeries* s : chart_.chart()->series())
                if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
                    layers = std::max(layers, int(bars->count()));
        PaintWalls(p, chart_.chart()->plotArea(), d.times(layers),
            chart_.chart()->isPlotAreaBackgroundVisible() ? chart_.wallColor() : QColor(Qt::white));
        return;
    }
    // Pies and donuts: their depth below them, swept from the back to the front.
    for (QAbstractSeries* s : chart_.chart()->series()) {
        auto* pie = qobject_cast<QPieSeries*>(s);
        if (!pie || pie->count() == 0)
            continue;
        const QRectF area = chart_.chart()->plotArea();
        const double radius = std::min(area.width(), area.height()) / 2 * pie->pieSize();
        const QPointF centre(area.left() + area.width() * pie->horizontalPosition(),
            area.top() + area.height() * pie->verticalPosition());
        const QRectF box(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        const QPointF turn = BarDepthOffset(barLook_, radius * barLook_.depth / 100.0 * 0.25);
        const QPointF down(turn.x() / 2, -turn.y());
        const int steps = std::clamp(int(std::ceil(std::hypot(down.x(), down.y()))), 1, 60);
        QPainterPath hole;
        if (pie->holeSize() > 0)
            hole.addEllipse(
                centre, radius * pie->holeSize() / pie->pieSize(), radius * pie->holeSize() / pie->pieSize());
        p.setPen(Qt::NoPen);
        for (int k = steps; k >= 1; --k) {
            for (QPieSlice* slice : pie->slices()) {
                QPainterPath wedge;
                wedge.moveTo(centre);
                wedge.arcTo(box, 90 - slice->startAngle(), -slice->angleSpan());
                wedge.closeSubpath();
                if (!hole.isEmpty())
                    wedge = wedge.subtracted(hole);
                p.setBrush(barLook_.darkSides ? slice->color().darker(150) : slice->color());
                p.drawPath(wedge.translated(down * (double(k) / steps)));
            }
        }
    }
}

void ChartLayers::paintPointLabels(QPainter& p) const
{
    for (const QAbstractSeries* series : chart_.chart()->series()) {
        const auto* xy = qobject_cast<const QXYSeries*>(series);
        if (!xy || !xy->isVisible() || !xy->property(kChartPointLabels).isValid())
            continue;
        const QStringList labels = xy->property(kChartPointLabels).toStringList();
        const QList<double> sizes = xy->property(kChartPointSizes).value<QList<double>>();
        p.save();
        p.setClipRect(chart_.chart()->plotArea());
        p.setFont(chart_.chart()->font());
        const QFontMetricsF metrics(p.font());
        for (int i = 0; i < xy->count() && i < labels.size(); ++i) {
            const QPointF at = chart_.chart()->mapToPosition(xy->at(i), const_cast<QXYSeries*>(xy));
            const QVariant c = xy->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color);
            p.setPen((c.isValid() ? c.value<QColor>() : xy->color()).darker(160));
            const double half = (i < sizes.size() ? sizes[i] : 8) / 2;
            p.drawText(QPointF(at.x() - metrics.horizontalAdvance(labels[i]) / 2, at.y() - half - 3), labels[i]);
        }
        p.restore();
    }
}

void ChartLayers::paintOver(QPainter& p) const
{
    const ChartAxes& axes = chart_.axes();
    axes.paintDrawnLabels(p);
    if (over_)
        axes.paintMovedLabels(p, *over_);
    if (axes.drawnLabelRows() == 0 && over_)
        paintHiddenCategoryLabels(p, *chart_.chart(), axes.bottomCategories(), *over_);
    paintPointLabels(p);
    if (barLook_.plain())
        return;
    const BarDepth d = barDepth();
    struct Placed {
        QPointF base, tip;
        double width;
        QColor color;
        int layer;
        double order;
        QString mark;
    };
    QList<Placed> placed;
    for (QAbstractSeries* s : chart_.chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars || !bars->isVisible())
            continue;
        const bool horizontal = horizontalBars(s);
        const auto at = [&](double c, double v) {
            return chart_.chart()->mapToPosition(horizontal ? QPointF(v, c) : QPointF(c, v), s);
        };
        for (const BarGeometry& b : barsOf(bars, barLook_.view3D && barLook_.seriesInDepth)) {
            const QPointF l = at(b.position - b.width / 2, 0);
            const QPointF r = at(b.position + b.width / 2, 0);
            const double width = std::hypot(r.x() - l.x(), r.y() - l.y());
            const QPointF centre = at(b.position, 0);
            // Bars nearer the way the depth goes are drawn later: they stand in front of the sides
            // of their neighbours.
            // Series behind each other: the later ones one depth further back each.
            const QTransform back = d.at(b.layer);
            placed.append({ back.map(at(b.position, b.from)), back.map(at(b.position, b.to)), width * back.m11(),
                b.color, b.layer, horizontal ? centre.y() * d.offset.y() : centre.x() * d.offset.x(),
                bars->isLabelsVisible() ? QString::number(b.to - b.from, 'g', 6) : QString() });
        }
    }
    // The rows at the back first, then within a row in the order above.
    std::stable_sort(placed.begin(), placed.end(),
        [](const Placed& a, const Placed& b) { return a.layer != b.layer ? a.layer > b.layer : a.order < b.order; });
    int layers = 1;
    for (const Placed& b : placed)
        layers = std::max(layers, b.layer + 1);
    p.setClipRect(chart_.chart()->plotArea().adjusted(std::min(0.0, d.offset.x() * layers) - 1,
        std::min(0.0, d.offset.y() * layers) - 1, std::max(0.0, d.offset.x() * layers) + 1,
        std::max(0.0, d.offset.y() * layers) + 1));
    for (const Placed& b : placed)
        PaintBar(p, b.base, b.tip, b.width, b.color, barLook_, d);
    // Marks: each bar's value beyond its tip (Qt's own went with its unseen bars).
    p.setClipping(false);
    p.setPen(QColor(Qt::black));
    const QFontMetrics fm(p.font());
    for (const Placed& b : placed) {
        if (b.mark.isEmpty())
            continue;
        const QPointF run = b.tip - b.base;
        const double length = std::max(1.0, std::hypot(run.x(), run.y()));
        const QPointF beyond = d.map(b.tip) + run / length * (fm.height() / 2.0 + 2);
        p.drawText(QRectF(beyond - QPointF(40, fm.height() / 2.0), QSizeF(80, fm.height())), Qt::AlignCenter, b.mark);
    }
}

} // namespace vx
