// Chart on Qt Charts.
#include "common/ui/Chart.h"

#include "common/ui/ChartPalettes.h"
#include "common/ui/Colors.h"
#include "common/ui/VectorCopy.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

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

Chart::Chart(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundRoundness(0);
    chart()->legend()->setVisible(false);
    chart()->setPlotAreaBackgroundVisible(true);
    chart()->setPlotAreaBackgroundBrush(Qt::white);
}

void Chart::clearSeries()
{
    chart()->removeAllSeries();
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
    if (slot)
        chart()->addAxis(slot, alignmentOf(which));
}

QAbstractAxis* Chart::ensureValueAxis(Axis which)
{
    if (auto* v = qobject_cast<QValueAxis*>(axes_[int(which)]))
        return v;
    setAxis(which, new QValueAxis);
    return axes_[int(which)];
}

QAbstractAxis* Chart::ensureCategoryAxis(Axis which, const QStringList& categories)
{
    auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]);
    if (!c) {
        c = new QBarCategoryAxis;
        setAxis(which, c);
    }
    for (const QString& cat : categories)
        if (!c->categories().contains(cat))
            c->append(cat);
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

} // namespace

void Chart::addBarSeries(
    const QString& title, const QStringList& categories, const QList<double>& values, bool horizontal, bool colorEach)
{
    QAbstractBarSeries* series = nullptr;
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
    } else {
        auto* set = new QBarSet(title);
        for (double v : values)
            set->append(v);
        set->setColor(paletteColor(seriesCount()));
        set->setSelectedColor(Qt::black);
        series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
        series->append(set);
    }
    series->setName(title);
    series->setLabelsVisible(marks_);
    if (horizontal)
        attach(series, ensureValueAxis(Axis::Bottom), ensureCategoryAxis(Axis::Left, categories));
    else
        attach(series, ensureCategoryAxis(Axis::Bottom, categories), ensureValueAxis(Axis::Left));
    connectClicks(series);
}

void Chart::connectClicks(QAbstractSeries* series)
{
    const auto index = [this, series] { return int(chart()->series().indexOf(series)); };
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        connect(bars, &QAbstractBarSeries::clicked, this, [this, index](int i, QBarSet*) {
            emit pointClicked(index(), i, Qt::LeftButton, QCursor::pos());
        });
        connect(bars, &QAbstractBarSeries::hovered, this, [this, index](bool on, int i, QBarSet*) {
            hoveredSeries_ = on ? index() : -1;
            hoveredPoint_ = on ? i : -1;
        });
    } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        connect(pie, &QPieSeries::clicked, this, [this, index, pie](QPieSlice* slice) {
            emit pointClicked(index(), int(pie->slices().indexOf(slice)), Qt::LeftButton, QCursor::pos());
        });
        connect(pie, &QPieSeries::hovered, this, [this, index, pie](QPieSlice* slice, bool on) {
            hoveredSeries_ = on ? index() : -1;
            hoveredPoint_ = on ? int(pie->slices().indexOf(slice)) : -1;
        });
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
    auto* series = new QLineSeries;
    series->setName(title);
    series->append(points);
    series->setColor(paletteColor(seriesCount()));
    series->setPointLabelsVisible(marks_);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    attach(series, ensureValueAxis(Axis::Bottom), ensureValueAxis(Axis::Left));
}

void Chart::addPieSeries(const QString& title, const QStringList& labels, const QList<double>& values, double hole)
{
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
    connectClicks(series);
}

void Chart::addBoxSeries(
    const QString& title, double lowerWhisker, double q1, double median, double q3, double upperWhisker)
{
    auto* series = new QBoxPlotSeries;
    series->setName(title);
    auto* box = new QBoxSet(lowerWhisker, q1, median, q3, upperWhisker, title);
    box->setBrush(QColor(255, 255, 0));
    series->append(box);
    series->setBoxWidth(0.5);
    attach(series, ensureCategoryAxis(Axis::Bottom, { title }), ensureValueAxis(Axis::Left));
}

int Chart::seriesCount() const
{
    return int(chart()->series().size());
}

int Chart::pointCount(int index) const
{
    const QList<QAbstractSeries*> all = chart()->series();
    if (index < 0 || index >= all.size())
        return 0;
    QAbstractSeries* s = all[index];
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
        return bars->count() > 0 ? int(bars->barSets().first()->count()) : 0;
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return int(xy->count());
    if (auto* pie = qobject_cast<QPieSeries*>(s))
        return int(pie->count());
    return 0;
}

QColor Chart::seriesColor(int index) const
{
    const QList<QAbstractSeries*> all = chart()->series();
    if (index < 0 || index >= all.size())
        return QColor();
    QAbstractSeries* s = all[index];
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
        return bars->count() > 0 ? bars->barSets().first()->color() : QColor();
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return xy->color();
    return QColor();
}

ChartSeriesData Chart::seriesData(int index) const
{
    ChartSeriesData d;
    const QList<QAbstractSeries*> all = chart()->series();
    if (index < 0 || index >= all.size())
        return d;
    QAbstractSeries* s = all[index];
    d.title = s->name();
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const bool horizontal
            = qobject_cast<QHorizontalBarSeries*>(s) || qobject_cast<QHorizontalStackedBarSeries*>(s);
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
        } else if (!sets.isEmpty()) {
            for (int i = 0; i < sets.first()->count(); ++i)
                d.values.append(sets.first()->at(i));
            d.colors.append(sets.first()->color());
        }
        d.labels = d.labels.mid(0, d.values.size());
    } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
        d.kind = QStringLiteral("line");
        for (const QPointF& p : xy->points())
            d.values << p.x() << p.y();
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
    if (d.kind == QLatin1String("bar") || d.kind == QLatin1String("hbar")) {
        addBarSeries(d.title, d.labels, d.values, d.kind == QLatin1String("hbar"), d.colorEach);
        if (d.colorEach) {
            for (int i = 0; i < d.colors.size(); ++i)
                if (d.colors[i].isValid())
                    setPointColor(seriesCount() - 1, i, d.colors[i]);
        } else if (!d.colors.isEmpty() && d.colors.first().isValid()) {
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(chart()->series().last()); bars && bars->count() > 0)
                bars->barSets().first()->setColor(d.colors.first());
        }
    } else if (d.kind == QLatin1String("line")) {
        QList<QPointF> points;
        for (int i = 0; i + 1 < d.values.size(); i += 2)
            points.append(QPointF(d.values[i], d.values[i + 1]));
        addLineSeries(d.title, points);
        if (auto* xy = qobject_cast<QXYSeries*>(chart()->series().last()); xy && !d.colors.isEmpty() && d.colors.first().isValid())
            xy->setColor(d.colors.first());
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
    const QList<QAbstractSeries*> all = chart()->series();
    for (int k = 0; k < all.size(); ++k) {
        QAbstractSeries* s = all[k];
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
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
        } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
            xy->setColor(paletteColor(k));
        }
    }
}

void Chart::setPointColor(int index, int point, const QColor& color)
{
    const QList<QAbstractSeries*> all = chart()->series();
    if (index < 0 || index >= all.size() || point < 0)
        return;
    QAbstractSeries* s = all[index];
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const QList<QBarSet*> sets = bars->barSets();
        if (isColorEach(s)) {
            if (point < sets.size())
                sets[point]->setColor(color);
        } else if (!sets.isEmpty()) {
            // A single-colour series shows one point in its selected colour.
            sets.first()->deselectAllBars();
            if (color != sets.first()->color()) {
                sets.first()->setSelectedColor(color);
                sets.first()->selectBar(point);
            }
        }
    } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
        if (point < pie->count())
            pie->slices()[point]->setColor(color);
    }
}

QColor Chart::pointColor(int index, int point) const
{
    const QList<QAbstractSeries*> all = chart()->series();
    if (index < 0 || index >= all.size() || point < 0)
        return QColor();
    QAbstractSeries* s = all[index];
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const QList<QBarSet*> sets = bars->barSets();
        if (isColorEach(s))
            return point < sets.size() ? sets[point]->color() : QColor();
        if (sets.isEmpty())
            return QColor();
        return sets.first()->selectedBars().contains(point) ? sets.first()->selectedColor() : sets.first()->color();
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
            slice->setLabel(on ? label + QStringLiteral(" ") + QString::asprintf("%.1f%%", slice->percentage() * 100)
                               : label);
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
}

void Chart::setAxisTitle(Axis which, const QString& title)
{
    QAbstractAxis* a = axes_[int(which)] ? axes_[int(which)] : ensureValueAxis(which);
    a->setTitleText(title);
}

QString Chart::axisTitle(Axis which) const
{
    return axes_[int(which)] ? axes_[int(which)]->titleText() : QString();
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
}

QStringList Chart::axisLabels(Axis which) const
{
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axes_[int(which)]))
        return c->categories();
    return QStringList();
}

void Chart::layoutNow() const
{
    if (QGraphicsLayout* l = chart()->layout())
        l->activate();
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
