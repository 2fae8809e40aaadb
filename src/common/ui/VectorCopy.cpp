// Vector copies through Qt Svg.
#include "common/ui/VectorCopy.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace vx
{

// Records a drawing as SVG in memory and puts such a recording on the clipboard together with a
// bitmap.
QByteArray PaintToSvg(const QSize& size, const std::function<void(QPainter&)>& paint, int dpi)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    if (dpi > 0)
        generator.setResolution(dpi);
    QPainter p(&generator);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // Ending the painter completes the SVG document, so the buffer is read only afterwards.
    p.end();
    return buffer.data();
}

void CopyVectorPicture(const QByteArray& svg, const QImage& bitmap)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setImageData(bitmap);
    // The clipboard takes ownership of the data object.
    QApplication::clipboard()->setMimeData(data);
}

} // namespace vx
