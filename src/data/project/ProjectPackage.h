// The project package: a zip of the project's working files. Reading refuses members that would land
// outside the target folder or that pass the size limit; writing builds the new package beside the old
// one and renames it into place only when it is complete. A lock beside the package marks a project open
// in a running program for as long as it stays open, saves included.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class Settings;

// The names of a package's members, as stored. Empty when the file is not a readable zip (*ok false).
QStringList ListPackageMembers(const QString& package, bool* ok = nullptr);
// True when the package holds the member (its name compared without regard to case) with exactly the
// bytes of the file; false when it differs, is missing, or either cannot be read.
bool PackageMemberEquals(const QString& package, const QString& member, const QString& file);

// Why a package cannot be unpacked.
enum class UnpackResult {
    Done,
    Unreadable,
    UnsafeMember,
    WriteFailed,
    MemberTooLarge,
    NoSpace,
    TotalTooLarge,
    Overcompressed
};

// A member name that stays in the folder it is unpacked into: no folder part, no "..", not absolute.
bool IsSafeMemberName(const QString& name);

// The largest member a package may hold, in megabytes: the setting "Package member limit" of section
// [OPTIONS] in the settings given; 2048 by default (a project table or memo file cannot be larger).
constexpr int kDefaultPackageMemberLimitMB = 2048;
qint64 PackageMemberLimit(const Settings& settings);

// The largest total of the members unpacked, in megabytes: the setting "Package total limit" of section
// [OPTIONS]; 4096 by default (a table and its memo file at their largest).
constexpr int kDefaultPackageTotalLimitMB = 4096;
// The largest ratio of a member's size to its compressed size: the setting "Package compression limit"
// of section [OPTIONS]; 500 by default. Deflate reaches about 1030 on a file of one repeated byte; a
// project table of blank columns stays well below 500. Only members of kCompressionCheckedFrom bytes or
// more are measured: a small member does no harm however far it unpacks.
constexpr int kDefaultPackageCompressionLimit = 500;
constexpr qint64 kCompressionCheckedFrom = 16 * 1024 * 1024;

// The free space an unpack leaves on top of what its members need, so that the disk is never filled
// to its last byte.
constexpr qint64 kUnpackFreeSpaceMargin = 16 * 1024 * 1024;

struct UnpackLimits {
    qint64 memberLimit = qint64(kDefaultPackageMemberLimitMB) * 1024 * 1024; // bytes; -1 for none
    bool checkFreeSpace = true; // refuse when the members do not fit in the folder's free space
    qint64 totalLimit = qint64(kDefaultPackageTotalLimitMB) * 1024 * 1024; // bytes; -1 for none
    int compressionLimit = kDefaultPackageCompressionLimit; // 0 for none
    // When not empty, only the members of these names (without regard to case) are checked and
    // unpacked; the others stay in the package.
    QStringList onlyMembers;
};

// The names of a project's working files in its package (MRWProj.DBF, .FPT, .WPJ ...; MRWReader.* for
// a reader package): what a project package is unpacked to, and all that its saves carry.
QStringList ProjectMemberNames();
bool IsProjectMemberName(const QString& name);
// The limits of the settings for unpacking a project: member, total and compression limits, the free
// space, and the project's own member names only.
UnpackLimits ProjectUnpackLimits(const Settings& settings);

// "<package> cannot be opened: its files need N MB in <folder>, where M MB are free." for an unpack
// refused for want of space (the need in bytes, margin included). The need is rounded up and the free
// space down, so that the message never shows a need that would seem to fit.
QString NoSpaceMessage(const QString& packageName, qint64 needBytes, qint64 freeBytes, const QString& folder);

// Unpacks every member (or those of limits.onlyMembers) into the folder under its own name (replacing
// files of the same name without regard to case), each through the atomic-write routine. A package
// holding one unsafe member, one member larger than the limit or compressed beyond the limit, members
// larger than the total limit together, or more than the folder's free space (margin included), is
// refused whole and nothing is written. *detail receives the unsafe, too large or overcompressed
// member's name, the sizes (NoSpace: "needed free" in bytes, the need with the margin; TotalTooLarge:
// the total in bytes) or the cause of a write failure.
UnpackResult UnpackPackage(
    const QString& package, const QString& folder, QString* detail = nullptr, const UnpackLimits& limits = {});

// Unpacks the one member of that name (matched without regard to case) into the folder under that name.
// A member whose last name part matches but that holds a folder or ".." is refused (UnsafeMember, its
// name in *detail); a package without the member is Unreadable with the member's name in *detail.
UnpackResult UnpackPackageMember(const QString& package, const QString& member, const QString& folder,
    QString* detail = nullptr, qint64 memberLimit = qint64(kDefaultPackageMemberLimitMB) * 1024 * 1024);

struct PackageMember {
    QString memberName; // as stored in the package
    QString filePath; // the working file to store
};

// Why a package holding these files could not be opened under the limits (member and total sizes),
// in the user's words with the setting to change in limitsFile; empty when it could. A save checks it
// before it writes, so that a package the program wrote always opens again.
QString PackageSaveRefusal(const QString& packageName, const QList<PackageMember>& members, const UnpackLimits& limits,
    const QString& limitsFile);

// Progress of a package save in percent, with the step ("Creating backup file" while the old package is
// copied, else empty); answering false stops the save (the old package stays).
using PackageProgress = std::function<bool(int percent, const QString& step)>;

// Writes the package with the given members added or replaced (a member of the same name without regard
// to case is replaced and takes the new spelling); with keepOtherMembers the old package's other members
// are kept, else the package holds only the given ones. The new package is written through the
// atomic-write routine, read back (sizes and CRCs), flushed to disk and only then renamed into place;
// with backupSuffix the previous package is first copied to its name + that suffix. On failure the
// previous package is untouched and *error tells what failed and why. Tests only: with failAfterMembers
// (0 or more) a write of at least that many members is cut short before the check and the rename, as a
// disk that fills up half-way through would leave it.
bool WritePackage(const QString& package, const QList<PackageMember>& members, bool compress, bool keepOtherMembers,
    const QString& backupSuffix, QString* error, const PackageProgress& progress = {}, int failAfterMembers = -1);

// The lock of a package: the hidden file ".<package name>.lock" beside it, which stays in place while the
// package itself is replaced by saves.
QString PackageLockPath(const QString& package);

// Removes the package locks in the folders given (".<name><packageExtension>.lock", empty, a plain file)
// that no program holds: those of programs that ended during a save or while a project was open (a
// kill, a crash). A lock a running program holds stays. Answers the files removed.
QStringList RemoveAbandonedPackageLocks(const QStringList& folders, const QString& packageExtension);

// True when the file exists and another program (or another open of it) holds its lock, or when it
// cannot be opened for reading and writing. The package of the lock this program holds is not in use.
class PackageLock;
bool IsFileInUse(const QString& path, const PackageLock& held);

// Who holds a package's lock, as its lock file records it: "verbarix (process 4711, user ann on host
// pc1)"; empty when the lock file says nothing (a lock of an older version, or the package itself
// locked in a folder where no lock file can be made).
QString PackageLockHolder(const QString& package);
// The line that tells which package is in use and by whom, for the messages that refuse it.
QString PackageInUseDetail(const QString& package);

enum class LockResult { Locked, InUse, Failed };

// The lock of one package, held until released or destroyed (the lock file is then removed).
class PackageLock
{
public:
    PackageLock() = default;
    ~PackageLock() { release(); }
    PackageLock(PackageLock&& other) noexcept;
    PackageLock& operator=(PackageLock&& other) noexcept;
    PackageLock(const PackageLock&) = delete;
    PackageLock& operator=(const PackageLock&) = delete;

    // InUse when another program (or another lock of this one) holds it; Failed with *error when the
    // lock cannot be made. In a folder where we may not create the lock file, the package itself is
    // locked instead (nothing can be saved there anyway); a package not yet there fails, the folder
    // named as the one that cannot be written. The lock file records its holder: lines "key=value"
    // for program, pid, user and host (an empty file, as older versions leave, records nobody).
    LockResult acquire(const QString& package, QString* error = nullptr);
    void release();
    bool held() const { return m_fd >= 0; }
    QString package() const { return m_package; } // canonical path

private:
    int m_fd = -1;
    QString m_package;
    QString m_lockFile; // empty when the package itself is locked
};

// Takes the lock of the package into held (the open project's lock, OpenProjectFiles::packageLock),
// releasing the one held before; a lock held already of this package is kept.
LockResult LockPackage(PackageLock& held, const QString& path, QString* error = nullptr);
// The canonical form of a path, as PackageLock::package() gives it.
QString CanonicalPackagePath(const QString& path);

} // namespace vx
