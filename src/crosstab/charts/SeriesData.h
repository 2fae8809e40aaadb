// The series chart's data: several series of values over the same labelled points (one series per
// selected crosstab row over the crossed variable's values), with what the chart window does to them:
// exchanging series and points, removing a point or a series, and the value-axis rules of its kinds.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct ChartSeries {
    QString title;
    QList<double> values; // one per point
};

struct SeriesData {
    QStringList labels; // the points' labels
    QList<ChartSeries> series;
    QString title;
    QString leftTitle;
    QString bottomTitle;
    QString rightTitle;
    // Flips at every exchange, so that a point's search knows which of its texts is the keyword.
    bool exchanged = false;

    int pointCount() const { return int(labels.size()); }
    // Series become points and points series: the series titles label the points of each new series,
    // and the bottom and right axis titles change places. With at most one series only the flag flips.
    void exchange();
    // The point from every series.
    void removePoint(int point);
    void removeSeries(int index);
    // The largest sum of the values at one point (the stacked bars' axis).
    double largestPointSum() const;
    double smallestValue() const;
    double largestValue() const;
};

// The series chart's kinds as numbered in the settings ("Graphic type").
enum class SeriesChartKind { VerticalBars = 1, HorizontalBars = 2, Lines = 3, Stacked = 4, Stacked100 = 5, Radar = 6 };

// A stored "Graphic type": 1 vertical bars, 2 horizontal bars, any other value the line chart.
SeriesChartKind StoredSeriesChartKind(int stored);

// The value axis of a chart of crosstab rows: from 0 (or the smallest value x 1.1 when that is below 0)
// to the largest x 1.1 (0 when every value is below 0), with an increment of 0.2 when the values span
// less than 2, 0.5 below 5, else a tenth of the axis rounded.
struct ValueAxisRange {
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
};
ValueAxisRange CrosstabRowsAxis(double smallest, double largest);

// A crosstab cell as a charted value (as the grid shows it, in the user's locale): one "%" removed,
// 0 for an empty cell or a text.
double ChartCellValue(const QString& cell);

// "Search %s in %s..." of a clicked point: the keyword (the series title, or the label when the
// series were exchanged) and the value.
struct PointSearch {
    QString keyword;
    QString value;
};
PointSearch SearchOfPoint(const SeriesData& data, int series, int point);

} // namespace vx
