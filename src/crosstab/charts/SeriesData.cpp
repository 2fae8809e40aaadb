// The series chart's data and rules.
#include "crosstab/charts/SeriesData.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx
{

void SeriesData::exchange()
{
    exchanged = !exchanged;
    if (series.size() <= 1)
        return;
    QList<ChartSeries> turned;
    QStringList titles;
    for (const ChartSeries& s : series)
        titles.append(s.title);
    for (int j = 0; j < pointCount(); ++j) {
        ChartSeries t;
        t.title = labels[j];
        for (const ChartSeries& s : series)
            t.values.append(j < s.values.size() ? s.values[j] : 0.0);
        turned.append(t);
    }
    series = turned;
    labels = titles;
    std::swap(bottomTitle, rightTitle);
}

void SeriesData::removePoint(int point)
{
    if (point < 0 || point >= pointCount())
        return;
    labels.removeAt(point);
    for (ChartSeries& s : series)
        if (point < s.values.size())
            s.values.removeAt(point);
}

void SeriesData::removeSeries(int index)
{
    if (index >= 0 && index < series.size())
        series.removeAt(index);
}

double SeriesData::largestPointSum() const
{
    double best = 0;
    for (int j = 0; j < pointCount(); ++j) {
        double sum = 0;
        for (const ChartSeries& s : series)
            sum += j < s.values.size() ? s.values[j] : 0.0;
        best = j == 0 ? sum : std::max(best, sum);
    }
    return best;
}

double SeriesData::smallestValue() const
{
    double v = std::numeric_limits<double>::infinity();
    for (const ChartSeries& s : series)
        for (double x : s.values)
            v = std::min(v, x);
    return std::isinf(v) ? 0 : v;
}

double SeriesData::largestValue() const
{
    double v = -std::numeric_limits<double>::infinity();
    for (const ChartSeries& s : series)
        for (double x : s.values)
            v = std::max(v, x);
    return std::isinf(v) ? 0 : v;
}

SeriesChartKind StoredSeriesChartKind(int stored)
{
    if (stored == 1 || stored == 2)
        return SeriesChartKind(stored);
    return SeriesChartKind::Lines;
}

ValueAxisRange CrosstabRowsAxis(double smallest, double largest)
{
    // Bars grow from 0: an axis starting above 0 (the smallest positive value x 1.1) showed the smallest
    // bar empty, as if its value were 0. Values below 0 (residuals) reach under 0 with a margin, and the
    // axis reaches 0 when every value is below it.
    ValueAxisRange r;
    r.minimum = std::min(0.0, smallest * 1.1);
    r.maximum = std::max(0.0, largest * 1.1);
    // The ticks divide the whole axis: for values from 0 that is the largest value's.
    const double extent = (r.maximum - r.minimum) / 1.1;
    if (extent < 2)
        r.increment = 0.2;
    else if (extent < 5)
        r.increment = 0.5;
    else
        r.increment = std::round(extent * 1.1 / 10);
    return r;
}

double ChartCellValue(const QString& cell)
{
    QString text = cell.trimmed();
    const int percent = int(text.indexOf(QLatin1Char('%')));
    if (percent >= 0)
        text.remove(percent, 1);
    text = text.trimmed();
    // The grid shows numbers in the user's locale; a number written for machines reads too.
    bool ok = false;
    double v = QLocale().toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

PointSearch SearchOfPoint(const SeriesData& data, int series, int point)
{
    PointSearch s;
    if (series < 0 || series >= data.series.size() || point < 0 || point >= data.pointCount())
        return s;
    s.keyword = data.series[series].title;
    s.value = data.labels[point];
    if (data.exchanged)
        std::swap(s.keyword, s.value);
    return s;
}

} // namespace vx
