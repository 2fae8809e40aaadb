// The axes of a chart: the left, bottom and right axis as value or category axes, their titles (each
// shown while it fits along its axis), ranges, increments (round steps unless one is given), label
// formats and fonts (fitted to the room of the categories when asked), and the bottom category labels
// staggered on two rows or wrapped onto up to three, drawn by the chart's painted layer.
#pragma once

#include <QBrush>
#include <QFont>
#include <QGraphicsTextItem>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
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
// hyphen, never inside a word ("1790s" stays whole): a word wider than the width stands alone on a line
// that is wider than the width. Blanks at the breaks are dropped; nothing else is.
QStringList WrapChartLabel(const QString& label, const QFontMetrics& metrics, int width);

// The step of a value axis over [0, span] with round labels: 1, 2 or 5 times a power of ten, the smallest
// that gives at most `ticks` steps (0 for a span that is not positive or not finite).
double RoundAxisStep(double span, int ticks = 8);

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
    // A title the axis carries in saved and copied pictures of the chart when it has none of its own
    // (a small chart on screen keeps its room for the bars).
    void setPictureTitle(ChartAxis which, const QString& title) { pictureTitles_[int(which)] = title; }
    QString pictureTitle(ChartAxis which) const { return pictureTitles_[int(which)]; }
    void setRange(ChartAxis which, double minimum, double maximum);
    void setIncrement(ChartAxis which, double increment);
    // printf-style format of the value labels ("%.1f").
    void setLabelFormat(ChartAxis which, const QString& format);
    QFont labelFont(ChartAxis which) const;
    void setLabelFont(ChartAxis which, const QFont& font);
    // The category labels of a category axis (empty for a value axis).
    QStringList labels(ChartAxis which) const;
    // How many of them Qt shows now (it hides a label that would overlap its neighbour).
    int shownLabelCount(ChartAxis which) const;
    // The category labels' font fitted to their room whenever the chart's size changes: it starts at
    // `start` points and is lowered one point at a time, not below `minimum`: on the left axis while Qt
    // hides some of the labels, on the bottom axis while the labels' heights together take more than the
    // axis length / 1.2. Turned bottom labels that would take more than half the chart's height are cut
    // to it ("..."), so that they never run past the chart's edge. 0, 0 leaves the fonts as they are set.
    void setLabelFitting(int minimum, int start);
    int fitMinimum() const { return fitStart_ > 0 ? fitMinimum_ : 0; }
    int fitStart() const { return fitStart_; }
    // Fits the fonts now (at the chart's current size).
    void fitLabelFonts();
    bool cutsTurnedLabels() const { return cutTurned_; }
    // Turned labels are kept whole (a picture made at a size of its own) or cut to half the height.
    void setCutTurnedLabels(bool cut);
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
    // The chart's size changed: a small chart (a docked one) keeps narrow margins, so that its plot keeps
    // room for its bars and labels; a large one Qt's own.
    void followSize();
    // Lays the chart out now (wrapped labels may ask for room below the plot once its width is known).
    void layoutNow() const;

    // The bottom axis when it holds categories.
    QBarCategoryAxis* bottomCategories() const;
    // Rows of bottom labels the chart layer draws instead of Qt (0: Qt draws them).
    int drawnLabelRows() const;
    // Draws the staggered or wrapped bottom labels with the bottom title below them.
    void paintDrawnLabels(QPainter& p) const;

    // How far the labels of the left or bottom axis stand from the axis line, in tens of pixels (1: where
    // Qt puts them, 0: against the line), and the least room in pixels their band takes across the axis
    // (the axis title stands beyond it; labels that need more keep their room). Any other setting than
    // 1, 1 has the layer draw that axis's labels and title at their new places, the chart giving them
    // the room they take beyond Qt's.
    void setLabelSpacing(ChartAxis which, int distance, int size);
    int labelDistance(ChartAxis which) const { return labelDistance_[int(which) & 1]; }
    int labelSize(ChartAxis which) const { return labelSize_[int(which) & 1]; }
    // The offset at which the layer draws each moved label and title (Qt's own text items, left unseen),
    // in the layer's coordinates; `room` receives how far they reach beyond Qt's places.
    struct MovedText {
        QGraphicsTextItem* item;
        QPointF offset;
    };
    QList<MovedText> movedLabels(ChartAxis which, const QGraphicsItem& layer, double* room = nullptr) const;
    void paintMovedLabels(QPainter& p, const QGraphicsItem& layer) const;

private:
    QChart& qchart() const;
    void setAxis(ChartAxis which, QAbstractAxis* replacement);
    // Takes the axis off the chart and out of the picture at once; it is deleted once its events ran.
    void retire(QAbstractAxis* axis);
    void updateWrappedRows();
    void applyAlternate();
    // Shows each axis title set through setTitle when it fits along its axis, and none otherwise.
    void fitTitles();
    // Whether the axis shows the title setTitle gave it, or shows none because it did not fit.
    bool showsGivenTitle(int axis) const;
    // Round steps on a value axis whose increment no caller set: the axis follows its range.
    void roundSteps(int axis);
    void cutTurned();

    Chart& chart_;
    QAbstractAxis* axes_[3] = { nullptr, nullptr, nullptr };
    // The titles given through setTitle, and whether each is left out for want of room.
    QString givenTitles_[3];
    QString pictureTitles_[3];
    bool titleLeftOut_[3] = { false, false, false };
    bool fittingTitles_ = false;
    // Whether a caller set the axis's increment, or its range (an axis ranged by Qt from its series is
    // widened to whole steps).
    bool givenIncrement_[3] = { false, false, false };
    bool givenRange_[3] = { false, false, false };
    bool givenFormat_[3] = { false, false, false };
    // Axes made for their titles alone (no series stands on them).
    bool titleOnly_[3] = { false, false, false };
    bool rounding_ = false;
    int fitMinimum_ = 0;
    int fitStart_ = 0;
    bool fittingFonts_ = false;
    QSizeF fittedSize_;
    bool cutTurned_ = true;
    bool compact_ = false;
    // Room added to the bottom margin for turned labels Qt lays out too low.
    int extraBottom_ = 0;
    bool adjustingTurned_ = false;
    bool alternate_ = false;
    bool wrap_ = false;
    int wrapRows_ = 1;
    bool wrapTurned_ = false;
    // Whether the layer draws the bottom labels now; the margins the chart had before it did.
    bool drawn_ = false;
    QMargins plainMargins_;
    QMarginsF plainLegendMargins_;
    QBrush plainLabels_;
    // Left, bottom.
    int labelDistance_[2] = { 1, 1 };
    int labelSize_[2] = { 1, 1 };
    // The room given to moved labels now, and Qt's text items the layer draws in their stead.
    mutable int labelRoom_[2] = { 0, 0 };
    mutable QList<QPointer<QGraphicsTextItem>> movedItems_;
    void applyLabelRoom(int left, int bottom);
};

} // namespace vx
