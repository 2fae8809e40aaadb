// A 2-D map of labelled points on Qt Charts: several point series, each label drawn beside its point in
// the series' font (optionally turned), ranges widened around the points, zoom by a
// rubber band and its reset, and the labels under a point of the view. Scaling and correspondence maps
// use it.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QStringList>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QScatterSeries;
class QValueAxis;

namespace vx
{

class ScatterMap : public QChartView
{
    Q_OBJECT
public:
    explicit ScatterMap(QWidget* parent = nullptr);

    // Adds an empty series; answers its index.
    int addSeries(const QString& name, const QColor& color, double pointSize = 8);
    int seriesCount() const { return int(series_.size()); }
    // Replaces the series' points and labels (a point that is not finite is skipped).
    void setPoints(int series, const QList<QPointF>& points, const QStringList& labels);
    QList<QPointF> points(int series) const;
    QStringList labels(int series) const;
    void setSeriesVisible(int series, bool visible);
    bool seriesVisible(int series) const;
    void setLabelFont(int series, const QFont& font);
    QFont labelFont(int series) const;
    // Labels turned by the angle (degrees, counter-clockwise), for points on one line.
    void setLabelAngle(double degrees);

    // Fits both axes to the points of every series (0 always inside) and widens each by its span
    // divided by the margin divisor (horizontal, vertical).
    void fitAxes(double horizontalDivisor = 17, double verticalDivisor = 25);
    QValueAxis* horizontalAxis() const { return axisX_; }
    QValueAxis* verticalAxis() const { return axisY_; }
    void setZoomEnabled(bool on);
    void zoomReset();

    // The labels of the points under the view position, per series: a point matches when the position
    // lies from its label's height above it to 5 pixels below it, and horizontally within half its
    // label's width.
    QList<QStringList> labelsAt(const QPoint& viewPosition) const;
    // Where a point of a series lies in view coordinates, and the values at a view position.
    QPointF viewPosition(int series, int index) const;
    QPointF valueAt(const QPointF& viewPosition) const;
    // Moves points of a series to new vertical values (the labels follow; the axes stay).
    void setVerticalValues(int series, const QList<double>& values);
    // Colours the labels of a series one by one; an empty list gives them the series' colour again.
    void setLabelColors(int series, const QList<QColor>& colors);
    // Labels of a series in a box of the colour (with a frame when asked); transparent: none.
    void setLabelBox(int series, bool transparent, const QColor& background, bool frame);
    // The colour a label is drawn in.
    QColor labelColor(int series, int index) const;

    // The map as a picture of its current size.
    QImage picture();
    // The map as a chart (the chart file of a saved map): the title, a point series for each visible
    // series in its colour and mark size with its labels, and the axes' ranges.
    void copyInto(Chart& chart) const;

signals:
    void zoomed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Layer {
        QScatterSeries* series = nullptr;
        QList<QPointF> points;
        QStringList labels;
        QList<QGraphicsSimpleTextItem*> items;
        QList<QGraphicsRectItem*> boxes;
        QFont font;
        bool boxed = false;
        QColor boxColor = Qt::white;
        bool boxFrame = false;
    };
    void placeLabels();

    QList<Layer> series_;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    double labelAngle_ = 0;
    bool zoomEnabled_ = false;
};

} // namespace vx
