// Fuzzes the package opener: the input is written as a package and unpacked into a folder of its own.
// Nothing may appear outside that folder, whatever the member names say. The same input is also read as
// the package's lock file (its holder's record).
#include "data/project/ProjectPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("fuzz.qpj"));
    {
        QFile f(package);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString target = dir.filePath(QStringLiteral("work"));
    bool ok = false;
    (void)vx::ListPackageMembers(package, &ok);
    (void)vx::UnpackPackage(package, target);
    // The one-member reader of "Import Settings..." under the same rule.
    (void)vx::UnpackPackageMember(package, QStringLiteral("MRWProj.wpj"), target);
    // The member comparison of the save question, and the input read as the package's lock file.
    (void)vx::PackageMemberEquals(package, QStringLiteral("MRWProj.wpj"), package);
    {
        QFile lock(vx::PackageLockPath(package));
        if (lock.open(QIODevice::WriteOnly | QIODevice::Truncate))
            lock.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    (void)vx::PackageInUseDetail(package);
    QFile::remove(vx::PackageLockPath(package));
    const QStringList outside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : outside)
        if (name != QLatin1String("fuzz.qpj") && name != QLatin1String("work"))
            abort();
    for (const QString& name : QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (QFileInfo(target + QLatin1Char('/') + name).isDir())
            abort();
        QFile::remove(target + QLatin1Char('/') + name);
    }
    return 0;
}
