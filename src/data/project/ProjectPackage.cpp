// Reading and writing project packages with libzip, and the advisory lock of the open package.
#include "data/project/ProjectPackage.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vx
{

namespace
{

    int g_failAfterMembers = -1;
    int g_lockFd = -1;
    QString g_lockPath;

    using ZipPtr = std::unique_ptr<zip_t, void (*)(zip_t*)>;

    ZipPtr openZip(const QString& path, int flags, int* error = nullptr)
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), flags, &err);
        if (error)
            *error = err;
        return ZipPtr(z, [](zip_t* p) {
            if (p)
                zip_discard(p);
        });
    }

    QString memberName(zip_t* z, zip_uint64_t i)
    {
        const char* raw = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
        return raw ? QString::fromUtf8(raw) : QString();
    }

    QString canonical(const QString& path)
    {
        const QFileInfo fi(path);
        const QString c = fi.canonicalFilePath();
        return c.isEmpty() ? fi.absoluteFilePath() : c;
    }

    // Reads every member to its end, which makes libzip check its size and CRC.
    bool readsBack(const QString& path, QString* error)
    {
        int err = 0;
        ZipPtr z = openZip(path, ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!z) {
            *error = QStringLiteral("the new package cannot be read back (libzip error %1)").arg(err);
            return false;
        }
        const zip_int64_t n = zip_get_num_entries(z.get(), 0);
        std::vector<char> buf(64 * 1024);
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_file_t* f = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
            if (!f) {
                *error = QStringLiteral("member %1 cannot be read back").arg(memberName(z.get(), zip_uint64_t(i)));
                return false;
            }
            zip_int64_t got = 0;
            while ((got = zip_fread(f, buf.data(), buf.size())) > 0) { }
            zip_fclose(f);
            if (got < 0) {
                *error = QStringLiteral("member %1 is damaged").arg(memberName(z.get(), zip_uint64_t(i)));
                return false;
            }
        }
        return true;
    }

} // namespace

QStringList ListPackageMembers(const QString& package, bool* ok)
{
    QStringList names;
    ZipPtr z = openZip(package, ZIP_RDONLY);
    if (ok)
        *ok = bool(z);
    if (!z)
        return names;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names << memberName(z.get(), zip_uint64_t(i));
    return names;
}

bool IsSafeMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return !name.contains(QLatin1String(".."));
}

UnpackResult UnpackPackage(const QString& package, const QString& folder, QString* badMember)
{
    ZipPtr z = openZip(package, ZIP_RDONLY);
    if (!z)
        return UnpackResult::Unreadable;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // Every name is checked before anything is written.
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = memberName(z.get(), zip_uint64_t(i));
        if (!IsSafeMemberName(name)) {
            if (badMember)
                *badMember = name;
            return UnpackResult::UnsafeMember;
        }
    }
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    QDir().mkpath(base);
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = memberName(z.get(), zip_uint64_t(i));
        // A working file of the same name in other letters would be found instead of this one.
        for (;;) {
            const QString other = FindFileNoCase(base, name);
            if (other.isEmpty() || QFileInfo(other).fileName() == name)
                break;
            ForceDeleteFile(other);
            if (QFileInfo::exists(other))
                return UnpackResult::WriteFailed;
        }
        zip_file_t* in = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!in)
            return UnpackResult::Unreadable;
        QSaveFile out(base + name);
        bool ok = out.open(QIODevice::WriteOnly);
        zip_int64_t got = 0;
        while (ok && (got = zip_fread(in, buf.data(), buf.size())) > 0)
            ok = out.write(buf.data(), got) == got;
        zip_fclose(in);
        if (got < 0) {
            out.cancelWriting();
            return UnpackResult::Unreadable;
        }
        if (!ok || !out.commit())
            return UnpackResult::WriteFailed;
    }
    return UnpackResult::Done;
}

void setPackageWriteFailureForTesting(int afterMembers)
{
    g_failAfterMembers = afterMembers;
}

bool WritePackage(const QString& package, const QList<PackageMember>& members, bool compress, bool keepOtherMembers,
    const QString& backupSuffix, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    const QFileInfo target(package);
    const QString tmp
        = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".") + MakeShortRandomId();
    auto fail = [&](const QString& why) {
        QFile::remove(tmp);
        err = why;
        return false;
    };

    ZipPtr old(nullptr, [](zip_t*) {});
    if (target.exists() && keepOtherMembers) {
        int e = 0;
        old = openZip(package, ZIP_RDONLY, &e);
        if (!old)
            return fail(QStringLiteral("%1 is not a readable package (libzip error %2)").arg(package).arg(e));
    }
    int e = 0;
    ZipPtr out = openZip(tmp, ZIP_CREATE | ZIP_EXCL, &e);
    if (!out)
        return fail(QStringLiteral("cannot create %1 (libzip error %2)").arg(tmp).arg(e));

    auto replaced = [&](const QString& name) {
        for (const PackageMember& m : members)
            if (m.memberName.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (old) {
        const zip_int64_t n = zip_get_num_entries(old.get(), 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const QString name = memberName(old.get(), zip_uint64_t(i));
            if (replaced(name))
                continue;
            zip_source_t* src = zip_source_zip(out.get(), old.get(), zip_uint64_t(i), 0, 0, -1);
            if (!src || zip_file_add(out.get(), name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
                if (src)
                    zip_source_free(src);
                return fail(QStringLiteral("cannot copy member %1 of the old package").arg(name));
            }
        }
    }
    int stored = 0;
    for (const PackageMember& m : members) {
        zip_source_t* src = zip_source_file(out.get(), QFile::encodeName(m.filePath).constData(), 0, -1);
        if (!src)
            return fail(QStringLiteral("cannot read %1").arg(m.filePath));
        const zip_int64_t idx = zip_file_add(out.get(), m.memberName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return fail(QStringLiteral("cannot add %1").arg(m.memberName));
        }
        zip_set_file_compression(out.get(), zip_uint64_t(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
        ++stored;
    }
    zip_t* raw = out.release();
    if (zip_close(raw) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(raw));
        zip_discard(raw);
        return fail(QStringLiteral("cannot write the new package: %1").arg(why));
    }
    old.reset();
    if (g_failAfterMembers >= 0 && stored >= g_failAfterMembers) {
        // As a disk that fills up half-way through would leave it.
        g_failAfterMembers = -1;
        QFile f(tmp);
        if (f.open(QIODevice::ReadWrite))
            f.resize(f.size() / 2);
    }

    // Every member must be there, whole.
    const QStringList written = ListPackageMembers(tmp);
    QStringList missing;
    for (const PackageMember& m : members)
        if (!written.contains(m.memberName))
            missing << m.memberName;
    if (!missing.isEmpty())
        return fail(QStringLiteral("Some files could not be saved!") + QLatin1String("\r\n")
            + missing.join(QLatin1String("\r\n")));
    QString why;
    if (!readsBack(tmp, &why))
        return fail(why);

    if (target.exists() && !backupSuffix.isEmpty() && !CopyFileOver(package, package + backupSuffix))
        return fail(QStringLiteral("cannot copy %1 to %2").arg(package, package + backupSuffix));
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(package).constData()) != 0)
        return fail(QStringLiteral("cannot replace %1: %2").arg(package, QString::fromLocal8Bit(strerror(errno))));
    return true;
}

bool IsFileInUse(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    if (g_lockFd >= 0 && canonical(path) == g_lockPath)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // also drops the lock just taken
    return busy;
}

bool LockPackage(const QString& path)
{
    ReleasePackageLock();
    int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    g_lockFd = fd;
    g_lockPath = canonical(path);
    return true;
}

void ReleasePackageLock()
{
    if (g_lockFd >= 0)
        ::close(g_lockFd);
    g_lockFd = -1;
    g_lockPath.clear();
}

QString LockedPackage()
{
    return g_lockPath;
}

} // namespace vx
