// Chart on Qt Charts.
#include "common/ui/Chart.h"

#include "common/look/ChartPalettes.h"
#include "common/look/Colors.h"
#include "common/ui/ChartExport.h"
#include "common/ui/VectorCopy.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QClipboard>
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

// Draws one line marker on a transparent square of size pixels, filled with the colour and
// outlined a little darker. The style is brought into 0 to 6, and negative numbers wrap too: 8
// gives 1, the square, and -1 gives 6, the diagonal cross. Style 0 falls to the default case, the
// circle.
QImage LineMarkerImage(int style, const QColor& color, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    // The last pixel's coordinate and the centre: for a size of 7, e is 6 and m is 3. The
    // rectangle and the ellipse are inset by half a pixel to leave their outline room inside the
    // image.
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
        // A cross has no area for the brush to fill, so a thicker pen in the plain colour replaces
        // the dark outline pen.
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(m, 0), QPointF(m, e));
        p.drawLine(QPointF(0, m), QPointF(e, m));
        break;
    case 4: {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.4 of it, which
        // makes five points. The start at -90 degrees puts the first point at the top, because y
        // grows downwards.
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
    layers_.ensure();
}

// removeAllSeries deletes the series objects, so the pointers held in entries_ and barGroup_ have
// to be dropped with them. The axes go too, unlike in rebuild, which keeps them for the series it
// puts back.
void Chart::clearSeries()
{
    chart()->removeAllSeries();
    entries_.clear();
    barGroup_[0] = barGroup_[1] = nullptr;
    axes_.removeAll();
}

// The series joins the chart first, because Qt attaches an axis only to a series that is already
// on the same chart. A null axis is passed over.
void Chart::attach(QAbstractSeries* series, QAbstractAxis* horizontal, QAbstractAxis* vertical)
{
    chart()->addSeries(series);
    if (horizontal)
        series->attachAxis(horizontal);
    if (vertical)
        series->attachAxis(vertical);
}

// Colours repeat when the palette runs out: with 5 colours, index 7 gives colour 2. With palette
// 0, or a palette that yields no colours, the colour comes from GetSeriesColor, which is asked
// with a number one higher than the index.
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

    // These names are dynamic properties on the Qt series objects. They hold what the Qt class
    // alone does not tell, and seriesData reads them to recover how a series was made.
    const char* const kColorEach = "vxColorEach";
    // A colour-each series: per bar, the index of the set that holds it.
    const char* const kSetOfBar = "vxSetOfBar";

    bool isColorEach(const QAbstractSeries* s)
    {
        return s->property(kColorEach).toBool();
    }

    QList<int> setOfBar(const QAbstractSeries* s)
    {
        return s->property(kSetOfBar).value<QList<int>>();
    }

    QColor barBorder(const QColor& color)
    {
        // White bars keep a white outline: darker, it striped thin white bars grey.
        return color == QColor(Qt::white) ? color : color.darker(118);
    }

    // The set starts with a 0 for each bar of the series, because replace can only change a value
    // at a place that exists. In a stack the zeros take no height, so the other sets' bars show at
    // those places.
    QBarSet* colourSet(const QString& label, const QColor& color, qsizetype bars)
    {
        auto* set = new QBarSet(label);
        set->append(QList<qreal>(bars, 0.0));
        set->setColor(color);
        set->setBorderColor(barBorder(color));
        set->setLabelColor(Qt::black);
        return set;
    }

    // Up to this many bars, each bar of a colour-each series has a set of its own (the legend names each
    // bar); beyond, the bars of one colour share a set.
    constexpr int kBarsWithTheirOwnSet = 300;

    // Colour-each bars, stacked so that each place shows its one bar: a set per bar, or beyond
    // kBarsWithTheirOwnSet one set per colour, each holding the values of its bars at their places and 0
    // elsewhere. (A set per bar holds a value at every place: the silhouettes of some five thousand cases
    // made 25 million bar items and took all the memory.)
    void fillColorEach(
        QAbstractBarSeries* series, const QStringList& categories, const QList<double>& values, const QList<QColor>& colors)
    {
        // This deletes the old sets with their values. A caller that refills a series must copy
        // the values out first, as setPalette does through seriesData.
        series->clear();
        const bool ownSets = values.size() <= kBarsWithTheirOwnSet;
        QList<QBarSet*> sets;
        QHash<QRgb, int> setOfColor;
        QList<int> setOf;
        setOf.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QColor color = colors.value(i);
            // With sets of their own, -1 forces a new set for each bar. Otherwise the colour is
            // looked up: bars coloured red, blue, red give setOf 0, 1, 0 and two sets. A shared
            // set carries the label of the first bar that had its colour.
            int k = ownSets ? -1 : setOfColor.value(color.rgba(), -1);
            if (k < 0) {
                k = int(sets.size());
                sets << colourSet(categories.value(i), color, values.size());
                if (!ownSets)
                    setOfColor.insert(color.rgba(), k);
            }
            setOf << k;
            sets[k]->replace(i, values[i]);
        }
        series->append(sets);
        // seriesData, pointColor and setPointColor find a bar's set through this list, so it must
        // be stored anew whenever bars change sets.
        series->setProperty(kSetOfBar, QVariant::fromValue(setOf));
    }

    // Marks a line whose x values are category positions 0, 1, 2 and so on. seriesData then hands
    // out the y values with the labels instead of x and y pairs.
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

    // Colours a radar series in either form, line or filled area. The colour is also kept as a
    // property, from which seriesColor reads it back the same way for both. Transparency is a
    // percentage: 30 fills the area at 0.7 opacity, and without fill the inside is fully
    // transparent.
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

void Chart::addBarSeries(const QString& title, const QStringList& categories, const QList<double>& values,
    bool horizontal, bool colorEach, const QList<QColor>& colors)
{
    // Comes before anything is created: a change from the circular chart throws away the present
    // series, and the colour index and bar groups below must reflect that.
    usePolar(false);
    QAbstractBarSeries* series = nullptr;
    QBarSet* own = nullptr;
    if (colorEach) {
        // Every bar its own colour: the palette's, or the one given.
        series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                            : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
        series->setProperty(kColorEach, true);
        // A bar without a valid colour of its own takes the palette colour of its position, so the
        // given list may be shorter than the values or have gaps.
        QList<QColor> shown;
        shown.reserve(values.size());
        for (int i = 0; i < values.size(); ++i)
            shown << (i < colors.size() && colors[i].isValid() ? colors[i] : paletteColor(i));
        fillColorEach(series, categories, values, shown);
        series->setName(title);
    } else {
        own = new QBarSet(title);
        for (double v : values)
            own->append(v);
        // The entry is not appended yet, so seriesCount is the index this one will get.
        own->setColor(paletteColor(seriesCount()));
        own->setSelectedColor(Qt::black);
        // Bars of one orientation share a series, so that they stand side by side or stacked.
        QAbstractBarSeries*& group = barGroup_[horizontal ? 1 : 0];
        // The set joins the existing series, whose layout, axes and click connections already
        // stand. Only the categories are passed on again and an entry is added, so one Qt series
        // can stand behind several entries that differ in their set.
        if (group) {
            own->setLabelColor(Qt::black);
            group->append(own);
            if (horizontal)
                axes_.ensureCategoryAxis(Axis::Left, categories);
            else
                axes_.ensureCategoryAxis(Axis::Bottom, categories);
            entries_.append({ group, own });
            layers_.apply();
            return;
        }
        // The layout decides the class of the Qt series and is read only when a group is started.
        // That is why setBarLayout has to rebuild the chart.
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
        // group is a reference into barGroup_, so this makes the new series the one that later
        // bars of this orientation join.
        group = series;
    }
    series->setLabelsVisible(marks_);
    // Marks stand beyond the bars' tips in black: Qt's own white ones inside the bars vanished on the
    // white plot beside bars too short to hold them.
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    for (QBarSet* set : series->barSets())
        set->setLabelColor(Qt::black);
    // Horizontal bars swap the axes: values run along the bottom and categories along the left.
    if (horizontal)
        attach(series, axes_.ensureValueAxis(Axis::Bottom), axes_.ensureCategoryAxis(Axis::Left, categories));
    else
        attach(series, axes_.ensureCategoryAxis(Axis::Bottom, categories), axes_.ensureValueAxis(Axis::Left));
    // own is null for colour-each bars. Other methods tell the two kinds of bar entry apart by
    // this: with a set the entry is that one set, without one it is the whole series.
    entries_.append({ series, own });
    connectClicks(series);
    layers_.apply();
}

// A missing set on either side counts as a match. A click on whichever set of a colour-each series
// therefore finds its one entry, and a null set finds the first entry of the series. Bars that
// share a series are told apart by their set. The result is -1 when nothing fits.
int Chart::entryOf(const QAbstractSeries* series, const QBarSet* set) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].series == series && (!entries_[i].set || !set || entries_[i].set == set))
            return i;
    return -1;
}

// Turns the signals of the different Qt series into pointClicked with an entry index and a point
// index, and keeps the hovered point for contextMenuEvent. The handlers hold the series pointer
// and look up the entry when the signal comes, so no index is stored that could go out of date.
void Chart::connectClicks(QAbstractSeries* series)
{
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        connect(bars, &QAbstractBarSeries::clicked, this, [this, bars](int i, QBarSet* set) {
            emit pointClicked(entryOf(bars, set), i, Qt::LeftButton, QCursor::pos());
        });
        connect(bars, &QAbstractBarSeries::hovered, this, [this, bars](bool on, int i, QBarSet* set) {
            // Leaving a bar resets both numbers to -1, which contextMenuEvent reads as no point
            // under the mouse.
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
        // A filled radar has its points in the upper line, but the area is what the user hits, so
        // the signals are taken from the area further down.
        if (auto* area = qobject_cast<QAreaSeries*>(series))
            xy = area->upperSeries();
        if (!xy)
            return;
        // Category and radar lines place point i at x = i, so rounding x gives the index. The
        // remainder folds the radar's closing point back onto the first: with 5 points, x = 5
        // gives 0 and x = -1 gives 4. Without points the result is -1.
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

// The series signals report the left button, so a right click is built here from the point last
// hovered. When no point is hovered the event goes to the base class.
void Chart::contextMenuEvent(QContextMenuEvent* event)
{
    if (hoveredSeries_ >= 0 && hoveredPoint_ >= 0) {
        emit pointClicked(hoveredSeries_, hoveredPoint_, Qt::RightButton, event->globalPos());
        event->accept();
        return;
    }
    QChartView::contextMenuEvent(event);
}

// A line through free x and y values, with a value axis on both sides. It has no labels and no
// category mark, which is how seriesData and addSeries tell it from a category line.
void Chart::addLineSeries(const QString& title, const QList<QPointF>& points)
{
    usePolar(false);
    auto* series = new QLineSeries;
    series->setName(title);
    series->append(points);
    series->setColor(paletteColor(seriesCount()));
    series->setPointLabelsVisible(marks_);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    attach(series, axes_.ensureValueAxis(Axis::Bottom), axes_.ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
    // Runs after the entry is appended, because it walks entries_ and takes the marker's shape
    // from the position there.
    applyLineMarkers();
}

// Each value stands at the x of its index, which is also the position of its label on the category
// axis. Clicks are turned back into a point index on that assumption.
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
    attach(series, axes_.ensureCategoryAxis(Axis::Bottom, labels), axes_.ensureValueAxis(Axis::Left));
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
    // When sizes are given, this list gets one number per point, so it stays in step with the
    // points. Sizes 12, -1 and 900 are kept as 12, 8 and 400. Without sizes it stays empty.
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
            // The same 8 as the series' marker size, which such a point is drawn with because it
            // gets no size of its own.
            kept.append(8);
        }
        if (!look.isEmpty())
            series->setPointConfiguration(i, look);
    }
    // The presence of this property is what makes seriesData report the series as points rather
    // than as a line, so it is set even when there are no labels.
    series->setProperty(kChartPointLabels, labels.mid(0, points.size()));
    series->setProperty(kChartPointSizes, QVariant::fromValue(kept));
    attach(series, axes_.ensureValueAxis(Axis::Bottom), axes_.ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
    connectClicks(series);
    layers_.ensure();
    layers_.update();
}

void Chart::addRadarSeries(const QString& title, const QStringList& labels, const QList<double>& values)
{
    usePolar(true);
    // The cast holds only because usePolar(true) has just made sure that the chart is a
    // QPolarChart.
    auto* polar = static_cast<QPolarChart*>(chart());
    // The angular axis runs once round the labels, each at its own position.
    auto* angular = qobject_cast<QCategoryAxis*>(axes_.axis(Axis::Bottom));
    if (!angular) {
        angular = new QCategoryAxis;
        angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
        axes_.adopt(Axis::Bottom, angular);
    }
    // Series share the angular axis. It is labelled again from scratch only when a series brings
    // more labels than it has, and shorter series keep the longer labelling.
    if (angular->count() < labels.size()) {
        for (const QString& label : angular->categoriesLabels())
            angular->remove(label);
        // QCategoryAxis needs its labels to be unique, so empty ones become runs of spaces of
        // different lengths: one space at index 0, three at index 2.
        for (int i = 0; i < labels.size(); ++i)
            angular->append(labels[i].isEmpty() ? QStringLiteral(" ").repeated(i + 1) : labels[i], i);
        // The range ends one step after the last label, and on the circle that end falls on the
        // start. Five labels stand at 0 to 4, 72 degrees apart, and 5 is the first place again.
        angular->setRange(0, qMax(1, int(labels.size())));
        angular->setStartValue(0);
    }
    auto* radial = qobject_cast<QValueAxis*>(axes_.axis(Axis::Left));
    if (!radial) {
        radial = new QValueAxis;
        polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
        axes_.adopt(Axis::Left, radial);
    }
    auto* line = new QLineSeries;
    line->setName(title);
    for (int i = 0; i < values.size(); ++i)
        line->append(i, values[i]);
    // The line is closed by repeating the first value at x = n: values 3, 5, 4 become four points,
    // the last at x = 3 with value 3. pointCount and seriesData leave this extra point out.
    if (!values.isEmpty())
        line->append(values.size(), values.first());
    const QColor color = paletteColor(seriesCount());
    QAbstractSeries* series = line;
    if (radarFill_) {
        auto* area = new QAreaSeries(line);
        // Only the area is handed to the chart. As the line's parent it takes the line along when
        // it is deleted.
        line->setParent(area);
        area->setName(title);
        series = area;
    }
    // Set before the entry is used: pointCount, seriesColor and seriesData need this mark to treat
    // the line or area as a radar.
    series->setProperty(kRadar, true);
    polar->addSeries(series);
    series->attachAxis(angular);
    series->attachAxis(radial);
    entries_.append({ series, nullptr });
    setRadarSeriesColor(series, color, radarFill_, radarTransparency_);
    connectClicks(series);
    // The radial axis is scaled over all entries, this one included, since it was appended above.
    // It starts at 0, and when no value is above 0 it ends at 1 so that the range is not empty.
    double top = 0;
    for (int i = 0; i < entries_.size(); ++i)
        for (double v : seriesData(i).values)
            top = std::max(top, v);
    radial->setRange(0, top > 0 ? top : 1);
}

// The percentage is clamped before the comparison, so 120 on a chart already at 100 changes
// nothing. On a chart that is not circular the setting is only stored, for radar series added
// later. A filled radar is another Qt class than an open one, hence the rebuild.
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

// The shape follows the position among all entries, not among the lines alone: the first entry
// gets style 1, the square, and the seventh style 0, the circle. The colour is painted into the
// image, so this must run again after a line changes colour. A null image takes the marker away.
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

// Takes a copy of each entry, removes the series and adds them again under the present settings.
// The copies must be complete before removeAllSeries, which deletes the objects they are read
// from. Only what seriesData records comes back, so an exploded slice, for one, does not stay
// exploded.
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

// Each add method calls this first. When the kind of chart stays the same nothing happens. When it
// changes, the series added so far are gone, so circular and ordinary series never stand together
// in one chart.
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
    // removeAxis gives the axes back to the caller, so they leave the old chart before axes_
    // disposes of them, and the chart's own deletion does not touch them.
    for (QAbstractAxis* a : old->axes())
        old->removeAxis(a);
    axes_.deleteAll();
    entries_.clear();
    barGroup_[0] = barGroup_[1] = nullptr;
    // The view takes over the new chart and releases the old one to the caller. The old chart must
    // therefore be deleted here, and only after it has been replaced.
    setChart(next);
    // The painted layers go with the old chart object.
    layers_.forget();
    delete old;
    polar_ = polar;
    layers_.ensure();
}

void Chart::addPieSeries(const QString& title, const QStringList& labels, const QList<double>& values, double hole)
{
    usePolar(false);
    auto* series = new QPieSeries;
    series->setName(title);
    for (int i = 0; i < values.size(); ++i) {
        QPieSlice* slice = series->append(i < labels.size() ? labels[i] : QString(), values[i]);
        // The plain label is kept apart, because setPiePercentLabels overwrites the visible one.
        // seriesData reads this copy, so a percentage does not end up in the data.
        slice->setProperty("vxLabel", slice->label());
        slice->setColor(paletteColor(i));
    }
    series->setHoleSize(std::clamp(hole, 0.0, 0.9));
    series->setLabelsVisible(marks_);
    chart()->addSeries(series);
    // setLabelsVisible has switched on the label of each slice, so the crowded ones are hidden
    // again afterwards.
    thinPieLabels();
    entries_.append({ series, nullptr });
    connectClicks(series);
    layers_.apply();
}

void Chart::addBoxSeries(
    const QString& title, double lowerWhisker, double q1, double median, double q3, double upperWhisker)
{
    usePolar(false);
    auto* series = new QBoxPlotSeries;
    series->setName(title);
    // QBoxSet takes its five numbers in rising order: lower whisker, lower quartile, median, upper
    // quartile, upper whisker. The title is also the box's only category on the bottom axis.
    auto* box = new QBoxSet(lowerWhisker, q1, median, q3, upperWhisker, title);
    box->setBrush(QColor(255, 255, 0));
    series->append(box);
    series->setBoxWidth(0.5);
    attach(series, axes_.ensureCategoryAxis(Axis::Bottom, { title }), axes_.ensureValueAxis(Axis::Left));
    entries_.append({ series, nullptr });
}

int Chart::seriesCount() const
{
    return int(entries_.size());
}

// An index out of range gives 0, so the -1 of entryOf may be passed in. Radar is tested before the
// plain lines because an open radar is a QXYSeries too, and its closing point must not be counted.
int Chart::pointCount(int index) const
{
    if (index < 0 || index >= entries_.size())
        return 0;
    const Entry& e = entries_[index];
    if (e.set)
        return int(e.set->count());
    QAbstractSeries* s = e.series;
    // Each set of a colour-each series holds a value at every place, so the first set's length is
    // the number of bars.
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

// An invalid colour means that there is no single one, as for a pie, or that the index is out of
// range. Colour-each bars answer with the colour of their first set.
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

// Reads an entry back into plain data that addSeries can turn into a series again. The values are
// x and y pairs for points and for lines without categories, and one number per label for the
// other kinds. An index out of range gives an empty result.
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
        // The stored list leads each bar to the set that holds its real value, so the zeros that
        // fill the other sets do not appear in the data.
        if (d.colorEach) {
            const QList<int> setOf = setOfBar(s);
            for (int i = 0; i < setOf.size(); ++i) {
                const QBarSet* set = setOf[i] < sets.size() ? sets[setOf[i]] : nullptr;
                d.values.append(set && i < set->count() ? set->at(i) : 0.0);
                d.colors.append(set ? const_cast<QBarSet*>(set)->color() : QColor());
            }
        } else if (e.set) {
            for (int i = 0; i < e.set->count(); ++i)
                d.values.append(e.set->at(i));
            d.colors.append(e.set->color());
        }
        // The category axis is shared and may be longer than this series, so the labels are cut to
        // the number of values.
        d.labels = d.labels.mid(0, d.values.size());
    } else if (s->property(kRadar).toBool()) {
        d.kind = QStringLiteral("radar");
        if (auto* angular = qobject_cast<QCategoryAxis*>(axes_.axis(Axis::Bottom)))
            d.labels = angular->categoriesLabels();
        // Stops one short of the end to leave out the closing point, which addRadarSeries adds
        // again.
        if (const QXYSeries* xy = radarLine(s))
            for (int i = 0; i + 1 < xy->count(); ++i)
                d.values.append(xy->at(i).y());
        d.labels = d.labels.mid(0, d.values.size());
        d.colors.append(seriesColor(index));
    } else if (auto* xy = qobject_cast<QXYSeries*>(s); xy && s->property(kChartPointLabels).isValid()) {
        // Must be tested before the plain line branch, since a scatter series is a QXYSeries as
        // well.
        d.kind = QStringLiteral("point");
        d.labels = s->property(kChartPointLabels).toStringList();
        d.sizes = s->property(kChartPointSizes).value<QList<double>>();
        for (int i = 0; i < xy->count(); ++i) {
            // A point at (3, 5) adds 3 and then 5, so there are twice as many values as points,
            // while labels, sizes and colours count per point.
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
            d.labels.append(slice->property("vxLabel").toString()); // untranslated: property name
            d.values.append(slice->value());
            d.colors.append(slice->color());
        }
        d.hole = pie->holeSize();
    }
    return d;
}

// The counterpart of seriesData: the kind chooses the add method, then the stored colours replace
// the palette's. The add methods append their entry at the end, so entries_.last() is the new one.
// A kind not listed here adds nothing.
void Chart::addSeries(const ChartSeriesData& d)
{
    const QColor first = d.colors.isEmpty() ? QColor() : d.colors.first();
    if (d.kind == QLatin1String("bar") || d.kind == QLatin1String("hbar")) {
        addBarSeries(d.title, d.labels, d.values, d.kind == QLatin1String("hbar"), d.colorEach,
            d.colorEach ? d.colors : QList<QColor>());
        if (!d.colorEach && first.isValid() && entries_.last().set) {
            entries_.last().set->setColor(first);
            entries_.last().set->setBorderColor(first.darker(118));
        }
    } else if (d.kind == QLatin1String("line")) {
        // Labels decide between the two sorts of line: with labels the values are heights by
        // category, without them they are x and y pairs.
        if (!d.labels.isEmpty()) {
            addCategoryLineSeries(d.title, d.labels, d.values);
        } else {
            QList<QPointF> points;
            // Takes the values two by two. An odd one at the end is left out, so five values give
            // two points.
            for (int i = 0; i + 1 < d.values.size(); i += 2)
                points.append(QPointF(d.values[i], d.values[i + 1]));
            addLineSeries(d.title, points);
        }
        if (auto* xy = qobject_cast<QXYSeries*>(entries_.last().series); xy && first.isValid()) {
            xy->setColor(first);
            // The markers were painted in the palette colour when the line was added and have to
            // follow the new one.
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

// A number outside 1 to kChartPaletteCount selects 0, the colours of GetSeriesColor. Entries are
// then coloured by their position, while the bars of a colour-each series and the slices of a pie
// are coloured by their own. Colours set by hand on these are replaced.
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
            if (isColorEach(s)) {
                // With many bars the sets are made per colour, so new colours need a new division
                // into sets. Values and categories are copied first, because fillColorEach deletes
                // the sets they stand in.
                const ChartSeriesData d = seriesData(k);
                QList<QColor> colors;
                for (int i = 0; i < d.values.size(); ++i)
                    colors << paletteColor(i);
                QStringList categories;
                for (QAbstractAxis* ax : bars->attachedAxes())
                    if (auto* cat = qobject_cast<QBarCategoryAxis*>(ax))
                        categories = cat->categories();
                fillColorEach(bars, categories, d.values, colors);
                bars->setLabelsVisible(marks_);
                continue;
            }
            for (QBarSet* set : bars->barSets()) {
                const QColor c = paletteColor(k);
                set->setColor(c);
                set->setBorderColor(c.darker(118));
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

// What happens depends on the kind. A colour-each bar recolours its set or moves to another, a
// one-colour series shows the bar as selected, and a slice takes the colour directly. Other kinds,
// and indexes out of range, are left unchanged.
void Chart::setPointColor(int index, int point, const QColor& color)
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return;
    const Entry& e = entries_[index];
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        const QList<QBarSet*> sets = bars->barSets();
        if (isColorEach(s)) {
            // The bar moves to the set of its new colour (made when no bar has that colour yet).
            QList<int> setOf = setOfBar(s);
            if (point >= setOf.size() || setOf[point] >= sets.size())
                return;
            QBarSet* from = sets[setOf[point]];
            if (from->color() == color)
                return;
            // As many sets as bars is read as one set per bar, so recolouring the set touches no
            // other bar.
            if (sets.size() == setOf.size()) {
                // A set of its own: it takes the colour.
                from->setColor(color);
                from->setBorderColor(barBorder(color));
                return;
            }
            int to = -1;
            for (int k = 0; k < sets.size() && to < 0; ++k)
                if (sets[k]->color() == color)
                    to = k;
            if (to < 0) {
                bars->append(colourSet(from->label(), color, setOf.size()));
                // sets is the list from before the append, so its size is the index of the new
                // set: after sets 0 to 3 the new one is 4. For the same reason the target is
                // fetched from a fresh list below.
                to = int(sets.size());
            }
            QBarSet* target = bars->barSets().at(to);
            // The value moves and a 0 stays behind. If both sets kept it, the stack would show the
            // bar twice, one on top of the other.
            const qreal value = from->at(point);
            from->replace(point, 0.0);
            target->replace(point, value);
            setOf[point] = to;
            s->setProperty(kSetOfBar, QVariant::fromValue(setOf));
        } else if (QBarSet* set = e.set) {
            // A single-colour series shows one point in its selected colour.
            set->deselectAllBars();
            // Choosing the series' own colour needs no selection: clearing the old one above
            // already brought the bar back to it. Since that clears all bars, only one at a time
            // can differ.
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

// Reads back what setPointColor did: through the set list for colour-each bars, through the
// selection for one-colour series. Kinds without colours per point answer with the series colour.
QColor Chart::pointColor(int index, int point) const
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return QColor();
    const Entry& e = entries_[index];
    QAbstractSeries* s = e.series;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        if (isColorEach(s)) {
            const QList<QBarSet*> sets = bars->barSets();
            const QList<int> setOf = setOfBar(s);
            return point < setOf.size() && setOf[point] < sets.size() ? sets[setOf[point]]->color() : QColor();
        }
        if (!e.set)
            return QColor();
        return e.set->selectedBars().contains(point) ? e.set->selectedColor() : e.set->color();
    }
    if (auto* pie = qobject_cast<QPieSeries*>(s))
        return point < pie->count() ? pie->slices()[point]->color() : QColor();
    return seriesColor(index);
}

void Chart::setPointExploded(int index, int point, bool exploded)
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return;
    if (auto* pie = qobject_cast<QPieSeries*>(entries_[index].series); pie && point < pie->count()) {
        QPieSlice* slice = pie->slices()[point];
        // The factor is a share of the pie's radius, so the slice moves out by a fifth of it at
        // whatever size the chart is drawn.
        slice->setExplodeDistanceFactor(0.2);
        slice->setExploded(exploded);
    }
}

bool Chart::pointExploded(int index, int point) const
{
    if (index < 0 || index >= entries_.size() || point < 0)
        return false;
    auto* pie = qobject_cast<QPieSeries*>(entries_[index].series);
    return pie && point < pie->count() && pie->slices()[point]->isExploded();
}

// The label is always built from the plain text in vxLabel, so repeated calls do not pile up
// percentages. percentage() runs from 0 to 1: a slice "North" with 0.256 reads "North 25.6%".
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
    // The texts have changed width, so the choice of labels that fit is made again.
    thinPieLabels();
}

// Hides pie labels that would run into each other. It works from the plot area, the label font and
// the current texts, so it follows each change of texts or visibility. With the marks off it
// leaves the pies alone.
void Chart::thinPieLabels()
{
    const QRectF area = chart()->plotArea();
    for (QAbstractSeries* s : chart()->series()) {
        auto* pie = qobject_cast<QPieSeries*>(s);
        if (!pie || !marks_ || pie->count() == 0)
            continue;
        const QList<QPieSlice*> slices = pie->slices();
        // Labels stand at the end of an arm beyond the rim; two neighbours overlap when the arc between
        // their middles is shorter than the label's height at the sides of the pie, or its width at the
        // top and bottom.
        const double radius = std::max(1.0, pie->pieSize() * std::min(area.width(), area.height()) / 2) * 1.2;
        const QFontMetricsF fm(slices.first()->labelFont());
        // Returns the angle in radians that two labels must be apart. Qt counts pie angles from
        // the top, so the sine is large at the sides and the cosine at top and bottom. With a
        // radius of 126, a text height of 15 needs 15 / 126 = 0.12 at the side, and a half width
        // of 30 needs 0.24 at the top. The 1e-6 tests avoid dividing by zero.
        const auto needed = [&](const QPieSlice* a, const QPieSlice* b) {
            const double middle
                = qDegreesToRadians((a->startAngle() + a->angleSpan() / 2 + b->startAngle() + b->angleSpan() / 2) / 2);
            const double width = std::max(fm.horizontalAdvance(a->label()), fm.horizontalAdvance(b->label())) / 2;
            const double side = std::abs(std::sin(middle)), top = std::abs(std::cos(middle));
            const double gap = std::min(side > 1e-6 ? fm.height() / side : 1e9, top > 1e-6 ? width / top : 1e9);
            return gap / radius;
        };
        const auto middleOf
            = [](const QPieSlice* slice) { return qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2); };
        // The largest slices are labelled first; a slice is labelled when it stands far enough from every
        // labelled one.
        QList<QPieSlice*> bySize = slices;
        // A stable sort keeps slices of equal size in their order round the pie, so the same data
        // yields the same labels.
        std::stable_sort(bySize.begin(), bySize.end(),
            [](const QPieSlice* a, const QPieSlice* b) { return a->angleSpan() > b->angleSpan(); });
        QList<QPieSlice*> labelled;
        for (QPieSlice* slice : bySize) {
            bool free = true;
            for (const QPieSlice* other : labelled) {
                double apart = std::abs(middleOf(slice) - middleOf(other));
                // Takes the shorter way round: middles at 350 and 10 degrees differ by 340, but
                // are 20 apart.
                apart = std::min(apart, 2 * M_PI - apart);
                if (apart < needed(slice, other)) {
                    free = false;
                    break;
                }
            }
            slice->setLabelVisible(free);
            if (free)
                labelled.append(slice);
        }
    }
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
    axes_.followLegend();
}

// The setting is stored as well, because series added later read marks_. On pies setLabelsVisible
// shows the label of each slice, so thinPieLabels has to come last.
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
    thinPieLabels();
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

// Paints the chart at the wanted size, or at the view's own size when the given one is not valid.
// The method is const, yet it resizes the live chart for the drawing and puts the size back
// afterwards.
QImage Chart::renderImage(const QSize& size) const
{
    const QSize target = size.isValid() ? size : this->size();
    QImage image(target, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart()->resize(target);
    // Stands between the resize and the painting so that the layout belongs to the target size and
    // not to the one on screen.
    axes_.layoutNow();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Source and target rectangles are equal, so the scene is drawn one to one, without scaling.
    chart()->scene()->render(&p, QRectF(QPointF(0, 0), target), QRectF(QPointF(0, 0), target));
    p.end();
    // In both cases the chart was drawn at the view's own size, so there is nothing to put back.
    if (!size.isValid() || size == this->size())
        return image;
    chart()->resize(this->size());
    return image;
}

QByteArray Chart::renderSvg()
{
    return ChartSvgPicture(*this, ChartPictureDefaultSize(*this));
}

void Chart::CopyAsBitmap()
{
    QApplication::clipboard()->setImage(ChartPicture(*this, ChartPictureDefaultSize(*this)));
}

// Hands over the drawing in two forms, vector and bitmap. Both are made from the one size, so they
// show the same picture.
void Chart::CopyAsMetafile()
{
    const QSize size = ChartPictureDefaultSize(*this);
    CopyVectorPicture(ChartSvgPicture(*this, size), ChartPicture(*this, size));
}

} // namespace vx
