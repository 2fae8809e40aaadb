// Reading and writing project packages with libzip, and the lock of the open project.
#include "data/project/ProjectPackage.h"

#include "common/archive/ZipFiles.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/files/ReadLimits.h"
#include "common/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <zip.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace vx
{

namespace
{

    using ZipPtr = std::unique_ptr<zip_t, void (*)(zip_t*)>;

    // Deleter of every ZipPtr. zip_discard frees the archive without writing its changes, so a
    // return before closeNewPackage never leaves libzip writing a half-built package.
    void discardZip(zip_t* p)
    {
        if (p)
            zip_discard(p);
    }

    // The result is null when libzip cannot open the archive; error, when given, then holds
    // libzip's code and is 0 after a successful open.
    ZipPtr openZip(const QString& path, int flags, int* error = nullptr)
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), flags, &err);
        if (error)
            *error = err;
        return ZipPtr(z, discardZip);
    }

    // An entry without a name gives an empty string, which IsSafeMemberName refuses, so
    // checkMember stops such an entry instead of building a path from it.
    QString memberName(zip_t* z, zip_uint64_t i)
    {
        const char* raw = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
        return raw ? QString::fromUtf8(raw) : QString();
    }

    // Member i's size, once its name is safe (no folder, no "..") and its size known and within the
    // limit (-1: none), and its compression within the ratio (0: none); otherwise why it cannot be
    // unpacked, with the name in why.
    UnpackResult checkMember(zip_t* z, zip_uint64_t i, qint64 limit, int compressionLimit, qint64& size, QString& why)
    {
        const QString name = memberName(z, i);
        if (!IsSafeMemberName(name)) {
            why = name;
            return UnpackResult::UnsafeMember;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // Without a declared size neither the member limit nor the sums in UnpackPackage would
        // mean anything, so an entry that does not state one counts as unreadable.
        if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return UnpackResult::Unreadable;
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        // libzip's sizes are unsigned. A value beyond the signed range is set to the largest
        // qint64, since a plain cast would turn it negative and let it pass the limit below.
        size = st.size > zip_uint64_t(kMax) ? kMax : qint64(st.size);
        if (limit >= 0 && size > limit) {
            why = name;
            return UnpackResult::MemberTooLarge;
        }
        // The ratio is judged from kCompressionCheckedFrom bytes upward; smaller members are
        // exempt, however well they compress.
        if (compressionLimit > 0 && size >= kCompressionCheckedFrom) {
            // A member whose compressed size is unknown or zero cannot vouch for its size.
            const qint64 packed
                = (st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size <= zip_uint64_t(kMax) ? qint64(st.comp_size) : 0;
            // Whole-number division, with the limit itself already refused: at a limit of 100,
            // 1000 bytes from 10 packed give 100 and are refused, while 999 from 10 give 99 and
            // pass. The test for packed <= 0 comes first and also prevents a division by zero.
            if (packed <= 0 || size / packed >= compressionLimit) {
                why = name;
                return UnpackResult::Overcompressed;
            }
        }
        return UnpackResult::Done;
    }

    // An empty onlyMembers list asks for every member. Otherwise the names are compared without
    // regard to case, because a package may spell a member differently from the list.
    bool memberAsked(const UnpackLimits& limits, const QString& name)
    {
        if (limits.onlyMembers.isEmpty())
            return true;
        for (const QString& m : limits.onlyMembers)
            if (m.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    qint64 megabytesSetting(const Settings& settings, const char* key, int defaultMB)
    {
        // A setting of zero or less falls back to the default, so it cannot switch a limit off.
        // The product is formed in qint64: 4096 MB are 4294967296 bytes, more than a 32-bit int
        // holds.
        const int mb = settings.readInteger(QStringLiteral("OPTIONS"), QLatin1String(key), defaultMB);
        return qint64(mb <= 0 ? defaultMB : mb) * 1024 * 1024;
    }

    QString canonical(const QString& path)
    {
        const QFileInfo fi(path);
        // canonicalFilePath resolves links, so two paths to one package lead to the same lock
        // file. It is empty for a file that does not exist yet, and the absolute path then stands
        // in.
        const QString c = fi.canonicalFilePath();
        return c.isEmpty() ? fi.absoluteFilePath() : c;
    }

    // Reads every member of the archive to its end, which makes libzip check its size and CRC. step is
    // told the share read so far (0 to 1000); answering false stops the reading.
    bool readsBack(zip_t* z, QString* error, const std::function<bool(int)>& step)
    {
        const zip_int64_t n = zip_get_num_entries(z, 0);
        // A first pass adds up the declared sizes so that the second, which does the reading, can
        // tell its share. Entries without a size add nothing here.
        qint64 total = 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_stat_t st;
            if (zip_stat_index(z, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
                total += qint64(st.size);
        }
        qint64 done = 0;
        std::vector<char> buf(256 * 1024);
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
            if (!f) {
                *error = QCoreApplication::translate("vx::ProjectPackage", "member %1 cannot be read back")
                             .arg(memberName(z, zip_uint64_t(i)));
                return false;
            }
            zip_int64_t got = 0;
            while ((got = zip_fread(f, buf.data(), buf.size())) > 0) {
                done += got;
                // With 512 KB of 2 MB read, step gets 250. The min keeps the share at 1000 or
                // below when more is read than was declared, and the max avoids a division by zero
                // when no size is known.
                if (step && !step(int(std::min(done, total) * 1000 / std::max<qint64>(total, 1)))) {
                    zip_fclose(f);
                    *error = QCoreApplication::translate(
                        "vx::ProjectPackage", "The save was stopped; the project file is unchanged.");
                    return false;
                }
            }
            zip_fclose(f);
            // zip_fread answers 0 at the end of a member and a negative number on an error, which
            // includes a CRC that does not match. The loop ends on both, so they are told apart
            // only here.
            if (got < 0) {
                *error = QCoreApplication::translate("vx::ProjectPackage", "member %1 is damaged")
                             .arg(memberName(z, zip_uint64_t(i)));
                return false;
            }
        }
        return true;
    }

    // Whether another open file description holds the lock of the file.
    bool lockedByOther(const QString& path)
    {
        // flock needs no write access, so reading rights are enough for the test. A file that is
        // missing, cannot be read or is a symbolic link fails to open and counts as not locked.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        // flock belongs to the open file description, not to the process: a lock this program
        // holds through another descriptor also shows as busy. That is why IsFileInUse compares
        // with the held lock before it asks here.
        const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd); // also drops the lock just taken
        return busy;
    }

    // The holder's record in a lock file just taken. A record that cannot be written leaves the lock as
    // good: the holder is then only not named in another program's message.
    void writeLockHolder(int fd)
    {
        QString program = QCoreApplication::applicationName();
        if (program.isEmpty())
            program = QStringLiteral("verbarix");
        // gethostname may leave out the closing zero when the name is cut. The buffer is zeroed
        // and its last byte is never offered, so the text always ends.
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0)
            host[0] = 0;
        const QByteArray user = qgetenv("USER");
        const QByteArray record = "program=" + program.toUtf8() + "\npid=" + QByteArray::number(qint64(::getpid()))
            + "\nuser=" + user + "\nhost=" + QByteArray(host) + "\n";
        // The old record is cut off first, because a shorter new one would leave the tail of the
        // old behind it. Truncating keeps the same inode, so the lock on it stays valid.
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t written = ::pwrite(fd, record.constData(), size_t(record.size()), 0);
            (void)written;
        }
    }

} // namespace

// Reads the record without taking the lock. From "program=verbarix", "pid=4711", "user=u1" and
// "host=pc1" it builds "verbarix (process 4711, user u1 on host pc1)". The answer is empty when
// the file cannot be read or names neither program nor process; a record with only a user or host
// is not used.
QString PackageLockHolder(const QString& package)
{
    QFile file(PackageLockPath(canonical(package)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QHash<QString, QString> fields;
    // A lock file is a few short lines; anything longer is not one of ours.
    for (const QByteArray& line : file.read(4096).split('\n')) {
        // The line is split at its first '=', so a value may contain more of them. A line without
        // '=' or with nothing before it is skipped.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            fields.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    const QString program = fields.value(QStringLiteral("program"));
    const QString pid = fields.value(QStringLiteral("pid"));
    if (program.isEmpty() && pid.isEmpty())
        return QString();
    QStringList details;
    if (!pid.isEmpty())
        details << QCoreApplication::translate("ProjectLock", "process %1").arg(pid);
    const QString user = fields.value(QStringLiteral("user"));
    const QString host = fields.value(QStringLiteral("host"));
    if (!user.isEmpty() && !host.isEmpty())
        details << QCoreApplication::translate("ProjectLock", "user %1 on host %2").arg(user, host);
    else if (!user.isEmpty())
        details << QCoreApplication::translate("ProjectLock", "user %1").arg(user);
    else if (!host.isEmpty())
        details << QCoreApplication::translate("ProjectLock", "host %1").arg(host);
    const QString who = program.isEmpty() ? QCoreApplication::translate("ProjectLock", "a program") : program;
    return details.isEmpty() ? who : QStringLiteral("%1 (%2)").arg(who, details.join(QStringLiteral(", ")));
}

// An empty answer from PackageLockHolder is no sign that the package is free: the lock may be on
// the package itself or its record may be missing. The text then speaks of another program without
// naming it.
QString PackageInUseDetail(const QString& package)
{
    const QString holder = PackageLockHolder(package);
    const QString name = QDir::toNativeSeparators(QFileInfo(package).absoluteFilePath());
    return holder.isEmpty() ? QCoreApplication::translate("ProjectLock", "%1 is held by another program.").arg(name)
                            : QCoreApplication::translate("ProjectLock", "%1 is held by %2.").arg(name, holder);
}

// Compares the unpacked member with the file, sizes first and then block by block. False covers
// both a difference and anything that could not be opened or read, so it must not be taken as
// proof that the two differ.
bool PackageMemberEquals(const QString& package, const QString& member, const QString& file)
{
    ZipPtr z = openZip(package, ZIP_RDONLY);
    if (!z)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z.get(), member.toUtf8().constData(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() < 0 || zip_uint64_t(in.size()) != st.size)
        return false;
    zip_file_t* f = zip_fopen(z.get(), member.toUtf8().constData(), ZIP_FL_NOCASE);
    if (!f)
        return false;
    // Declared after z, so it is destroyed before it: the member is closed while its archive still
    // exists.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(f, zip_fclose);
    std::vector<char> packed(1 << 16);
    zip_int64_t got = 0;
    zip_uint64_t total = 0;
    while ((got = zip_fread(f, packed.data(), packed.size())) > 0) {
        // A file that has become shorter since the size check gives fewer bytes than asked for and
        // ends here as unequal.
        const QByteArray mine = in.read(got);
        if (mine.size() != got || std::memcmp(mine.constData(), packed.data(), size_t(got)) != 0)
            return false;
        total += zip_uint64_t(got);
    }
    // got is negative when the member could not be read to its end, for instance with a wrong CRC.
    // atEnd catches a file that has grown since its size was compared.
    return got == 0 && total == st.size && in.atEnd();
}

// An unreadable package and one without members both give an empty list; ok is what tells them
// apart. The names come as stored, without the check of IsSafeMemberName.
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

// UnpackPackage appends the name to the work folder, so it must be a plain file name.
// "MRWProj.DBF" passes; "sub/MRWProj.DBF", "C:x" and a folder entry such as "sub/" do not. The
// last test refuses two dots in a row anywhere, so "a..b" is turned down too.
bool IsSafeMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return !name.contains(QLatin1String(".."));
}

qint64 PackageMemberLimit(const Settings& settings)
{
    return megabytesSetting(settings, "Package member limit", kDefaultPackageMemberLimitMB);
}

// Two base names times nine extensions make 18 names. ProjectUnpackLimits hands them to
// UnpackPackage as the members to take, so a new kind of working file must be added here or it is
// not unpacked.
QStringList ProjectMemberNames()
{
    QStringList names;
    for (const char* base : { "MRWProj", "MRWReader" })
        for (const char* extension : { ".DBF", ".FPT", ".SUP", ".WPJ", ".STR", ".VLB", ".OPT", ".SET", ".QRY" })
            names << QLatin1String(base) + QLatin1String(extension);
    return names;
}

bool IsProjectMemberName(const QString& name)
{
    // Built once, at the first call, and kept, since the list does not change while the program
    // runs.
    static const QStringList names = ProjectMemberNames();
    return names.contains(name, Qt::CaseInsensitive);
}

// The limits for opening a whole project. Each numeric setting of zero or less is replaced by its
// default, and other members in the package are left out of the checks as well as of the
// unpacking.
UnpackLimits ProjectUnpackLimits(const Settings& settings)
{
    UnpackLimits limits;
    limits.memberLimit = PackageMemberLimit(settings);
    limits.totalLimit = megabytesSetting(settings, "Package total limit", kDefaultPackageTotalLimitMB);
    const int ratio = settings.readInteger(
        QStringLiteral("OPTIONS"), QStringLiteral("Package compression limit"), kDefaultPackageCompressionLimit);
    limits.compressionLimit = ratio <= 0 ? kDefaultPackageCompressionLimit : ratio;
    limits.checkFreeSpace = true;
    limits.onlyMembers = ProjectMemberNames();
    return limits;
}

// Measures the files with the member and total limits that UnpackPackage applies on opening,
// before anything is written. Empty means that neither limit stands in the way. The first member
// over its limit is named at once; the total is judged after all members have passed.
QString PackageSaveRefusal(const QString& packageName, const QList<PackageMember>& members, const UnpackLimits& limits,
    const QString& limitsFile)
{
    // Both refusals end in the same advice; only the name of the setting differs. Its %1 to %3 are
    // filled here, separately from the front part, so that numbers and names of the two texts
    // cannot mix.
    const auto tail = [&](const char* setting) {
        return QCoreApplication::translate("ProjectPackage",
            "the limit of \"%1\" in the [OPTIONS] section of %2, so the package could not be opened again. "
            "Raise that limit there, or make the project smaller (fewer or shorter documents). %3 is unchanged.")
            .arg(QLatin1String(setting), limitsFile, packageName);
    };
    qint64 total = 0;
    for (const PackageMember& m : members) {
        const qint64 size = QFileInfo(m.filePath).size();
        total += size;
        if (limits.memberLimit >= 0 && size > limits.memberLimit)
            return QCoreApplication::translate(
                       "ProjectPackage", "%1 is not saved: its member \"%2\" has %3 MB, more than %4 MB, ")
                       .arg(packageName, m.memberName, MegabytesText(size), MegabytesText(limits.memberLimit))
                + tail("Package member limit");
    }
    if (limits.totalLimit >= 0 && total > limits.totalLimit)
        return QCoreApplication::translate(
                   "ProjectPackage", "%1 is not saved: its files have %2 MB together, more than %3 MB, ")
                   .arg(packageName, MegabytesText(total), MegabytesText(limits.totalLimit))
            + tail("Package total limit");
    return QString();
}

QString NoSpaceMessage(const QString& packageName, qint64 needBytes, qint64 freeBytes, const QString& folder)
{
    constexpr qint64 kMB = 1024 * 1024;
    // The need is rounded up and the free space down: 5242881 bytes needed are said as 6 MB, 5.9
    // MB free as 5. The message therefore never shows a need that seems to fit.
    const qint64 needMB = needBytes / kMB + (needBytes % kMB > 0 ? 1 : 0);
    return QStringLiteral("%1 cannot be opened: its files need %2 MB in %3, where %4 MB are free.")
        .arg(packageName, QString::number(needMB), folder, QString::number(std::max<qint64>(0, freeBytes) / kMB));
}

// Works in two passes: the first checks the members asked for and adds up their sizes, the second
// writes them. The detail depends on the result: a member name, the total in bytes, two byte
// counts for NoSpace, or an error text. When the second pass fails, files already written stay in
// the folder.
UnpackResult UnpackPackage(const QString& package, const QString& folder, QString* detail, const UnpackLimits& limits)
{
    QString dummy;
    QString& why = detail ? *detail : dummy;
    ZipPtr z = openZip(package, ZIP_RDONLY);
    if (!z)
        return UnpackResult::Unreadable;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // Every name and size is checked before anything is written.
    std::vector<qint64> sizes(size_t(std::max<zip_int64_t>(n, 0)), -1);
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 needed = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        // A member not asked for is skipped before its checks, so a foreign entry with an odd name
        // or size does not keep the project from opening.
        if (!memberAsked(limits, memberName(z.get(), zip_uint64_t(i))))
            continue;
        qint64 size = 0;
        const UnpackResult checked
            = checkMember(z.get(), zip_uint64_t(i), limits.memberLimit, limits.compressionLimit, size, why);
        if (checked != UnpackResult::Done)
            return checked;
        // Members not asked for keep the starting value -1, by which the second pass leaves them
        // out. An empty member has size 0 and is still written.
        sizes[size_t(i)] = size;
        // The sum stops at the largest qint64 instead of overflowing, so huge declared sizes
        // cannot wrap round to a small or negative total and pass the limit.
        needed = size > kMax - needed ? kMax : needed + size;
    }
    if (limits.totalLimit >= 0 && needed > limits.totalLimit) {
        why = QString::number(needed);
        return UnpackResult::TotalTooLarge;
    }
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    // The folder is made before the free space is asked for, so that the question concerns a path
    // that exists.
    QDir().mkpath(base);
    if (limits.checkFreeSpace) {
        // The files unpacked now replace those of an earlier project in the folder, which are deleted
        // first; a small margin keeps the disk from filling up to the last byte, and the need said is
        // the one checked, margin included.
        const qint64 free = FreeDiskSpace(base);
        const qint64 need = needed > kMax - kUnpackFreeSpaceMargin ? kMax : needed + kUnpackFreeSpaceMargin;
        // A negative answer for the free space skips this check; the unpacking then goes ahead and
        // a full disk shows as a failed write.
        if (free >= 0 && need > free) {
            // The need and the free space in bytes, parted by one space, such as "73400320
            // 1048576". A caller that splits the text depends on this order.
            why = QStringLiteral("%1 %2").arg(need).arg(free);
            return UnpackResult::NoSpace;
        }
    }
    for (zip_int64_t i = 0; i < n; ++i) {
        if (sizes[size_t(i)] < 0)
            continue; // not one of the members asked for
        const QString name = memberName(z.get(), zip_uint64_t(i));
        // A working file of the same name in other letters would be found instead of this one.
        for (;;) {
            // The search is repeated because a case-sensitive disk can hold several spellings of
            // one name. It ends when nothing is found or the exact spelling is; a file that
            // survives its deletion ends the unpacking, since the loop would otherwise find it for
            // ever.
            const QString other = FindFileNoCase(base, name);
            if (other.isEmpty() || QFileInfo(other).fileName() == name)
                break;
            ForceDeleteFile(other);
            if (QFileInfo::exists(other)) {
                why = QCoreApplication::translate("vx::ProjectPackage", "cannot delete %1").arg(other);
                return UnpackResult::WriteFailed;
            }
        }
        QString error;
        if (!ExtractZipMember(z.get(), zip_uint64_t(i), base + name, sizes[size_t(i)], &error)) {
            // The kind of failure is read from the first words of the error text. A changed or
            // translated wording in ExtractZipMember would make a damaged package pass for a
            // failed write, here and in UnpackPackageMember.
            why = error;
            // A member that cannot be read whole is a damaged package, not a failing disk.
            return error.startsWith(QLatin1String("the member")) ? UnpackResult::Unreadable : UnpackResult::WriteFailed;
        }
    }
    return UnpackResult::Done;
}

// Takes a single member without the total and free-space checks, and with the default compression
// ratio instead of the one in the settings. The first entry whose last name part matches decides
// the result, even when it is refused.
UnpackResult UnpackPackageMember(
    const QString& package, const QString& member, const QString& folder, QString* detail, qint64 memberLimit)
{
    QString dummy;
    QString& why = detail ? *detail : dummy;
    ZipPtr z = openZip(package, ZIP_RDONLY);
    if (!z)
        return UnpackResult::Unreadable;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = memberName(z.get(), zip_uint64_t(i));
        QString last = name;
        // Backslashes count as separators too, so "..\MRWProj.wpj" is recognised as this member
        // and then refused by checkMember, just like the form with a slash.
        last.replace(QLatin1Char('\\'), QLatin1Char('/'));
        last = last.mid(last.lastIndexOf(QLatin1Char('/')) + 1);
        if (last.compare(member, Qt::CaseInsensitive) != 0)
            continue;
        // A member of that name in a folder ("../MRWProj.wpj") is refused, never looked for elsewhere.
        qint64 size = 0;
        const UnpackResult checked
            = checkMember(z.get(), zip_uint64_t(i), memberLimit, kDefaultPackageCompressionLimit, size, why);
        if (checked != UnpackResult::Done)
            return checked;
        const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
        QDir().mkpath(base);
        QString error;
        // The file gets the caller's spelling of the name, not the package's, so the caller finds
        // it on a case-sensitive disk.
        if (!ExtractZipMember(z.get(), zip_uint64_t(i), base + member, size, &error)) {
            why = error;
            return error.startsWith(QLatin1String("the member")) ? UnpackResult::Unreadable : UnpackResult::WriteFailed;
        }
        return UnpackResult::Done;
    }
    // The member is not in the package. The detail carries its name here, while for a package that
    // cannot be opened it is left as it was.
    why = member;
    return UnpackResult::Unreadable;
}

namespace
{

    QString saveStoppedMessage()
    {
        return QCoreApplication::translate(
            "vx::ProjectPackage", "The save was stopped; the project file is unchanged.");
    }

    // The progress of one package write: writing takes the first 80 percent, checking the written package
    // 80 to 90, the backup copy the rest. Each step is reported once, and only forward: the bar never goes
    // back. The members are read through sources of our own, which count the bytes: the progress of the
    // writing follows the data compressed, and Stop ends it within a moment.
    class PackageWriteProgress
    {
    public:
        // The callback is kept by reference and must outlive this object. m_shown starts at -1 so
        // that a first report of 0 percent still gets through.
        PackageWriteProgress(const PackageProgress& progress, qint64 bytesToWrite)
            : m_progress(progress)
            , m_total(bytesToWrite)
        {
        }
        // False when Stop was pressed.
        bool report(int percent, const QString& step = QString())
        {
            // A percentage that is not higher than the last one answers true without calling the
            // callback. Stop is therefore noticed only at a report that moves the bar, and true
            // does not prove that nobody pressed it.
            if (percent <= m_shown)
                return true;
            m_shown = percent;
            return !m_progress || m_progress(percent, step);
        }
        // A member's source read bytes; false (the write cancelled) once Stop was pressed.
        bool bytesRead(qint64 bytes)
        {
            m_done += bytes;
            // With 30 MB of 120 MB read the bar stands at 20. The min holds it at 80 should a
            // source be read more than once, and with no bytes to write it goes to 80 at once.
            const int percent = m_total > 0 ? int(std::min<qint64>(m_done, m_total) * 80 / m_total) : 80;
            // The flag stays set once Stop was pressed. Without it the next call could get true
            // from report for an unchanged percentage, and the write would go on.
            stopRequested = stopRequested || !report(percent);
            return !stopRequested;
        }
        // Public because the libzip callbacks in closeNewPackage get its address; the error text
        // there also depends on it.
        bool stopRequested = false;

    private:
        const PackageProgress& m_progress;
        int m_shown = -1;
        qint64 m_total;
        qint64 m_done = 0;
    };

    // Copies the old package's members that no new member replaces (by name without regard to case);
    // the number copied, or -1 with *err set.
    int copyKeptMembers(zip_t* out, zip_t* old, const QList<PackageMember>& members, QString& err)
    {
        auto replaced = [&](const QString& name) {
            for (const PackageMember& m : members)
                if (m.memberName.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        int entries = 0;
        const zip_int64_t n = zip_get_num_entries(old, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const QString name = memberName(old, zip_uint64_t(i));
            if (replaced(name))
                continue;
            // The source covers the whole member, from 0 with length -1, and is read only when the
            // new archive is closed. The old archive must stay open until then.
            zip_source_t* src = zip_source_zip(out, old, zip_uint64_t(i), 0, 0, -1);
            if (!src || zip_file_add(out, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
                // zip_file_add takes over the source only when it succeeds; after a failure it
                // still belongs to us and has to be freed.
                if (src)
                    zip_source_free(src);
                err = QCoreApplication::translate("vx::ProjectPackage", "cannot copy member %1 of the old package")
                          .arg(name);
                return -1;
            }
            ++entries;
        }
        return entries;
    }

    // Adds the working files as members read through counting sources; the files opened go into inputs,
    // which must outlive the archive's close. False with err set when a file cannot be read or added.
    bool addNewMembers(zip_t* out, const QList<PackageMember>& members, bool compress, PackageWriteProgress& progress,
        std::vector<std::unique_ptr<QFile>>& inputs, QString& err)
    {
        // Holds progress by reference and is called during zip_close, long after this function has
        // returned, so progress must live until the archive is closed.
        const auto onRead = [&progress](qint64 bytes) { return progress.bytesRead(bytes); };
        for (const PackageMember& m : members) {
            auto in = std::make_unique<QFile>(m.filePath);
            if (!in->open(QIODevice::ReadOnly)) {
                err = QCoreApplication::translate("vx::ProjectPackage", "cannot read %1: %2")
                          .arg(m.filePath, in->errorString());
                return false;
            }
            zip_error_t e;
            zip_error_init(&e);
            zip_source_t* src
                = ZipDeviceSource(in.get(), false, &e, onRead, QFileInfo(m.filePath).lastModified().toSecsSinceEpoch());
            zip_error_fini(&e);
            // Moving the pointer does not move the QFile, so the address the source was given
            // stays valid, also when the vector grows. libzip reads from it only in zip_close.
            inputs.push_back(std::move(in));
            if (!src) {
                err = QCoreApplication::translate("vx::ProjectPackage", "cannot read %1").arg(m.filePath);
                return false;
            }
            const zip_int64_t idx = zip_file_add(out, m.memberName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
            if (idx < 0) {
                zip_source_free(src);
                err = QCoreApplication::translate("vx::ProjectPackage", "cannot add %1").arg(m.memberName);
                return false;
            }
            // The last argument is the compression level; 1 is the fastest for deflate and has no
            // meaning for stored members.
            zip_set_file_compression(out, zip_uint64_t(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
        }
        return true;
    }

    // Writes the archive into its file (zip_close) with progress and Stop; false with err set when it
    // cannot be written or Stop was pressed.
    bool closeNewPackage(
        ZipPtr out, const AtomicFile& file, const QString& package, PackageWriteProgress& progress, QString& err)
    {
        // Members kept from the old package are copied without being read through our sources: libzip's own
        // progress (by members) moves the bar over them.
        struct Progress {
            std::function<bool(int)> report;
            bool* stop;
        } libzipProgress { [&](int percent) { return progress.report(percent); }, &progress.stopRequested };
        // libzip calls back at steps of at least 0.01, with a fraction from 0 to 1 that is scaled
        // to the same 80 percent as the bytes read: 0.5 gives 40. Both counts feed one bar, and
        // the higher one shows.
        zip_register_progress_callback_with_state(
            out.get(), 0.01,
            [](zip_t*, double fraction, void* state) {
                auto* p = static_cast<Progress*>(state);
                *p->stop = *p->stop || !p->report(int(fraction * 80));
            },
            nullptr, &libzipProgress);
        // An answer other than 0 makes zip_close give up. This also ends the write while kept
        // members are copied, where no source of ours could refuse to read on.
        zip_register_cancel_callback_with_state(
            out.get(), [](zip_t*, void* stop) { return *static_cast<bool*>(stop) ? 1 : 0; }, nullptr,
            &progress.stopRequested);
        // zip_close frees the archive when it succeeds, so the ZipPtr must let go of it first or
        // its deleter would free it again. After a failure the archive still exists and is
        // discarded by hand.
        zip_t* raw = out.release();
        if (zip_close(raw) != 0) {
            // The text belongs to the archive, so it is copied before zip_discard frees it.
            const QString libzip = QString::fromUtf8(zip_strerror(raw));
            zip_discard(raw);
            // The device's own error names the failing write and its cause (a full disk).
            err = progress.stopRequested ? saveStoppedMessage()
                : file.errorNumber()
                ? file.errorString()
                : QCoreApplication::translate("vx::ProjectPackage", "cannot write the new package %1: %2")
                      .arg(package, libzip);
            return false;
        }
        return true;
    }

    // Every member must be there, whole. Reading back flushes the last buffered writes first: a full disk
    // often shows only here.
    bool checkWrittenPackage(
        AtomicFile& file, const QList<PackageMember>& members, PackageWriteProgress& progress, QString& err)
    {
        QString why;
        // Opens the archive on the same device it was just written to, before commit, so the check
        // sees the new content and not the package on disk. ZIP_CHECKCONS makes libzip compare its
        // directory with the member headers.
        ZipPtr check(OpenZipOnDevice(&file, ZIP_RDONLY | ZIP_CHECKCONS, &why), discardZip);
        if (!check) {
            err = file.errorNumber()
                ? file.errorString()
                : QCoreApplication::translate("vx::ProjectPackage", "the new package cannot be read back: %1").arg(why);
            return false;
        }
        // The names must match exactly here, case included, since they were written from the same
        // list a moment ago.
        QStringList written;
        for (zip_int64_t i = 0; i < zip_get_num_entries(check.get(), 0); ++i)
            written << memberName(check.get(), zip_uint64_t(i));
        QStringList missing;
        for (const PackageMember& m : members)
            if (!written.contains(m.memberName))
                missing << m.memberName;
        if (!missing.isEmpty()) {
            err = QCoreApplication::translate("vx::ProjectPackage", "Some files could not be saved!")
                + QLatin1String("\r\n") + missing.join(QLatin1String("\r\n"));
            return false;
        }
        // Maps the share of 0 to 1000 onto 80 to 89: 500 gives 84 and 1000 gives 89. That leaves
        // 90 free for the backup step, which would not be shown if the bar already stood there.
        if (!readsBack(check.get(), &err, [&](int p) { return progress.report(80 + p * 9 / 1000); })) {
            if (file.errorNumber())
                err = file.errorString();
            return false;
        }
        return true;
    }

    // Copies the old package to package + backupSuffix; false with err set when it cannot or Stop was
    // pressed.
    bool backUpOldPackage(
        const QString& package, const QString& backupSuffix, PackageWriteProgress& progress, QString& err)
    {
        const QFileInfo target(package);
        if (!progress.report(90, QCoreApplication::translate("vx::ProjectPackage", "Creating backup file"))) {
            err = saveStoppedMessage();
            return false;
        }
        QString cause;
        const QString step = QCoreApplication::translate("vx::ProjectPackage", "Creating backup file");
        const auto copied = [&](qint64 done, qint64 total) {
            // Runs from 90 to 99: half of the copy gives 94. The max avoids a division by zero
            // when the old package is empty.
            return progress.report(90 + int(done * 9 / std::max<qint64>(total, 1)), step);
        };
        if (!CopyFileOver(package, package + backupSuffix, &cause, copied)) {
            err = QCoreApplication::translate("vx::ProjectPackage", "cannot copy %1 to %2: %3")
                      .arg(target.fileName(), target.fileName() + backupSuffix, cause);
            return false;
        }
        return true;
    }

} // namespace

// The order of steps protects the package: write the new archive, close it, read it back, copy the
// old one to its backup, and only then commit. Each failure returns before the commit. members
// replace those of the same name; the others are kept only with keepOtherMembers.
bool WritePackage(const QString& package, const QList<PackageMember>& members, bool compress, bool keepOtherMembers,
    const QString& backupSuffix, QString* error, const PackageProgress& progress, int failAfterMembers)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    const QFileInfo target(package);
    ZipPtr old(nullptr, discardZip);
    // An existing package that cannot be read ends the save when its other members are to be kept,
    // since they would be lost. Without keepOtherMembers it is not opened at all, so a damaged
    // package does not prevent its replacement.
    if (target.exists() && keepOtherMembers) {
        int e = 0;
        old = openZip(package, ZIP_RDONLY, &e);
        if (!old) {
            err = QStringLiteral("%1 is not a readable package (libzip error %2)").arg(package).arg(e);
            return false;
        }
    }
    AtomicFile file(package);
    // Opened for reading too, because checkWrittenPackage reads the archive back through this same
    // file.
    if (!file.open(QIODevice::ReadWrite)) {
        err = file.errorString();
        return false;
    }
    QString why;
    ZipPtr out(OpenZipOnDevice(&file, ZIP_CREATE, &why), discardZip);
    if (!out) {
        err = QCoreApplication::translate("vx::ProjectPackage", "cannot create the new package %1: %2")
                  .arg(package, why);
        return false;
    }

    const int kept = old ? copyKeptMembers(out.get(), old.get(), members, err) : 0;
    if (kept < 0)
        return false;
    qint64 total = 0;
    for (const PackageMember& m : members)
        total += QFileInfo(m.filePath).size();
    // total counts the working files alone; members kept from the old package move the bar through
    // libzip's own progress instead.
    PackageWriteProgress written(progress, total);
    std::vector<std::unique_ptr<QFile>> inputs;
    if (!addNewMembers(out.get(), members, compress, written, inputs, err))
        return false;
    // libzip writes no archive without entries, so closing an empty one would leave nothing to
    // check or commit. It is refused here with a message of its own.
    if (kept + members.size() == 0) {
        err = QCoreApplication::translate("vx::ProjectPackage", "the package %1 would hold no files").arg(package);
        return false;
    }
    if (!closeNewPackage(std::move(out), file, package, written, err))
        return false;
    // The kept members were read from the old archive during the close, so it may be let go only
    // now, and it is no longer open when its file is copied and replaced.
    old.reset();
    // Cuts the new file to half its size when failAfterMembers is reached, for example 2 with two
    // or more members, so that the check below has a broken archive to refuse. A negative value
    // leaves the file alone.
    if (failAfterMembers >= 0 && members.size() >= failAfterMembers)
        file.resize(file.size() / 2);
    if (!checkWrittenPackage(file, members, written, err))
        return false;
    // The backup is made only from here on, after the new package passed its check, so a failed
    // write does not touch an earlier backup. A package that does not exist yet has nothing to
    // copy.
    if (target.exists() && !backupSuffix.isEmpty() && !backUpOldPackage(package, backupSuffix, written, err))
        return false;
    if (!written.report(99)) {
        err = saveStoppedMessage();
        return false;
    }
    if (!file.commit()) {
        err = file.errorString();
        return false;
    }
    // The answer is ignored: the new package is already in place and Stop can no longer undo it.
    written.report(100);
    return true;
}

// "/data/study.pkg" gives "/data/.study.pkg.lock". Callers that lock or test pass the canonical
// path, or two links to one package would get two locks. RemoveAbandonedPackageLocks recognises
// files by this pattern, so both must change together.
QString PackageLockPath(const QString& package)
{
    const QFileInfo fi(package);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".lock");
}

namespace
{
    // A lock file as the program writes it: empty (older versions) or its holder's short record.
    bool isLockRecord(int fd, off_t size)
    {
        if (size == 0)
            return true;
        // The same bound as the reading in PackageLockHolder. Together with the first key below it
        // keeps a user's own file of a similar name from being deleted.
        if (size > 4096)
            return false;
        char start[8] = {};
        // "program=" is the first field writeLockHolder writes. If another came first, records
        // would no longer be recognised and abandoned locks would stay.
        return ::pread(fd, start, sizeof start, 0) == ssize_t(sizeof start) && std::memcmp(start, "program=", 8) == 0;
    }
} // namespace

// Finds out whether a lock is abandoned by trying to take it: the system drops a flock when its
// holder ends, however it ends, so a lock that can be had has no running holder.
QStringList RemoveAbandonedPackageLocks(const QStringList& folders, const QString& packageExtension)
{
    QStringList removed;
    QStringList seen;
    const QString suffix = packageExtension + QStringLiteral(".lock");
    for (const QString& folder : folders) {
        // Empty for a folder that does not exist, which is skipped. Comparing resolved paths also
        // keeps a folder reached through two links from being searched twice.
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        if (canonicalFolder.isEmpty() || seen.contains(canonicalFolder))
            continue;
        seen << canonicalFolder;
        const QDir dir(canonicalFolder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            // Something must stand between the dot and the suffix. With the extension ".pkg",
            // ".study.pkg.lock" qualifies, while "..pkg.lock" has no package name and is left.
            if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(suffix, Qt::CaseInsensitive)
                || name.size() <= 1 + suffix.size())
                continue;
            const QByteArray path = QFile::encodeName(dir.filePath(name));
            // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from waiting if the name
            // has become a pipe, which the S_ISREG test then rules out.
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0)
                continue; // not ours to look at
            struct stat mine = {}, there = {};
            // A program that holds it is running; our lock on a file that was replaced meanwhile (the
            // holder released it and another took a new one) says nothing about the new file.
            if (::fstat(fd, &mine) == 0 && S_ISREG(mine.st_mode) && isLockRecord(fd, mine.st_size)
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &there) == 0
                && mine.st_ino == there.st_ino && mine.st_dev == there.st_dev && ::unlink(path.constData()) == 0)
                removed << dir.filePath(name);
            ::close(fd);
        }
    }
    return removed;
}

// False for a missing file and for the package whose lock is passed in. That test must come before
// the locks are tried, because our own flock would look like another program's.
bool IsFileInUse(const QString& path, const PackageLock& held)
{
    if (!QFileInfo::exists(path))
        return false;
    if (held.held() && canonical(path) == held.package())
        return false;
    // A file that cannot be opened for reading and writing counts as in use, whatever the cause.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    // Both places are tried because acquire has two ways: normally it locks the lock file, but
    // where none can be made it locks the package itself.
    return lockedByOther(PackageLockPath(canonical(path))) || lockedByOther(path);
}

PackageLock::PackageLock(PackageLock&& other) noexcept
{
    *this = std::move(other);
}

PackageLock& PackageLock::operator=(PackageLock&& other) noexcept
{
    // Without this test, moving a lock onto itself would release it. The source ends with
    // descriptor -1 and empty names, so a later release of it neither closes the descriptor nor
    // removes the lock file that now belong here.
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_package = std::move(other.m_package);
        m_lockFile = std::move(other.m_lockFile);
        other.m_package.clear();
        other.m_lockFile.clear();
    }
    return *this;
}

// Gives up the lock held so far before trying the new one, also when the new one then fails;
// LockPackage avoids that by acquiring into a separate object. The lock goes on a file beside the
// package, or on the package itself where no such file may be made.
LockResult PackageLock::acquire(const QString& package, QString* error)
{
    release();
    const QString path = canonical(package);
    const QString lockFile = PackageLockPath(path);
    const QByteArray name = QFile::encodeName(lockFile);
    // A round is repeated only when the lock file was replaced between opening and locking it. The
    // count bounds the effort if this keeps happening.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Mode 0666 leaves the rights to the umask, so other users can open the same lock file
        // where it allows that. A symbolic link in its place makes the open fail.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int err = errno;
            // These three mean that the lock file may not be made or written here, as in a
            // read-only folder, and lead to locking the package instead. Other errors, such as a
            // full disk, end the attempt.
            if (err != EACCES && err != EROFS && err != EPERM) {
                if (error)
                    *error = QCoreApplication::translate("vx::ProjectPackage", "Cannot lock %1: %2")
                                 .arg(lockFile, SystemErrorText(err));
                return LockResult::Failed;
            }
            const int pfd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (pfd < 0) {
                const int openErr = errno;
                if (error)
                    *error = openErr == ENOENT
                        // A new package in a folder where no file may be made: the folder is the cause.
                        ? QCoreApplication::translate("ProjectLock", "The folder %1 cannot be written: %2.")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), SystemErrorText(err))
                        : QCoreApplication::translate("vx::ProjectPackage", "Cannot lock %1: %2")
                              .arg(path, SystemErrorText(openErr));
                return LockResult::Failed;
            }
            if (::flock(pfd, LOCK_EX | LOCK_NB) != 0) {
                ::close(pfd);
                return LockResult::InUse;
            }
            // m_lockFile stays empty in this case; release goes by that and removes no file when
            // the package itself carries the lock.
            m_fd = pfd;
            m_package = path;
            return LockResult::Locked;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            // Only EWOULDBLOCK tells of another holder. Other errors, such as a file system
            // without locks, are reported as a failure and not blamed on another program.
            if (err == EWOULDBLOCK)
                return LockResult::InUse;
            if (error)
                *error = QCoreApplication::translate("vx::ProjectPackage", "Cannot lock %1: %2")
                             .arg(lockFile, SystemErrorText(err));
            return LockResult::Failed;
        }
        // The holder before us may have removed the file between our open and our lock.
        struct stat mine = {}, there = {};
        // Inode and device of the locked file must be those the name has now. If the holder
        // removed the file and another program made a new one, we hold a lock on a file without a
        // name, which would keep nobody out; it is closed and the next round opens the current
        // file.
        if (::fstat(fd, &mine) == 0 && ::stat(name.constData(), &there) == 0 && mine.st_ino == there.st_ino
            && mine.st_dev == there.st_dev) {
            // Written only after the file has proved to be the current one, so the record stands
            // where other programs will read it.
            writeLockHolder(fd);
            m_fd = fd;
            m_package = path;
            m_lockFile = lockFile;
            return LockResult::Locked;
        }
        ::close(fd);
    }
    if (error)
        *error = QCoreApplication::translate("vx::ProjectPackage", "Cannot lock %1: it keeps being replaced")
                     .arg(lockFile);
    return LockResult::Failed;
}

// Closing the descriptor is what drops the lock, in both ways of locking. A second call does
// nothing, because the descriptor is -1 by then.
void PackageLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while our lock is held: a program waiting for it finds the file gone and starts again.
    if (!m_lockFile.isEmpty())
        ::unlink(QFile::encodeName(m_lockFile).constData());
    ::close(m_fd);
    m_fd = -1;
    m_package.clear();
    m_lockFile.clear();
}

LockResult LockPackage(PackageLock& held, const QString& path, QString* error)
{
    // Asking again for the package already held succeeds at once. A new acquire would open a
    // second descriptor and be refused by our own lock.
    if (held.held() && canonical(path) == held.package())
        return LockResult::Locked;
    // The new lock is taken in a local object first. If it cannot be had, held keeps its old
    // package locked; if it can, the move releases the old lock only after the new one is in hand.
    PackageLock lock;
    const LockResult r = lock.acquire(path, error);
    if (r == LockResult::Locked)
        held = std::move(lock);
    return r;
}

// Gives the spelling that acquire stores as the lock's package, so that paths can be compared with
// it directly.
QString CanonicalPackagePath(const QString& path)
{
    return canonical(path);
}

} // namespace vx
