// Chart on Qt Charts.
#include "common/ui/Chart.h"

#include "common/ui/Colors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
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
            chart()->removeAxis(a);
            delete a;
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
        delete slot;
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

void Chart::addBarSeries(
    const QString& title, const QStringList& categories, const QList<double>& values, bool horizontal)
{
    auto* set = new QBarSet(title);
    for (double v : values)
        set->append(v);
    set->setColor(toQColor(GetSeriesColor(0, seriesCount() + 1)));
    QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->setName(title);
    series->append(set);
    series->setLabelsVisible(marks_);
    if (horizontal)
        attach(series, ensureValueAxis(Axis::Bottom), ensureCategoryAxis(Axis::Left, categories));
    else
        attach(series, ensureCategoryAxis(Axis::Bottom, categories), ensureValueAxis(Axis::Left));
}

void Chart::addLineSeries(const QString& title, const QList<QPointF>& points)
{
    auto* series = new QLineSeries;
    series->setName(title);
    series->append(points);
    series->setColor(toQColor(GetSeriesColor(0, seriesCount() + 1)));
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
        slice->setColor(toQColor(GetSeriesColor(0, i + 1)));
    }
    series->setHoleSize(std::clamp(hole, 0.0, 0.9));
    series->setLabelsVisible(marks_);
    chart()->addSeries(series);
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

} // namespace vx
