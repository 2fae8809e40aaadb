// Pictures of a chart for saving and copying, drawn at a size of their own rather than as the window
// shows the chart: with its title (or the name its window gives it), its legend, every category label
// (turned or wrapped when crowded) and its axis titles; bitmaps at a chosen resolution, SVG and PDF as
// vectors.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QGraphicsView;

namespace vx
{

class Chart;

// Screen pixels per inch: a picture's size is given in them, and a bitmap at another resolution has
// the same layout with more pixels.
inline constexpr int kChartScreenDpi = 96;

// The size (in screen pixels) a picture of the chart takes unless the user chooses another: its size on
// screen, at least 800 x 500, grown until every category label and legend entry has its room.
QSize ChartPictureDefaultSize(const Chart& chart);
// A bitmap of the picture at `dpi` (the pixels: size x dpi / 96), its resolution written in the image.
QImage ChartPicture(Chart& chart, const QSize& size, int dpi = kChartScreenDpi);
// The picture as SVG and as a one-page PDF of its size (1 pixel = 1/96 inch).
QByteArray ChartSvgPicture(Chart& chart, const QSize& size);
QByteArray ChartPdfPicture(Chart& chart, const QSize& size);

// Pictures of a view drawn as it shows itself (a map with its own labels and lines): what the view shows,
// scaled into `size` (screen pixels) with its proportions kept, on white; bitmaps at `dpi`, SVG and PDF
// as vectors.
QImage ViewPicture(QGraphicsView& view, const QSize& size, int dpi = kChartScreenDpi);
QByteArray ViewSvgPicture(QGraphicsView& view, const QSize& size);
QByteArray ViewPdfPicture(QGraphicsView& view, const QSize& size);

} // namespace vx
