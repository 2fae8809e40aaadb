// The chart every result window uses, on Qt Charts: bar, line, pie and radar series in the series
// colour cycle or a numbered chart palette (bars may take one colour per point), marks (value labels on
// the points), walls (the plot area's background), a title, and left, bottom and right axes with titles,
// ranges, increments, label formats and label fonts. Clicks on points are reported by series and index.
// Bar series of one orientation stand side by side, stacked or stacked to 100 % (the bar layout).
// A chart holds radar series alone and is then circular.
#pragma once

#include "common/ui/BarDrawing.h"

#include <QBrush>
#include <QChartView>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QMargins>
#include <QStringList>

class QAbstractAxis;
class QAbstractBarSeries;
class QAbstractSeries;
class QBarSet;
class QGraphicsItem;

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

// A category label broken into the lines it takes in the given width: lines break after a blank or a
// hyphen, and a word wider than the width is broken where it reaches the edge. Blanks at the breaks
// are dropped; nothing else is.
QStringList WrapChartLabel(const QString& label, const QFontMetrics& metrics, int width);

class Chart : public QChartView
{
    Q_OBJECT
public:
    enum class Axis { Left = 0, Bottom = 1, Right = 2 };
    enum class BarLayout { SideBySide = 0, Stacked = 1, Percent = 2 };

    explicit Chart(QWidget* parent = nullptr);

    void clearSeries();
    // Bars over the categories; horizontal bars put the categories on the left axis.
    // With colorEach every bar takes its own colour of the palette.
    void addBarSeries(const QString& title, const QStringList& categories, const QList<double>& values,
        bool horizontal = false, bool colorEach = false);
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
    int pointCount(int series) const;
    QColor seriesColor(int series) const;
    ChartSeriesData seriesData(int series) const;
    // Re-creates a series from its data (the chart files and report pages).
    void addSeries(const ChartSeriesData& data);

    // The chart palette (1 to 21; 0 the series colour cycle); setting it recolours every series.
    void setPalette(int number);
    int palette() const { return palette_; }
    QColor paletteColor(int index) const;
    // Colour of one point (a pie slice, a bar of a colour-each series, or a bar shown selected).
    void setPointColor(int series, int point, const QColor& color);
    QColor pointColor(int series, int point) const;
    // Pie marks: each slice's label followed by its percentage (" 12.5%"); the plain labels stay the
    // series' labels.
    void setPiePercentLabels(bool on);
    // Categories listed from the far end (horizontal bars: the first item on top).
    void setCategoryAxisReversed(Axis axis, bool reversed);

    void setTitleText(const QString& text);
    QString titleText() const;
    void setLegendVisible(bool visible);

    void setAxisTitle(Axis axis, const QString& title);
    QString axisTitle(Axis axis) const;
    void setAxisRange(Axis axis, double minimum, double maximum);
    void setAxisIncrement(Axis axis, double increment);
    // printf-style format of the value labels ("%.1f").
    void setAxisLabelFormat(Axis axis, const QString& format);
    QFont axisLabelFont(Axis axis) const;
    void setAxisLabelFont(Axis axis, const QFont& font);
    // The category labels of a category axis (empty for a value axis).
    QStringList axisLabels(Axis axis) const;
    // Length of the axis in pixels (the plot area's width or height).
    int axisLength(Axis axis) const;
    QAbstractAxis* axis(Axis axis) const { return axes_[int(axis)]; }

    // Marks: the values written beside the points of every series.
    void setMarksVisible(bool visible);
    bool marksVisible() const { return marks_; }
    // Walls: the background of the plot area.
    void setWallColor(const QColor& color);
    QColor wallColor() const;
    void setWallVisible(bool visible);

    // Category labels of the bottom axis staggered on two rows ("Alternate"): every second label one
    // row lower, drawn by the chart layer (with the axis title below them).
    void setAlternateLabels(bool on);
    bool alternateLabels() const { return alternate_; }
    // Category labels of the bottom axis kept whole: a label wider than its category's place is wrapped
    // onto up to three rows under it (drawn by the chart layer, the axis title below them); when even
    // that is too narrow, the labels stand turned 90 degrees.
    void setWrappedLabels(bool on);
    bool wrappedLabels() const { return wrap_; }
    // The rows the wrapped labels take now (1: every label fits its place on one line), and whether they
    // had to be turned.
    int wrappedLabelRows() const { return wrapRows_; }
    bool wrappedLabelsTurned() const { return wrapTurned_; }

    // How bars look: a plain look leaves Qt Charts' own rectangles; shapes, gradients and the 3-D view
    // are drawn by the chart layer over invisible Qt bars (which still take the clicks). In 3-D the plot
    // gets a side wall and a floor, pies and donuts a depth below them, and the whole chart is drawn at
    // the look's zoom.
    void setBarLook(const BarLook& look);
    const BarLook& barLook() const { return barLook_; }
    // False until a look is set: Qt Charts' own bar widths stand.
    bool hasBarLook() const { return barLookSet_; }
    // The offset of the back of the bars in pixels as drawn now (0, 0 in 2-D or without bars), and the
    // depth with its perspective.
    QPointF depthOffset() const;
    BarDepth barDepth() const;

    // The chart drawn at its current size (or the given one).
    QImage renderImage(const QSize& size = QSize()) const;
    // The chart as SVG (the vector copy), and both copies on the clipboard.
    QByteArray renderSvg() const;
    void CopyAsMetafile() const;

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
    QAbstractAxis* ensureValueAxis(Axis axis);
    QAbstractAxis* ensureCategoryAxis(Axis axis, const QStringList& categories);
    void setAxis(Axis axis, QAbstractAxis* replacement);
    void layoutNow() const;
    void ensureLayers();
    void applyBarLook();
    void applyZoom();
    void paintBars(QPainter& p) const;
    void paintUnderBars(QPainter& p) const;
    double barDepthPixels() const;
    void paintAlternateLabels(QPainter& p) const;
    // Rows of bottom labels the chart layer draws instead of Qt (0: Qt draws them).
    int drawnLabelRows() const;
    void updateWrappedRows();
    void paintPointLabels(QPainter& p) const;
    void applyAlternate();
    // Shows each axis title set through setAxisTitle when it fits along its axis, and none otherwise
    // (Qt cut it to its first letters and "...").
    void fitAxisTitles();
    // Whether the axis shows the title setAxisTitle gave it, or shows none because it did not fit.
    bool showsGivenTitle(int axis) const;

    QAbstractAxis* axes_[3] = { nullptr, nullptr, nullptr };
    // The titles given through setAxisTitle, and whether each is left out for want of room.
    QString givenAxisTitles_[3];
    bool axisTitleLeftOut_[3] = { false, false, false };
    bool fittingTitles_ = false;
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
    BarLook barLook_;
    bool barLookSet_ = false;
    bool alternate_ = false;
    bool wrap_ = false;
    int wrapRows_ = 1;
    bool wrapTurned_ = false;
    // Whether the layer draws the bottom labels now; the margins the chart had before it did.
    bool drawn_ = false;
    QMargins plainMargins_;
    QMarginsF plainLegendMargins_;
    QBrush plainLabels_;
    // The painted layers over and under the series (children of the current chart object).
    QGraphicsItem* overLayer_ = nullptr;
    QGraphicsItem* underLayer_ = nullptr;
};

} // namespace vx
