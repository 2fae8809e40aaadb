// RIFF AVI with one Motion-JPEG video stream and an "idx1" index.
//
// Layout (all numbers little-endian 32-bit unless noted):
//   "RIFF" size "AVI "
//     "LIST" size "hdrl"
//       "avih" 56: microseconds per frame, max bytes/s, padding 0, flags (0x10 has index), total frames,
//                  initial frames 0, streams 1, suggested buffer, width, height, 4 reserved
//       "LIST" size "strl"
//         "strh" 56: "vids" "MJPG", flags 0, priority and language (16-bit each), initial frames 0,
//                    scale 1, rate fps, start 0, length (frames), suggested buffer, quality -1, sample
//                    size 0, frame rectangle (four 16-bit: 0 0 width height)
//         "strf" 40: BITMAPINFOHEADER (size 40, width, height, planes 1 and bit count 24 as 16-bit,
//                    compression "MJPG", image size, 4 x 0)
//     "LIST" size "movi"   ("00dc" size JPEG-bytes, padded to an even size) ...
//     "idx1" 16 per frame: "00dc", flags 0x10 (key frame), offset from the "movi" type, size
#include "clustering/MjpegAviWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QtEndian>

namespace vx
{

namespace
{

    void put32(QByteArray& b, quint32 v)
    {
        char c[4];
        qToLittleEndian<quint32>(v, c);
        b.append(c, 4);
    }
    void put16(QByteArray& b, quint16 v)
    {
        char c[2];
        qToLittleEndian<quint16>(v, c);
        b.append(c, 2);
    }
    void fourcc(QByteArray& b, const char* f)
    {
        b.append(f, 4);
    }

    // Byte offsets of the fields patched at close.
    constexpr qint64 kRiffSize = 4;
    constexpr qint64 kAvihMaxBytes = 12 + 12 + 8 + 4;
    constexpr qint64 kAvihTotalFrames = 12 + 12 + 8 + 16;
    constexpr qint64 kAvihBuffer = 12 + 12 + 8 + 28;
    constexpr qint64 kStrhLength = 12 + 12 + 8 + 56 + 12 + 8 + 32;
    constexpr qint64 kStrhBuffer = kStrhLength + 4;

} // namespace

MjpegAviWriter::~MjpegAviWriter()
{
    if (file_.isOpen())
        discard();
}

bool MjpegAviWriter::fail(const QString& what)
{
    error_ = what + QStringLiteral(": ") + file_.fileName();
    discard();
    return false;
}

bool MjpegAviWriter::open(const QString& path, int width, int height, int framesPerSecond, int quality)
{
    if (file_.isOpen())
        discard();
    error_.clear();
    index_.clear();
    largestFrame_ = 0;
    width_ = std::max(2, (width + 1) & ~1);
    height_ = std::max(2, (height + 1) & ~1);
    fps_ = std::max(1, framesPerSecond);
    quality_ = quality;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = QCoreApplication::translate("MjpegAviWriter", "Cannot create the video file %1: %2")
                     .arg(path, file_.errorString());
        return false;
    }
    QByteArray h;
    fourcc(h, "RIFF");
    put32(h, 0);
    fourcc(h, "AVI ");
    fourcc(h, "LIST");
    put32(h, 4 + 8 + 56 + 8 + 4 + 8 + 56 + 8 + 40);
    fourcc(h, "hdrl");
    fourcc(h, "avih");
    put32(h, 56);
    put32(h, quint32(1000000 / fps_));
    put32(h, 0); // max bytes per second
    put32(h, 0);
    put32(h, 0x10); // has index
    put32(h, 0); // total frames
    put32(h, 0);
    put32(h, 1);
    put32(h, 0); // suggested buffer
    put32(h, quint32(width_));
    put32(h, quint32(height_));
    for (int i = 0; i < 4; ++i)
        put32(h, 0);
    fourcc(h, "LIST");
    put32(h, 4 + 8 + 56 + 8 + 40);
    fourcc(h, "strl");
    fourcc(h, "strh");
    put32(h, 56);
    fourcc(h, "vids");
    fourcc(h, "MJPG");
    put32(h, 0);
    put16(h, 0);
    put16(h, 0);
    put32(h, 0);
    put32(h, 1); // scale
    put32(h, quint32(fps_)); // rate
    put32(h, 0);
    put32(h, 0); // length
    put32(h, 0); // suggested buffer
    put32(h, 0xFFFFFFFFu);
    put32(h, 0);
    put16(h, 0);
    put16(h, 0);
    put16(h, quint16(width_));
    put16(h, quint16(height_));
    fourcc(h, "strf");
    put32(h, 40);
    put32(h, 40);
    put32(h, quint32(width_));
    put32(h, quint32(height_));
    put16(h, 1);
    put16(h, 24);
    fourcc(h, "MJPG");
    put32(h, quint32(width_ * height_ * 3));
    for (int i = 0; i < 4; ++i)
        put32(h, 0);
    fourcc(h, "LIST");
    put32(h, 0); // movi size
    moviStart_ = h.size();
    fourcc(h, "movi");
    if (file_.write(h) != h.size())
        return fail(QCoreApplication::translate("MjpegAviWriter", "Cannot write the video file"));
    return true;
}

bool MjpegAviWriter::addFrame(const QImage& frame)
{
    if (!file_.isOpen())
        return false;
    QImage image = frame.convertToFormat(QImage::Format_RGB888);
    if (image.size() != QSize(width_, height_))
        image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality_))
        return fail(QCoreApplication::translate("MjpegAviWriter", "Cannot encode a video frame as JPEG"));
    QByteArray chunk;
    fourcc(chunk, "00dc");
    put32(chunk, quint32(jpeg.size()));
    chunk.append(jpeg);
    if (jpeg.size() % 2)
        chunk.append('\0');
    const qint64 at = file_.pos();
    if (file_.write(chunk) != chunk.size())
        return fail(QCoreApplication::translate("MjpegAviWriter", "Cannot write the video file"));
    index_.push_back({ quint32(at - moviStart_), quint32(jpeg.size()) });
    largestFrame_ = std::max(largestFrame_, quint32(jpeg.size()));
    return true;
}

bool MjpegAviWriter::close()
{
    if (!file_.isOpen())
        return false;
    const qint64 moviEnd = file_.pos();
    QByteArray idx;
    fourcc(idx, "idx1");
    put32(idx, quint32(index_.size() * 16));
    for (const IndexEntry& e : index_) {
        fourcc(idx, "00dc");
        put32(idx, 0x10);
        put32(idx, e.offset);
        put32(idx, e.size);
    }
    if (file_.write(idx) != idx.size())
        return fail(QCoreApplication::translate("MjpegAviWriter", "Cannot write the video index"));
    const qint64 end = file_.pos();
    const quint32 frames = quint32(index_.size());
    auto patch = [this](qint64 at, quint32 v) {
        char c[4];
        qToLittleEndian<quint32>(v, c);
        return file_.seek(at) && file_.write(c, 4) == 4;
    };
    const bool ok = patch(kRiffSize, quint32(end - 8)) && patch(kAvihMaxBytes, largestFrame_ * quint32(fps_))
        && patch(kAvihTotalFrames, frames) && patch(kAvihBuffer, largestFrame_ + 8) && patch(kStrhLength, frames)
        && patch(kStrhBuffer, largestFrame_ + 8) && patch(moviStart_ - 4, quint32(moviEnd - moviStart_));
    if (!ok)
        return fail(QCoreApplication::translate("MjpegAviWriter", "Cannot finish the video file"));
    file_.close();
    return true;
}

void MjpegAviWriter::discard()
{
    if (file_.isOpen())
        file_.close();
    if (!file_.fileName().isEmpty())
        file_.remove();
    index_.clear();
}

} // namespace vx
