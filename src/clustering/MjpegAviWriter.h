// A small writer of AVI files whose frames are JPEG pictures (Motion-JPEG): the video of a turning 3-D
// map. Frames of another size are scaled to the video's size. The RIFF sizes, the frame count and the
// index are written when the file is closed; a writer destroyed without close() removes its file.
#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include <vector>

namespace vx
{

class MjpegAviWriter
{
public:
    MjpegAviWriter() = default;
    ~MjpegAviWriter();
    MjpegAviWriter(const MjpegAviWriter&) = delete;
    MjpegAviWriter& operator=(const MjpegAviWriter&) = delete;

    // Creates (replaces) the file; width and height are rounded up to even numbers. False with
    // errorString() when the file cannot be created.
    bool open(const QString& path, int width, int height, int framesPerSecond, int quality = 85);
    bool isOpen() const { return file_.isOpen(); }
    // Appends one frame; false when it cannot be encoded or written.
    bool addFrame(const QImage& frame);
    int frameCount() const { return int(index_.size()); }
    QSize frameSize() const { return { width_, height_ }; }
    // Writes the index and the sizes; false when that fails (the file is then removed).
    bool close();
    // Closes without keeping anything: the file is removed.
    void discard();
    QString errorString() const { return error_; }
    QString fileName() const { return file_.fileName(); }

private:
    struct IndexEntry {
        quint32 offset;
        quint32 size;
    };
    bool fail(const QString& what);
    QFile file_;
    int width_ = 0;
    int height_ = 0;
    int fps_ = 10;
    int quality_ = 85;
    quint32 largestFrame_ = 0;
    qint64 moviStart_ = 0; // position of the "movi" list's type
    std::vector<IndexEntry> index_;
    QString error_;
};

} // namespace vx
