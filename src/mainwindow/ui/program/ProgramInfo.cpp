// The program's version text, help file, web addresses and the import of another project's settings.
#include "mainwindow/ui/program/ProgramInfo.h"

#include "common/environment/ProgramState.h"
#include "common/settings/Settings.h"
#include "data/project/ProjectPackage.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx
{

// Builds the small texts and addresses the program shows about itself, finds its help file, and
// loads the options of another project. The text functions work on their arguments alone, and the
// three address functions share one helper that reads a setting with a built-in default. The
// import first settles on one options file, either the file given or the member unpacked from a
// package, and loads it only when that has succeeded.
QString versionLabel(const QString& version)
{
    QString v = version.trimmed();
    if (v.isEmpty())
        return QCoreApplication::translate("ProgramInfo", "Version %1").arg(QStringLiteral("7.0.2"));
    // A fourth part ("8.1.2.345") is dropped with its point.
    const QStringList parts = v.split(QLatin1Char('.'));
    if (parts.size() > 3)
        v = parts.mid(0, 3).join(QLatin1Char('.'));
    // Two passes take off up to two zero parts: "8.0.0" becomes "8.0" and then "8", while "8.1.0"
    // becomes "8.1" and the second pass finds nothing.
    for (int i = 0; i < 2; ++i)
        if (v.endsWith(QLatin1String(".0")))
            v.chop(2);
    return QCoreApplication::translate("ProgramInfo", "Version %1").arg(v);
}

// Unlike the version label, the version is only trimmed here, so "8.1.0" keeps its zero.
QString whatsNewCaption(const QString& version)
{
    if (version.trimmed().isEmpty())
        return QCoreApplication::translate("ProgramInfo", "What's new?");
    return QCoreApplication::translate("ProgramInfo", "What's new in version %1?").arg(version.trimmed());
}

QString helpFilePath(const QString& programFolder)
{
    for (const QString& folder : { programFolder, QStringLiteral("/usr/share/doc/verbarix/") }) {
        // An empty folder would make QDir look in the current directory, so it is passed over.
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(QStringLiteral("help/index.html"));
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

namespace
{
    QString address(const Settings& settings, const char* key, const char* fallback)
    {
        return settings.readString(QStringLiteral("OPTIONS"), QLatin1String(key), QLatin1String(fallback));
    }
} // namespace

QString programHomePage(const Settings& settings)
{
    return address(settings, "Home page", "https://verbarix.example.org/");
}

QString makerHomePage(const Settings& settings)
{
    return address(settings, "Maker page", "https://quennick.example.org/");
}

// The setting holds the bare address, as the scheme is put in front here.
QString supportMailLink(const Settings& settings)
{
    return QStringLiteral("mailto:") + address(settings, "Support address", "support@quennick.example.org");
}

bool ImportSettingsFrom(const SettingsTarget& target, const Settings& settings, const QString& fileName, QString* error)
{
    QString dummy;
    // Lets the branches below write a reason even when the caller passed no error string.
    QString& why = error ? *error : dummy;
    QString source = fileName;
    if (fileName.toLower().contains(QLatin1String(".qpj"))) {
        const ProgramState& program = target.program;
        const QString folder = (program.WorkTempFolder.isEmpty() ? QDir::tempPath() + QStringLiteral("/MRW_Temp/")
                                                                 : program.WorkTempFolder);
        const QString member = QStringLiteral("MRWProj.wpj");
        // A member left by an earlier import must not be taken for the one of this package.
        QFile::remove(QDir(folder).filePath(member));
        QString detail;
        switch (UnpackPackageMember(fileName, member, folder, &detail, PackageMemberLimit(settings))) {
        case UnpackResult::Done:
            break;
        case UnpackResult::UnsafeMember:
            why = QCoreApplication::translate(
                "vx::ProgramInfo", "%1: the member \"%2\" names a folder and is not read.")
                      .arg(fileName, detail);
            return false;
        case UnpackResult::MemberTooLarge:
            why = QCoreApplication::translate("vx::ProgramInfo", "%1: the member \"%2\" is too large.")
                      .arg(fileName, detail);
            return false;
        case UnpackResult::Unreadable:
            why = QCoreApplication::translate("vx::ProgramInfo", "%1 holds no readable \"%2\".").arg(fileName, member);
            return false;
        default:
            why = QStringLiteral("%1: %2").arg(fileName, detail);
            return false;
        }
        source = QDir(folder).filePath(member);
    } else if (!QFileInfo(fileName).isFile()) {
        why = QCoreApplication::translate("vx::ProgramInfo", "%1 does not exist.").arg(fileName);
        return false;
    }
    // Reached only with a source in place; each failure above returns before the options are
    // touched.
    LoadProgramSettings(target, source, false);
    return true;
}

} // namespace vx
