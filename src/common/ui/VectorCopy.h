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

QByteArray PaintToSvg(const QSize& size, const std::function<void(QPainter&)>& paint);
void CopyVectorPicture(const QByteArray& svg, const QImage& bitmap);

} // namespace vx
