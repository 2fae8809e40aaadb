// The vector copy of a picture ("Copy as Metafile"): a drawing recorded as SVG, put on the clipboard as
// image/svg+xml with the bitmap beside it for programs that take only bitmaps.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace vx
{

// `dpi` (0: the SVG writer's own) converts font sizes given in points: a drawing laid out on screen is
// recorded at the screen's resolution so that its texts keep their sizes.
QByteArray PaintToSvg(const QSize& size, const std::function<void(QPainter&)>& paint, int dpi = 0);
void CopyVectorPicture(const QByteArray& svg, const QImage& bitmap);

} // namespace vx
