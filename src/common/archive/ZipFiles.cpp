// Zip members unpacked through the atomic-write routine, and the libzip source over a device that lets
// archives be written into an AtomicFile (so a package reaches the disk through the same checked path as
// every other file).
#include "common/archive/ZipFiles.h"

#include "common/files/AtomicFile.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cerrno>
#include <memory>
#include <vector>

namespace vx
{

// Moves zip data between libzip and Qt devices in two separate ways. ExtractZipMember streams one
// member into an AtomicFile and commits it only after the last byte, so each earlier return leaves
// the destination alone. The other way lets libzip work on a QIODevice: OpenZipOnDevice builds a
// source through ZipDeviceSource, and libzip then sends its commands to deviceCallback, which
// keeps its place in a DeviceSource. That device is borrowed, and is neither opened, closed nor
// committed here.
bool ExtractZipMember(zip_t* zip, zip_uint64_t index, const QString& dest, qint64 sizeLimit, QString* error)
{
    QString dummy;
    QString& why = error ? *error : dummy;
    const char* raw = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
    // A member whose name cannot be had is shown by its index in the messages.
    const QString name = raw ? QString::fromUtf8(raw) : QString::number(index);
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen_index(zip, index, 0), zip_fclose);
    if (!in) {
        why = QCoreApplication::translate("vx::ZipFiles", "the member %1 cannot be read: %2")
                  .arg(name, QString::fromUtf8(zip_strerror(zip)));
        return false;
    }
    AtomicFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) {
        why = out.errorString();
        return false;
    }
    std::vector<char> buf(256 * 1024);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buf.data(), buf.size());
        if (n < 0) {
            why = QCoreApplication::translate("vx::ZipFiles", "the member %1 is damaged: %2")
                      .arg(name, QString::fromUtf8(zip_file_strerror(in.get())));
            return false;
        }
        if (n == 0)
            break;
        total += n;
        // Tested before the write, so no byte past the limit reaches the file: with a limit of
        // 100, a total of 100 passes and 101 is refused. A limit of 0 admits only an empty member.
        if (sizeLimit >= 0 && total > sizeLimit) {
            why = QCoreApplication::translate("vx::ZipFiles", "the member %1 holds more than the %2 bytes it declares")
                      .arg(name)
                      .arg(sizeLimit);
            return false;
        }
        if (out.write(buf.data(), n) != n) {
            why = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        why = out.errorString();
        return false;
    }
    return true;
}

namespace
{

    // State of one source, created by ZipDeviceSource and deleted by the callback's free command.
    // Reading and writing have separate offsets because libzip moves them independently, while the
    // device has a single position.
    struct DeviceSource {
        QIODevice* device = nullptr;
        bool writable = false;
        std::function<bool(qint64)> onRead;
        std::time_t mtime = 0;
        zip_error_t error {};
        zip_uint64_t readOffset = 0;
        zip_uint64_t writeOffset = 0;

        // Stores the error for libzip to fetch with ZIP_SOURCE_ERROR and gives the -1 that marks a
        // failed command, so a case can report and return in one statement.
        zip_int64_t failWith(int zipError, int systemError = 0)
        {
            zip_error_set(&error, zipError, systemError);
            return -1;
        }
    };

    // libzip reaches the device through this function. What data and len mean depends on cmd: a
    // buffer to fill for a read, bytes to take for a write, the seek arguments for a seek.
    zip_int64_t deviceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* s = static_cast<DeviceSource*>(state);
        QIODevice* d = s->device;
        switch (cmd) {
        // This list must agree with the cases below. Without the write commands libzip treats the
        // source as read-only.
        case ZIP_SOURCE_SUPPORTS:
            return s->writable
                ? zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                    ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
                    ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1)
                : zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                    ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
        case ZIP_SOURCE_OPEN:
            s->readOffset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Seeks each time, since a write in between may have moved the device.
            if (!d->seek(qint64(s->readOffset)))
                return s->failWith(ZIP_ER_SEEK, EIO);
            const qint64 n = d->read(static_cast<char*>(data), qint64(len));
            if (n < 0)
                return s->failWith(ZIP_ER_READ, EIO);
            s->readOffset += zip_uint64_t(n);
            // onRead is also told of a read of 0 bytes, at the end of the data.
            if (s->onRead && !s->onRead(n))
                return s->failWith(ZIP_ER_CANCELLED);
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            // An empty writable device is a new archive; libzip takes "not found" as that.
            if (s->writable && d->size() == 0)
                return s->failWith(ZIP_ER_READ, ENOENT);
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(d->size());
            st->valid |= ZIP_STAT_SIZE;
            if (s->mtime) {
                st->mtime = s->mtime;
                st->valid |= ZIP_STAT_MTIME;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        case ZIP_SOURCE_FREE:
            delete s;
            return 0;
        case ZIP_SOURCE_SEEK: {
            // Turns the offset and its starting point in data into an absolute position and
            // refuses one outside 0 to the device's size. From 40, a move of 10 relative to the
            // current place gives 50.
            const zip_int64_t to
                = zip_source_seek_compute_offset(s->readOffset, zip_uint64_t(d->size()), data, len, &s->error);
            if (to < 0)
                return -1;
            s->readOffset = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return zip_int64_t(s->readOffset);
        case ZIP_SOURCE_BEGIN_WRITE:
            s->writeOffset = 0;
            return 0;
        case ZIP_SOURCE_WRITE: {
            if (!d->seek(qint64(s->writeOffset)))
                return s->failWith(ZIP_ER_SEEK, EIO);
            const qint64 n = d->write(static_cast<const char*>(data), qint64(len));
            // A short write counts as a failure, as does -1; writeOffset then stays where it was.
            if (n != qint64(len))
                return s->failWith(ZIP_ER_WRITE, ENOSPC);
            s->writeOffset += len;
            return n;
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t to
                = zip_source_seek_compute_offset(s->writeOffset, zip_uint64_t(d->size()), data, len, &s->error);
            if (to < 0)
                return -1;
            s->writeOffset = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return zip_int64_t(s->writeOffset);
        case ZIP_SOURCE_COMMIT_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            // Committing or dropping the device is the caller's: an archive left without members is
            // refused by the caller, who then never commits the device.
            return 0;
        default:
            return s->failWith(ZIP_ER_OPNOTSUPP);
        }
    }

} // namespace

// Once created, the source owns s, and releasing the source deletes it. If creation fails no free
// command comes, so s is deleted here.
zip_source_t* ZipDeviceSource(
    QIODevice* device, bool writable, zip_error_t* error, std::function<bool(qint64 bytes)> onRead, std::time_t mtime)
{
    auto* s = new DeviceSource;
    s->device = device;
    s->writable = writable;
    s->onRead = std::move(onRead);
    s->mtime = mtime;
    zip_error_init(&s->error);
    zip_source_t* src = zip_source_function_create(deviceCallback, s, error);
    if (!src)
        delete s;
    return src;
}

zip_t* OpenZipOnDevice(QIODevice* device, int flags, QString* error)
{
    zip_error_t e;
    zip_error_init(&e);
    // Any flags without ZIP_RDONLY make the source writable, ZIP_CREATE among them.
    zip_source_t* src = ZipDeviceSource(device, (flags & ZIP_RDONLY) == 0, &e);
    zip_t* z = src ? zip_open_from_source(src, flags, &e) : nullptr;
    if (!z) {
        // A failed open leaves the source with us, while on success the archive owns it. Freeing
        // it also deletes its DeviceSource.
        if (src)
            zip_source_free(src);
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&e));
    }
    zip_error_fini(&e);
    return z;
}

} // namespace vx
