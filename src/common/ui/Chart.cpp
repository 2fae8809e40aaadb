// Chart on Qt Charts.
#include "common/ui/Chart.h"

#include "common/look/ChartPalettes.h"
#include "common/look/Colors.h"
#include "common/ui/VectorCopy.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsTextItem>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QPercentBarSeries>
#include <QPolarChart>
#include <QStackedBarSeries>
#include <QStyleOptionGraphicsItem>

#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    Qt::Alignment alignmentOf(Chart::Axis axis)
    {
        switch (axis) {
        case Chart::Axis::Left:
            return Qt::AlignLeft;
        case Chart::Axis::Bottom:
            return Qt::AlignBottom;
        case Chart::Axis::Right:
            return Qt::AlignRight;
        }
        return Qt::AlignLeft;
    }

} // namespace

QImage LineMarkerImage(int style, const QColor& color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    const double e = size - 1;
    const double m = e / 2;
    switch (((style % 7) + 7) % 7) {
    case 1:
        p.drawRect(QRectF(0.5, 0.5, e - 1, e - 1));
        break;
    case 2:
        p.drawPolygon(QPolygonF({ QPointF(m, 0), QPointF(e, e), QPointF(0, e) }));
        break;
    case 3:
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(m, 0), QPointF(m, e));
        p.drawLine(QPointF(0, m), QPointF(e, m));
        break;
    case 4: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 ? 0.4 : 1.0) * m;
            const double a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(m + r * std::cos(a), m + r * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    case 5:
        p.drawPolygon(QPolygonF({ QPointF(0, 0), QPointF(e, 0), QPointF(m, e) }));
        break;
    case 6:
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(0, 0), QPointF(e, e));
        p.drawLine(QPointF(0, e), QPointF(e, 0));
        break;
    default:
        p.drawEllipse(QRectF(0.5, 0.5, e - 1, e - 1));
        break;
    }
    return image;
}

namespace
{

    // The labels and mark sizes of a point series (kept on the series).
    const char* const kPointLabels = "vxPointLabels";
    const char* const kPointSizes = "vxPointSizes";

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

} // namespace

Chart::Chart(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // The painted layers reach beyond the items Qt redraws (a bar's depth, the walls): the whole view
    // is drawn again at every change, so nothing of an earlier drawing stays.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    chart()->setBackgroundRoundness(0);
    chart()->legend()->setVisible(false);
    chart()->setPlotAreaBackgroundVisible(true);
    chart()->setPlotAreaBackgroundBrush(Qt::white);
    ensureLayers();
}

void Chart::ensureLayers()
{
    if (overLayer_ && overLayer_->parentItem() == chart())
        return;
    // Above the series (below the legend), and above the grid below the series.
    auto* over = new PaintLayer(chart(), [this](QPainter& p) { paintBars(p); });
    over->setZValue(10);
    auto* under = new PaintLayer(chart(), [this](QPainter& p) { paintUnderBars(p); });
    under->setZValue(3.5);
    overLayer_ = over;
    underLayer_ = under;
    connect(chart(), &QGraphicsWidget::geometryChanged, this, [this, over, under] {
        over->resized();
        under->resized();
        applyZoom();
    });
    // Wrapped labels follow the width of their categories' places; the axis titles are shown while they
    // fit along their axes.
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        if (wrap_)
            updateWrappedRows();
        fitAxisTitles();
    });
}

void Chart::setBarLook(const BarLook& look)
{
    barLook_ = look;
    barLookSet_ = true;
    applyBarLook();
}

void Chart::applyBarLook()
{
    ensureLayers();
    for (QAbstractSeries* s : chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars)
            continue;
        if (barLookSet_)
            bars->setBarWidth(std::clamp(barLook_.barWidth, 1, 100) / 100.0);
        // Drawn by the layer above: Qt's bars stay for the clicks, unseen.
        bars->setOpacity(barLook_.plain() ? 1.0 : 0.0);
    }
    applyZoom();
    overLayer_->update();
    underLayer_->update();
}

namespace
{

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

} // namespace

void Chart::applyZoom()
{
    // In 3-D the whole chart is drawn at the zoom's percent of its size, around its middle.
    const double scale = barLook_.view3D ? std::clamp(barLook_.zoom, 1, 120) / 100.0 : 1.0;
    chart()->setTransformOriginPoint(chart()->boundingRect().center());
    if (chart()->scale() != scale)
        chart()->setScale(scale);
}

double Chart::barDepthPixels() const
{
    for (QAbstractSeries* s : chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars)
            continue;
        const bool inDepth = barLook_.view3D && barLook_.seriesInDepth;
        const QList<BarGeometry> all = barsOf(bars, inDepth);
        if (all.isEmpty())
            continue;
        const int layers = inDepth ? std::max(1, int(bars->count())) : 1;
        const bool horizontal = horizontalBars(s);
        const auto at = [&](double c) { return chart()->mapToPosition(horizontal ? QPointF(0, c) : QPointF(c, 0), s); };
        const QPointF a = at(all.first().position - all.first().width / 2);
        const QPointF b = at(all.first().position + all.first().width / 2);
        const double width = std::hypot(b.x() - a.x(), b.y() - a.y());
        const QRectF area = chart()->plotArea();
        // The 3-D percent sizes the whole depth: 50 the usual one, 100 twice as deep.
        const double scale = std::clamp(barLook_.depthPercent, 1, 100) / 50.0;
        const double most = std::max(2.0, std::min(area.width(), area.height()) / 6 / layers * scale);
        return std::clamp(width * barLook_.depth / 100.0 * 0.6 * scale, std::min(2.0, most), most);
    }
    return 0;
}

QPointF Chart::depthOffset() const
{
    return BarDepthOffset(barLook_, barDepthPixels());
}

BarDepth Chart::barDepth() const
{
    const QRectF area = chart()->plotArea();
    return BarDepthOf(barLook_, barDepthPixels(), area.center(), std::hypot(area.width(), area.height()) / 2);
}

void Chart::paintUnderBars(QPainter& p) const
{
    if (!barLook_.view3D)
        return;
    const BarDepth d = barDepth();
    if (!d.isNull()) {
        int layers = 1;
        if (barLook_.seriesInDepth)
            for (QAbstractSeries* s : chart()->series())
                if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
                    layers = std::max(layers, int(bars->count()));
        PaintWalls(p, chart()->plotArea(), d.times(layers),
            chart()->isPlotAreaBackgroundVisible() ? wallColor() : QColor(Qt::white));
        return;
    }
    // Pies and donuts: their depth below them, swept from the back to the front.
    for (QAbstractSeries* s : chart()->series()) {
        auto* pie = qobject_cast<QPieSeries*>(s);
        if (!pie || pie->count() == 0)
            continue;
        const QRectF area = chart()->plotArea();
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

void Chart::setAlternateLabels(bool on)
{
    if (on == alternate_)
        return;
    alternate_ = on;
    applyAlternate();
}

void Chart::setWrappedLabels(bool on)
{
    if (on == wrap_)
        return;
    wrap_ = on;
    if (auto* axis = axes_[int(Axis::Bottom)]; axis && on)
        axis->setTruncateLabels(false);
    updateWrappedRows();
    applyAlternate();
}

int Chart::drawnLabelRows() const
{
    if (!qobject_cast<QBarCategoryAxis*>(axes_[int(Axis::Bottom)]))
        return 0;
    if (alternate_)
        return 2;
    return wrap_ && !wrapTurned_ && wrapRows_ > 1 ? wrapRows_ : 0;
}

QStringList WrapChartLabel(const QString& label, const QFontMetrics& metrics, int width)
{
    width = std::max(width, 1);
    // Pieces end after a blank or a hyphen: a line may break after each.
    QStringList pieces;
    QString piece;
    for (const QChar c : label) {
        piece += c;
        if (c == u' ' || c == u'-') {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text.trimmed()) <= width; };
    const auto flush = [&] {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
    };
    for (const QString& p : pieces) {
        if (fits(line + p)) {
            line += p;
            continue;
        }
        flush();
        // A piece wider than a line is broken at the edge (never inside a surrogate pair).
        QString rest = p;
        while (!fits(rest) && rest.size() > 1) {
            int n = 1;
            while (n < rest.size() && metrics.horizontalAdvance(rest.left(n + 1)) <= width)
                ++n;
            if (n < rest.size() && rest.at(n - 1).isHighSurrogate())
                n = std::max(1, n - 1);
            lines << rest.left(n);
            rest = rest.mid(n);
        }
        line = rest;
    }
    flush();
    return lines;
}

void Chart::updateWrappedRows()
{
    constexpr int kMaxRows = 3;
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(Axis::Bottom)]);
    int rows = 1;
    bool turned = false;
    if (wrap_ && axis && !alternate_ && !axis->categories().isEmpty()) {
        const QStringList labels = axis->categories();
        const QFontMetrics fm(axis->labelsFont());
        const int width = int(chart()->plotArea().width() / labels.size()) - 4;
        for (const QString& l : labels)
            rows = std::max(rows, int(WrapChartLabel(l, fm, width).size()));
        // More rows than that help no one read them: the labels turn instead, whole.
        if (rows > kMaxRows) {
            rows = 1;
            turned = true;
        }
    }
    if (rows == wrapRows_ && turned == wrapTurned_)
        return;
    const bool turnChanged = turned != wrapTurned_;
    wrapRows_ = rows;
    wrapTurned_ = turned;
    if (axis && turnChanged) {
        axis->setLabelsAngle(turned ? -90 : 0);
        axis->setTruncateLabels(false);
    }
    applyAlternate();
}

void Chart::applyAlternate()
{
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(Axis::Bottom)]);
    const int rows = drawnLabelRows();
    const bool drawn = rows > 0;
    QLegend* legend = chart()->legend();
    if (drawn && !drawn_) {
        plainMargins_ = chart()->margins();
        qreal left = 0, top = 0, right = 0, bottom = 0;
        legend->getContentsMargins(&left, &top, &right, &bottom);
        plainLegendMargins_ = QMarginsF(left, top, right, bottom);
    }
    if (axis) {
        // Qt's own labels keep their room (one row) unseen; the further rows and the title go below them.
        if (drawn) {
            if (axis->labelsBrush().color().alpha() != 0)
                plainLabels_ = axis->labelsBrush();
            axis->setLabelsBrush(QBrush(Qt::transparent));
        } else if (plainLabels_.style() != Qt::NoBrush) {
            axis->setLabelsBrush(plainLabels_);
        }
        axis->setTitleVisible(!drawn);
        if (drawn) {
            axis->setLabelsAngle(0);
            const int room = (rows - 1) * QFontMetrics(axis->labelsFont()).height()
                + (axis->titleText().isEmpty() ? 0 : QFontMetrics(axis->titleFont()).height() + 2);
            // The room lies between the axis and what Qt places below it: a legend at the bottom grows
            // upwards, otherwise the chart's bottom margin does.
            QMargins m = plainMargins_;
            QMarginsF l = plainLegendMargins_;
            if (legend->isVisible() && legend->isAttachedToChart() && legend->alignment() == Qt::AlignBottom)
                l.setTop(l.top() + room);
            else
                m.setBottom(m.bottom() + room);
            chart()->setMargins(m);
            legend->setContentsMargins(l);
        }
    }
    if (!drawn && drawn_) {
        chart()->setMargins(plainMargins_);
        legend->setContentsMargins(plainLegendMargins_);
    }
    drawn_ = drawn;
    if (overLayer_)
        overLayer_->update();
}

void Chart::paintAlternateLabels(QPainter& p) const
{
    auto* axis = qobject_cast<QBarCategoryAxis*>(axes_[int(Axis::Bottom)]);
    const int rows = drawnLabelRows();
    if (rows == 0 || !axis)
        return;
    const QStringList labels = axis->categories();
    if (labels.isEmpty())
        return;
    const QRectF area = chart()->plotArea();
    const QFontMetrics fm(axis->labelsFont());
    const double slot = area.width() / labels.size();
    const double top = area.bottom() + 5 + 2;
    p.setFont(axis->labelsFont());
    p.setPen(plainLabels_.style() != Qt::NoBrush ? plainLabels_.color() : QColor(Qt::black));
    for (int i = 0; i < labels.size(); ++i) {
        const int at = axis->isReverse() ? int(labels.size()) - 1 - i : i;
        const double x = area.left() + (at + 0.5) * slot;
        if (alternate_) {
            // Two slots wide: neighbours on the same row are two categories apart.
            const QRectF box(x - slot, top + (i % 2) * fm.height(), 2 * slot, fm.height());
            p.drawText(
                box, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(labels[i], Qt::ElideRight, int(2 * slot) - 4));
            continue;
        }
        const QStringList lines = WrapChartLabel(labels[i], fm, int(slot) - 4);
        for (int k = 0; k < lines.size() && k < rows; ++k)
            p.drawText(QRectF(x - slot / 2, top + k * fm.height(), slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                lines[k]);
    }
    if (!axis->titleText().isEmpty()) {
        p.setFont(axis->titleFont());
        const QFontMetrics tm(axis->titleFont());
        p.drawText(QRectF(area.left(), top + rows * fm.height() + 2, area.width(), tm.height()),
            Qt::AlignHCenter | Qt::AlignTop, axis->titleText());
    }
}

void Chart::paintPointLabels(QPainter& p) const
{
    for (const Entry& e : entries_) {
        const auto* xy = qobject_cast<const QXYSeries*>(e.series);
        if (!xy || !xy->isVisible() || !xy->property(kPointLabels).isValid())
            continue;
        const QStringList labels = xy->property(kPointLabels).toStringList();
        const QList<double> sizes = xy->property(kPointSizes).value<QList<double>>();
        p.save();
        p.setClipRect(chart()->plotArea());
        p.setFont(chart()->font());
        const QFontMetricsF metrics(p.font());
        for (int i = 0; i < xy->count() && i < labels.size(); ++i) {
            const QPointF at = chart()->mapToPosition(xy->at(i), const_cast<QXYSeries*>(xy));
            const QVariant c = xy->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color);
            p.setPen((c.isValid() ? c.value<QColor>() : xy->color()).darker(160));
            const double half = (i < sizes.size() ? sizes[i] : 8) / 2;
            p.drawText(QPointF(at.x() - metrics.horizontalAdvance(labels[i]) / 2, at.y() - half - 3), labels[i]);
        }
        p.restore();
    }
}

namespace
{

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

void Chart::paintBars(QPainter& p) const
{
    paintAlternateLabels(p);
    if (drawnLabelRows() == 0 && overLayer_)
        paintHiddenCategoryLabels(p, *chart(), qobject_cast<QBarCategoryAxis*>(axes_[int(Axis::Bottom)]), *overLayer_);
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
    for (QAbstractSeries* s : chart()->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars || !bars->isVisible())
            continue;
        const bool horizontal = horizontalBars(s);
        const auto at
            = [&](double c, double v) { return chart()->mapToPosition(horizontal ? QPointF(v, c) : QPointF(c, v), s); };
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
    p.setClipRect(
        chart()->plotArea().adjusted(std::min(0.0, d.offset.x() * layers) - 1, std::min(0.0, d.offset.y() * layers) - 1,
            std::max(0.0, d.offset.x() * layers) + 1, std::max(0.0, d.offset.y() * layers) + 1));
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

void Chart::clearSeries()
{
    chart()->removeAllSeries();
    entries_.clear();
    barGroup_[0] = barGroup_[1] = nullptr;
    for (QAbstractAxis*& a : axes_) {
        if (a) {
            // Deleted later: the chart removes the axis's drawing only when its own events have run,
            // and an axis deleted at once left its title and grid lines on the chart.
            chart()->removeAxis(a);
            a->deleteLater();
            a = nullptr;
        }
    }
}

void Chart::setAxis(Axis which, QAbstractAxis* replacement)
{
    QAbstractAxis*& slot = axes_[int(which)];
    if (slot == replacement)
        return;
    if (slot) {
        chart()->removeAxis(slot);
        slot->deleteLater();
    }
    slot = replacement;
    // A new axis has no title until one is given.
    givenAxisTitles_[int(which)].clear();
    axisTitleLeftOut_[int(which)] = false;
    if (slot)
        chart()->addAxis(slot, alignmentOf(which));
    // Labels drawn by the layer for a category axis that went: the plain margins come back.
    if (which == Axis::Bottom && drawn_ && !qobject_cast<QBarCategoryAxis*>(replacement))
        applyAlternate();
}

QAbstractAxis* Chart::ensureValueAxis(Axis which)
{
    if (auto* v = qobject_cast<QValueAxis*>(axes_[int(which)]))
        return v;
    // A circular chart has its two axes from its radar series.
    if (polar_)
        return nullptr;
    setAxis(which, new QValueAxis);
    return axes_[int(which)];
}

QAbstractAxis* Chart::ensureCategoryAxis(Axis which, const QStringList& categories)
{
    auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]);
    if (!c) {
        c = new QBarCategoryAxis;
        // Qt elides every label of a category axis standing on the side once it holds a few dozen
        // categories, although each fits its row: the labels stay whole there.
        if (which == Axis::Left || which == Axis::Right)
            c->setTruncateLabels(false);
        setAxis(which, c);
        if (which == Axis::Bottom && wrap_) {
            // A new axis: its rows are counted again once it holds its labels.
            c->setTruncateLabels(false);
            wrapRows_ = 1;
            wrapTurned_ = false;
        }
        if ((alternate_ || wrap_) && which == Axis::Bottom)
            applyAlternate();
    }
    for (const QString& cat : categories)
        if (!c->categories().contains(cat))
            c->append(cat);
    if (which == Axis::Bottom && wrap_)
        updateWrappedRows();
    return c;
}

void Chart::attach(QAbstractSeries* series, QAbstractAxis* horizontal, QAbstractAxis* vertical)
{
    chart()->addSeries(series);
    if (horizontal)
        series->attachAxis(horizontal);
    if (vertical)
        series->attachAxis(vertical);
}

QColor Chart::paletteColor(int index) const
{
    if (palette_ > 0) {
        const QList<WinColor> colors = ChartPaletteColors(palette_);
        if (!colors.isEmpty())
            return toQColor(colors[index % colors.size()]);
    }
    return toQColor(GetSeriesColor(0, index + 1));
}

namespace
{

    const char* const kColorEach = "vxColorEach";

    bool isColorEach(const QAbstractSeries* s)
    {
        return s->property(kColorEach).toBool();
    }

    const char* const kCategoryLine = "vxCategoryLine";
    const char* const kRadar = "vxRadar";
    const char* const kRadarColor = "vxRadarColor";

    // The line of a radar series (the area's upper line when filled); it closes on its first point.
    const QXYSeries* radarLine(const QAbstractSeries* s)
    {
        if (auto* area = qobject_cast<const QAreaSeries*>(s))
            return area->upperSeries();
        return qobject_cast<const QXYSeries*>(s);
    }

    void setRadarSeriesColor(QAbstractSeries* s, const QColor& color, bool fill, int transparency)
    {
        s->setProperty(kRadarColor, color);
        QPen pen(color);
        pen.setWidth(2);
        if (auto* area = qobject_cast<QAreaSeries*>(s)) {
            QColor inside = color;
            inside.setAlphaF(fill ? 1.0 - transparency / 100.0 : 0.0);
            area->setPen(pen);
            area->setBrush(inside);
        } else if (auto* line = qobject_cast<QLineSeries*>(s)) {
            line->setPen(pen);
        }
    }

} // namespace

void Chart::addBarSeries(
    const QString& title, const QStringList& categories, const QList<double>& values, bool horizontal, bool colorEach)
{
    usePolar(false);
    QAbstractBarSeries* series = nullptr;
    QBarSet* own = nullptr;
    if (colorEach) {
        // One set per point, holding its value at its own category only: every bar its own colour.
        series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                            : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
        series->setProperty(kColorEach, true);
        for (int i = 0; i < values.size(); ++i) {
            auto* set = new QBarSet(i < categories.size() ? categories[i] : QString());
            for (int j = 0; j < values.size(); ++j)
                set->append(j == i ? values[i] : 0.0);
            set->setColor(paletteColor(i));
            set->setBorderColor(paletteColor(i).darker(118));
            series->append(set);
        }
        series->setName(title);
    } else {
        own = new QBarSet(title);
        for (double v : values)
            own->append(v);
        own->setColor(paletteColor(seriesCount()));
        own->setSelectedColor(Qt::black);
        // Bars of one orientation share a series, so that they stand side by side or stacked.
        QAbstractBarSeries*& group = barGroup_[horizontal ? 1 : 0];
        if (group) {
            group->append(own);
            if (horizontal)
                ensureCategoryAxis(Axis::Left, categories);
            else
                ensureCategoryAxis(Axis::Bottom, categories);
            entries_.append({ group, own });
            applyBarLook();
            return;
        }
        switch (barLayout_) {
        case BarLayout::Stacked:
            series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
            break;
        case BarLayout::Percent:
            series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalPercentBarSeries)
                                : static_cast<QAbstractBarSeries*>(new QPercentBarSeries);
            break;
        case BarLayout::SideBySide:
            series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                : static_cast<QAbstractBarSeries*>(new QBarSeries);
            break;
        }
        series->append(own);
        series->setName(title);
        group = series;
    }
    series->setLabelsVisible(marks_);
    if (horizontal)
        attach(series, ensureValueAxis(Axis::Bottom), ensureCategoryAxis(Axis::Left, categories));
    else
        attach(series, ensureCategoryAxis(Axis::Bottom, categories), ensureValueAxis(Axis::Left));
    entries_.append({ series, own });
    connectClicks(series);
    applyBarLook();
}

int Chart::entryOf(const QAbstractSeries* series, const QBarSet* set) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].series == series && (!entries_[i].set || !set || entries_[i].set == set))
            return i;
    return -1;
}

void Chart::connectClicks(QAbstractSeries* series)
{
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        connect(bars, &QAbstractBarSeries::clicked, this, [this, bars](int i, QBarSet* set) {
            emit pointClicked(entryOf(bars, set), i, Qt::LeftButton, QCursor::pos());
        });
        connect(bars, &QAbstractBarSeries::hovered, this, [this, bars](bool on, int i, QBarSet* set) {
            hoveredSeries_ = on ? entryOf(bars, set) : -1;
            hoveredPoint_ = on ? i : -1;
        });
    } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        connect(pie, &QPieSeries::clicked, this, [this, pie](QPieSlice* slice) {
            emit pointClicked(entryOf(pie, nullptr), int(pie->slices().indexOf(slice)), Qt::LeftButton, QCursor::pos());
        });
        connect(pie, &QPieSeries::hovered, this, [this, pie](QPieSlice* slice, bool on) {
            hoveredSeries_ = on ? entryOf(pie, nullptr) : -1;
            hoveredPoint_ = on ? int(pie->slices().indexOf(slice)) : -1;
        });
    } else {
        // Lines over labelled points and radar lines: the point nearest the click.
        auto* xy = qobject_cast<QXYSeries*>(series);
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            xy = area->upperSeries();
        if (!xy)
            return;
        const auto pointAt = [this, series](const QPointF& p) {
            const int n = pointCount(entryOf(series, nullptr));
            const int i = int(std::lround(p.x()));
            return n > 0 ? (i % n + n) % n : -1;
        };
        const auto clicked = [this, series, pointAt](const QPointF& p) {
            emit pointClicked(entryOf(series, nullptr), pointAt(p), Qt::LeftButton, QCursor::pos());
        };
        const auto hovered = [this, series, pointAt](const QPointF& p, bool on) {
            hoveredSeries_ = on ? entryOf(series, nullptr) : -1;
            hoveredPoint_ = on ? pointAt(p) : -1;
        };
        if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            connect(area, &QAreaSeries::clicked, this, clicked);
            connect(area, &QAreaSeries::hovered, this, hovered);
        } else {
            connect(xy, &QXYSeries::clicked, this, clicked);
            connect(xy, &QXYSeries::hovered, this, hovered);
        }
    }
}

void Chart::contextMenuEvent(QContextMenuEvent* event)
{
    if (hoveredSeries_ >= 0 && hoveredPoint_ >= 0) {
        emit pointClicked(hoveredSeries_, hoveredPoint_, Qt::RightButton, event->globalPos());
        event->accept();
        return;
    }
    QChartView::contextMenuEvent(event);
}

void Chart::addLineSeries(const QString& title, const QList<QPointF>& points)
{
    usePolar(false);
    auto* series = new QLineSeries;
    series->setName(title);
    series->append(points);
    series->setColor(paletteColor(seriesCount()));
    series->setPointLabelsVisible(marks_);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    attach(series, ensureValueAxis(Axis::Bottom), ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
    applyLineMarkers();
}

void Chart::addCategoryLineSeries(const QString& title, const QStringList& labels, const QList<double>& values)
{
    usePolar(false);
    auto* series = new QLineSeries;
    series->setName(title);
    series->setProperty(kCategoryLine, true);
    for (int i = 0; i < values.size(); ++i)
        series->append(i, values[i]);
    series->setColor(paletteColor(seriesCount()));
    series->setPointLabelsVisible(marks_);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    attach(series, ensureCategoryAxis(Axis::Bottom, labels), ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
    connectClicks(series);
    applyLineMarkers();
}

void Chart::addPointSeries(const QString& title, const QList<QPointF>& points, const QStringList& labels,
    const QList<QColor>& colors, const QList<double>& sizes)
{
    usePolar(false);
    auto* series = new QScatterSeries;
    series->setName(title);
    series->append(points);
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(8);
    series->setColor(paletteColor(seriesCount()));
    series->setBorderColor(Qt::transparent);
    QList<double> kept;
    for (int i = 0; i < points.size(); ++i) {
        QHash<QXYSeries::PointConfiguration, QVariant> look;
        if (i < colors.size() && colors[i].isValid())
            look.insert(QXYSeries::PointConfiguration::Color, colors[i]);
        if (i < sizes.size() && sizes[i] > 0 && std::isfinite(sizes[i])) {
            // A mark larger than a chart is no mark (a page from elsewhere may say anything).
            const double size = std::min(sizes[i], 400.0);
            look.insert(QXYSeries::PointConfiguration::Size, size);
            kept.append(size);
        } else if (!sizes.isEmpty()) {
            kept.append(8);
        }
        if (!look.isEmpty())
            series->setPointConfiguration(i, look);
    }
    series->setProperty(kPointLabels, labels.mid(0, points.size()));
    series->setProperty(kPointSizes, QVariant::fromValue(kept));
    attach(series, ensureValueAxis(Axis::Bottom), ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
    connectClicks(series);
    ensureLayers();
    overLayer_->update();
}

void Chart::addRadarSeries(const QString& title, const QStringList& labels, const QList<double>& values)
{
    usePolar(true);
    auto* polar = static_cast<QPolarChart*>(chart());
    // The angular axis runs once round the labels, each at its own position.
    auto* angular = qobject_cast<QCategoryAxis*>(axes_[int(Axis::Bottom)]);
    if (!angular) {
        angular = new QCategoryAxis;
        angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
        axes_[int(Axis::Bottom)] = angular;
    }
    if (angular->count() < labels.size()) {
        for (const QString& label : angular->categoriesLabels())
            angular->remove(label);
        for (int i = 0; i < labels.size(); ++i)
            angular->append(labels[i].isEmpty() ? QStringLiteral(" ").repeated(i + 1) : labels[i], i);
        angular->setRange(0, qMax(1, int(labels.size())));
        angular->setStartValue(0);
    }
    auto* radial = qobject_cast<QValueAxis*>(axes_[int(Axis::Left)]);
    if (!radial) {
        radial = new QValueAxis;
        polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
        axes_[int(Axis::Left)] = radial;
    }
    auto* line = new QLineSeries;
    line->setName(title);
    for (int i = 0; i < values.size(); ++i)
        line->append(i, values[i]);
    if (!values.isEmpty())
        line->append(values.size(), values.first());
    const QColor color = paletteColor(seriesCount());
    QAbstractSeries* series = line;
    if (radarFill_) {
        auto* area = new QAreaSeries(line);
        line->setParent(area);
        area->setName(title);
        series = area;
    }
    series->setProperty(kRadar, true);
    polar->addSeries(series);
    series->attachAxis(angular);
    series->attachAxis(radial);
    entries_.append({ series, nullptr });
    setRadarSeriesColor(series, color, radarFill_, radarTransparency_);
    connectClicks(series);
    double top = 0;
    for (int i = 0; i < entries_.size(); ++i)
        for (double v : seriesData(i).values)
            top = std::max(top, v);
    radial->setRange(0, top > 0 ? top : 1);
}

void Chart::setRadarFill(bool fill, int transparency)
{
    transparency = std::clamp(transparency, 0, 100);
    if (fill == radarFill_ && transparency == radarTransparency_)
        return;
    radarFill_ = fill;
    radarTransparency_ = transparency;
    if (polar_)
        rebuild();
}

void Chart::setBarLayout(BarLayout layout)
{
    if (layout == barLayout_)
        return;
    barLayout_ = layout;
    rebuild();
}

void Chart::setLineMarkersVisible(bool visible)
{
    lineMarkers_ = visible;
    applyLineMarkers();
}

void Chart::applyLineMarkers()
{
    for (int k = 0; k < entries_.size(); ++k) {
        auto* line = qobject_cast<QLineSeries*>(entries_[k].series);
        if (!line)
            continue;
        line->setPointsVisible(lineMarkers_);
        line->setMarkerSize(7);
        line->setLightMarker(lineMarkers_ ? LineMarkerImage((k + 1) % 7, line->color(), 7) : QImage());
    }
}

void Chart::rebuild()
{
    QList<ChartSeriesData> all;
    for (int i = 0; i < entries_.size(); ++i)
        all.append(seriesData(i));
    chart()->removeAllSeries();
    entries_.clear();
    barGroup_[0] = barGroup_[1] = nullptr;
    for (const ChartSeriesData& d : all)
        addSeries(d);
}

void Chart::usePolar(bool polar)
{
    if (polar == polar_)
        return;
    // The circular chart is another chart object: the title, legend and walls go over to it, the
    // series and axes do not.
    QChart* old = chart();
    QChart* next = polar ? new QPolarChart : new QChart;
    next->setTitle(old->title());
    next->setTitleFont(old->titleFont());
    next->legend()->setVisible(old->legend()->isVisible());
    next->legend()->setAlignment(old->legend()->alignment());
    next->setBackgroundRoundness(0);
    next->setPlotAreaBackgroundVisible(old->isPlotAreaBackgroundVisible());
    next->setPlotAreaBackgroundBrush(old->plotAreaBackgroundBrush());
    next->setAnimationOptions(old->animationOptions());
    old->removeAllSeries();
    for (QAbstractAxis* a : old->axes())
        old->removeAxis(a);
    for (QAbstractAxis*& a : axes_) {
        delete a;
        a = nullptr;
    }
    entries_.clear();
    barGroup_[0] = barGroup_[1] = nullptr;
    setChart(next);
    // The painted layers go with the old chart object.
    overLayer_ = underLayer_ = nullptr;
    delete old;
    polar_ = polar;
    ensureLayers();
}

void Chart::addPieSeries(const QString& title, const QStringList& labels, const QList<double>& values, double hole)
{
    usePolar(false);
    auto* series = new QPieSeries;
    series->setName(title);
    for (int i = 0; i < values.size(); ++i) {
        QPieSlice* slice = series->append(i < labels.size() ? labels[i] : QString(), values[i]);
        slice->setProperty("vxLabel", slice->label());
        slice->setColor(paletteColor(i));
    }
    series->setHoleSize(std::clamp(hole, 0.0, 0.9));
    series->setLabelsVisible(marks_);
    chart()->addSeries(series);
    entries_.append({ series, nullptr });
    connectClicks(series);
    applyBarLook();
}

void Chart::addBoxSeries(
    const QString& title, double lowerWhisker, double q1, double median, double q3, double upperWhisker)
{
    usePolar(false);
    auto* series = new QBoxPlotSeries;
    series->setName(title);
    auto* box = new QBoxSet(lowerWhisker, q1, median, q3, upperWhisker, title);
    box->setBrush(QColor(255, 255, 0));
    series->append(box);
    series->setBoxWidth(0.5);
    attach(series, ensureCategoryAxis(Axis::Bottom, { title }), ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
}

int Chart::seriesCount() const
{
    return int(entries_.size());
}

int Chart::pointCount(int index) const
{
    if (index < 0 || index >= entries_.size())
        return 0;
    const Entry& e = entries_[index];
    if (e.set)
        return int(e.set->count());
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
        return bars->count() > 0 ? int(bars->barSets().first()->count()) : 0;
    if (s->property(kRadar).toBool()) {
        const QXYSeries* xy = radarLine(s);
        return xy ? std::max(0, int(xy->count()) - 1) : 0;
    }
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return int(xy->count());
    if (auto* pie = qobject_cast<QPieSeries*>(s))
        return int(pie->count());
    return 0;
}

QColor Chart::seriesColor(int index) const
{
    if (index < 0 || index >= entries_.size())
        return QColor();
    const Entry& e = entries_[index];
    if (e.set)
        return e.set->color();
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
        return bars->count() > 0 ? bars->barSets().first()->color() : QColor();
    if (s->property(kRadar).toBool())
        return s->property(kRadarColor).value<QColor>();
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return xy->color();
    return QColor();
}

ChartSeriesData Chart::seriesData(int index) const
{
    ChartSeriesData d;
    if (index < 0 || index >= entries_.size())
        return d;
    const Entry& e = entries_[index];
    QAbstractSeries* s = e.series;
    d.title = e.set ? e.set->label() : s->name();
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const bool horizontal = qobject_cast<QHorizontalBarSeries*>(s) || qobject_cast<QHorizontalStackedBarSeries*>(s)
            || qobject_cast<QHorizontalPercentBarSeries*>(s);
        d.kind = horizontal ? QStringLiteral("hbar") : QStringLiteral("bar");
        for (QAbstractAxis* ax : bars->attachedAxes())
            if (auto* cat = qobject_cast<QBarCategoryAxis*>(ax))
                d.labels = cat->categories();
        d.colorEach = isColorEach(s);
        const QList<QBarSet*> sets = bars->barSets();
        if (d.colorEach) {
            for (int i = 0; i < sets.size(); ++i) {
                d.values.append(i < sets[i]->count() ? sets[i]->at(i) : 0.0);
                d.colors.append(sets[i]->color());
            }
        } else if (e.set) {
            for (int i = 0; i < e.set->count(); ++i)
                d.values.append(e.set->at(i));
            d.colors.append(e.set->color());
        }
        d.labels = d.labels.mid(0, d.values.size());
    } else if (s->property(kRadar).toBool()) {
        d.kind = QStringLiteral("radar");
        if (auto* angular = qobject_cast<QCategoryAxis*>(axes_[int(Axis::Bottom)]))
            d.labels = angular->categoriesLabels();
        if (const QXYSeries* xy = radarLine(s))
            for (int i = 0; i + 1 < xy->count(); ++i)
                d.values.append(xy->at(i).y());
        d.labels = d.labels.mid(0, d.values.size());
        d.colors.append(seriesColor(index));
    } else if (auto* xy = qobject_cast<QXYSeries*>(s); xy && s->property(kPointLabels).isValid()) {
        d.kind = QStringLiteral("point");
        d.labels = s->property(kPointLabels).toStringList();
        d.sizes = s->property(kPointSizes).value<QList<double>>();
        for (int i = 0; i < xy->count(); ++i) {
            d.values << xy->at(i).x() << xy->at(i).y();
            const QVariant c = xy->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color);
            d.colors.append(c.isValid() ? c.value<QColor>() : xy->color());
        }
    } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
        d.kind = QStringLiteral("line");
        if (s->property(kCategoryLine).toBool()) {
            for (QAbstractAxis* ax : xy->attachedAxes())
                if (auto* cat = qobject_cast<QBarCategoryAxis*>(ax))
                    d.labels = cat->categories();
            for (const QPointF& p : xy->points())
                d.values << p.y();
            d.labels = d.labels.mid(0, d.values.size());
        } else {
            for (const QPointF& p : xy->points())
                d.values << p.x() << p.y();
        }
        d.colors.append(xy->color());
    } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
        d.kind = QStringLiteral("pie");
        for (QPieSlice* slice : pie->slices()) {
            d.labels.append(slice->property("vxLabel").toString());
            d.values.append(slice->value());
            d.colors.append(slice->color());
        }
        d.hole = pie->holeSize();
    }
    return d;
}

void Chart::addSeries(const ChartSeriesData& d)
{
    const QColor first = d.colors.isEmpty() ? QColor() : d.colors.first();
    if (d.kind == QLatin1String("bar") || d.kind == QLatin1String("hbar")) {
        addBarSeries(d.title, d.labels, d.values, d.kind == QLatin1String("hbar"), d.colorEach);
        if (d.colorEach) {
            for (int i = 0; i < d.colors.size(); ++i)
                if (d.colors[i].isValid())
                    setPointColor(seriesCount() - 1, i, d.colors[i]);
        } else if (first.isValid() && entries_.last().set) {
            entries_.last().set->setColor(first);
            entries_.last().set->setBorderColor(first.darker(118));
        }
    } else if (d.kind == QLatin1String("line")) {
        if (!d.labels.isEmpty()) {
            addCategoryLineSeries(d.title, d.labels, d.values);
        } else {
            QList<QPointF> points;
            for (int i = 0; i + 1 < d.values.size(); i += 2)
                points.append(QPointF(d.values[i], d.values[i + 1]));
            addLineSeries(d.title, points);
        }
        if (auto* xy = qobject_cast<QXYSeries*>(entries_.last().series); xy && first.isValid()) {
            xy->setColor(first);
            applyLineMarkers();
        }
    } else if (d.kind == QLatin1String("point")) {
        QList<QPointF> points;
        for (int i = 0; i + 1 < d.values.size(); i += 2)
            points.append(QPointF(d.values[i], d.values[i + 1]));
        addPointSeries(d.title, points, d.labels, d.colors, d.sizes);
    } else if (d.kind == QLatin1String("radar")) {
        addRadarSeries(d.title, d.labels, d.values);
        if (first.isValid())
            setRadarSeriesColor(entries_.last().series, first, radarFill_, radarTransparency_);
    } else if (d.kind == QLatin1String("pie")) {
        addPieSeries(d.title, d.labels, d.values, d.hole);
        for (int i = 0; i < d.colors.size(); ++i)
            if (d.colors[i].isValid())
                setPointColor(seriesCount() - 1, i, d.colors[i]);
    }
}

void Chart::setPalette(int number)
{
    palette_ = (number >= 1 && number <= kChartPaletteCount) ? number : 0;
    for (int k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        QAbstractSeries* s = e.series;
        if (e.set) {
            const QColor c = paletteColor(k);
            e.set->setColor(c);
            e.set->setBorderColor(c.darker(118));
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
            const QList<QBarSet*> sets = bars->barSets();
            for (int i = 0; i < sets.size(); ++i) {
                const QColor c = paletteColor(isColorEach(s) ? i : k);
                sets[i]->setColor(c);
                sets[i]->setBorderColor(c.darker(118));
            }
        } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
            const QList<QPieSlice*> slices = pie->slices();
            for (int i = 0; i < slices.size(); ++i)
                slices[i]->setColor(paletteColor(i));
        } else if (s->property(kRadar).toBool()) {
            setRadarSeriesColor(s, paletteColor(k), radarFill_, radarTransparency_);
        } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
            xy->setColor(paletteColor(k));
        }
    }
    applyLineMarkers();
}

void Chart::setPointColor(int index, int point, const QColor& color)
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return;
    const Entry& e = entries_[index];
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const QList<QBarSet*> sets = bars->barSets();
        if (isColorEach(s)) {
            if (point < sets.size())
                sets[point]->setColor(color);
        } else if (QBarSet* set = e.set) {
            // A single-colour series shows one point in its selected colour.
            set->deselectAllBars();
            if (color != set->color()) {
                set->setSelectedColor(color);
                set->selectBar(point);
            }
        }
    } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
        if (point < pie->count())
            pie->slices()[point]->setColor(color);
    }
}

QColor Chart::pointColor(int index, int point) const
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return QColor();
    const Entry& e = entries_[index];
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        if (isColorEach(s)) {
            const QList<QBarSet*> sets = bars->barSets();
            return point < sets.size() ? sets[point]->color() : QColor();
        }
        if (!e.set)
            return QColor();
        return e.set->selectedBars().contains(point) ? e.set->selectedColor() : e.set->color();
    }
    if (auto* pie = qobject_cast<QPieSeries*>(s))
        return point < pie->count() ? pie->slices()[point]->color() : QColor();
    return seriesColor(index);
}

void Chart::setPiePercentLabels(bool on)
{
    for (QAbstractSeries* s : chart()->series()) {
        auto* pie = qobject_cast<QPieSeries*>(s);
        if (!pie)
            continue;
        for (QPieSlice* slice : pie->slices()) {
            const QString label = slice->property("vxLabel").toString();
            slice->setLabel(
                on ? label + QStringLiteral(" ") + QString::asprintf("%.1f%%", slice->percentage() * 100) : label);
        }
    }
}

void Chart::setCategoryAxisReversed(Axis which, bool reversed)
{
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]))
        c->setReverse(reversed);
}

void Chart::setTitleText(const QString& text)
{
    chart()->setTitle(text);
}
QString Chart::titleText() const
{
    return chart()->title();
}
void Chart::setLegendVisible(bool visible)
{
    chart()->legend()->setVisible(visible);
    // The room of labels drawn by the layer moves between the legend and the margin.
    if (drawn_) {
        chart()->setMargins(plainMargins_);
        chart()->legend()->setContentsMargins(plainLegendMargins_);
        drawn_ = false;
        applyAlternate();
    }
}

void Chart::setAxisTitle(Axis which, const QString& title)
{
    QAbstractAxis* a = axes_[int(which)] ? axes_[int(which)] : ensureValueAxis(which);
    givenAxisTitles_[int(which)] = a ? title : QString();
    axisTitleLeftOut_[int(which)] = false;
    if (a)
        a->setTitleText(title);
    fitAxisTitles();
    // A bottom title drawn by the layer below the label rows takes its room there.
    if (which == Axis::Bottom && drawn_)
        applyAlternate();
}

QString Chart::axisTitle(Axis which) const
{
    if (showsGivenTitle(int(which)))
        return givenAxisTitles_[int(which)];
    return axes_[int(which)] ? axes_[int(which)]->titleText() : QString();
}

bool Chart::showsGivenTitle(int axis) const
{
    const QAbstractAxis* a = axes_[axis];
    const QString& given = givenAxisTitles_[axis];
    return a && !given.isEmpty() && (a->titleText() == given || (axisTitleLeftOut_[axis] && a->titleText().isEmpty()));
}

void Chart::fitAxisTitles()
{
    if (fittingTitles_)
        return;
    fittingTitles_ = true;
    const QRectF area = chart()->plotArea();
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        // A title another caller set on the axis itself is left as it is.
        if (!showsGivenTitle(i))
            continue;
        QAbstractAxis* a = axes_[i];
        // A left or right title runs along the plot's height, a bottom one along its width. Before the
        // first layout there is no plot yet: the title stays.
        const double room = i == int(Axis::Bottom) ? area.width() : area.height();
        const bool fits = room <= 0 || QFontMetricsF(a->titleFont()).horizontalAdvance(givenAxisTitles_[i]) + 4 <= room;
        const QString shown = fits ? givenAxisTitles_[i] : QString();
        axisTitleLeftOut_[i] = !fits;
        if (a->titleText() != shown) {
            a->setTitleText(shown);
            changed = true;
        }
    }
    fittingTitles_ = false;
    if (changed && drawn_)
        applyAlternate();
}

void Chart::setAxisRange(Axis which, double minimum, double maximum)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)))
        v->setRange(minimum, maximum);
}

void Chart::setAxisIncrement(Axis which, double increment)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)); v && increment > 0) {
        v->setTickType(QValueAxis::TicksDynamic);
        v->setTickAnchor(v->min());
        v->setTickInterval(increment);
    }
}

void Chart::setAxisLabelFormat(Axis which, const QString& format)
{
    if (auto* v = qobject_cast<QValueAxis*>(ensureValueAxis(which)))
        v->setLabelFormat(format);
}

QFont Chart::axisLabelFont(Axis which) const
{
    return axes_[int(which)] ? axes_[int(which)]->labelsFont() : chart()->font();
}

void Chart::setAxisLabelFont(Axis which, const QFont& font)
{
    if (axes_[int(which)])
        axes_[int(which)]->setLabelsFont(font);
    if (which == Axis::Bottom && wrap_)
        updateWrappedRows();
}

QStringList Chart::axisLabels(Axis which) const
{
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]))
        return c->categories();
    return QStringList();
}

void Chart::layoutNow() const
{
    // Wrapped labels may ask for room below the plot once its width is known: a second pass lays that
    // out.
    QGraphicsLayout* l = chart()->layout();
    for (int pass = 0; l && pass < 3; ++pass) {
        l->activate();
        if (l->isActivated())
            break;
    }
}

int Chart::axisLength(Axis which) const
{
    layoutNow();
    const QRectF area = chart()->plotArea();
    return int(which == Axis::Bottom ? area.width() : area.height());
}

void Chart::setMarksVisible(bool visible)
{
    marks_ = visible;
    for (QAbstractSeries* s : chart()->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
            bars->setLabelsVisible(visible);
        else if (auto* xy = qobject_cast<QXYSeries*>(s))
            xy->setPointLabelsVisible(visible);
        else if (auto* pie = qobject_cast<QPieSeries*>(s))
            pie->setLabelsVisible(visible);
    }
}

void Chart::setWallColor(const QColor& color)
{
    chart()->setPlotAreaBackgroundBrush(color);
}
QColor Chart::wallColor() const
{
    return chart()->plotAreaBackgroundBrush().color();
}
void Chart::setWallVisible(bool visible)
{
    chart()->setPlotAreaBackgroundVisible(visible);
}

QImage Chart::renderImage(const QSize& size) const
{
    const QSize target = size.isValid() ? size : this->size();
    QImage image(target, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart()->resize(target);
    layoutNow();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    chart()->scene()->render(&p, QRectF(QPointF(0, 0), target), QRectF(QPointF(0, 0), target));
    p.end();
    if (!size.isValid() || size == this->size())
        return image;
    chart()->resize(this->size());
    return image;
}

QByteArray Chart::renderSvg() const
{
    return PaintToSvg(size(), [this](QPainter& p) {
        chart()->scene()->render(&p, QRectF(QPointF(0, 0), size()), QRectF(QPointF(0, 0), size()));
    });
}

void Chart::CopyAsMetafile() const
{
    CopyVectorPicture(renderSvg(), renderImage());
}

} // namespace vx
