// Saving the open project: the record source's own save, then the changed working files into the package.
#include "data/project/ProjectSave.h"

#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>
#include <utility>

namespace vx
{

namespace
{

    QString saveInUseMessage()
    {
        return QCoreApplication::translate(
            "vx::ProjectSave", "The project is currently being used by another user or application!");
    }

    // A working file of the package beside the data file: "MRWProj.wpj" -> <data base name>.wpj, found
    // whatever the letter case of the name.
    QString workingFileBeside(const QString& dataFile, const QString& member)
    {
        const QFileInfo data(dataFile);
        const QString folder = data.path() + QLatin1Char('/');
        const QString name = data.completeBaseName() + member.mid(member.indexOf(QLatin1Char('.')));
        const QString found = FindFileNoCase(folder, name);
        return found.isEmpty() ? folder + name : found;
    }

    QString withPackageExtension(const QString& path, const QString& extension)
    {
        const QFileInfo fi(path);
        const QString folder = fi.path() == QLatin1String(".") && !path.startsWith(QLatin1Char('.'))
            ? QString()
            : fi.path() + QLatin1Char('/');
        return folder + fi.completeBaseName() + extension;
    }

    // A working file needs packing when it was written since the last open or save. File times come from
    // a coarser clock than ours, so a margin keeps a file written right after the mark from being missed.
    bool writtenSince(const QString& file, const QDateTime& lastSave)
    {
        return !lastSave.isValid() || QFileInfo(file).lastModified().msecsTo(lastSave) < 2000;
    }

    // Raised while the save runs, for the windows that test it; lowered however the save ends.
    class SavingMark
    {
    public:
        explicit SavingMark(bool& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~SavingMark() { m_flag = false; }
        SavingMark(const SavingMark&) = delete;
        SavingMark& operator=(const SavingMark&) = delete;

    private:
        bool& m_flag;
    };

} // namespace

SaveOutcome SaveProject(const SaveRequest& request, DataModule& data, ProjectState& project, ReportStoreLink& store)
{
    SaveOutcome outcome;
    SavingMark saving(project.SavingProject);
    RecordSource& records = data.Records();

    // The source's own save first: a Stata file takes its waiting edits, the project table its pending edit.
    QString error;
    if (!records.saveChanges(&error)) {
        outcome.status = SaveOutcome::Status::Failed;
        outcome.file = project.DataFileName;
        outcome.message = error;
        return outcome;
    }
    if (records.offers().savesInPlace) {
        outcome.file = project.DataFileName;
        return outcome;
    }

    const QString package = withPackageExtension(request.path, project.PackageExtension);
    outcome.file = package;
    bool stopped = false;
    const PackageProgress progress = [&](int percent, const QString& step) {
        const bool goOn = !request.progress || request.progress(percent, step);
        stopped = stopped || !goOn;
        return goOn;
    };
    // Saving to another package (Save As) takes that package's lock first and keeps the old one until
    // the save succeeds; saving in place keeps the lock the project holds.
    PackageLock newLock;
    const bool otherPackage = CanonicalPackagePath(package) != data.projectFiles().packageLock.package();
    const bool storeWasOpen = store.isOpen();
    bool ok = false;
    QString refusal; // the package would be beyond the limits of an open: it is not written
    try {
        if (otherPackage) {
            QString why;
            const LockResult r = newLock.acquire(package, &why);
            if (r != LockResult::Locked)
                throw std::runtime_error(
                    (r == LockResult::InUse ? saveInUseMessage() + QStringLiteral("\r\n") + PackageInUseDetail(package)
                                            : why)
                        .toStdString());
        }
        // The report store is a database file: it is packed whole only once closed.
        store.close();
        // A package that is new, or that cannot be read, gets every member; so does one that carries
        // members that are no project files (copies of earlier versions, files put in by hand), which
        // the new package leaves out.
        bool readable = false;
        bool foreign = false;
        if (QFileInfo::exists(package))
            for (const QString& m : ListPackageMembers(package, &readable))
                foreign = foreign || !IsProjectMemberName(m);
        const bool full = request.force || project.ForceFullSave || !readable || foreign;
        QList<PackageMember> members;
        for (const QString m : kPackedMembers) {
            const QString file = workingFileBeside(project.DataFileName, m);
            // A file written again with the bytes the package holds is not packed again.
            if (QFileInfo::exists(file) && (full || writtenSince(file, project.LastSaveTime))
                && (full || !PackageMemberEquals(package, m, file)))
                members.append({ m, file });
        }
        // Every working file ends up in the package, the ones kept from the old package too.
        QList<PackageMember> all;
        for (const QString m : kPackedMembers) {
            const QString file = workingFileBeside(project.DataFileName, m);
            if (QFileInfo::exists(file))
                all.append({ m, file });
        }
        refusal = PackageSaveRefusal(QFileInfo(package).fileName(), all, request.limits, request.limitsFile);
        if (refusal.isEmpty()) {
            progress(0, QString());
            // Nothing differs from the package: it stays as it is.
            ok = (!full && members.isEmpty())
                || WritePackage(package, members, request.compress, !full, QStringLiteral(".bak"), &error, progress,
                    request.failPackageWriteAfter);
        }
    } catch (const std::exception& e) {
        ok = false;
        error = QString::fromUtf8(e.what());
    }
    if (storeWasOpen && !store.open(SideFilePath(project.ProjectOptionsFile, QStringLiteral(".sup"))) && ok) {
        // The package holds the store; only this session's later report pages would be lost, so say so.
        outcome.message = QCoreApplication::translate(
            "vx::ProjectSave", "The report store %1 could not be opened again after the save.")
                              .arg(SideFilePath(project.ProjectOptionsFile, QStringLiteral(".sup")));
    }

    if (!ok) {
        // The marks stay set and LastSaveTime stays where it was, so the next save packs these files again.
        if (!refusal.isEmpty()) {
            outcome.status = SaveOutcome::Status::Failed;
            outcome.message = refusal;
        } else if (stopped) {
            outcome.status = SaveOutcome::Status::Stopped;
            outcome.message = QCoreApplication::translate("vx::ProjectSave", "The save was stopped; %1 is unchanged.")
                                  .arg(QFileInfo(package).fileName());
        } else {
            outcome.status = SaveOutcome::Status::Failed;
            outcome.message
                = QCoreApplication::translate("vx::ProjectFiles", "File saving failed for %1\r\nPlease try again!")
                      .arg(QFileInfo(package).fileName())
                + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error);
        }
        return outcome;
    }

    project.ProjectFileName = package;
    project.ProjectReadOnly = false;
    if (otherPackage)
        data.projectFiles().packageLock = std::move(newLock);
    if (!project.ProjectOptionsFile.isEmpty()) {
        try {
            IniFile options(project.ProjectOptionsFile);
            options.writeString(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
            options.save();
        } catch (const SettingsWriteError&) {
            // The package holds the options as they were packed; the mark only tells the report manager
            // that the store is unchanged since this save, and it stays "T" at worst (a needless reload).
        }
    }
    project.ProjectModified = false;
    project.ReportChanged = false;
    project.ProjectFilesChanged = false;
    project.LastSaveTime = QDateTime::currentDateTime();
    return outcome;
}

bool ProjectDiffersFromPackage(const ProjectState& project)
{
    const QString& package = project.ProjectFileName;
    bool readable = false;
    const QStringList inPackage = ListPackageMembers(package, &readable);
    if (!readable)
        return true;
    for (const QString m : kPackedMembers) {
        const QString file = workingFileBeside(project.DataFileName, m);
        if (QFileInfo::exists(file)) {
            if (!PackageMemberEquals(package, m, file))
                return true;
        } else if (inPackage.contains(m, Qt::CaseInsensitive)) {
            return true; // a member whose working file is gone
        }
    }
    return false;
}

} // namespace vx
