// The axes of a chart: the left, bottom and right axis as value or category axes, their titles (each
// shown while it fits along its axis), ranges, increments, label formats and fonts, and the bottom
// category labels staggered on two rows or wrapped onto up to three, drawn by the chart's painted layer.
#pragma once

#include <QBrush>
#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>

class QAbstractAxis;
class QBarCategoryAxis;
class QChart;
class QFontMetrics;
class QPainter;

namespace vx
{

class Chart;

enum class ChartAxis { Left = 0, Bottom = 1, Right = 2 };

// A category label broken into the lines it takes in the given width: lines break after a blank or a
// hyphen, and a word wider than the width is broken where it reaches the edge. Blanks at the breaks
// are dropped; nothing else is.
QStringList WrapChartLabel(const QString& label, const QFontMetrics& metrics, int width);

class ChartAxes
{
public:
    // The chart's axes; the chart owns this part and outlives it.
    explicit ChartAxes(Chart& chart);
    ChartAxes(const ChartAxes&) = delete;
    ChartAxes& operator=(const ChartAxes&) = delete;

    // A title for the axis (a value axis is made for it when there is none); it is shown while it fits
    // along the axis, and none otherwise (Qt cut it to its first letters and "...").
    void setTitle(ChartAxis which, const QString& title);
    QString title(ChartAxis which) const;
    void setRange(ChartAxis which, double minimum, double maximum);
    void setIncrement(ChartAxis which, double increment);
    // printf-style format of the value labels ("%.1f").
    void setLabelFormat(ChartAxis which, const QString& format);
    QFont labelFont(ChartAxis which) const;
    void setLabelFont(ChartAxis which, const QFont& font);
    // The category labels of a category axis (empty for a value axis).
    QStringList labels(ChartAxis which) const;
    // Length of the axis in pixels (the plot area's width or height).
    int length(ChartAxis which) const;
    QAbstractAxis* axis(ChartAxis which) const { return axes_[int(which)]; }
    // Categories listed from the far end (horizontal bars: the first item on top).
    void setCategoryReversed(ChartAxis which, bool reversed);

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

    // What the chart asks of its axes as it adds series: a value axis, or a category axis holding the
    // categories, on that side (none for a value axis of a circular chart, whose axes come with its
    // radar series).
    QAbstractAxis* ensureValueAxis(ChartAxis which);
    QAbstractAxis* ensureCategoryAxis(ChartAxis which, const QStringList& categories);
    // An axis the chart object added itself (the angular and radial axes of a circular chart).
    void adopt(ChartAxis which, QAbstractAxis* added) { axes_[int(which)] = added; }
    // Every axis taken off the chart object (deleted once its events have run).
    void removeAll();
    // Every axis deleted at once: the chart object they stood on is being replaced.
    void deleteAll();
    // The plot area changed: wrapped labels follow their categories' places, titles are shown while
    // they fit.
    void followPlotArea();
    // The legend was shown or hidden: the room of labels drawn by the layer moves between the legend
    // and the margin.
    void followLegend();
    // Lays the chart out now (wrapped labels may ask for room below the plot once its width is known).
    void layoutNow() const;

    // The bottom axis when it holds categories.
    QBarCategoryAxis* bottomCategories() const;
    // Rows of bottom labels the chart layer draws instead of Qt (0: Qt draws them).
    int drawnLabelRows() const;
    // Draws the staggered or wrapped bottom labels with the bottom title below them.
    void paintDrawnLabels(QPainter& p) const;

private:
    QChart& qchart() const;
    void setAxis(ChartAxis which, QAbstractAxis* replacement);
    void updateWrappedRows();
    void applyAlternate();
    // Shows each axis title set through setTitle when it fits along its axis, and none otherwise.
    void fitTitles();
    // Whether the axis shows the title setTitle gave it, or shows none because it did not fit.
    bool showsGivenTitle(int axis) const;

    Chart& chart_;
    QAbstractAxis* axes_[3] = { nullptr, nullptr, nullptr };
    // The titles given through setTitle, and whether each is left out for want of room.
    QString givenTitles_[3];
    bool titleLeftOut_[3] = { false, false, false };
    bool fittingTitles_ = false;
    bool alternate_ = false;
    bool wrap_ = false;
    int wrapRows_ = 1;
    bool wrapTurned_ = false;
    // Whether the layer draws the bottom labels now; the margins the chart had before it did.
    bool drawn_ = false;
    QMargins plainMargins_;
    QMarginsF plainLegendMargins_;
    QBrush plainLabels_;
};

} // namespace vx
