// The chart every result window uses, on Qt Charts: bar, line and pie series in the series colour
// cycle, marks (value labels on the points), walls (the plot area's background), a title, and left,
// bottom and right axes with titles, ranges, increments, label formats and label fonts.
#pragma once

#include <QChartView>
#include <QImage>

class QAbstractSeries;
class QAbstractAxis;

namespace vx
{

class Chart : public QChartView
{
    Q_OBJECT
public:
    enum class Axis { Left = 0, Bottom = 1, Right = 2 };

    explicit Chart(QWidget* parent = nullptr);

    void clearSeries();
    // Bars over the categories; horizontal bars put the categories on the left axis.
    void addBarSeries(
        const QString& title, const QStringList& categories, const QList<double>& values, bool horizontal = false);
    void addLineSeries(const QString& title, const QList<QPointF>& points);
    // A pie, or a donut with a hole (0 to 1).
    void addPieSeries(const QString& title, const QStringList& labels, const QList<double>& values, double hole = 0);
    int seriesCount() const;
    int pointCount(int series) const;
    QColor seriesColor(int series) const;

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

    // The chart drawn at its current size (or the given one).
    QImage renderImage(const QSize& size = QSize()) const;

private:
    void attach(QAbstractSeries* series, QAbstractAxis* horizontal, QAbstractAxis* vertical);
    QAbstractAxis* ensureValueAxis(Axis axis);
    QAbstractAxis* ensureCategoryAxis(Axis axis, const QStringList& categories);
    void setAxis(Axis axis, QAbstractAxis* replacement);
    void layoutNow() const;

    QAbstractAxis* axes_[3] = { nullptr, nullptr, nullptr };
    bool marks_ = false;
};

} // namespace vx
