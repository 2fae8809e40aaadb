// What the chart layer draws beyond Qt Charts' rectangles, read back from the drawn pictures: the bar
// shapes, gradient fills, the 3-D depth whose side the rotation turns and whose top the elevation shows,
// the walls, the depth of pies, and clicks that still reach the bars under the drawing.
#include "common/ui/BarDrawing.h"
#include "common/ui/Chart.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A 100 x 200 bar standing on (100, 250), its tip at (100, 50).
const QPointF kBase(100, 250);
const QPointF kTip(100, 50);
constexpr double kWidth = 100;

// A point of the bar in its own terms: u across (0 left, 1 right), v along (0 base, 1 tip).
QPointF at(double u, double v)
{
    return QPointF(50 + u * kWidth, 250 - v * 200);
}

QImage painted(const std::function<void(QPainter&)>& paint)
{
    QImage image(300, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

bool isWhite(const QColor& c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

// A chart of three vertical bars, one colour each, drawn at 600 x 400.
struct BarChart {
    Chart chart;
    BarChart()
    {
        chart.resize(600, 400);
        chart.setPalette(1);
        chart.addBarSeries("s", { "a", "b", "c" }, { 3, 5, 4 }, false, true);
        chart.axes().setRange(Chart::Axis::Left, 0, 6);
    }
    QImage draw(const BarLook& look)
    {
        chart.layers().setBarLook(look);
        return chart.renderImage(QSize(600, 400));
    }
    // Pixels of the picture near `colour` (each channel within 12).
    static int pixelsOf(const QImage& image, const QColor& colour, const QRect& within = QRect())
    {
        const QRect r = within.isNull() ? image.rect() : within.intersected(image.rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12
                    && std::abs(c.blue() - colour.blue()) <= 12;
            }
        return n;
    }
};

} // namespace

TEST(BarLook, ShapesFillTheirOwnOutline)
{
    // Points inside and outside each shape, in the bar's own terms.
    const struct {
        int style;
        std::vector<QPointF> inside;
        std::vector<QPointF> outside;
    } shapes[] = {
        { 0, { { 0.05, 0.95 }, { 0.95, 0.05 } }, {} },
        { 1, { { 0.5, 0.9 }, { 0.05, 0.02 } }, { { 0.05, 0.95 }, { 0.95, 0.95 } } }, // pyramid
        { 2, { { 0.5, 0.1 }, { 0.05, 0.98 } }, { { 0.05, 0.05 }, { 0.95, 0.05 } } }, // inverted pyramid
        { 3, { { 0.5, 0.5 }, { 0.5, 0.99 } }, { { 0.01, 0.995 } } }, // cylinder: round ends
        { 4, { { 0.5, 0.5 } }, { { 0.05, 0.05 }, { 0.95, 0.95 } } }, // ellipse
        { 5, { { 0.5, 0.2 }, { 0.05, 0.71 } }, { { 0.1, 0.3 }, { 0.1, 0.95 } } }, // arrow
        { 7, { { 0.5, 0.9 }, { 0.5, 0.02 } }, { { 0.05, 0.9 } } }, // cone
        { 9, { { 0.9, 0.9 }, { 0.1, 0.1 } }, { { 0.1, 0.9 }, { 0.95, 0.1 } } }, // slant cube
        { 10, { { 0.5, 0.5 }, { 0.5, 0.95 } }, { { 0.1, 0.1 }, { 0.9, 0.9 } } }, // diamond
        { 11, { { 0.5, 0.05 }, { 0.5, 0.9 } }, { { 0.1, 0.8 }, { 0.05, 0.05 } } }, // inverted arrow
        { 12, { { 0.5, 0.1 }, { 0.5, 0.98 } }, { { 0.05, 0.1 } } }, // inverted cone
        { 14, { { 0.5, 0.5 }, { 0.05, 0.5 } }, { { 0.001, 0.999 } } }, // round rectangle
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.style);
        const QPainterPath path = BarShapePath(s.style, kBase, kTip, kWidth);
        EXPECT_TRUE(QRectF(49, 49, 102, 202).contains(path.boundingRect())) << "the shape stays in the bar's box";
        for (const QPointF& p : s.inside)
            EXPECT_TRUE(path.contains(at(p.x(), p.y()))) << p.x() << "," << p.y();
        for (const QPointF& p : s.outside)
            EXPECT_FALSE(path.contains(at(p.x(), p.y()))) << p.x() << "," << p.y();
    }
    // A horizontal bar is the same shape turned: the pyramid's tip points right.
    const QPainterPath sideways = BarShapePath(1, QPointF(50, 100), QPointF(250, 100), 60);
    EXPECT_TRUE(sideways.contains(QPointF(240, 100)));
    EXPECT_FALSE(sideways.contains(QPointF(240, 75)));
    EXPECT_TRUE(sideways.contains(QPointF(55, 75)));
}

TEST(BarLook, DepthFollowsRotationAndElevation)
{
    BarLook look;
    EXPECT_EQ(BarDepthOffset(look, 20), QPointF()) << "no depth in 2-D";
    look.view3D = true;
    const struct {
        int rotation, elevation;
        int xSign, ySign;
    } cases[] = {
        { 341, 344, 1, -1 }, // the default view: right sides and tops seen
        { 19, 344, -1, -1 }, // turned the other way: left sides
        { 360, 344, 0, -1 }, // straight at the front: no side
        { 0, 360, 0, 0 }, // and level: no depth seen at all
        { 341, 360, 1, 0 }, // level: no top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.elevation);
        look.rotation = c.rotation;
        look.elevation = c.elevation;
        const QPointF d = BarDepthOffset(look, 20);
        EXPECT_EQ(d.x() > 0.5 ? 1 : d.x() < -0.5 ? -1 : 0, c.xSign) << d.x();
        EXPECT_EQ(d.y() > 0.5 ? 1 : d.y() < -0.5 ? -1 : 0, c.ySign) << d.y();
        EXPECT_LE(std::abs(d.x()), 20.0);
        EXPECT_LE(std::abs(d.y()), 20.0);
    }
    // Lowering the eye shows more of the top; the orthogonal view ignores both settings.
    look.rotation = 341;
    look.elevation = 355;
    const double shallow = -BarDepthOffset(look, 20).y();
    look.elevation = 340;
    EXPECT_GT(-BarDepthOffset(look, 20).y(), shallow);
    look.orthogonal = true;
    look.rotation = 19;
    const QPointF o = BarDepthOffset(look, 20);
    EXPECT_NEAR(o.x(), 14.14, 0.01);
    EXPECT_NEAR(o.y(), -14.14, 0.01);
}

TEST(BarLook, GradientsRunTheirWay)
{
    const QColor blue(0, 0, 200);
    const QRectF box(50, 50, 100, 200);
    const auto colourAt = [&](int gradient, QPointF p) {
        const QImage image = painted([&](QPainter& painter) { painter.fillRect(box, BarBrush(blue, gradient, box)); });
        return image.pixelColor(p.toPoint());
    };
    const QPointF top(100, 55), bottom(100, 245), left(55, 150), right(145, 150), centre(100, 150), corner(55, 55);
    // Near the start the bar's own colour, near the end a pale tint of it (more red and green).
    const struct {
        int gradient;
        QPointF start, end;
    } cases[] = {
        { 0, top, bottom }, { 1, bottom, top }, { 2, left, right }, { 3, right, left }, { 4, centre, corner },
        { 8, QPointF(55, 245), QPointF(145, 55) }, { 9, QPointF(55, 55), QPointF(145, 245) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gradient);
        const QColor s = colourAt(c.gradient, c.start), e = colourAt(c.gradient, c.end);
        EXPECT_LT(s.red() + 60, e.red()) << "from the colour to its tint";
        EXPECT_GT(s.blue(), 150);
    }
    EXPECT_EQ(colourAt(-1, top), colourAt(-1, bottom)) << "no gradient: one colour";
}

TEST(BarLook, ChartDrawsShapesDepthAndWalls)
{
    BarChart bars;
    const QColor first = bars.chart.paletteColor(0);
    const QColor side = first.darker(150);
    const QImage flat = bars.draw(BarLook {});
    flat.save(vxtest::binaryPath("bar-look-flat.png"));
    const int front = BarChart::pixelsOf(flat, first);
    ASSERT_GT(front, 2000) << "Qt's own bars in 2-D";
    EXPECT_LT(BarChart::pixelsOf(flat, side), 50);

    // A pyramid fills about half of the rectangle.
    BarLook pyramid;
    pyramid.style = 1;
    const QImage pointed = bars.draw(pyramid);
    pointed.save(vxtest::binaryPath("bar-look-pyramid.png"));
    const int half = BarChart::pixelsOf(pointed, first);
    EXPECT_GT(half, front * 0.3);
    EXPECT_LT(half, front * 0.7);

    // 3-D: the darker side lies right of the fronts at rotation 341, left of them at 19.
    BarLook deep;
    deep.view3D = true;
    deep.depth = 100;
    const QImage right = bars.draw(deep);
    right.save(vxtest::binaryPath("bar-look-3d.png"));
    // Only tests read depthOffset: it is the measure of the drawn 3-D depth these tests check.
    const QPointF d = bars.chart.layers().depthOffset();
    EXPECT_GT(d.x(), 3);
    EXPECT_LT(d.y(), -3);
    // Where the first bar's front ends: its rightmost pixel of the front colour on a middle row.
    const auto frontEdges = [&](const QImage& image) {
        const int y = image.height() * 2 / 3;
        int leftmost = -1, rightmost = -1;
        for (int x = 0; x < image.width() / 3; ++x)
            if (BarChart::pixelsOf(image, first, QRect(x, y, 1, 1))) {
                if (leftmost < 0)
                    leftmost = x;
                rightmost = x;
            }
        return std::pair { leftmost, rightmost };
    };
    const auto [l1, r1] = frontEdges(right);
    ASSERT_GE(l1, 0);
    const int y = right.height() * 2 / 3;
    EXPECT_GT(BarChart::pixelsOf(right, side, QRect(r1 + 1, y - 2, 8, 5)), 5) << "a dark side right of the front";
    EXPECT_EQ(BarChart::pixelsOf(right, side, QRect(l1 - 8, y - 2, 8, 5)), 0);
    deep.rotation = 19;
    const QImage left = bars.draw(deep);
    left.save(vxtest::binaryPath("bar-look-3d-left.png"));
    const auto [l2, r2] = frontEdges(left);
    EXPECT_GT(BarChart::pixelsOf(left, side, QRect(l2 - 8, y - 2, 8, 5)), 5) << "turned: the side is on the left";
    EXPECT_EQ(BarChart::pixelsOf(left, side, QRect(r2 + 1, y - 2, 8, 5)), 0);
    // Without bar shadow the sides keep the front's colour.
    deep.darkSides = false;
    EXPECT_EQ(BarChart::pixelsOf(bars.draw(deep), side), 0);

    // The floor: a grey band along the bottom of the plot, only in 3-D.
    deep.darkSides = true;
    deep.rotation = 341;
    const QImage walls = bars.draw(deep);
    const QColor floor = QColor(Qt::white).darker(118);
    // Just above the plot's bottom in the gap between the first two bars.
    const QRectF area = bars.chart.chart()->plotArea();
    const QRect gap(int(area.left() + area.width() / 3 * 1.08) - 1, int(area.bottom()) - 5, 3, 3);
    EXPECT_EQ(BarChart::pixelsOf(walls, floor, gap), 9);
    EXPECT_EQ(BarChart::pixelsOf(flat, floor, gap), 0);
}

TEST(BarLook, PerspectiveDepthPercentAndZoom)
{
    // Perspective draws the back smaller around the vanishing point; none at 0 or in the orthogonal view.
    BarLook look;
    look.view3D = true;
    const QPointF v(300, 200);
    EXPECT_DOUBLE_EQ(BarDepthOf(look, 20, v, 360).shrink, 1);
    look.perspective = 100;
    const BarDepth d = BarDepthOf(look, 20, v, 360);
    EXPECT_LT(d.shrink, 0.97);
    EXPECT_GT(d.shrink, 0.9);
    const double plainX = d.offset.x() * d.shrink;
    EXPECT_NEAR(d.map(QPointF(500, 200)).x() - 500, plainX - 200 * (1 - d.shrink), 1e-9)
        << "right of it: less far right";
    EXPECT_NEAR(d.map(QPointF(100, 200)).x() - 100, plainX + 200 * (1 - d.shrink), 1e-9) << "left of it: further right";
    EXPECT_NEAR(d.map(v, 0).x(), v.x(), 1e-9) << "the front stays where it is";
    look.perspective = 25;
    EXPECT_GT(BarDepthOf(look, 20, v, 360).shrink, d.shrink) << "less perspective, less shrinking";
    look.orthogonal = true;
    EXPECT_DOUBLE_EQ(BarDepthOf(look, 20, v, 360).shrink, 1);

    // On the chart: the back of the right-hand bar under perspective lies left of where the plain
    // depth puts it, and the picture changes.
    BarChart bars;
    BarLook deep;
    deep.view3D = true;
    const QImage plain = bars.draw(deep);
    const QPointF usual = bars.chart.layers().depthOffset();
    ASSERT_GT(usual.x(), 3);
    deep.perspective = 100;
    const QImage converging = bars.draw(deep);
    converging.save(vxtest::binaryPath("bar-look-perspective.png"));
    EXPECT_LT(bars.chart.layers().barDepth().shrink, 1);
    EXPECT_NE(plain, converging);

    // The 3-D percent sizes the depth: 100 twice the usual 50, 10 a fifth of it.
    deep.perspective = 0;
    deep.depthPercent = 100;
    bars.draw(deep);
    EXPECT_NEAR(bars.chart.layers().depthOffset().x(), 2 * usual.x(), 1);
    deep.depthPercent = 10;
    bars.draw(deep);
    EXPECT_NEAR(bars.chart.layers().depthOffset().x(), usual.x() / 5, 1);

    // Zoom draws the whole chart smaller around its middle in 3-D; a flat chart keeps its size.
    const auto drawnWidth = [](const QImage& image) {
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); ++x)
                if (!isWhite(image.pixelColor(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair { left, right };
    };
    deep.depthPercent = 50;
    const auto [l100, r100] = drawnWidth(bars.draw(deep));
    deep.zoom = 50;
    const QImage small = bars.draw(deep);
    small.save(vxtest::binaryPath("bar-look-zoom.png"));
    const auto [l50, r50] = drawnWidth(small);
    EXPECT_NEAR(r50 - l50, (r100 - l100) / 2.0, 6);
    EXPECT_NEAR((l50 + r50) / 2.0, 300 + ((l100 + r100) / 2.0 - 300) / 2, 6) << "around the middle";
    deep.view3D = false;
    const auto [lFlat, rFlat] = drawnWidth(bars.draw(deep));
    EXPECT_GT(rFlat - lFlat, (r100 - l100) * 0.9);
    EXPECT_DOUBLE_EQ(bars.chart.chart()->scale(), 1);
}

TEST(BarLook, ClicksReachTheBarsUnderTheDrawing)
{
    BarChart bars;
    BarLook deep;
    deep.view3D = true;
    deep.style = 10;
    bars.chart.layers().setBarLook(deep);
    bars.chart.show();
    QApplication::processEvents();
    QList<int> clicked;
    QObject::connect(&bars.chart, &Chart::pointClicked, [&clicked](int, int point, Qt::MouseButton, const QPoint&) { clicked << point; });
    // The middle of the second bar (value 5 of 6 over three categories).
    const QRectF area = bars.chart.chart()->plotArea();
    const QPoint middle = bars.chart.mapFromScene(bars.chart.chart()->mapToScene(QPointF(area.center().x(), area.bottom() - area.height() * 0.4)));
    const QPointF global = bars.chart.viewport()->mapToGlobal(QPointF(middle));
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(middle), global, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(bars.chart.viewport(), &event);
    }
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first(), 1);
}

TEST(BarLook, PiesGetTheirDepthBelow)
{
    Chart chart;
    chart.resize(500, 400);
    chart.setPalette(1);
    chart.addPieSeries("p", { "a", "b", "c" }, { 1, 2, 3 });
    const QImage flat = chart.renderImage(QSize(500, 400));
    BarLook deep;
    deep.view3D = true;
    chart.layers().setBarLook(deep);
    const QImage tall = chart.renderImage(QSize(500, 400));
    tall.save(vxtest::binaryPath("bar-look-pie.png"));
    int darkFlat = 0, darkTall = 0;
    for (int i = 0; i < 3; ++i) {
        const QColor dark = chart.paletteColor(i).darker(150);
        darkFlat += BarChart::pixelsOf(flat, dark);
        darkTall += BarChart::pixelsOf(tall, dark);
    }
    EXPECT_LT(darkFlat, 30);
    EXPECT_GT(darkTall, 300) << "the pie's depth shows below it";
}

TEST(BarLook, SeriesBehindEachOtherHideTheBackRow)
{
    Chart chart;
    chart.resize(600, 400);
    chart.setPalette(1);
    chart.addBarSeries("front", { "a", "b" }, { 4, 4 });
    chart.addBarSeries("back", { "a", "b" }, { 4, 4 });
    chart.axes().setRange(Chart::Axis::Left, 0, 6);
    const QColor back = chart.seriesColor(1);
    BarLook look;
    look.view3D = true;
    chart.layers().setBarLook(look);
    const int beside = BarChart::pixelsOf(chart.renderImage(QSize(600, 400)), back);
    look.seriesInDepth = true;
    chart.layers().setBarLook(look);
    const QImage behind = chart.renderImage(QSize(600, 400));
    behind.save(vxtest::binaryPath("bar-look-columns.png"));
    ASSERT_GT(beside, 2000);
    EXPECT_LT(BarChart::pixelsOf(behind, back), beside / 2) << "the back row shows only above and beside the front one";
    EXPECT_GT(BarChart::pixelsOf(behind, back.darker(120)), 200) << "its tops show behind the front row";
}

TEST(BarLook, AlternateLabelsTakeTwoRows)
{
    Chart chart;
    chart.resize(600, 400);
    const QStringList labels { "FIRSTLABEL", "SECONDLABEL", "THIRDLABEL", "FOURTHLABEL", "FIFTHLABEL", "SIXTHLABEL" };
    chart.addBarSeries("s", labels, { 1, 2, 3, 4, 5, 6 });
    chart.axes().setTitle(Chart::Axis::Bottom, "Items");
    // Dark pixels in a band of rows under the plot.
    const auto darkRows = [&chart](const QImage& image, int from, int to) {
        const int bottom = int(chart.chart()->plotArea().bottom());
        int n = 0;
        for (int y = bottom + from; y < std::min(image.height(), bottom + to); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).value() < 110;
        return n;
    };
    const int line = QFontMetrics(chart.axes().labelFont(Chart::Axis::Bottom)).height();
    const QImage one = chart.renderImage(QSize(600, 400));
    const int firstRowPlain = darkRows(one, 6, 6 + line);
    chart.axes().setAlternateLabels(true);
    const QImage two = chart.renderImage(QSize(600, 400));
    two.save(vxtest::binaryPath("bar-look-alternate.png"));
    // The second label's place: nothing on the first row, its text on the second.
    const QRectF area = chart.chart()->plotArea();
    const int second = int(area.left() + area.width() / 6 * 1.5);
    const auto darkAt = [&](int from, int to) {
        int n = 0;
        for (int y = int(area.bottom()) + from; y < int(area.bottom()) + to; ++y)
            for (int x = second - 20; x <= second + 20; ++x)
                n += two.pixelColor(x, y).value() < 110;
        return n;
    };
    EXPECT_EQ(darkAt(6, 6 + line), 0);
    EXPECT_GT(darkAt(7 + line, 7 + 2 * line), 20) << "every second label one row lower";
    EXPECT_GT(darkRows(two, 6, 6 + line), 50);
    // The labels stay the axis's own (the chart files keep them).
    EXPECT_EQ(chart.axes().labels(Chart::Axis::Bottom), labels);
    EXPECT_EQ(chart.axes().title(Chart::Axis::Bottom), "Items");
    chart.axes().setAlternateLabels(false);
    EXPECT_NEAR(darkRows(chart.renderImage(QSize(600, 400)), 6, 6 + line), firstRowPlain, firstRowPlain / 10);
}

// Qt hides the label of the first bar when it reaches left of the plot area (turned 45 degrees, or kept
// whole when wider than its bar's place); the chart draws it where Qt placed it.
TEST(BarLook, TheFirstBarKeepsItsLabel)
{
    const QStringList labels { "GOVERNMENT", "PEOPLE", "NATION", "STATES", "CONGRESS", "WORLD", "AMERICA", "YEAR",
        "PEACE", "NEW" };
    for (const int angle : { -45, 0 }) {
        Chart chart;
        chart.resize(640, 400);
        chart.addBarSeries("s", labels, { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 });
        chart.axes().axis(Chart::Axis::Bottom)->setLabelsAngle(angle);
        chart.axes().axis(Chart::Axis::Bottom)->setTruncateLabels(false);
        const QImage image = chart.renderImage(QSize(640, 400));
        image.save(vxtest::binaryPath(QStringLiteral("bar-look-first-label-%1.png").arg(-angle)));
        const QRectF area = chart.chart()->plotArea();
        const double slot = area.width() / labels.size();
        // Dark pixels below the plot, left of the first bar's middle, where only its label can stand (the
        // value axis's lowest number ends a few pixels below the plot).
        const auto darkIn = [&image](int left, int right, int top) {
            int n = 0;
            for (int y = top; y < image.height(); ++y)
                for (int x = std::max(0, left); x < std::min(image.width(), right); ++x)
                    n += image.pixelColor(x, y).value() < 110;
            return n;
        };
        const int top = int(area.bottom()) + 12;
        EXPECT_GT(darkIn(0, int(area.left() + slot / 2), top), 25) << "angle " << angle;
        // The last label stays Qt's own.
        EXPECT_GT(darkIn(int(area.right() - slot / 2), image.width(), top), 5) << "angle " << angle;
    }
}
