// POSIX file access for the table engine.
#include "data/table/TableFile.h"

#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx
{

namespace
{

    // Reads errno, so it belongs directly to the call that just failed. strerror answers in the
    // locale's 8-bit encoding, hence fromLocal8Bit.
    QString sysError()
    {
        return QString::fromLocal8Bit(std::strerror(errno));
    }

} // namespace

TableFile::~TableFile()
{
    close();
}

void TableFile::open(const QString& path, Mode mode)
{
    // An object may be opened again: the earlier descriptor goes first, and with it any lock taken
    // through it.
    close();
    // O_CLOEXEC keeps the descriptor out of programs started from this process; an inherited copy
    // would hold the flock after close() here.
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::Create:
        // O_TRUNC empties an existing file at once, before a lock can be taken. NewTable therefore
        // creates under temporary names, never under the table's own.
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw TableError(
            kTableFileError, QCoreApplication::translate("vx::TableFile", "Cannot open %1: %2").arg(path, sysError()));
    // Set only after success: a failed open leaves the object closed, with m_fd at -1.
    m_fd = fd;
    m_path = path;
}

void TableFile::close()
{
    // Harmless on a closed file. m_path stays, so path() still answers afterwards.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TableFile::lock(bool exclusive)
{
    // LOCK_NB makes a conflict fail at once with EWOULDBLOCK instead of waiting for the other
    // holder. The lock ends when the descriptor is closed.
    if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw TableError(kTableInUse,
                QCoreApplication::translate("vx::TableFile", "The table %1 is in use by another user or application")
                    .arg(m_path));
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot lock %1: %2").arg(m_path, sysError()));
    }
}

qint64 TableFile::size() const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot read the size of %1: %2").arg(m_path, sysError()));
    return st.st_size;
}

qint64 TableFile::readSomeAt(qint64 off, char* buf, qint64 len) const
{
    qint64 done = 0;
    while (done < len) {
        // pread may deliver less than asked, so the loop goes on until len bytes are there or the
        // file ends. In a file of 120 bytes, asking for 100 at offset 50 gives 70, then 0, and
        // answers 70.
        const ssize_t n = ::pread(m_fd, buf + done, size_t(len - done), off + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw TableError(kTableFileError,
                QCoreApplication::translate("vx::TableFile", "Cannot read %1: %2").arg(m_path, sysError()));
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void TableFile::readAt(qint64 off, char* buf, qint64 len) const
{
    // readSomeAt stops short only at the end of the file, so a smaller count means that bytes the
    // caller relies on are not there.
    if (readSomeAt(off, buf, len) != len)
        throw TableError(
            kTableDamaged, QStringLiteral("%1 is damaged: it ends before byte %2").arg(m_path).arg(off + len));
}

void TableFile::writeAt(qint64 off, const char* buf, qint64 len)
{
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(m_fd, buf + done, size_t(len - done), off + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw TableError(kTableFileError,
                QCoreApplication::translate("vx::TableFile", "Cannot write %1: %2").arg(m_path, sysError()));
        }
        done += n;
    }
}

void TableFile::truncate(qint64 len)
{
    if (::ftruncate(m_fd, len) != 0)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot resize %1: %2").arg(m_path, sysError()));
}

void TableFile::sync()
{
    // Covers the file's contents. A rename of the file needs its folder flushed as well, which
    // syncFolderOf does in the rewrites.
    if (::fsync(m_fd) != 0)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot flush %1 to disk: %2").arg(m_path, sysError()));
}

void removeFileIfExists(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // ENOENT counts as success, which lets recovery and clean-up run again over files that are
    // already gone.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot delete %1: %2").arg(path, sysError()));
}

void renameOver(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::TableFile", "Cannot rename %1 to %2: %3").arg(from, to, sysError()));
}

} // namespace vx
