// The 3-D map view, its projection and swing, and the Motion-JPEG video writer (ffprobe counts the
// frames).
#include "clustering/MjpegAviWriter.h"
#include "clustering/ScatterProjection.h"
#include "clustering/ui/MapVideoRecorder.h"
#include "clustering/ui/ScatterView3D.h"
#include "mainwindow/ui/OutputCommands.h"

#include "TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// ffprobe's decoded frame count and size of the first video stream; empty when ffprobe is missing.
QString probe(const QString& path)
{
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty())
        return {};
    QProcess p;
    p.start(ffprobe,
        { "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
            "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", path });
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed()
        + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

} // namespace

TEST(MapView, ProjectionAndDrawingOrder)
{
    const QRectF area(0, 0, 350, 350);
    const QPointF centre = area.center();
    // No turn: x to the right, y up, z away from the viewer.
    const ScatterProjection flat(area, 0, 0);
    EXPECT_GT(flat.project(100, 0, 0).screen.x(), centre.x());
    EXPECT_NEAR(flat.project(100, 0, 0).screen.y(), centre.y(), 1e-9);
    EXPECT_LT(flat.project(0, 100, 0).screen.y(), centre.y());
    EXPECT_NEAR(flat.project(0, 0, 100).screen.x(), centre.x(), 1e-9);
    EXPECT_GT(flat.project(0, 0, 100).depth, flat.project(0, 0, -100).depth);
    // A quarter turn brings z to the screen's x axis; the cube stays inside the area at every angle.
    const ScatterProjection quarter(area, 90, 0);
    EXPECT_NEAR(quarter.project(100, 0, 0).screen.x(), centre.x(), 1e-9);
    for (int r = 0; r < 360; r += 30)
        for (int e = -60; e <= 60; e += 30) {
            const ScatterProjection p(area, r, e);
            for (int c = 0; c < 8; ++c) {
                const QPointF s = p.project(c & 1 ? 100 : -100, c & 2 ? 100 : -100, c & 4 ? 100 : -100).screen;
                EXPECT_TRUE(area.contains(s)) << r << " " << e << " corner " << c;
            }
        }
    // Farthest first, equal depths in index order.
    const std::vector<int> order = ScatterProjection::drawingOrder({ { {}, 1 }, { {}, 5 }, { {}, 1 }, { {}, -3 } });
    EXPECT_EQ(order, (std::vector<int> { 1, 0, 2, 3 }));
}

TEST(MapView, SwingStaysAroundItsStart)
{
    quint32 s = 1;
    SwingAnimation swing([&s] {
        s = s * 134775813u + 1u;
        return double(s) / 4294967296.0;
    });
    swing.start(345, 15);
    int r = 345, e = 15;
    int minR = r, maxR = r, minE = e, maxE = e;
    for (int tick = 0; tick < 2000; ++tick) {
        swing.step(r, e);
        minR = std::min(minR, r), maxR = std::max(maxR, r), minE = std::min(minE, e), maxE = std::max(maxE, e);
        if (tick < 13)
            EXPECT_GE(r, 345 - 13) << "the first swing goes 13 degrees";
    }
    EXPECT_GE(minR, 320);
    EXPECT_LE(maxR, 370);
    EXPECT_GE(minE, -10);
    EXPECT_LE(maxE, 40);
    EXPECT_LT(minR, 345 - 13); // afterwards up to 25
}

// The swing turns the way the last one of the run went: a restart sets the offsets to 0 but keeps the
// directions, which start decreasing the first time.
TEST(MapView, SwingDirectionsOutliveARestart)
{
    SwingAnimation swing([] { return 0.75; }); // every random turn increases
    swing.start(100, 10);
    int r = 100, e = 10;
    swing.step(r, e);
    EXPECT_EQ(r, 99);
    EXPECT_EQ(e, 9);
    for (int tick = 1; tick < 13 + 13; ++tick) // out to -13, then back through 0, where the turn is drawn
        swing.step(r, e);
    EXPECT_EQ(swing.directions().rotation, 1);
    swing.start(200, 20);
    swing.step(r, e);
    EXPECT_EQ(r, 201) << "the restarted swing goes on increasing";

    SwingAnimation next([] { return 0.75; });
    next.setDirections({ 1, -1 });
    next.start(50, 5);
    next.step(r, e);
    EXPECT_EQ(r, 51);
    EXPECT_EQ(e, 4);
}

TEST(MapView, ViewDragsAnimatesAndRenders)
{
    ScatterView3D view;
    view.resize(400, 300);
    std::vector<ScatterPoint3D> points;
    const QColor colours[] = { Qt::red, Qt::blue, Qt::darkGreen };
    for (int i = 0; i < 12; ++i)
        points.push_back(
            { -90.0 + 15 * i, 50.0 - 8 * i, i % 2 ? 60.0 : -60.0, QStringLiteral("WORD%1").arg(i), colours[i % 3], 8 });
    view.setPoints(points);
    view.setLinks({ { 0, 5, 4 } });
    view.setTitle(QStringLiteral("3D Concept map"));
    const QImage before = view.renderImage(QSize(400, 300));
    // Painted: colours of the points appear, not only the background and walls.
    int red = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixelColor(x, y) == QColor(Qt::red))
                ++red;
    EXPECT_GT(red, 10);
    // The swing changes the view around its start; the bubble mode paints larger marks.
    view.setView(345, 15);
    view.setAnimated(true);
    EXPECT_TRUE(view.animated());
    for (int i = 0; i < 5; ++i)
        view.animationTick();
    EXPECT_EQ(view.rotation(), 340);
    EXPECT_EQ(view.elevation(), 10);
    view.setAnimated(false);
    view.setBubbles(true);
    EXPECT_NE(view.renderImage(QSize(400, 300)), before);
}

TEST(MapView, AviWriterFramesCountedByFfprobe)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffprobe (package ffmpeg) is not installed (scripts/setup.sh)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.avi"));
    MjpegAviWriter writer;
    ASSERT_TRUE(writer.open(path, 161, 120, 10)); // odd width rounded up
    for (int i = 0; i < 23; ++i) {
        QImage frame(i % 2 ? QSize(161, 120) : QSize(320, 200), QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 15 % 360, 200, 220));
        QPainter(&frame).drawText(20, 40, QString::number(i));
        ASSERT_TRUE(writer.addFrame(frame)) << i;
    }
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(probe(path), QStringLiteral("mjpeg,162,120,23"));

    // Discarded and destroyed-while-open writers leave no file.
    const QString gone = dir.filePath(QStringLiteral("gone.avi"));
    {
        MjpegAviWriter w;
        ASSERT_TRUE(w.open(gone, 40, 40, 5));
        w.addFrame(QImage(40, 40, QImage::Format_RGB32));
    }
    EXPECT_FALSE(QFile::exists(gone));
    MjpegAviWriter bad;
    EXPECT_FALSE(bad.open(dir.filePath(QStringLiteral("no/such/folder/x.avi")), 40, 40, 5));
    EXPECT_FALSE(bad.errorString().isEmpty());
}

TEST(MapView, RecordingTheSwingThenSavingOrCancelling)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "ffprobe (package ffmpeg) is not installed (scripts/setup.sh)";
    QTemporaryDir dir;
    ScatterView3D view;
    view.resize(300, 220);
    view.show();
    view.setPoints({ { 10, 20, 30, "A", Qt::red, 5 }, { -50, 0, 40, "B", Qt::blue, 5 } });
    const QString temp = dir.filePath(QStringLiteral("temp.avi"));
    for (const bool cancel : { false, true }) {
        MapVideoRecorder recorder(&view, temp);
        ASSERT_TRUE(recorder.start());
        for (int i = 0; i < 9; ++i) {
            view.animationTick();
            view.grab(); // a paint of the view: each painted frame is recorded
        }
        EXPECT_GE(recorder.frameCount(), 1);
        const int frames = recorder.frameCount();
        ASSERT_TRUE(recorder.stop());
        EXPECT_TRUE(QFile::exists(temp));
        const QString target = dir.filePath(QStringLiteral("kept.avi"));
        setSaveDialogAnswer([&](QFileDialog&) { return cancel ? QString() : target; });
        const QString saved = recorder.saveAs(nullptr);
        setSaveDialogAnswer(nullptr);
        EXPECT_FALSE(QFile::exists(temp)) << "cancel " << cancel;
        if (cancel) {
            EXPECT_TRUE(saved.isEmpty());
        } else {
            EXPECT_EQ(saved, target);
            EXPECT_EQ(probe(target), QStringLiteral("mjpeg,300,220,%1").arg(frames));
        }
    }
}

// Label styles by kind of point (font, box, frame), point shapes, and the walls' shades.
TEST(MapView, LabelStylesPointShapesAndWalls)
{
    ScatterView3D view;
    view.resize(400, 300);
    view.setView(345, 15);
    view.setPoints(
        { { 0, 0, 0, QStringLiteral("GROUP"), Qt::red, 0, 1 }, { 80, 60, 0, QStringLiteral("ITEM"), Qt::blue, 0, 0 } });
    const QSize size(400, 300);
    const QPointF centre = view.projection().project(0, 0, 0).screen;
    auto count = [](const QImage& image, const QColor& colour, int* rows = nullptr) {
        int n = 0, lines = 0;
        for (int y = 0; y < image.height(); ++y) {
            int inLine = 0;
            for (int x = 0; x < image.width(); ++x)
                inLine += image.pixelColor(x, y) == colour;
            n += inLine;
            lines += inLine > 0;
        }
        if (rows)
            *rows = lines;
        return n;
    };

    // The second kind's labels on a yellow box as high as their own font's line; the first kind's stay
    // without a box; a transparent style draws no box.
    QFont small = view.font();
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(22);
    struct Case {
        QFont font;
        bool transparent;
    };
    for (const Case& c : { Case { small, false }, Case { large, false }, Case { large, true } }) {
        view.setLabelStyle(1, { c.font, c.transparent, Qt::yellow, true });
        int rows = 0;
        const int yellow = count(view.renderImage(size), Qt::yellow, &rows);
        if (c.transparent) {
            EXPECT_EQ(yellow, 0);
            continue;
        }
        EXPECT_GT(yellow, 0) << c.font.pixelSize();
        EXPECT_NEAR(rows, QFontMetrics(c.font).height(), 2) << c.font.pixelSize(); // the box less its frame
    }
    EXPECT_EQ(view.labelStyle(0).transparent, true); // the first kind untouched
    EXPECT_EQ(view.labelStyle(7).font, view.labelStyle(0).font); // a style never set is the first one

    // Shapes: a square fills its lower corners, a downward triangle only the middle toward its tip.
    view.setLabelStyle(1, { small, true, Qt::yellow, false });
    view.setPointSize(8);
    struct Shape {
        int style;
        bool corner, tip;
    };
    for (const Shape& s : { Shape { 0, true, true }, Shape { 3, false, true } }) {
        view.setPointShape(s.style);
        const QImage image = view.renderImage(size);
        EXPECT_EQ(image.pixelColor(QPoint(int(centre.x()) - 6, int(centre.y()) + 6)) == QColor(Qt::red), s.corner)
            << s.style;
        EXPECT_EQ(image.pixelColor(QPoint(int(centre.x()), int(centre.y()) + 3)) == QColor(Qt::red), s.tip) << s.style;
    }

    // The floor's middle: a light shade, a deeper one with dark walls, the background with transparent
    // walls.
    view.setPoints({});
    const QPoint floor = view.projection().project(0, -100, 0).screen.toPoint();
    const QColor plain = view.renderImage(size).pixelColor(floor);
    view.setDarkWalls(true);
    const QColor dark = view.renderImage(size).pixelColor(floor);
    EXPECT_LT(dark.lightness(), plain.lightness() - 20);
    view.setWallsTransparent(true);
    EXPECT_EQ(view.renderImage(size).pixelColor(floor), view.background());
}
