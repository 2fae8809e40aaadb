// Zip archives and our files: a member unpacked into a file through the atomic-write routine, and an
// archive read from or written into any random-access device (an AtomicFile being saved, for one).
#pragma once

#include <QString>

#include <zip.h>

#include <ctime>
#include <functional>

class QIODevice;

namespace vx
{

// Unpacks member index of the archive into dest (replacing it only once the member is whole). At most
// sizeLimit bytes are taken (-1: no limit), so a member whose data runs past its declared size is
// refused rather than filling the disk. False with *error set (what failed and why) on failure; dest is
// then as it was.
bool ExtractZipMember(zip_t* zip, zip_uint64_t index, const QString& dest, qint64 sizeLimit, QString* error);

// A libzip source over an open random-access device. With writable, libzip may also write the archive
// into it (zip_close writes there and does not rename anything: committing the device is the caller's
// step). The device must outlive the archive opened on it. onRead, when given, is told the bytes of each
// read; answering false cancels the archive's work. mtime, when not 0, is the time stored for a member.
zip_source_t* ZipDeviceSource(QIODevice* device, bool writable, zip_error_t* error,
    std::function<bool(qint64 bytes)> onRead = {}, std::time_t mtime = 0);

// Opens an archive on a device (ZIP_RDONLY and ZIP_CHECKCONS for reading; ZIP_CREATE for a new archive
// written into an empty writable device). Null with *error (libzip's text) on failure.
zip_t* OpenZipOnDevice(QIODevice* device, int flags, QString* error);

} // namespace vx
