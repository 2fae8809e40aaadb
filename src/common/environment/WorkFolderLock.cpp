// Work folder locks with flock(2): the lock belongs to the open file of the running program, so the
// system lets it go the moment the program ends, however it ends.
#include "common/environment/WorkFolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

    const QString kStagingPrefix = QStringLiteral(".VXNew_");

    QString errorText(int err)
    {
        return QString::fromLocal8Bit(std::strerror(err));
    }

    // rename(2) would replace an empty folder of the same name; the target must not exist.
    bool renameNoReplace(const QByteArray& from, const QByteArray& to)
    {
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
#endif
        if (::access(to.constData(), F_OK) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(from.constData(), to.constData()) == 0;
    }

    QString withoutSlash(const QString& folder)
    {
        return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    }

} // namespace

bool WorkFolderLock::create(const QString& folder, QString* error)
{
    release();
    const QString target = withoutSlash(folder);
    const QFileInfo fi(target);
    const QString staging = fi.absolutePath() + QLatin1Char('/') + kStagingPrefix + fi.fileName();
    auto fail = [&](const QString& what, int err) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(what, errorText(err));
        return false;
    };
    if (!QDir().mkpath(fi.absolutePath()))
        return fail(
            QCoreApplication::translate("vx::WorkFolderLock", "cannot create %1").arg(fi.absolutePath()), errno);
    const QByteArray stagingName = QFile::encodeName(staging);
    if (::mkdir(stagingName.constData(), 0700) != 0)
        return fail(QCoreApplication::translate("vx::WorkFolderLock", "cannot create %1").arg(staging), errno);
    const QByteArray lockName = QFile::encodeName(staging + QLatin1Char('/') + QLatin1String(kWorkFolderLockName));
    const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(lockName.constData());
        ::rmdir(stagingName.constData());
        return fail(
            QCoreApplication::translate("vx::WorkFolderLock", "cannot lock %1").arg(QFile::decodeName(lockName)), err);
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // The process id is for a person looking into the folder; the lock alone decides.
    [[maybe_unused]] const ssize_t written = ::write(fd, pid.constData(), size_t(pid.size()));
    // The lock stays with the open file when the folder is renamed.
    if (!renameNoReplace(stagingName, QFile::encodeName(target))) {
        const int err = errno;
        ::close(fd);
        ::unlink(lockName.constData());
        ::rmdir(stagingName.constData());
        return fail(QCoreApplication::translate("vx::WorkFolderLock", "cannot create %1").arg(target), err);
    }
    m_fd = fd;
    return true;
}

void WorkFolderLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

WorkFolderOwner workFolderOwner(const QString& folder)
{
    const QByteArray lockName
        = QFile::encodeName(withoutSlash(folder) + QLatin1Char('/') + QLatin1String(kWorkFolderLockName));
    const int fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? WorkFolderOwner::Unknown : WorkFolderOwner::Running;
    // A lock we can take is held by nobody; ours is dropped again with the file.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free ? WorkFolderOwner::Gone : WorkFolderOwner::Running;
}

QStringList RemoveAbandonedWorkFolders(const QString& tempRoot, int days)
{
    QStringList removed;
    if (tempRoot.isEmpty())
        return removed;
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfoList entries
        = QDir(tempRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        if (!name.startsWith(QLatin1String("VXDir_")) && !name.startsWith(kStagingPrefix))
            continue;
        const QString path = fi.absoluteFilePath();
        switch (workFolderOwner(path)) {
        case WorkFolderOwner::Running:
            continue;
        case WorkFolderOwner::Gone:
            break;
        case WorkFolderOwner::Unknown: {
            // Whole days: 2 days and 23 hours count as 2. A ".VXNew_" folder without its lock is a
            // start that is making it this very moment, or one killed before the lock: it waits too.
            const QDateTime stamp = fi.lastModified();
            if (!stamp.isValid() || stamp.secsTo(now) / 86400 < days)
                continue;
            break;
        }
        }
        // A folder left by a killed program still holds its subfolders ("MRW_Temp"): all of it goes.
        if (QDir(path).removeRecursively())
            removed << path;
    }
    return removed;
}

} // namespace vx
