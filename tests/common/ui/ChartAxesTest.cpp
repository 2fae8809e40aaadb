// The chart's axes on screen: value axes step by round numbers, crowded category labels are all shown
// (their font fitted), turned labels of a low chart stay inside it, and crowded pie marks do not overlap.
#include "common/ui/Chart.h"

#include "TestSupport.h"

#include <QApplication>
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace vx;

TEST(RoundAxisStep, OneTwoOrFiveTimesAPowerOfTen)
{
    const struct {
        double span;
        double step;
    } cases[] = {
        { 2817, 500 },
        { 1252, 200 },
        { 100, 20 },
        { 80, 10 },
        { 8, 1 },
        { 10, 2 },
        { 1, 0.2 },
        { 0.35, 0.05 },
        { 0.3, 0.05 },
        { 48.469, 10 },
        { 1e6, 200000 },
        { 0, 0 },
        { -5, 0 },
        { std::numeric_limits<double>::infinity(), 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RoundAxisStep(c.span), c.step, c.step * 1e-12) << c.span;
}

// A value axis no window ranged runs to a whole step above the tallest bar, its labels on multiples of the
// step; a range the window gives stays, with round steps inside it; an increment it gives stays too.
TEST(ChartAxes, ValueAxesStepByRoundNumbers)
{
    const struct {
        double largest;
        double rangeMaximum; // 0: none given
        double increment; // 0: none given
        double max;
        double step;
    } cases[] = {
        { 2817, 0, 0, 3000, 500 },
        { 0.9, 0, 0, 1, 0.2 },
        { 2817, 3098.7, 0, 3098.7, 500 },
        { 2817, 3098.7, 310, 3098.7, 310 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        Chart chart;
        chart.resize(600, 400);
        chart.addBarSeries(QStringLiteral("s"), { "a", "b", "c" }, { c.largest / 3, c.largest, c.largest / 2 });
        if (c.rangeMaximum > 0)
            chart.axes().setRange(Chart::Axis::Left, 0, c.rangeMaximum);
        if (c.increment > 0)
            chart.axes().setIncrement(Chart::Axis::Left, c.increment);
        auto* axis = qobject_cast<QValueAxis*>(chart.axes().axis(Chart::Axis::Left));
        ASSERT_NE(axis, nullptr);
        EXPECT_DOUBLE_EQ(axis->min(), 0);
        EXPECT_NEAR(axis->max(), c.max, 1e-9);
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        EXPECT_NEAR(axis->tickInterval(), c.step, 1e-9);
        EXPECT_NEAR(axis->tickAnchor(), 0, 1e-9);
    }
}

namespace
{

// The visible text items of the chart that carry one of the texts.
QList<QGraphicsTextItem*> shownItems(Chart& chart, const QStringList& texts)
{
    QList<QGraphicsTextItem*> out;
    for (QGraphicsItem* item : chart.chart()->scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && texts.contains(text->toPlainText()))
            out << text;
    }
    return out;
}

const QStringList kParties = { "No party", "Federalist", "Democratic-Republican", "Democratic", "Whig & Democratic",
    "Whig", "Republican", "National Union" };

} // namespace

// The docked comparison chart of 668 x 141 pixels showed 3 of its 8 party labels: with its label font
// fitted from 8 points down, every label is shown, and again after the chart was made lower.
TEST(ChartAxes, FittedFontShowsEveryCategoryLabel)
{
    Chart chart;
    chart.resize(668, 141);
    chart.addBarSeries(QString(), kParties, { 2, 313, 1252, 2817, 40, 600, 2500, 90 }, true, true);
    chart.show();
    QApplication::processEvents();
    chart.axes().setLabelFitting(4, 8);
    EXPECT_EQ(chart.axes().shownLabelCount(Chart::Axis::Left), 8);
    EXPECT_EQ(shownItems(chart, kParties).size(), 8);
    EXPECT_LE(chart.axes().labelFont(Chart::Axis::Left).pointSize(), 8);
    chart.resize(668, 125);
    QApplication::processEvents();
    EXPECT_EQ(chart.axes().shownLabelCount(Chart::Axis::Left), 8);
    chart.resize(668, 600);
    QApplication::processEvents();
    EXPECT_EQ(chart.axes().labelFont(Chart::Axis::Left).pointSize(), 8) << "room again: the font grows back";
}

// Turned labels of vertical bars in a very low chart are cut to stay inside it; at a height that holds them
// they are whole again.
TEST(ChartAxes, TurnedLabelsStayInsideALowChart)
{
    const QStringList labels
        = { "Democratic-Republican Party of the early republic", "Whig & Democratic coalition of 1840", "No party" };
    for (const int height : { 120, 700 }) {
        SCOPED_TRACE(height);
        Chart chart;
        chart.resize(500, height);
        chart.addBarSeries(QString(), labels, { 3, 5, 2 });
        chart.axes().axis(Chart::Axis::Bottom)->setLabelsAngle(-90);
        chart.axes().axis(Chart::Axis::Bottom)->setTruncateLabels(false);
        chart.show();
        QApplication::processEvents();
        chart.axes().layoutNow();
        const QRectF inside(QPointF(0, 0), chart.chart()->size());
        for (QGraphicsItem* item : chart.chart()->scene()->items()) {
            auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            if (text && text->isVisible() && !text->toPlainText().isEmpty())
                EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(text->sceneBoundingRect()))
                    << text->toPlainText().toStdString() << " " << text->sceneBoundingRect().top() << " "
                    << text->sceneBoundingRect().bottom() << " " << text->sceneBoundingRect().left() << " "
                    << text->sceneBoundingRect().right();
        }
        if (height == 700)
            EXPECT_EQ(shownItems(chart, labels).size(), 3) << "whole when they fit";
    }
}

// A pie of many slices labels the large ones and leaves out marks that would overlap a neighbour's.
TEST(Chart, CrowdedPieMarksDoNotOverlap)
{
    Chart chart;
    chart.resize(500, 400);
    QStringList labels;
    QList<double> values;
    for (int i = 0; i < 40; ++i) {
        labels << QStringLiteral("word%1").arg(i);
        values << (i < 3 ? 200 : 3);
    }
    chart.addPieSeries(QStringLiteral("words"), labels, values);
    chart.setMarksVisible(true);
    chart.show();
    QApplication::processEvents();
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    int shown = 0;
    for (QPieSlice* slice : pie->slices())
        shown += slice->isLabelVisible();
    EXPECT_TRUE(pie->slices()[0]->isLabelVisible() && pie->slices()[1]->isLabelVisible());
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 40);
}

// Bars of a colour each keep their values and colours through a recolouring, a palette and the chart's
// data, with one bar set per colour: a set per bar held a value at every place, and the silhouettes of
// some five thousand cases made 25 million bar items and took all the machine's memory.
TEST(Chart, BarsOfAColourEachStayCheap)
{
    Chart chart;
    chart.resize(600, 400);
    QStringList labels;
    QList<double> values;
    QList<QColor> colors;
    const QList<QColor> clusters { Qt::red, Qt::blue, Qt::white, Qt::darkGreen };
    for (int i = 0; i < 5000; ++i) {
        labels << QStringLiteral("case %1").arg(i + 1);
        values << (i % 7) / 7.0 - 0.2;
        colors << clusters[(i / 40) % clusters.size()];
    }
    vxtest::ProcessorClock clock;
    clock.start();
    chart.addBarSeries(QStringLiteral("Silhouette"), labels, values, true, true, colors);
    chart.show();
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 20000);
    auto* bars = qobject_cast<QAbstractBarSeries*>(chart.chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), clusters.size()) << "a set per colour";
    ChartSeriesData d = chart.seriesData(0);
    EXPECT_EQ(d.values, values);
    EXPECT_EQ(d.colors, colors);
    EXPECT_EQ(d.labels, labels);

    // One bar recoloured (a bar shown selected) moves alone; its value goes with it.
    chart.setPointColor(0, 41, Qt::yellow);
    EXPECT_EQ(chart.pointColor(0, 41), QColor(Qt::yellow));
    EXPECT_EQ(chart.pointColor(0, 40), colors[40]);
    d = chart.seriesData(0);
    EXPECT_EQ(d.values, values);
    colors[41] = Qt::yellow;
    EXPECT_EQ(d.colors, colors);

    // A palette gives each bar the palette's colour of its place, the values unchanged.
    chart.setPalette(13);
    d = chart.seriesData(0);
    EXPECT_EQ(d.values, values);
    for (int i : { 0, 1, 4999 })
        EXPECT_EQ(d.colors[i], chart.paletteColor(i)) << i;

    // A few bars keep a set each, so that a legend names every bar, also two of one colour.
    Chart few;
    few.addBarSeries(QStringLiteral("Parties"), { "Whig", "Federalist", "Republican" }, { 3, 2, 1 }, true, true,
        { Qt::red, Qt::red, Qt::blue });
    auto* fewBars = qobject_cast<QAbstractBarSeries*>(few.chart()->series().value(0));
    ASSERT_NE(fewBars, nullptr);
    ASSERT_EQ(fewBars->count(), 3);
    EXPECT_EQ(fewBars->barSets()[1]->label(), QStringLiteral("Federalist"));
    few.setPointColor(0, 1, Qt::green);
    EXPECT_EQ(fewBars->count(), 3);
    EXPECT_EQ(few.pointColor(0, 1), QColor(Qt::green));
    EXPECT_EQ(few.pointColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(few.seriesData(0).values, QList<double>({ 3, 2, 1 }));
}

// A chart laid out a second time (the rows charted again, the legend moved, the bars stacked, turned
// horizontal) shows each axis title and category label once: the axes of the first layout are gone from
// the picture, not left drawn behind the new ones.
TEST(ChartAxes, ASecondLayoutLeavesNoEarlierAxesBehind)
{
    const QStringList labels = { "alpha", "beta", "gamma" };
    const auto draw = [&](Chart& chart, bool horizontal) {
        chart.clearSeries();
        chart.addBarSeries(QStringLiteral("Counts"), labels, { 3, 5, 2 }, horizontal);
        chart.axes().setTitle(horizontal ? Chart::Axis::Bottom : Chart::Axis::Left, QStringLiteral("Frequency"));
        chart.axes().setTitle(horizontal ? Chart::Axis::Left : Chart::Axis::Bottom, QStringLiteral("Items"));
    };
    const struct {
        const char* name;
        std::function<void(Chart&)> again;
    } cases[] = {
        { "drawn again", [&](Chart& c) { draw(c, false); } },
        { "legend moved and drawn again",
            [&](Chart& c) {
                c.chart()->legend()->setAlignment(Qt::AlignLeft);
                draw(c, false);
            } },
        { "bars stacked", [](Chart& c) { c.setBarLayout(Chart::BarLayout::Stacked); } },
        { "turned horizontal", [&](Chart& c) { draw(c, true); } },
        { "alternate labels, drawn again",
            [&](Chart& c) {
                c.axes().setAlternateLabels(true);
                draw(c, false);
                c.axes().setAlternateLabels(false);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        chart.resize(600, 400);
        chart.setLegendVisible(true);
        chart.show();
        draw(chart, false);
        QApplication::processEvents();
        c.again(chart);
        QApplication::processEvents();
        chart.axes().layoutNow();
        EXPECT_EQ(chart.chart()->axes().size(), 2);
        EXPECT_EQ(shownItems(chart, { QStringLiteral("Items") }).size(), 1);
        EXPECT_EQ(shownItems(chart, { QStringLiteral("Frequency") }).size(), 1);
        for (const QString& label : labels)
            EXPECT_EQ(shownItems(chart, { label }).size(), 1) << label.toStdString();
    }
}

// The labels' distance from their axis and the least room of their band: the layer draws the labels with
// their near edge that far from the axis line and the title beyond the band; Qt's places (1, 1) draw
// nothing. The room the moved texts take is given to them, so that they stay inside the chart.
TEST(ChartAxes, LabelsStandAtTheirDistanceAndTheTitleBeyondTheirBand)
{
    const struct {
        Chart::Axis axis;
        int distance;
        int size;
    } cases[] = {
        { Chart::Axis::Left, 1, 1 },
        { Chart::Axis::Left, 0, 1 },
        { Chart::Axis::Left, 4, 1 },
        { Chart::Axis::Left, 2, 150 },
        { Chart::Axis::Bottom, 3, 1 },
        { Chart::Axis::Bottom, 0, 90 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("axis %1 distance %2 size %3").arg(int(c.axis)).arg(c.distance).arg(c.size).toStdString());
        Chart chart;
        chart.resize(600, 400);
        chart.addLineSeries(QStringLiteral("kNN"), { { 10, 0.5 }, { 40, 0.62 }, { 80, 0.71 } });
        chart.axes().setTitle(Chart::Axis::Left, QStringLiteral("Accuracy"));
        chart.axes().setTitle(Chart::Axis::Bottom, QStringLiteral("Features"));
        chart.show();
        QApplication::processEvents();
        chart.axes().setLabelSpacing(c.axis, c.distance, c.size);
        EXPECT_EQ(chart.axes().labelDistance(c.axis), c.distance);
        EXPECT_EQ(chart.axes().labelSize(c.axis), c.size);
        // Painted, then laid out with the room the moved texts asked for, then painted again.
        for (int pass = 0; pass < 3; ++pass) {
            chart.grab();
            QApplication::processEvents();
        }
        QGraphicsItem& layer = *chart.chart();
        double room = -1;
        const auto moved = chart.axes().movedLabels(c.axis, layer, &room);
        if (c.distance == 1 && c.size == 1) {
            EXPECT_TRUE(moved.isEmpty());
            continue;
        }
        ASSERT_GE(moved.size(), 3) << "the labels and the title";
        const QRectF area = chart.chart()->plotArea();
        const bool left = c.axis == Chart::Axis::Left;
        double outerOfLabels = left ? area.left() : area.bottom();
        std::optional<QRectF> title;
        for (const auto& m : moved) {
            const QRectF box = m.item->itemTransform(&layer).mapRect(m.item->boundingRect()).translated(m.offset);
            EXPECT_TRUE(QRectF(QPointF(0, 0), chart.chart()->size()).adjusted(-1, -1, 1, 1).contains(box))
                << m.item->toPlainText().toStdString() << " outside the chart";
            if (m.item->toPlainText() == (left ? "Accuracy" : "Features")) {
                title = box;
                continue;
            }
            if (left) {
                EXPECT_NEAR(box.right(), area.left() - 10.0 * c.distance, 1) << m.item->toPlainText().toStdString();
                outerOfLabels = std::min(outerOfLabels, box.left());
            } else {
                EXPECT_NEAR(box.top(), area.bottom() + 10.0 * c.distance, 1) << m.item->toPlainText().toStdString();
                outerOfLabels = std::max(outerOfLabels, box.bottom());
            }
        }
        ASSERT_TRUE(title.has_value());
        if (left)
            EXPECT_LE(title->right(), std::min(outerOfLabels, area.left() - 10.0 * c.distance - c.size) + 0.5);
        else
            EXPECT_GE(title->top(), std::max(outerOfLabels, area.bottom() + 10.0 * c.distance + c.size) - 0.5);
        // Back at Qt's places: Qt's own texts are seen again.
        chart.axes().setLabelSpacing(c.axis, 1, 1);
        chart.grab();
        for (const auto& m : moved)
            EXPECT_EQ(m.item->opacity(), 1.0);
    }
}
