// The chart every result window uses, on Qt Charts: bar, line, pie and radar series in the series
// colour cycle or a numbered chart palette (bars may take one colour per point), marks (value labels on
// the points), walls (the plot area's background) and a title. Its axes (ChartAxes) and the layers it
// paints over and under the series (ChartLayers) are parts of their own. Clicks on points are reported
// by series and index. Bar series of one orientation stand side by side, stacked or stacked to 100 %
// (the bar layout). A chart holds radar series alone and is then circular.
#pragma once

#include "common/ui/BarDrawing.h"
#include "common/ui/ChartAxes.h"
#include "common/ui/ChartLayers.h"

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QStringList>

class QAbstractAxis;
class QAbstractBarSeries;
class QAbstractSeries;
class QBarSet;

namespace vx
{

// One series as the chart holds it: its kind ("bar", "hbar", "line", "pie", "radar", "point"), title, point labels
// and values (line series: x and y in `values` as pairs, unless the line runs over labelled points:
// then `labels` and one value per label), and the point colours.
struct ChartSeriesData {
    QString kind;
    QString title;
    QStringList labels;
    QList<double> values;
    QList<QColor> colors;
    bool colorEach = false;
    double hole = 0;
    // Point series ("point"): x and y in `values` as pairs, a label, a colour and a mark size (pixels)
    // per point.
    QList<double> sizes;
};

// The marker of a line series' points: style 1 square, 2 triangle, 3 cross, 4 star, 5 down triangle,
// 6 diagonal cross, 0 (and any other multiple of 7) circle.
QImage LineMarkerImage(int style, const QColor& color, int size);

class Chart : public QChartView
{
    Q_OBJECT
public:
    using Axis = ChartAxis;
    enum class BarLayout { SideBySide = 0, Stacked = 1, Percent = 2 };

    explicit Chart(QWidget* parent = nullptr);

    // The axes: titles, ranges, increments, label formats and fonts, the bottom labels' layout.
    ChartAxes& axes() { return axes_; }
    const ChartAxes& axes() const { return axes_; }
    // The painted layers and the bar look they draw.
    ChartLayers& layers() { return layers_; }
    const ChartLayers& layers() const { return layers_; }

    void clearSeries();
    // Bars over the categories; horizontal bars put the categories on the left axis.
    // With colorEach every bar takes its own colour: the one given, else the palette's.
    void addBarSeries(const QString& title, const QStringList& categories, const QList<double>& values,
        bool horizontal = false, bool colorEach = false, const QList<QColor>& colors = {});
    void addLineSeries(const QString& title, const QList<QPointF>& points);
    // A line over labelled points (the bottom axis lists the labels; x is the point's position).
    void addCategoryLineSeries(const QString& title, const QStringList& labels, const QList<double>& values);
    // A closed line around the labels of a circular chart. Adding one to a chart of other series, or
    // another kind to a radar chart, clears the chart first.
    void addRadarSeries(const QString& title, const QStringList& labels, const QList<double>& values);
    bool isRadar() const { return polar_; }
    // Radar areas filled with the transparency given in percent, or lines alone.
    void setRadarFill(bool fill, int transparency);
    bool radarFill() const { return radarFill_; }
    int radarTransparency() const { return radarTransparency_; }
    // How the bar series stand; a change rebuilds them.
    void setBarLayout(BarLayout layout);
    BarLayout barLayout() const { return barLayout_; }
    // Markers on the points of line series: series n (from 1) takes the shape of n mod 7 (1 square,
    // 2 triangle, 3 cross, 4 star, 5 down triangle, 6 diagonal cross, 0 circle).
    void setLineMarkersVisible(bool visible);
    bool lineMarkersVisible() const { return lineMarkers_; }
    // Labelled points of a map on two value axes: each point in its own colour (invalid: the series'
    // colour) and mark size in pixels (none given: 8), its label written above it.
    void addPointSeries(const QString& title, const QList<QPointF>& points, const QStringList& labels,
        const QList<QColor>& colors = {}, const QList<double>& sizes = {});
    // A pie, or a donut with a hole (0 to 1).
    void addPieSeries(const QString& title, const QStringList& labels, const QList<double>& values, double hole = 0);
    // A box-and-whiskers box: whisker ends, quartiles and median.
    void addBoxSeries(const QString& title, double lowerWhisker, double q1, double median, double q3,
        double upperWhisker);
    int seriesCount() const;
    int pointCount(int index) const;
    QColor seriesColor(int index) const;
    ChartSeriesData seriesData(int index) const;
    // Re-creates a series from its data (the chart files and report pages).
    void addSeries(const ChartSeriesData& d);

    // The chart palette (1 to 21; 0 the series colour cycle); setting it recolours every series.
    void setPalette(int number);
    int palette() const { return palette_; }
    QColor paletteColor(int index) const;
    // Colour of one point (a pie slice, a bar of a colour-each series, or a bar shown selected).
    void setPointColor(int index, int point, const QColor& color);
    QColor pointColor(int index, int point) const;
    // A pie slice drawn out of the pie (by a fifth of the radius) or back in its place.
    void setPointExploded(int index, int point, bool exploded);
    bool pointExploded(int index, int point) const;
    // Pie marks: each slice's label followed by its percentage (" 12.5%"); the plain labels stay the
    // series' labels.
    void setPiePercentLabels(bool on);
    // Pie marks that would overlap their neighbour's are left out (the slices smallest in angle stay
    // unlabelled first): done again whenever the plot's size changes.
    void thinPieLabels();

    void setTitleText(const QString& text);
    QString titleText() const;
    // The title saved and copied pictures carry when the chart shows none (a docked chart keeps its
    // room for the bars; its window names what it shows).
    void setPictureTitle(const QString& text) { pictureTitle_ = text; }
    QString pictureTitle() const { return pictureTitle_; }
    void setLegendVisible(bool visible);

    // Marks: the values written beside the points of every series.
    void setMarksVisible(bool visible);
    bool marksVisible() const { return marks_; }
    // Walls: the background of the plot area.
    void setWallColor(const QColor& color);
    QColor wallColor() const;
    void setWallVisible(bool visible);

    // The chart drawn as it stands on screen, at its current size (or the given one).
    QImage renderImage(const QSize& size = QSize()) const;
    // The chart's picture (ChartExport.h) as SVG at its default size: the vector copy.
    QByteArray renderSvg();
    // The picture on the clipboard: as a bitmap, or as SVG with the bitmap beside it.
    void CopyAsBitmap();
    void CopyAsMetafile();

signals:
    // A click on a point; button is the mouse button (a right click comes from the context menu event).
    void pointClicked(int series, int point, Qt::MouseButton button, const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One series as the caller sees it: bars of a grouped layout share a Qt series, one set each.
    struct Entry {
        QAbstractSeries* series = nullptr;
        QBarSet* set = nullptr;
    };
    int entryOf(const QAbstractSeries* series, const QBarSet* set) const;
    void connectClicks(QAbstractSeries* series);
    void usePolar(bool polar);
    void rebuild();
    void applyLineMarkers();
    void attach(QAbstractSeries* series, QAbstractAxis* horizontal, QAbstractAxis* vertical);

    ChartAxes axes_ { *this };
    ChartLayers layers_ { *this };
    QList<Entry> entries_;
    // The shared bar series of each orientation (vertical, horizontal) in a grouped layout.
    QAbstractBarSeries* barGroup_[2] = { nullptr, nullptr };
    BarLayout barLayout_ = BarLayout::SideBySide;
    bool polar_ = false;
    bool radarFill_ = true;
    int radarTransparency_ = 50;
    bool lineMarkers_ = false;
    bool marks_ = false;
    int palette_ = 0;
    int hoveredSeries_ = -1;
    int hoveredPoint_ = -1;
    QString pictureTitle_;
};

} // namespace vx
