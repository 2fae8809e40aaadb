// Saving a file whole beside the old one and renaming it into place, with every write, flush and rename
// checked; the stale temporaries of a saver that died are found by their free advisory lock.
#include "common/files/AtomicFile.h"

#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx
{

namespace
{

    constexpr qint64 kBufferSize = 256 * 1024;

    QByteArray native(const QString& path)
    {
        return QFile::encodeName(path);
    }

    bool isAlnum(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }

    bool allAlnum(QStringView s)
    {
        for (const QChar c : s)
            if (!isAlnum(c))
                return false;
        return true;
    }

    // An unnamed new file is given its name through /proc; without /proc the named form is used.
    bool canNameUnnamedFiles()
    {
        static const bool ok = ::access("/proc/self/fd", X_OK) == 0;
        return ok;
    }

    QString temporaryName(const QString& folder, const QString& name)
    {
        return folder + QStringLiteral("/.") + name + QLatin1Char('.') + MakeShortRandomId();
    }

} // namespace

QString SystemErrorText(int err)
{
    char buf[256];
    // The GNU strerror_r answers a pointer that may or may not be buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    return QString::fromLocal8Bit(text);
}

AtomicFile::AtomicFile(const QString& target, QObject* parent)
    : QIODevice(parent)
    , m_target(target)
{
}

AtomicFile::~AtomicFile()
{
    if (isOpen())
        discard();
}

bool AtomicFile::fail(const QString& what, int err)
{
    if (!m_failed) {
        m_failed = true;
        m_errno = err;
        setErrorString(QStringLiteral("%1: %2").arg(what, SystemErrorText(err)));
    }
    return false;
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || m_target.isEmpty() || !(mode & WriteOnly)) {
        setErrorString(QCoreApplication::translate(
            "vx::AtomicFile", "Cannot write %1: the file name is empty or the file is already open")
                           .arg(m_target));
        return false;
    }
    m_failed = false;
    m_errno = 0;
    m_buffer.clear();
    m_bufferStart = 0;
    m_fileSize = 0;
    m_tempPath.clear();

    // A symbolic link keeps pointing at the file it names; that file is replaced.
    QFileInfo info(m_target);
    if (info.isSymLink()) {
        m_target = info.symLinkTarget();
        info = QFileInfo(m_target);
    }
    m_target = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    const QString name = info.fileName();

    struct stat old = {};
    const bool exists = ::stat(native(m_target).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(QCoreApplication::translate("vx::AtomicFile", "Cannot write %1").arg(m_target), EISDIR);
    const mode_t perms = exists ? (old.st_mode & 07777) : 0666;

    RemoveStaleTemporaries(m_target);

    int fd = -1;
    if (canNameUnnamedFiles()) {
        fd = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, perms);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(
                QCoreApplication::translate("vx::AtomicFile", "Cannot create a new file in %1").arg(folder), errno);
        // Nobody else can reach the unnamed file yet: the lock is free.
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const QString path = temporaryName(folder, name);
        fd = ::open(native(path).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, perms);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(
                QCoreApplication::translate("vx::AtomicFile", "Cannot create a new file in %1").arg(folder), errno);
        }
        // A cleaner that found the file before our lock removed it while holding its own lock; the
        // lock is then ours only on a file that has no name any more, and we start again.
        ::flock(fd, LOCK_EX);
        struct stat mine = {}, there = {};
        if (::fstat(fd, &mine) == 0 && ::lstat(native(path).constData(), &there) == 0 && mine.st_ino == there.st_ino
            && mine.st_dev == there.st_dev) {
            m_tempPath = path;
            break;
        }
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        return fail(
            QCoreApplication::translate("vx::AtomicFile", "Cannot create a new file in %1").arg(folder), EEXIST);
    m_fd = fd;
    // The umask may have taken rights the old file had.
    if (exists)
        ::fchmod(m_fd, perms);
    QIODevice::open(mode | Unbuffered);
    return true;
}

// Writes the bytes at `at` in the file, all of them or fails.
bool AtomicFile::writeAt(const char* data, qint64 size, qint64 at)
{
    while (size > 0 && !m_failed) {
        const ssize_t n = ::pwrite(m_fd, data, size_t(size), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(QCoreApplication::translate("vx::AtomicFile", "Cannot write %1").arg(m_target), n < 0 ? errno : EIO);
            break;
        }
        data += n;
        at += n;
        size -= n;
    }
    m_fileSize = std::max(m_fileSize, at);
    return !m_failed;
}

bool AtomicFile::flushBuffer()
{
    if (m_buffer.isEmpty())
        return !m_failed;
    const bool written = writeAt(m_buffer.constData(), m_buffer.size(), m_bufferStart);
    // Emptied with its room kept for the next small writes.
    m_buffer.truncate(0);
    return written;
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    const qint64 at = pos();
    if (!m_buffer.isEmpty() && at != m_bufferStart + m_buffer.size() && !flushBuffer())
        return -1;
    // A write as large as the buffer goes to the file as it is, after what the buffer holds: copied
    // into a buffer grown for it first, the large blocks of a matrix cost half as much again.
    if (size >= kBufferSize)
        return flushBuffer() && writeAt(data, size, at) ? size : -1;
    if (m_buffer.isEmpty())
        m_bufferStart = at;
    m_buffer.append(data, size);
    if (m_buffer.size() >= kBufferSize && !flushBuffer())
        return -1;
    return size;
}

qint64 AtomicFile::readData(char* data, qint64 maxSize)
{
    if (m_fd < 0 || !flushBuffer())
        return -1;
    for (;;) {
        const ssize_t n = ::pread(m_fd, data, size_t(maxSize), pos());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(QCoreApplication::translate("vx::AtomicFile", "Cannot read back %1").arg(m_target), errno);
            return -1;
        }
        return n;
    }
}

qint64 AtomicFile::size() const
{
    return m_buffer.isEmpty() ? m_fileSize : std::max(m_fileSize, m_bufferStart + qint64(m_buffer.size()));
}

bool AtomicFile::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    return QIODevice::seek(pos);
}

bool AtomicFile::resize(qint64 size)
{
    if (m_fd < 0 || !flushBuffer())
        return false;
    if (::ftruncate(m_fd, size) != 0)
        return fail(QCoreApplication::translate("vx::AtomicFile", "Cannot write %1").arg(m_target), errno);
    m_fileSize = size;
    if (pos() > size)
        seek(size);
    return true;
}

bool AtomicFile::giveName()
{
    if (!m_tempPath.isEmpty())
        return true;
    const QFileInfo info(m_target);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = temporaryName(info.absolutePath(), info.fileName());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(path).constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = path;
            return true;
        }
        if (errno != EEXIST)
            return fail(QCoreApplication::translate("vx::AtomicFile", "Cannot create a new file in %1")
                            .arg(info.absolutePath()),
                errno);
    }
    return fail(
        QCoreApplication::translate("vx::AtomicFile", "Cannot create a new file in %1").arg(info.absolutePath()),
        EEXIST);
}

void AtomicFile::removeNamedTemporary()
{
    if (!m_tempPath.isEmpty())
        ::unlink(native(m_tempPath).constData());
    m_tempPath.clear();
}

void AtomicFile::closeDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    if (QIODevice::isOpen())
        QIODevice::close();
}

bool AtomicFile::commit()
{
    if (!isOpen()) {
        if (!m_failed)
            setErrorString(
                QCoreApplication::translate("vx::AtomicFile", "Cannot write %1: the file is not open").arg(m_target));
        return false;
    }
    bool ok = flushBuffer();
    if (ok && m_flushToDisk && ::fsync(m_fd) != 0)
        ok = fail(QCoreApplication::translate("vx::AtomicFile", "Cannot flush %1 to disk").arg(m_target), errno);
    ok = ok && giveName();
    if (ok && ::rename(native(m_tempPath).constData(), native(m_target).constData()) != 0)
        ok = fail(QCoreApplication::translate("vx::AtomicFile", "Cannot replace %1").arg(m_target), errno);
    if (!ok) {
        discard();
        return false;
    }
    m_tempPath.clear();
    // The lock goes only now: until the rename a cleaner must not take our file for a stale one.
    closeDescriptor();
    QString why;
    if (m_flushToDisk && !SyncFolder(QFileInfo(m_target).absolutePath(), &why)) {
        m_failed = true;
        setErrorString(QStringLiteral("%1 was written, but %2").arg(m_target, why));
        return false;
    }
    return true;
}

void AtomicFile::discard()
{
    removeNamedTemporary();
    closeDescriptor();
}

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString* error)
{
    AtomicFile f(fileName);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

bool SyncFolder(const QString& folder, QString* error)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder we may write into but not list cannot be flushed by us
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc == 0 || err == EINVAL || err == EROFS || err == ENOTSUP || err == EBADF)
        return true;
    if (error)
        *error = QCoreApplication::translate("vx::AtomicFile", "the folder %1 cannot be flushed to disk: %2")
                     .arg(folder, SystemErrorText(err));
    return false;
}

bool IsTemporaryOf(const QString& entryName, const QString& targetName)
{
    const qsizetype head = targetName.size() + 2;
    if (!entryName.startsWith(QLatin1Char('.')) || entryName.size() < head + 8
        || QStringView(entryName).mid(1, targetName.size()) != targetName || entryName.at(head - 1) != QLatin1Char('.'))
        return false;
    const QStringView rest = QStringView(entryName).mid(head);
    if (rest.size() == 8)
        return allAlnum(rest);
    return rest.size() == 15 && allAlnum(rest.left(8)) && rest.at(8) == QLatin1Char('.') && allAlnum(rest.mid(9));
}

int RemoveStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString name = info.fileName();
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir)
        return 0;
    QStringList found;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] != '.')
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (IsTemporaryOf(entry, name))
            found << folder + QLatin1Char('/') + entry;
    }
    ::closedir(dir);
    int removed = 0;
    for (const QString& path : found) {
        const QByteArray p = native(path);
        const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat mine = {}, there = {};
        // A saver that is alive holds the lock; one that died left it free. The name is removed while
        // our lock is held, so a saver that just made the file sees it gone and starts again.
        if (::fstat(fd, &mine) == 0 && S_ISREG(mine.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(p.constData(), &there) == 0 && there.st_ino == mine.st_ino && there.st_dev == mine.st_dev
            && ::unlink(p.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

qint64 FreeDiskSpace(const QString& folder)
{
    struct statvfs s = {};
    if (::statvfs(native(folder).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

} // namespace vx
