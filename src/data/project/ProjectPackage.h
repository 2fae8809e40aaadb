// The project package: a zip of the project's working files. Reading refuses members that would land
// outside the target folder; writing builds the new package beside the old one and renames it into
// place only when it is complete. An advisory lock marks a package as in use by a running program.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// The names of a package's members, as stored. Empty when the file is not a readable zip (*ok false).
QStringList ListPackageMembers(const QString& package, bool* ok = nullptr);

// Why a package cannot be unpacked.
enum class UnpackResult { Done, Unreadable, UnsafeMember, WriteFailed };

// A member name that stays in the folder it is unpacked into: no folder part, no "..", not absolute.
bool IsSafeMemberName(const QString& name);

// Unpacks every member into the folder under its own name (replacing files of the same name without
// regard to case). A package holding one unsafe member is refused whole and nothing is written;
// *badMember receives that member's name.
UnpackResult UnpackPackage(const QString& package, const QString& folder, QString* badMember = nullptr);

struct PackageMember {
    QString memberName; // as stored in the package
    QString filePath; // the working file to store
};

// Writes the package with the given members added or replaced (a member of the same name without regard
// to case is replaced and takes the new spelling); with keepOtherMembers the old package's other members
// are kept, else the package holds only the given ones. The new
// package is written as a temporary file in the same folder, checked, then renamed into place; with
// backupSuffix the previous package is first copied to its name + that suffix. On failure the previous
// package is untouched and *error tells why.
bool WritePackage(const QString& package, const QList<PackageMember>& members, bool compress, bool keepOtherMembers,
    const QString& backupSuffix, QString* error);

// Tests only: the next WritePackage fails after storing this many members (before the rename).
void setPackageWriteFailureForTesting(int afterMembers);

// True when the file exists and another program (or another open of it) holds its advisory lock, or
// when it cannot be opened for reading and writing. The package this program holds is not in use.
bool IsFileInUse(const QString& path);
// Takes the advisory lock of the open package (released by ReleasePackageLock or a new lock). False
// when another program holds it.
bool LockPackage(const QString& path);
void ReleasePackageLock();
QString LockedPackage();

} // namespace vx
