// Opening, saving and closing projects, the save question, the options file and the recent projects.
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectImport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Messages.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/Progress.h"
#include "common/ui/SlotGuard.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectSave.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/variables/VariableInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vx
{

namespace
{

    const QString kInUse = QStringLiteral("The project is currently being used by another user or application!");

    ServiceSlot<ProjectWindowHooks> g_hooks("projectWindowHooks()");
    ReportStoreLink g_defaultStore;
    ReportStoreLink* g_store = &g_defaultStore;

    // A file of the working set beside the data file: "MRWProj.wpj" -> <data base name>.wpj, found
    // whatever the letter case of the name.
    QString workingFile(const QString& member)
    {
        const QString folder = projectState().DataFileName.isEmpty()
            ? programState().WorkFolder
            : QFileInfo(projectState().DataFileName).path() + QLatin1Char('/');
        const QString base = projectState().DataFileName.isEmpty()
            ? QStringLiteral("MRWProj")
            : QFileInfo(projectState().DataFileName).completeBaseName();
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

    bool compressPackage()
    {
        return ReadProjectOption(QStringLiteral("OPTIONS"), QStringLiteral("No Compression")) != QLatin1String("1");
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

    // Drops a half-opened project: state cleared, working files of the package removed, lock released.
    // Side files an open made beside the user's own data file (an options file, a report store); a
    // failed open removes them again, so that it leaves nothing behind.
    QStringList g_madeBesideUserFile;

    void noteMadeBeside(const QString& file, bool existedBefore)
    {
        if (!existedBefore && QFileInfo::exists(file))
            g_madeBesideUserFile << file;
    }

    // The failure of an open in the words of the user's file: the working copies in the work folder are
    // named by the project the user opened.
    QString openFailure(const QString& userFile, const QString& detail)
    {
        QString d = detail;
        if (!programState().WorkFolder.isEmpty())
            d.replace(programState().WorkFolder, QString());
        return QStringLiteral("%1 cannot be opened: %2").arg(QFileInfo(userFile).fileName(), d);
    }

    void abandonOpen()
    {
        try {
            DM2().CloseTable();
        } catch (const TableError&) {
            // The open already failed and was reported; closing can only fail on writing the sort index, rebuilt when
            // needed.
        }
        DM2().EnableDataControls();
        projectVariables().VariableList.clear();
        DeleteMRWProjFiles(false);
        for (const QString& file : std::as_const(g_madeBesideUserFile))
            QFile::remove(file);
        g_madeBesideUserFile.clear();
        ReleasePackageLock();
        projectState().DataFileName.clear();
        projectState().ProjectOptionsFile.clear();
        projectState().ProjectFileName.clear();
        projectState().ProjectReadOnly = false;
        projectState().OpeningProject = false;
        ShowProgress(QString(), false, 0);
    }

    void clearMarks()
    {
        projectState().ProjectModified = false;
        projectState().ReportChanged = false;
        projectState().ProjectFilesChanged = false;
    }

} // namespace

ProjectWindowHooks::~ProjectWindowHooks() = default;
ReportStoreLink::~ReportStoreLink() = default;

ProjectWindowHooks* setProjectWindowHooks(ProjectWindowHooks* hooks)
{
    return g_hooks.install(hooks);
}

ProjectWindowHooks& projectWindowHooks()
{
    return g_hooks.get();
}

void setReportStoreLink(ReportStoreLink* link)
{
    g_store = link ? link : &g_defaultStore;
}

ReportStoreLink& reportStoreLink()
{
    return *g_store;
}

void CreateWPJIfNotExists(QString& path)
{
    if (!path.toUpper().contains(QLatin1String(".DBF")))
        return;
    const QString wpj = SideFilePath(path, QStringLiteral(".wpj"));
    if (!QFileInfo::exists(wpj)) {
        const QStringList lines = { QStringLiteral("[DATA]"), QStringLiteral("Single=0"), QString(),
            QStringLiteral("[OPTIONS]"), QStringLiteral("Description=Case #{CASENUM}"), QStringLiteral("Case Panel=33"),
            QStringLiteral("Variable Panel=33") };
        try {
            SaveUnicodeStrings(lines, wpj, QString());
        } catch (const FileError& e) {
            // The project goes on with the default options.
            ShowErrorMessage(e.message());
        }
    }
    path = wpj;
}

bool DeleteMRWProjFiles(bool reportStoreStaysOpen)
{
    if (!reportStoreStaysOpen)
        reportStoreLink().close();
    static const char* const names[] = { "MRWProj.DBF", "MRWProj.DBF.BAK", "MRWProj.FPT.BAK", "MRWProj.STR",
        "MRWProj.SET", "MRWProj.VLB", "MRWProj.OPT", "MRWProj.WPJ", "MRWProj.QRY", "MRWProj.SUP", "MRWProj.FPT",
        "MRWProj.IDX", "MRWProj.WPJ.BAK", "MRWProj.VLB.BAK", "MRWProj.STR.BAK" };
    for (const char* n : names)
        deleteNoCase(programState().WorkFolder, QLatin1String(n));
    return FindFileNoCase(programState().WorkFolder, QStringLiteral("MRWProj.dbf")).isEmpty()
        && FindFileNoCase(programState().WorkFolder, QStringLiteral("MRWProj.fpt")).isEmpty()
        && FindFileNoCase(programState().WorkFolder, QStringLiteral("MRWProj.sup")).isEmpty();
}

QString OpenRefusal(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        return QStringLiteral("The project file %1 does not exist.").arg(path);
    if (fi.isDir())
        return QStringLiteral("%1 is a folder, not a project file.").arg(path);
    // The file's own permission bits count as the user's word, also for a user whom the system lets
    // past them.
    QFile probe(path);
    if (!fi.isReadable() || !(fi.permissions() & QFileDevice::ReadOwner) || !probe.open(QIODevice::ReadOnly))
        return QStringLiteral("The project file %1 cannot be read: permission denied.").arg(path);
    probe.close();
    // A file that cannot be written is opened for reading; only another program's lock stops it.
    if (!IsReadOnlyFile(path) && IsFileInUse(path))
        return kInUse;
    return QString();
}

bool IsReadOnlyFile(const QString& path)
{
    const QFileInfo fi(path);
    return !fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner);
}

static bool openTheFile(const QString& path);

bool OpenTheFile(const QString& path)
{
    // No failure of the reading (a damaged file, memory that runs out) may end the program: the open
    // is abandoned with a message that names the project and the cause.
    try {
        return openTheFile(path);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        ReportFailure(QStringLiteral("Opening %1").arg(QFileInfo(path).fileName()), failure);
        RunGuarded(QStringLiteral("Closing the half-opened project"), [] { abandonOpen(); });
        return false;
    }
}

static bool openTheFile(const QString& path)
{
    const QString refusal = OpenRefusal(path);
    if (!refusal.isEmpty()) {
        ShowProgramMessage(refusal);
        return false;
    }
    progressState().FilteredCaseCount = 0;
    if (!CloseThefile())
        return false;
    DataModule& dm = DM2();
    projectState().ProgressCaption = QStringLiteral("Opening project ") + QFileInfo(path).fileName();
    projectState().OpeningProject = true;
    try {
        if (VfpTable* table = openProjectTable(dm)) {
            table->clearOrder();
            table->closeIndex();
        }
    } catch (const TableError&) {
        // The table is closed and opened again below; an index it cannot let go of is dropped with it.
    }

    projectState().ProjectFileName = path;
    projectState().ProjectReadOnly = IsReadOnlyFile(path);
    QString openPath = path;
    if (path.toUpper().contains(QLatin1String(".QPJ"))) {
        dm.CloseTable();
        QString why;
        switch (LockPackage(path, &why)) {
        case LockResult::Locked:
            break;
        case LockResult::InUse:
            ShowProgramMessage(kInUse);
            abandonOpen();
            return false;
        case LockResult::Failed:
            ShowProgramMessage(QStringLiteral("%1 cannot be opened: %2").arg(QFileInfo(path).fileName(), why));
            abandonOpen();
            return false;
        }
        // Saves of this project that were cut short (the program killed) left their new files behind.
        RemoveStaleTemporaries(path);
        RemoveStaleTemporaries(path + QStringLiteral(".bak"));
        DeleteMRWProjFiles(false);
        QString bad;
        const UnpackLimits limits = ProjectUnpackLimits();
        switch (UnpackPackage(path, programState().WorkFolder, &bad, limits)) {
        case UnpackResult::Done:
            break;
        case UnpackResult::UnsafeMember:
            ShowProgramMessage(QStringLiteral("%1 cannot be opened: its member \"%2\" names a folder or a path "
                                              "outside the project.")
                                   .arg(QFileInfo(path).fileName(), bad));
            abandonOpen();
            return false;
        case UnpackResult::MemberTooLarge:
            ShowProgramMessage(QStringLiteral("%1 cannot be opened: its member \"%2\" is larger than %3 MB, the "
                                              "limit set by \"Package member limit\" in the [OPTIONS] section of "
                                              "%4.")
                                   .arg(QFileInfo(path).fileName(), bad)
                                   .arg(limits.memberLimit / (1024 * 1024))
                                   .arg(programState().ProgramSettingsFile));
            abandonOpen();
            return false;
        case UnpackResult::TotalTooLarge:
            ShowProgramMessage(QStringLiteral("%1 cannot be opened: its files would take %2 MB, more than %3 MB, the "
                                              "limit set by \"Package total limit\" in the [OPTIONS] section of %4.")
                                   .arg(QFileInfo(path).fileName())
                                   .arg((bad.toLongLong() + (1 << 20) - 1) >> 20)
                                   .arg(limits.totalLimit / (1024 * 1024))
                                   .arg(programState().ProgramSettingsFile));
            abandonOpen();
            return false;
        case UnpackResult::Overcompressed:
            ShowProgramMessage(QStringLiteral("%1 cannot be opened: its member \"%2\" would unpack to more than %3 "
                                              "times its stored size, the limit set by \"Package compression "
                                              "limit\" in the [OPTIONS] section of %4.")
                                   .arg(QFileInfo(path).fileName(), bad)
                                   .arg(limits.compressionLimit)
                                   .arg(programState().ProgramSettingsFile));
            abandonOpen();
            return false;
        case UnpackResult::NoSpace: {
            const QStringList sizes = bad.split(QLatin1Char(' '));
            ShowProgramMessage(NoSpaceMessage(QFileInfo(path).fileName(), sizes.value(0).toLongLong(),
                sizes.value(1).toLongLong(), programState().WorkFolder));
            abandonOpen();
            return false;
        }
        case UnpackResult::Unreadable:
            ShowProgramMessage(QStringLiteral("%1 is not a readable project package.").arg(path)
                + (bad.isEmpty() ? QString() : QStringLiteral("\r\n") + bad));
            abandonOpen();
            return false;
        case UnpackResult::WriteFailed:
            ShowProgramMessage(
                QStringLiteral("The project files cannot be written to %1: %2").arg(programState().WorkFolder, bad));
            abandonOpen();
            return false;
        }
        openPath = programState().WorkFolder
            + (path.toUpper().contains(QLatin1String(".WPZ")) ? QStringLiteral("MRWReader.wpj")
                                                              : QStringLiteral("MRWProj.wpj"));
    }

    projectWindowHooks().clearCategorizationChoice();
    projectState().DataFileName = SideFilePath(openPath, QStringLiteral(".dbf"));
    projectState().ProjectOptionsFile = SideFilePath(openPath, QStringLiteral(".wpj"));
    if (!QFileInfo::exists(projectState().DataFileName)) {
        ShowProgramMessage(path == openPath ? projectState().DataFileName + QStringLiteral(" not found!")
                                            : openFailure(path, QStringLiteral("it holds no project table.")));
        abandonOpen();
        return false;
    }
    g_madeBesideUserFile.clear();
    const QString supFile = SideFilePath(projectState().ProjectOptionsFile, QStringLiteral(".sup"));
    const bool supExisted = QFileInfo::exists(supFile);
    const bool wpjExisted = QFileInfo::exists(projectState().ProjectOptionsFile);
    reportStoreLink().open(supFile);
    noteMadeBeside(supFile, supExisted);
    const QString idx = SideFilePath(projectState().DataFileName, QStringLiteral(".idx"));
    if (QFileInfo::exists(idx))
        ForceDeleteFile(idx);
    CreateWPJIfNotExists(openPath);
    noteMadeBeside(SideFilePath(openPath, QStringLiteral(".wpj")), wpjExisted);
    projectState().DataFileName = SideFilePath(openPath, QStringLiteral(".dbf"));
    projectState().ProjectOptionsFile = SideFilePath(openPath, QStringLiteral(".wpj"));

    dm.setDataMode(DataMode::Table);
    dm.DisableDataControls();
    dm.CloseTable();
    bool off = false;
    dm.SetFiltered(off);
    projectState().FilterOn = false;
    projectState().FilterExpression.clear();
    dm.ApplyFilterText(QString());

    IniFile ini(projectState().ProjectOptionsFile);
    projectState().FilterExpression = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Expression"), QString());
    projectState().FilterCondition = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Condition"), QString());
    projectState().SortVariable = ini.readString(QStringLiteral("FILTER"), QStringLiteral("Sorting"), QString());
    projectState().FilterListsStale = true; // the filter dialog rebuilds its lists and rows for this project
    if (projectState().FilterExpression == QLatin1String("( ??? )")) {
        projectState().FilterExpression.clear();
        projectState().FilterCondition.clear();
    }
    projectState().CaseDescriptionTemplate
        = ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), QStringLiteral("<case number>"));
    (void)ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Search Items"), QString());
    ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Public File Name"), projectState().ProjectFileName);
    projectState().ProjectLastBackup = readDateOption(ini, QStringLiteral("Last Backup"));
    projectState().ProjectRunningTime = ini.readFloat(QStringLiteral("OPTIONS"), QStringLiteral("Running time"), 0);
    try {
        ini.save();
    } catch (const SettingsWriteError&) {
        // Only the project's own path is written here; a project in a folder that cannot be written still opens.
    }

    try {
        dm.OpenDataFile(projectState().DataFileName);
        // A memo file cut short would end the first analysis that reads past its end: it is found here
        // and said, as a table cut short is said when it opens.
        projectTable(dm).checkMemos();
        if (!projectState().FilterExpression.isEmpty()) {
            dm.SetFiltered(off);
            dm.ApplyFilterText(projectState().FilterExpression);
            dm.SetFiltered(off);
        }
    } catch (const TableError& e) {
        if (e.code() == kBadExpression) {
            ShowProgramMessage(
                QStringLiteral("Error #%1 - %2\r\n%3").arg(e.code()).arg(e.message(), projectState().FilterExpression));
            projectState().FilterExpression.clear();
            projectState().FilterOn = false;
            dm.SetFiltered(off);
            dm.ApplyFilterText(QString());
        } else if (e.code() == kTableInUse) {
            ShowProgramMessage(kInUse);
            abandonOpen();
            return false;
        } else {
            ShowProgramMessage(openFailure(path, QStringLiteral("Error #%1 - %2").arg(e.code()).arg(e.message())));
            abandonOpen();
            return false;
        }
    }

    try {
        if (dm.GetFieldIndex(QStringLiteral("R3C_N0")) < 0)
            AddCaseIdentifier();
        LoadMainTableVariableInfo(DM2(), projectState());
        // The project's template names its variables only once the table is open.
        ActivateDesc(DM2(), projectState(), projectState().CaseDescriptionTemplate);
    } catch (const std::exception& e) {
        // A damaged structure file is not overwritten: the project is not opened.
        ShowProgramMessage(openFailure(path, QString::fromUtf8(e.what())));
        abandonOpen();
        return false;
    }
    dm.EnableDataControls();
    g_madeBesideUserFile.clear();

    projectWindowHooks().projectOpened();
    if (ReadIniInteger(QStringLiteral("OPTIONS"), QStringLiteral("Show description"), 0) == 1) {
        const QString desc = ReadIniString(QStringLiteral("OPTIONS"), QStringLiteral("File desc"), QString());
        if (!desc.isEmpty())
            ShowProgramMessage(DecodeStrText(desc));
    }
    projectState().OpeningProject = false;
    try {
        WriteIniString(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
    } catch (const SettingsWriteError&) {
        // The flag only marks report pages as saved; a project that cannot be written opens all the same.
    }
    progressState().TotalCaseCount = dm.DataRecordCount();
    progressState().FilteredCaseCount = progressState().TotalCaseCount;
    clearMarks();

    programState().RecentProjects.removeAll(projectState().ProjectFileName);
    if (projectState().ProjectFileName.indexOf(QLatin1String(".qpj")) > 0)
        programState().RecentProjects.prepend(projectState().ProjectFileName);
    if (projectImportHooks().monitorOpenedProject)
        projectImportHooks().monitorOpenedProject();
    ShowProgress(QString(), false, 0);
    projectState().LastSaveTime = QDateTime::currentDateTime();
    return true;
}

SaveOutcome SaveOpenProject(const QString& path, bool force)
{
    if (AskCloseReportManager())
        return { SaveOutcome::Status::Failed, path, QString() }; // the report manager said why
    ProjectState& project = projectState();
    project.ProgressCaption = QStringLiteral("Saving project ") + QFileInfo(path).fileName();
    progressState().StopRequested = false;
    SaveRequest request;
    request.path = path;
    request.force = force;
    request.compress = compressPackage();
    request.progress = [&project](int percent, const QString& step) {
        ShowProgress(step.isEmpty() ? project.ProgressCaption : step, true, percent);
        return !progressState().StopRequested;
    };
    const SaveOutcome outcome = SaveProject(request, DM2(), project, reportStoreLink());
    ShowProgress(QString(), false, 0);
    progressState().StopRequested = false;
    return outcome;
}

bool SaveNewDatafile(const QString& folder, const QString& package)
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
    if (!WritePackage(package, members, compressPackage(), false, QString(), &error)) {
        ShowProgramMessage(QStringLiteral("File saving failed for ") + QFileInfo(package).fileName()
            + QStringLiteral("\r\nPlease try again!\r\n\r\n") + error);
        return false;
    }
    for (const PackageMember& m : members)
        ForceDeleteFile(m.filePath);
    return true;
}

bool SaveTableAsNewProject(const QString& table, const QString& package)
{
    const QFileInfo fi(table);
    QList<PackageMember> members;
    for (const QString& m : kPackedMembers) {
        const QString extension = m.mid(m.indexOf(QLatin1Char('.')));
        const QString file = FindFileNoCase(fi.absolutePath(), fi.completeBaseName() + extension);
        if (!file.isEmpty())
            members.append({ m, file });
    }
    QString error;
    if (!WritePackage(changeExtension(package, projectState().PackageExtension), members, compressPackage(), false,
            QString(), &error)) {
        ShowProgramMessage(QStringLiteral("File saving failed for ") + QFileInfo(package).fileName()
            + QStringLiteral("\r\nPlease try again!\r\n\r\n") + error);
        return false;
    }
    return true;
}

bool SaveProjectOptions()
{
    // Only a package can take the options file; a table opened directly has its options file beside it.
    if (!projectState().ProjectFileName.endsWith(projectState().PackageExtension, Qt::CaseInsensitive)
        || !QFileInfo::exists(projectState().ProjectFileName))
        return false;
    const QString wpj = workingFile(QStringLiteral("MRWProj.WPJ"));
    if (!QFileInfo::exists(wpj))
        return false;
    QString error;
    if (!WritePackage(projectState().ProjectFileName, { { QStringLiteral("MRWProj.WPJ"), wpj } }, compressPackage(),
            true, QString(), &error)) {
        ShowProgramMessage(QStringLiteral("File saving failed for ")
            + QFileInfo(projectState().ProjectFileName).fileName() + QStringLiteral("\r\nPlease try again!\r\n\r\n")
            + error);
        return false;
    }
    return true;
}

SaveAnswer AskSaveChanges()
{
    if (projectState().ProjectFileName.isEmpty()) {
        projectState().ProjectModified = false;
        return SaveAnswer::NothingToSave;
    }
    if ((projectState().ProjectModified || projectState().ReportChanged || projectState().ProjectFilesChanged)
        && !projectWindowHooks().startedWithHandedOverData()) {
        const bool yes = AskYesNo(QStringLiteral("Do you want to save changes to your project file %1?")
                                      .arg(QFileInfo(projectState().ProjectFileName).fileName()));
        QString target = projectState().ProjectFileName;
        if (yes && projectState().ProjectReadOnly) {
            // A read-only project is never written over: its changes go to a new file, or, when the user
            // gives none, the project stays open.
            target = projectWindowHooks().chooseNewPackageName(projectState().ProjectFileName);
            if (target.isEmpty())
                return SaveAnswer::SaveFailed;
        }
        if (yes) {
            const SaveOutcome saved = SaveOpenProject(target);
            if (!saved.saved()) {
                if (!saved.message.isEmpty())
                    ShowProgramMessage(saved.message);
                return SaveAnswer::SaveFailed;
            }
        }
        if (yes && target != projectState().ProjectFileName)
            projectState().ProjectReadOnly = false;
        WriteProjectOption(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
        projectState().ProjectModified = false;
        projectState().ProjectFilesChanged = false;
        return yes ? SaveAnswer::Saved : SaveAnswer::NotSaved;
    }
    if (projectState().ProjectFilesChanged && !projectState().ProjectModified && !projectState().ReportChanged)
        SaveProjectOptions();
    return SaveAnswer::NothingToSave;
}

bool CloseThefile()
{
    if (projectState().DataFileName.isEmpty()) {
        ReleasePackageLock();
        return true;
    }
    projectWindowHooks().beforeClose();
    if (AskSaveChanges() == SaveAnswer::SaveFailed)
        return false;
    DataModule& dm = DM2();
    bool ok = true;
    try {
        if (VfpTable* table = openProjectTable(dm))
            table->clearOrder();
    } catch (const TableError&) {
        ok = false;
    }
    projectVariables().VariableList.clear();
    try {
        dm.CloseTable();
    } catch (const TableError&) {
        ok = false;
    }
    dm.ApplyFilterText(QString());
    projectState().CaseDescriptionTemplate = QStringLiteral("Case #{CASENUM}");
    projectState().DataFileName.clear();
    projectState().ProjectOptionsFile.clear();
    projectState().ProjectFileName.clear();
    projectState().TextVariables.clear();
    projectState().IndependentVariables.clear();
    projectWindowHooks().projectClosed();
    projectState().FilterExpression.clear();
    projectState().FilterOn = false;
    bool off = false;
    dm.SetFiltered(off);
    DeleteMRWProjFiles(false);
    ReleasePackageLock();
    if (ok)
        clearMarks();
    return true;
}

void ReopenDatafile()
{
    DataModule& dm = DM2();
    if (VfpTable* table = openProjectTable(dm))
        table->clearOrder();
    dm.OpenDataFile(projectState().DataFileName);
    progressState().TotalCaseCount = dm.DataRecordCount();
    LoadMainTableVariableInfo(DM2(), projectState());
    ActivateDesc(DM2(), projectState(), projectState().CaseDescriptionTemplate); // variables may have come or gone
    projectWindowHooks().tableReopened();
}

void AddCaseIdentifier()
{
    DataModule& dm = DM2();
    // The links are noted by name from the structure file as it stands: the new first column shifts
    // every position, and at open the variable list is not loaded yet.
    QStringList names;
    dm.GetFieldNames(names);
    LoadVariableInfo(DM2(), projectState().DataFileName, names);
    QList<QPair<QString, QString>> links;
    for (const VariableInfo& v : projectVariables().VariableList)
        if (v.linkTo >= 0 && v.linkTo < projectVariables().VariableList.size())
            links.append({ v.name, projectVariables().VariableList.at(v.linkTo).name });
    dm.CloseTable();
    dm.RestructureTable(QStringLiteral("R3C_N0,C,12,(1)"), QString(), QString());
    dm.OpenDataFile(projectState().DataFileName);
    dm.GetFieldNames(names);
    LoadVariableInfo(DM2(), projectState().DataFileName, names);
    for (const auto& link : links)
        if (VariableInfo* v = FindVariableInfo(projectVariables(), link.first))
            v->linkTo = FindVariableIndex(projectVariables(), link.second);
    SaveVariableStructure(projectVariables(), projectState());

    dm.DisableDataControls();
    VfpTable& t = projectTable(dm);
    const int id = t.fieldIndex(QStringLiteral("R3C_N0"));
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setValue(id, MakeRandomId());
        t.post();
    }
    dm.EnableDataControls();
    ShowProgress(QString(), false, 0);
}

void NewProjectCommand()
{
    if (!CloseThefile())
        return;
    DeleteMRWProjFiles(false);
    projectState().CreatingProject = true;
    projectState().ForceFullSave = true;
    projectWindowHooks().runNewProjectDialog();
    WriteProjectOption(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
    projectWindowHooks().clearCategorizationChoice();
    clearMarks();
    projectState().CreatingProject = false;
    projectState().ForceFullSave = false;
}

void HandlePeerTerminate(bool& terminate)
{
    if (!CloseThefile())
        terminate = false;
}

void LoadRecentProjects()
{
    programState().RecentProjects.clear();
    const IniFile ini(programState().ProgramSettingsFile);
    for (int i = 1; i <= 20; ++i) {
        const QString p = ini.readString(QStringLiteral("FILES"), QString::number(i), QString());
        if (p.isEmpty())
            break;
        if (QFileInfo::exists(p))
            programState().RecentProjects << p;
    }
}

void SaveRecentProjects()
{
    try {
        IniFile ini(programState().ProgramSettingsFile);
        for (qsizetype i = 0; i < programState().RecentProjects.size(); ++i)
            ini.writeString(QStringLiteral("FILES"), QString::number(i + 1), programState().RecentProjects.at(i));
        ini.save();
    } catch (const SettingsWriteError&) {
        // The list of recent projects is a convenience: settings that cannot be written keep the old list.
    }
}

QStringList RecentProjectMenuEntries()
{
    QStringList out;
    for (const QString& p : programState().RecentProjects)
        if (QFileInfo::exists(p) && !out.contains(p))
            out << p;
    return out;
}

bool ReopenFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    if (!CloseThefile())
        return false;
    DM2().CloseTable();
    if (!OpenTheFile(path))
        return false;
    programState().RecentProjects.removeAll(projectState().ProjectFileName);
    programState().RecentProjects.prepend(projectState().ProjectFileName);
    return true;
}

} // namespace vx
