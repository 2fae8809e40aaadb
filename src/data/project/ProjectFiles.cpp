// Opening, saving and closing projects, the save question, the options file and the recent projects.
#include "data/project/ProjectFiles.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/FailureReport.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectContext.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectSave.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace vx
{

namespace
{

    QString inUseMessage()
    {
        return QCoreApplication::translate(
            "vx::ProjectFiles", "The project is currently being used by another user or application!");
    }

    // A file of the working set beside the data file: "MRWProj.wpj" -> <data base name>.wpj, found
    // whatever the letter case of the name.
    QString workingFile(const ProjectState& project, const ProgramState& program, const QString& member)
    {
        const QString folder = project.DataFileName.isEmpty()
            ? program.WorkFolder
            : QFileInfo(project.DataFileName).path() + QLatin1Char('/');
        const QString base = project.DataFileName.isEmpty() ? QStringLiteral("MRWProj")
                                                            : QFileInfo(project.DataFileName).completeBaseName();
        const QString name = base + member.mid(member.indexOf(QLatin1Char('.')));
        const QString found = FindFileNoCase(folder, name);
        return found.isEmpty() ? folder + name : found;
    }

    // Deletes every file of the folder with this name in any letter case.
    void deleteNoCase(const QString& folder, const QString& name)
    {
        for (int guard = 0; guard < 16; ++guard) {
            const QString p = FindFileNoCase(folder, name);
            if (p.isEmpty())
                return;
            ForceDeleteFile(p);
            if (QFileInfo::exists(p))
                return;
        }
    }

    QString changeExtension(const QString& path, const QString& extension)
    {
        const QFileInfo fi(path);
        const QString folder = fi.path() == QLatin1String(".") && !path.startsWith(QLatin1Char('.'))
            ? QString()
            : fi.path() + QLatin1Char('/');
        return folder + fi.completeBaseName() + extension;
    }

    bool compressPackage(const ProjectState& project)
    {
        return ReadProjectOption(project, QStringLiteral("OPTIONS"), QStringLiteral("No Compression"))
            != QLatin1String("1");
    }

    QDateTime readDateOption(const IniFile& ini, const QString& key)
    {
        const QString text = ini.readString(QStringLiteral("OPTIONS"), key, QString());
        QDateTime d = QDateTime::fromString(text, Qt::ISODate);
        if (!d.isValid())
            d = QLocale().toDateTime(text, QLocale::ShortFormat);
        if (!d.isValid())
            d = QDateTime(QLocale().toDate(text, QLocale::ShortFormat), QTime(0, 0));
        return d.isValid() ? d : QDateTime::currentDateTime();
    }

    // Notes a side file the open made beside the user's own data file, which a failed open removes.
    void noteMadeBeside(OpenProjectFiles& files, const QString& file, bool existedBefore)
    {
        if (!existedBefore && QFileInfo::exists(file))
            files.madeByOpen << file;
    }

    // The failure of an open in the words of the user's file: the working copies in the work folder are
    // named by the project the user opened.
    QString openFailure(const ProgramState& program, const QString& userFile, const QString& detail)
    {
        QString d = detail;
        if (!program.WorkFolder.isEmpty())
            d.replace(program.WorkFolder, QString());
        return QStringLiteral("%1 cannot be opened: %2").arg(QFileInfo(userFile).fileName(), d);
    }

    void abandonOpen(const ProjectContext& open)
    {
        ProjectState& project = open.project;
        try {
            open.data.CloseTable();
        } catch (const TableError&) {
            // The open already failed and was reported; closing can only fail on writing the sort index, rebuilt when
            // needed.
        }
        open.data.controls().EnableDataControls();
        open.data.variables().VariableList.clear();
        OpenProjectFiles& files = open.data.projectFiles();
        DeleteMRWProjFiles(open.program.WorkFolder, files.reportStore());
        for (const QString& file : std::as_const(files.madeByOpen))
            QFile::remove(file);
        files.madeByOpen.clear();
        files.packageLock.release();
        project.DataFileName.clear();
        project.ProjectOptionsFile.clear();
        project.ProjectFileName.clear();
        project.ProjectReadOnly = false;
        project.OpeningProject = false;
        open.data.reporter().progress(QString(), false, 0);
    }

    void clearMarks(ProjectState& project)
    {
        project.ProjectModified = false;
        project.ReportChanged = false;
        project.ProjectFilesChanged = false;
    }

} // namespace

ProjectWindowHooks::~ProjectWindowHooks() = default;
ReportStoreLink::~ReportStoreLink() = default;

QString CreateWPJIfNotExists(QString& path)
{
    if (!path.toUpper().contains(QLatin1String(".DBF")))
        return QString();
    const QString wpj = SideFilePath(path, QStringLiteral(".wpj"));
    if (!QFileInfo::exists(wpj)) {
        const QStringList lines = { QStringLiteral("[DATA]"), QStringLiteral("Single=0"), QString(),
            QStringLiteral("[OPTIONS]"), QStringLiteral("Description=Case #{CASENUM}"), QStringLiteral("Case Panel=33"),
            QStringLiteral("Variable Panel=33") };
        try {
            SaveUnicodeStrings(lines, wpj, QString());
        } catch (const FileError& e) {
            path = wpj;
            return e.message();
        }
    }
    path = wpj;
    return QString();
}

bool DeleteMRWProjFiles(const QString& workFolder, ReportStoreLink& store)
{
    store.close();
    static const char* const names[] = { "MRWProj.DBF", "MRWProj.DBF.BAK", "MRWProj.FPT.BAK", "MRWProj.STR",
        "MRWProj.SET", "MRWProj.VLB", "MRWProj.OPT", "MRWProj.WPJ", "MRWProj.QRY", "MRWProj.SUP", "MRWProj.FPT",
        "MRWProj.IDX", "MRWProj.WPJ.BAK", "MRWProj.VLB.BAK", "MRWProj.STR.BAK" };
    for (const char* n : names)
        deleteNoCase(workFolder, QLatin1String(n));
    return FindFileNoCase(workFolder, QStringLiteral("MRWProj.dbf")).isEmpty()
        && FindFileNoCase(workFolder, QStringLiteral("MRWProj.fpt")).isEmpty()
        && FindFileNoCase(workFolder, QStringLiteral("MRWProj.sup")).isEmpty();
}

QString OpenRefusal(const QString& path, const PackageLock& held)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        return QCoreApplication::translate("vx::ProjectFiles", "The project file %1 does not exist.").arg(path);
    if (fi.isDir())
        return QStringLiteral("%1 is a folder, not a project file.").arg(path);
    // The file's own permission bits count as the user's word, also for a user whom the system lets
    // past them.
    QFile probe(path);
    if (!fi.isReadable() || !(fi.permissions() & QFileDevice::ReadOwner) || !probe.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("vx::ProjectFiles", "The project file %1 cannot be read: permission denied.")
            .arg(path);
    probe.close();
    // A file that cannot be written is opened for reading; only another program's lock stops it.
    if (!IsReadOnlyFile(path) && IsFileInUse(path, held))
        return inUseMessage() + QStringLiteral("\r\n") + PackageInUseDetail(path);
    return QString();
}

bool IsReadOnlyFile(const QString& path)
{
    const QFileInfo fi(path);
    return !fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner);
}

static bool openTheFile(const ProjectContext& open, const QString& path);

bool OpenTheFile(const ProjectContext& open, const QString& path)
{
    // No failure of the reading (a damaged file, memory that runs out) may end the program: the open
    // is abandoned with a message that names the project and the cause.
    try {
        return openTheFile(open, path);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        ReportFailure(open.data.reporter(), QStringLiteral("Opening %1").arg(QFileInfo(path).fileName()), failure);
        RunGuarded(open.data.reporter(),
            QCoreApplication::translate("vx::ProjectFiles", "Closing the half-opened project"),
            [&open] { abandonOpen(open); });
        return false;
    }
}

namespace
{

    // Closes the project open before and lets the table go of its order and index. False when the file
    // is refused or the open project stays open.
    bool closeBeforeOpen(const ProjectContext& open, const QString& path)
    {
        ProjectState& project = open.project;
        const QString refusal = OpenRefusal(path, open.data.projectFiles().packageLock);
        if (!refusal.isEmpty()) {
            open.data.reporter().message(refusal);
            return false;
        }
        open.progress.FilteredCaseCount = 0;
        if (!CloseThefile(open))
            return false;
        project.ProgressCaption = QStringLiteral("Opening project ") + QFileInfo(path).fileName();
        project.OpeningProject = true;
        try {
            if (VfpTable* table = openProjectTable(open.data)) {
                table->index().clearOrder();
                table->index().close();
            }
        } catch (const TableError&) {
            // The table is closed and opened again below; an index it cannot let go of is dropped with it.
        }
        return true;
    }

    // Why the package cannot be unpacked, in the user's words; empty when it was.
    QString unpackRefusal(UnpackResult result, const QString& path, const QString& bad, const UnpackLimits& limits,
        const ProgramState& program)
    {
        switch (result) {
        case UnpackResult::Done:
            return QString();
        case UnpackResult::UnsafeMember:
            return QStringLiteral("%1 cannot be opened: its member \"%2\" names a folder or a path "
                                  "outside the project.")
                .arg(QFileInfo(path).fileName(), bad);
        case UnpackResult::MemberTooLarge:
            return QStringLiteral("%1 cannot be opened: its member \"%2\" is larger than %3 MB, the "
                                  "limit set by \"Package member limit\" in the [OPTIONS] section of "
                                  "%4.")
                .arg(QFileInfo(path).fileName(), bad)
                .arg(limits.memberLimit / (1024 * 1024))
                .arg(program.ProgramSettingsFile);
        case UnpackResult::TotalTooLarge:
            return QStringLiteral("%1 cannot be opened: its files would take %2 MB, more than %3 MB, the "
                                  "limit set by \"Package total limit\" in the [OPTIONS] section of %4.")
                .arg(QFileInfo(path).fileName())
                .arg((bad.toLongLong() + (1 << 20) - 1) >> 20)
                .arg(limits.totalLimit / (1024 * 1024))
                .arg(program.ProgramSettingsFile);
        case UnpackResult::Overcompressed:
            return QStringLiteral("%1 cannot be opened: its member \"%2\" would unpack to more than %3 "
                                  "times its stored size, the limit set by \"Package compression "
                                  "limit\" in the [OPTIONS] section of %4.")
                .arg(QFileInfo(path).fileName(), bad)
                .arg(limits.compressionLimit)
                .arg(program.ProgramSettingsFile);
        case UnpackResult::NoSpace: {
            const QStringList sizes = bad.split(QLatin1Char(' '));
            return NoSpaceMessage(QFileInfo(path).fileName(), sizes.value(0).toLongLong(), sizes.value(1).toLongLong(),
                program.WorkFolder);
        }
        case UnpackResult::Unreadable:
            return QStringLiteral("%1 is not a readable project package.").arg(path)
                + (bad.isEmpty() ? QString() : QStringLiteral("\r\n") + bad);
        case UnpackResult::WriteFailed:
            return QCoreApplication::translate("vx::ProjectFiles", "The project files cannot be written to %1: %2")
                .arg(program.WorkFolder, bad);
        }
        return QString();
    }

    // Locks the package and unpacks its working files into the work folder; *openPath becomes the
    // options file unpacked. False (the open abandoned, the cause shown) when it cannot.
    bool unpackProject(const ProjectContext& open, const QString& path, QString* openPath)
    {
        const ProgramState& program = open.program;
        open.data.CloseTable();
        QString why;
        switch (LockPackage(open.data.projectFiles().packageLock, path, &why)) {
        case LockResult::Locked:
            break;
        case LockResult::InUse:
            open.data.reporter().message(inUseMessage() + QStringLiteral("\r\n") + PackageInUseDetail(path));
            abandonOpen(open);
            return false;
        case LockResult::Failed:
            open.data.reporter().message(QCoreApplication::translate("vx::ProjectFiles", "%1 cannot be opened: %2")
                                             .arg(QFileInfo(path).fileName(), why));
            abandonOpen(open);
            return false;
        }
        // Saves of this project that were cut short (the program killed) left their new files behind.
        RemoveStaleTemporaries(path);
        RemoveStaleTemporaries(path + QStringLiteral(".bak"));
        DeleteMRWProjFiles(program.WorkFolder, open.data.projectFiles().reportStore());
        QString bad;
        const UnpackLimits limits = ProjectUnpackLimits(open.settings());
        const QString refusal
            = unpackRefusal(UnpackPackage(path, program.WorkFolder, &bad, limits), path, bad, limits, program);
        if (!refusal.isEmpty()) {
            open.data.reporter().message(refusal);
            abandonOpen(open);
            return false;
        }
        *openPath = program.WorkFolder
            + (path.toUpper().contains(QLatin1String(".WPZ")) ? QStringLiteral("MRWReader.wpj")
                                                              : QStringLiteral("MRWProj.wpj"));
        return true;
    }

    // Finds the project table beside the options file at openPath and makes the side files it lacks (the
    // report store, the options file); a stale index is removed. False (the open abandoned) when the
    // table is missing.
    bool prepareWorkingFiles(const ProjectContext& open, const QString& path, QString& openPath)
    {
        ProjectState& project = open.project;
        open.data.windowHooks().clearCategorizationChoice();
        project.DataFileName = SideFilePath(openPath, QStringLiteral(".dbf"));
        project.ProjectOptionsFile = SideFilePath(openPath, QStringLiteral(".wpj"));
        if (!QFileInfo::exists(project.DataFileName)) {
            open.data.reporter().message(path == openPath
                    ? QCoreApplication::translate("vx::ProjectFiles", "%1 not found!").arg(project.DataFileName)
                    : openFailure(open.program, path,
                        QCoreApplication::translate("vx::ProjectFiles", "it holds no project table.")));
            abandonOpen(open);
            return false;
        }
        OpenProjectFiles& files = open.data.projectFiles();
        files.madeByOpen.clear();
        const QString supFile = SideFilePath(project.ProjectOptionsFile, QStringLiteral(".sup"));
        const bool supExisted = QFileInfo::exists(supFile);
        const bool wpjExisted = QFileInfo::exists(project.ProjectOptionsFile);
        files.reportStore().open(supFile);
        noteMadeBeside(files, supFile, supExisted);
        const QString idx = SideFilePath(project.DataFileName, QStringLiteral(".idx"));
        if (QFileInfo::exists(idx))
            ForceDeleteFile(idx);
        // Without its options file the project goes on with the default options.
        if (const QString why = CreateWPJIfNotExists(openPath); !why.isEmpty())
            open.data.reporter().error(why);
        noteMadeBeside(files, SideFilePath(openPath, QStringLiteral(".wpj")), wpjExisted);
        project.DataFileName = SideFilePath(openPath, QStringLiteral(".dbf"));
        project.ProjectOptionsFile = SideFilePath(openPath, QStringLiteral(".wpj"));
        return true;
    }

    // The project table as the record source, closed, with the controls detached and no filter.
    void resetTableAndFilter(DataModule& dm, ProjectState& project)
    {
        dm.setDataMode(DataMode::Table);
        dm.controls().DisableDataControls();
        dm.CloseTable();
        bool off = false;
        dm.filter().SetFiltered(off);
        project.FilterOn = false;
        project.FilterExpression.clear();
        dm.filter().ApplyFilterText(QString());
    }

    // Reads the filter, sorting and options of the project's options file and writes the project's
    // public name into it.
    void readProjectOptions(ProjectState& project)
    {
        IniFile ini(project.ProjectOptionsFile);
        project.FilterExpression = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Expression"), QString());
        project.FilterCondition = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Condition"), QString());
        project.SortVariable = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Sorting"), QString());
        project.FilterListsStale = true; // the filter dialog rebuilds its lists and rows for this project
        if (project.FilterExpression == QLatin1String("( ??? )")) {
            project.FilterExpression.clear();
            project.FilterCondition.clear();
        }
        project.CaseDescriptionTemplate
            = ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), QStringLiteral("<case number>"));
        (void)ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Search Items"), QString());
        ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Public File Name"), project.ProjectFileName);
        project.ProjectLastBackup = readDateOption(ini, QStringLiteral("Last Backup"));
        project.ProjectRunningTime = ini.readFloat(QStringLiteral("OPTIONS"), QStringLiteral("Running time"), 0);
        try {
            ini.save();
        } catch (const SettingsWriteError&) {
            // Only the project's own path is written here; a project in a folder that cannot be written still
            // opens.
        }
    }

    // Opens the project table with the stored filter. A filter the table cannot use is shown and dropped;
    // a table that cannot be opened abandons the open (false).
    bool openProjectData(const ProjectContext& open, const QString& path)
    {
        ProjectState& project = open.project;
        DataModule& dm = open.data;
        bool off = false;
        try {
            dm.OpenDataFile(project.DataFileName);
            // A memo file cut short would end the first analysis that reads past its end: it is found here
            // and said, as a table cut short is said when it opens.
            projectTable(dm).checkMemos();
            if (!project.FilterExpression.isEmpty()) {
                dm.filter().SetFiltered(off);
                dm.filter().ApplyFilterText(project.FilterExpression);
                dm.filter().SetFiltered(off);
            }
        } catch (const TableError& e) {
            if (e.code() == kBadExpression) {
                open.data.reporter().message(QCoreApplication::translate("vx::ProjectFiles", "Error #%1 - %2\r\n%3")
                                                 .arg(e.code())
                                                 .arg(e.message(), project.FilterExpression));
                project.FilterExpression.clear();
                project.FilterOn = false;
                dm.filter().SetFiltered(off);
                dm.filter().ApplyFilterText(QString());
            } else if (e.code() == kTableInUse) {
                open.data.reporter().message(inUseMessage());
                abandonOpen(open);
                return false;
            } else {
                open.data.reporter().message(openFailure(open.program, path,
                    QCoreApplication::translate("vx::ProjectFiles", "Error #%1 - %2").arg(e.code()).arg(e.message())));
                abandonOpen(open);
                return false;
            }
        }
        return true;
    }

    // Gives the table its case identifier when it has none and loads the variable list and the case
    // description. False (the open abandoned) when the structure file is damaged.
    bool loadProjectStructure(const ProjectContext& open, const QString& path)
    {
        ProjectState& project = open.project;
        DataModule& dm = open.data;
        try {
            if (dm.fields().GetFieldIndex(QStringLiteral("R3C_N0")) < 0)
                AddCaseIdentifier(dm, project);
            LoadMainTableVariableInfo(dm, project);
            // The project's template names its variables only once the table is open.
            ActivateDesc(dm, project, project.CaseDescriptionTemplate);
        } catch (const std::exception& e) {
            // A damaged structure file is not overwritten: the project is not opened.
            open.data.reporter().message(openFailure(open.program, path, QString::fromUtf8(e.what())));
            abandonOpen(open);
            return false;
        }
        return true;
    }

    // The opened project shown: the windows told, the description shown, the counts and marks set, the
    // recent list and the monitoring updated.
    void finishOpen(const ProjectContext& open)
    {
        ProjectState& project = open.project;
        DataModule& dm = open.data;
        dm.controls().EnableDataControls();
        dm.projectFiles().madeByOpen.clear();

        // The windows fill their grids from the opened table, which takes a while for a large project.
        open.data.reporter().progress(QCoreApplication::translate("vx::ProjectFiles", "Loading data grid"), false, 0);
        dm.windowHooks().projectOpened();
        Settings settings = open.settings();
        if (settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Show description"), 0) == 1) {
            const QString desc = settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("File desc"), QString());
            if (!desc.isEmpty())
                open.data.reporter().message(DecodeStrText(desc));
        }
        project.OpeningProject = false;
        try {
            settings.writeString(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
        } catch (const SettingsWriteError&) {
            // The flag only marks report pages as saved; a project that cannot be written opens all the same.
        }
        open.progress.TotalCaseCount = dm.DataRecordCount();
        open.progress.FilteredCaseCount = open.progress.TotalCaseCount;
        clearMarks(project);

        open.program.RecentProjects.removeAll(project.ProjectFileName);
        if (project.ProjectFileName.indexOf(QLatin1String(".qpj")) > 0)
            open.program.RecentProjects.prepend(project.ProjectFileName);
        if (dm.imports().monitorOpenedProject)
            dm.imports().monitorOpenedProject();
        open.data.reporter().progress(QString(), false, 0);
        project.LastSaveTime = QDateTime::currentDateTime();
    }

} // namespace

static bool openTheFile(const ProjectContext& open, const QString& path)
{
    ProjectState& project = open.project;
    if (!closeBeforeOpen(open, path))
        return false;
    project.ProjectFileName = path;
    project.ProjectReadOnly = IsReadOnlyFile(path);
    QString openPath = path;
    if (path.toUpper().contains(QLatin1String(".QPJ")) && !unpackProject(open, path, &openPath))
        return false;
    if (!prepareWorkingFiles(open, path, openPath))
        return false;
    resetTableAndFilter(open.data, project);
    readProjectOptions(project);
    if (!openProjectData(open, path) || !loadProjectStructure(open, path))
        return false;
    finishOpen(open);
    return true;
}

SaveOutcome SaveOpenProject(const ProjectContext& open, const QString& path, bool force)
{
    if (AskCloseReportManager())
        return { SaveOutcome::Status::Failed, path, QString() }; // the report manager said why
    ProjectState& project = open.project;
    ProgressState& progress = open.progress;
    project.ProgressCaption = QStringLiteral("Saving project ") + QFileInfo(path).fileName();
    progress.StopRequested = false;
    SaveRequest request;
    request.path = path;
    request.force = force;
    request.compress = compressPackage(project);
    request.limits = ProjectUnpackLimits(open.settings());
    request.limitsFile = open.settings().programFile();
    request.failPackageWriteAfter = std::exchange(open.data.projectFiles().failNextPackageWriteAfter, -1);
    WorkReporter& reporter = open.data.reporter();
    request.progress = [&project, &progress, &reporter](int percent, const QString& step) {
        reporter.progress(step.isEmpty() ? project.ProgressCaption : step, true, percent);
        return !progress.StopRequested;
    };
    const SaveOutcome outcome = SaveProject(request, open.data, project, open.data.projectFiles().reportStore());
    reporter.progress(QString(), false, 0);
    progress.StopRequested = false;
    return outcome;
}

bool SaveNewDatafile(const ProjectState& project, const QString& folder, const QString& package, WorkReporter& reporter)
{
    static const char* const names[] = { "MRWProj.FPT", "MRWProj.DBF", "MRWProj.STR", "MRWProj.SET", "MRWproj.VLB",
        "MRWProj.OPT", "MRWProj.WPJ", "MRWProj.QRY", "MRWProj.SUP" };
    QList<PackageMember> members;
    for (const char* n : names) {
        const QString file = FindFileNoCase(folder, QLatin1String(n));
        if (!file.isEmpty())
            members.append({ QLatin1String(n), file });
    }
    QString error;
    if (!WritePackage(package, members, compressPackage(project), false, QString(), &error)) {
        reporter.message(
            QCoreApplication::translate("vx::ProjectFiles", "File saving failed for %1\r\nPlease try again!\r\n\r\n%2")
                .arg(QFileInfo(package).fileName(), error));
        return false;
    }
    for (const PackageMember& m : members)
        ForceDeleteFile(m.filePath);
    return true;
}

bool SaveTableAsNewProject(const ProjectState& project, const QString& table, const QString& package,
    const QString& packageExtension, WorkReporter& reporter)
{
    const QFileInfo fi(table);
    QList<PackageMember> members;
    for (const QString m : kPackedMembers) {
        const QString extension = m.mid(m.indexOf(QLatin1Char('.')));
        const QString file = FindFileNoCase(fi.absolutePath(), fi.completeBaseName() + extension);
        if (!file.isEmpty())
            members.append({ m, file });
    }
    QString error;
    if (!WritePackage(
            changeExtension(package, packageExtension), members, compressPackage(project), false, QString(), &error)) {
        reporter.message(
            QCoreApplication::translate("vx::ProjectFiles", "File saving failed for %1\r\nPlease try again!\r\n\r\n%2")
                .arg(QFileInfo(package).fileName(), error));
        return false;
    }
    return true;
}

bool SaveProjectOptions(const ProjectState& project, const ProgramState& program, WorkReporter& reporter)
{
    // Only a package can take the options file; a table opened directly has its options file beside it.
    if (!project.ProjectFileName.endsWith(project.PackageExtension, Qt::CaseInsensitive)
        || !QFileInfo::exists(project.ProjectFileName))
        return false;
    const QString wpj = workingFile(project, program, QStringLiteral("MRWProj.WPJ"));
    if (!QFileInfo::exists(wpj))
        return false;
    QString error;
    if (!WritePackage(project.ProjectFileName, { { QStringLiteral("MRWProj.WPJ"), wpj } }, compressPackage(project),
            true, QString(), &error)) {
        reporter.message(
            QCoreApplication::translate("vx::ProjectFiles", "File saving failed for %1\r\nPlease try again!\r\n\r\n%2")
                .arg(QFileInfo(project.ProjectFileName).fileName(), error));
        return false;
    }
    return true;
}

namespace
{
    // Whether saving the project table would write its package otherwise than it is. A source saved in
    // place, a project that is no package, or edits that cannot be written first, count as a change.
    bool packageWouldChange(const ProjectContext& open)
    {
        const ProjectState& project = open.project;
        RecordSource& records = open.data.Records();
        if (records.offers().savesInPlace
            || !project.ProjectFileName.endsWith(project.PackageExtension, Qt::CaseInsensitive))
            return true;
        QString error;
        if (!records.saveChanges(&error))
            return true;
        return ProjectDiffersFromPackage(project);
    }
} // namespace

QString ProjectSaveTarget(const ProjectContext& open)
{
    const ProjectState& project = open.project;
    if (project.ProjectFileName.isEmpty())
        return project.DataFileName;
    if (project.ProjectReadOnly)
        return open.data.windowHooks().chooseNewPackageName(project.ProjectFileName);
    return project.ProjectFileName;
}

SaveAnswer AskSaveChanges(const ProjectContext& open)
{
    ProjectState& project = open.project;
    if (project.ProjectFileName.isEmpty()) {
        project.ProjectModified = false;
        return SaveAnswer::NothingToSave;
    }
    if ((project.ProjectModified || project.ReportChanged || project.ProjectFilesChanged)
        && !open.data.windowHooks().startedWithHandedOverData()) {
        if (!project.ReportChanged && !packageWouldChange(open)) {
            // Marked, but every file the save would pack holds what the package holds: nothing to ask.
            project.ProjectModified = false;
            project.ProjectFilesChanged = false;
            return SaveAnswer::NothingToSave;
        }
        const bool yes = open.data.reporter().askYesNo(
            QCoreApplication::translate("vx::ProjectFiles", "Do you want to save changes to your project file %1?")
                .arg(QFileInfo(project.ProjectFileName).fileName()));
        QString target = project.ProjectFileName;
        if (yes) {
            // A read-only project's changes go to a new file, or, when the user gives none, the project
            // stays open.
            target = ProjectSaveTarget(open);
            if (target.isEmpty())
                return SaveAnswer::SaveFailed;
        }
        if (yes) {
            const SaveOutcome saved = SaveOpenProject(open, target);
            if (!saved.saved()) {
                if (!saved.message.isEmpty())
                    open.data.reporter().message(saved.message);
                return SaveAnswer::SaveFailed;
            }
        }
        if (yes && target != project.ProjectFileName)
            project.ProjectReadOnly = false;
        WriteProjectOption(project, QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
        project.ProjectModified = false;
        project.ProjectFilesChanged = false;
        return yes ? SaveAnswer::Saved : SaveAnswer::NotSaved;
    }
    if (project.ProjectFilesChanged && !project.ProjectModified && !project.ReportChanged)
        SaveProjectOptions(project, open.program, open.data.reporter());
    return SaveAnswer::NothingToSave;
}

bool CloseThefile(const ProjectContext& open)
{
    ProjectState& project = open.project;
    if (project.DataFileName.isEmpty()) {
        open.data.projectFiles().packageLock.release();
        return true;
    }
    open.data.windowHooks().beforeClose();
    if (AskSaveChanges(open) == SaveAnswer::SaveFailed)
        return false;
    DataModule& dm = open.data;
    bool ok = true;
    try {
        if (VfpTable* table = openProjectTable(dm))
            table->index().clearOrder();
    } catch (const TableError&) {
        // The table's order is only a view; the close goes on, but the marks stay (see the end).
        ok = false;
    }
    dm.variables().VariableList.clear();
    try {
        dm.CloseTable();
    } catch (const TableError&) {
        // A table that cannot be closed cleanly is dropped all the same; its marks stay (see the end).
        ok = false;
    }
    dm.filter().ApplyFilterText(QString());
    project.CaseDescriptionTemplate = QStringLiteral("Case #{CASENUM}");
    project.DataFileName.clear();
    project.ProjectOptionsFile.clear();
    project.ProjectFileName.clear();
    project.TextVariables.clear();
    project.IndependentVariables.clear();
    dm.windowHooks().projectClosed();
    project.FilterExpression.clear();
    project.FilterOn = false;
    bool off = false;
    dm.filter().SetFiltered(off);
    DeleteMRWProjFiles(open.program.WorkFolder, dm.projectFiles().reportStore());
    dm.projectFiles().packageLock.release();
    if (ok)
        clearMarks(project);
    return true;
}

void ReopenDatafile(DataModule& dm, const ProjectState& project)
{
    if (VfpTable* table = openProjectTable(dm))
        table->index().clearOrder();
    dm.OpenDataFile(project.DataFileName);
    LoadMainTableVariableInfo(dm, project);
    // Variables may have come or gone. The template's variable list is that of the project the data
    // module was made over (the project given here is read only).
    ActivateDesc(dm, dm.project(), project.CaseDescriptionTemplate);
    dm.windowHooks().tableReopened();
}

void AddCaseIdentifier(DataModule& dm, ProjectState& project)
{
    // The links are noted by name from the structure file as it stands: the new first column shifts
    // every position, and at open the variable list is not loaded yet.
    QStringList names;
    dm.fields().GetFieldNames(names);
    LoadVariableInfo(dm, project.DataFileName, names);
    QList<QPair<QString, QString>> links;
    for (const VariableInfo& v : dm.variables().VariableList)
        if (v.linkTo >= 0 && v.linkTo < dm.variables().VariableList.size())
            links.append({ v.name, dm.variables().VariableList.at(v.linkTo).name });
    dm.CloseTable();
    dm.RestructureTable(QStringLiteral("R3C_N0,C,12,(1)"), QString(), QString());
    dm.OpenDataFile(project.DataFileName);
    dm.fields().GetFieldNames(names);
    LoadVariableInfo(dm, project.DataFileName, names);
    for (const auto& link : links)
        if (VariableInfo* v = FindVariableInfo(dm.variables(), link.first))
            v->linkTo = FindVariableIndex(dm.variables(), link.second);
    SaveVariableStructure(dm.variables(), project);

    dm.controls().DisableDataControls();
    VfpTable& t = projectTable(dm);
    const int id = t.fieldIndex(QStringLiteral("R3C_N0"));
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setValue(id, MakeRandomId());
        t.post();
    }
    dm.controls().EnableDataControls();
    dm.reporter().progress(QString(), false, 0);
}

void NewProjectCommand(const ProjectContext& open)
{
    if (!CloseThefile(open))
        return;
    DeleteMRWProjFiles(open.program.WorkFolder, open.data.projectFiles().reportStore());
    open.project.CreatingProject = true;
    open.project.ForceFullSave = true;
    open.data.windowHooks().runNewProjectDialog();
    WriteProjectOption(open.project, QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
    open.data.windowHooks().clearCategorizationChoice();
    clearMarks(open.project);
    open.project.CreatingProject = false;
    open.project.ForceFullSave = false;
}

void HandlePeerTerminate(const ProjectContext& open, bool& terminate)
{
    if (!CloseThefile(open))
        terminate = false;
}

void LoadRecentProjects(ProgramState& program)
{
    program.RecentProjects.clear();
    const IniFile ini(program.ProgramSettingsFile);
    for (int i = 1; i <= 20; ++i) {
        const QString p = ini.readString(QStringLiteral("FILES"), QString::number(i), QString());
        if (p.isEmpty())
            break;
        if (QFileInfo::exists(p))
            program.RecentProjects << p;
    }
}

QStringList RemoveAbandonedProjectLocks(const ProgramState& program, const QString& packageExtension)
{
    QStringList folders;
    if (!program.UserProjectFolder.isEmpty())
        folders << program.UserProjectFolder;
    const IniFile ini(program.ProgramSettingsFile);
    for (int i = 1; i <= 20; ++i) {
        const QString p = ini.readString(QStringLiteral("FILES"), QString::number(i), QString());
        if (p.isEmpty())
            break;
        folders << QFileInfo(p).absolutePath();
    }
    return RemoveAbandonedPackageLocks(folders, packageExtension);
}

void SaveRecentProjects(const ProgramState& program)
{
    try {
        IniFile ini(program.ProgramSettingsFile);
        for (qsizetype i = 0; i < program.RecentProjects.size(); ++i)
            ini.writeString(QStringLiteral("FILES"), QString::number(i + 1), program.RecentProjects.at(i));
        ini.save();
    } catch (const SettingsWriteError&) {
        // The list of recent projects is a convenience: settings that cannot be written keep the old list.
    }
}

QStringList RecentProjectMenuEntries(const ProgramState& program)
{
    QStringList out;
    for (const QString& p : program.RecentProjects)
        if (QFileInfo::exists(p) && !out.contains(p))
            out << p;
    return out;
}

bool ReopenFile(const ProjectContext& open, const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    if (!CloseThefile(open))
        return false;
    open.data.CloseTable();
    if (!OpenTheFile(open, path))
        return false;
    open.program.RecentProjects.removeAll(open.project.ProjectFileName);
    open.program.RecentProjects.prepend(open.project.ProjectFileName);
    return true;
}

} // namespace vx
