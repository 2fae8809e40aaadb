// The start-up environment: folders, work folder, argument list and first-run resources, settled in
// a fixed order before any window exists.
#include "common/environment/Startup.h"

#include "common/archive/ZipFiles.h"
#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "common/environment/WorkFolderLock.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

#include <zip.h>

#include <memory>

namespace vx
{

// Gives the message and status hooks a default so that the start-up code can call them without a
// test. The thesaurus hooks get no default here, which is why SetUpProgramFolders and
// FreeThesaurusFile test theirs before calling.
StartupHooks::StartupHooks()
    : StartupMessageHook([](const QString& text) { qWarning().noquote() << text; })
    , StartupStatusHook([](const QString&) {})
{
}

namespace
{

    // Shared by every folder lookup below: written by setFolderRoots, read through folderRoots.
    FolderRoots g_roots;
    // A flag of its own, because a root may be empty for good reason and so cannot show whether
    // the roots were set.
    bool g_rootsSet = false;

    // Part of the path of the settings, data and shared folders. Changing it would leave the files
    // of existing users behind under the old name.
    const QString kMaker = QStringLiteral("Quennick Labs");
    // The last of the stop lists the program ships (by name); its absence marks a first run.
    const QString kLastShippedList = QStringLiteral("Swedish.stop");

    bool folderExists(const QString& path)
    {
        // An empty path counts as missing, so callers can pass a folder that was never settled,
        // such as CommonMakerFolder without a common root. A plain file of that name is not a
        // folder either.
        return !path.isEmpty() && QFileInfo(path).isDir();
    }

    // The resources shipped with the program were named without regard to case on Windows.
    QString programResource(const QString& programFolder, const QString& name)
    {
        // The callers take an empty result as "not shipped" and skip the installation.
        return FindFileNoCase(programFolder + QStringLiteral("Resources"), name);
    }

    QString userProjectRoot()
    {
        // No trailing slash here: InitializeSharedRoutines adds it for UserProjectFolder, and
        // InstallUserResources uses this form as the extraction target. An archive member
        // "Dictionaries/x.stop" therefore lands in DictionariesFolder.
        return GetMyDocumentsFolder() + QStringLiteral("/My Quennick Labs Projects");
    }

    // The lock of this run's work folder, held from its making to its removal at the end.
    WorkFolderLock& workFolderLock()
    {
        // One lock object for the whole run: SetUpProgramFolders creates the lock and
        // RemoveWorkFolder releases it. A second object would not hold the lock the first one
        // took.
        static WorkFolderLock lock;
        return lock;
    }

} // namespace

// Asks Qt for the user's standard folders. The application object must exist before this runs,
// since applicationFilePath depends on it. commonAppData is not filled in, and SetUpProgramFolders
// skips the migration from the common folder when that root is empty.
FolderRoots FolderRoots::fromSystem()
{
    FolderRoots r;
    r.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    r.appData = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    r.localAppData = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    r.sharedData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    r.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    r.temp = QDir::tempPath();
    r.programFile = QCoreApplication::applicationFilePath();
    // The variable moves only the folder and keeps the file name: with "/opt/v", a program at
    // "/usr/bin/verbarix" counts as "/opt/v/verbarix". ProgramFolder and the resources follow it,
    // while ProgramName stays the same.
    const QString programFolder = qEnvironmentVariable("VERBARIX_PROGRAM_FOLDER");
    if (!programFolder.isEmpty())
        r.programFile = QDir(programFolder).filePath(QFileInfo(r.programFile).fileName());
    return r;
}

// Replaces all roots at once. It has to come before the start-up functions, because paths already
// stored in a ProgramState are not worked out again.
void setFolderRoots(const FolderRoots& roots)
{
    g_roots = roots;
    g_rootsSet = true;
}

// Fills the roots from the system on first use unless setFolderRoots came first. The reference is
// to the shared object, so a later setFolderRoots changes what it shows.
const FolderRoots& folderRoots()
{
    if (!g_rootsSet)
        setFolderRoots(FolderRoots::fromSystem());
    return g_roots;
}

QString GetSpecialFolder(SpecialFolder folder)
{
    const FolderRoots& r = folderRoots();
    switch (folder) {
    case SpecialFolder::Desktop:
        return r.desktop;
    case SpecialFolder::Documents:
        return r.documents;
    case SpecialFolder::AppData:
        return r.appData;
    case SpecialFolder::LocalAppData:
        return r.localAppData;
    case SpecialFolder::CommonAppData:
        return r.commonAppData;
    case SpecialFolder::CommonDocuments:
        return r.sharedData;
    }
    // Reached only by a value outside the enumeration; the empty text then reads as "no such
    // folder".
    return {};
}

QString GetAppDataFolder()
{
    return GetSpecialFolder(SpecialFolder::AppData);
}
QString GetCommonAppDataFolder()
{
    return GetSpecialFolder(SpecialFolder::CommonAppData);
}
QString GetMyDocumentsFolder()
{
    return GetSpecialFolder(SpecialFolder::Documents);
}
QString GetCommonDocumentsParent()
{
    return GetSpecialFolder(SpecialFolder::CommonDocuments);
}

// Makes a folder path that a file name can be appended to directly: "/a//b" becomes "/a/b/". An
// empty path stays empty, because a lone "/" would turn an unset folder into the root of the file
// system.
QString IncludeTrailingSlash(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString out = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    // One pass is not enough: "///" becomes "//" at first and needs a second round to become "/".
    while (out.contains(QLatin1String("//")))
        out.replace(QLatin1String("//"), QLatin1String("/"));
    return out;
}

// Settles DataFolder by writing a test file, with the temporary folder as fallback. It must run
// before InitializeSharedRoutines, since SetUpProgramFolders takes DataFolder as the default
// TempRoot and ProgramSettingsFolder falls back on it.
void InitializeSystemUtilities(ProgramState& program)
{
    const FolderRoots& r = folderRoots();
    program.DataFolder.clear();
    for (const QString& candidate : { r.localAppData, r.commonAppData, r.sharedData }) {
        if (!folderExists(candidate))
            continue;
        const QString folder = IncludeTrailingSlash(candidate + QLatin1Char('/') + kMaker + QLatin1Char('/'));
        if (QDir().mkpath(folder)) {
            QFile test(folder + QStringLiteral("TestWrite.txt"));
            // NewOnly refuses a file that is already there, so the test can neither change nor
            // remove a file it did not make.
            if (test.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
                test.close();
                test.remove();
                program.DataFolder = folder;
            }
        }
        break; // only the first existing candidate is tried
    }
    if (program.DataFolder.isEmpty())
        program.DataFolder = IncludeTrailingSlash(r.temp);
}

// Settles the remaining folders, then the arguments. The order matters: the trace log folder comes
// first, the dictionary folder is renamed before resources are installed into it, and
// ProgramProofFolder is set before SetUpProgramFolders opens the thesaurus there. commandLine
// holds the arguments without the program's own path.
void InitializeSharedRoutines(ProgramState& program, const QStringList& commandLine, const StartupHooks& hooks)
{
    const FolderRoots& r = folderRoots();
    program.ProgramFolder = IncludeTrailingSlash(QFileInfo(r.programFile).absolutePath());

    program.UserProjectFolder = IncludeTrailingSlash(userProjectRoot() + QLatin1Char('/'));
    // The project folder also holds the trace log, which is written from the first mark on.
    QDir().mkpath(program.UserProjectFolder);
    SetTraceLogFolder(program.UserProjectFolder);
    if (folderExists(program.UserProjectFolder + QStringLiteral("Models/")))
        program.ModelsFolder = program.UserProjectFolder + QStringLiteral("Models/");
    else if (folderExists(program.ProgramFolder + QStringLiteral("Models/")))
        program.ModelsFolder = program.ProgramFolder + QStringLiteral("Models/");
    else
        program.ModelsFolder = program.ProgramFolder;
    program.DictionariesFolder = program.UserProjectFolder + QStringLiteral("Dictionaries/");
    // Carries over the dictionary folder under its former name. This must precede
    // InstallUserResources, which creates DictionariesFolder; once that exists, the rename no
    // longer happens. chopped(1) drops the trailing slash for the rename.
    const QString oldDict = program.UserProjectFolder + QStringLiteral("Dict");
    if (!folderExists(program.DictionariesFolder) && folderExists(oldDict))
        QDir().rename(oldDict, program.DictionariesFolder.chopped(1));

    program.DictionaryDialogFolder = program.DictionariesFolder;
    // With AppDataFolder empty, InstallUserResources only sees to the dictionaries and sets
    // MakerDataFolder to the program folder for the time being. SetUpProgramFolders fills in both
    // values afterwards and installs the default settings itself.
    program.AppDataFolder.clear();
    InstallUserResources(program, hooks);
    program.ModelDialogFolder = program.DictionariesFolder;
    program.LemmatizationDialogFolder = program.DictionariesFolder;
    program.ProgramProofFolder = program.ProgramFolder + QStringLiteral("Proof/");

    SetUpProgramFolders(program, commandLine, hooks);

    program.ArgumentList.clear();
    program.ArgumentCount = 0;
    if (commandLine.size() >= 2) {
        // The program path is put in front, so the size of commandLine is also the index of the
        // last item: two arguments give items 0 to 2 and a count of 2.
        program.ArgumentCount = int(commandLine.size());
        program.ArgumentList << r.programFile << commandLine;
    } else if (commandLine.isEmpty() && !FindFileNoCase(program.ProgramFolder, QStringLiteral("stata.cfg")).isEmpty()) {
        // A single argument (a project package) is read by the main window itself; a "stata.cfg"
        // left in the program folder must not take its place.
        ReadStataHandover(program);
    }

    program.ProgramName = QFileInfo(r.programFile).completeBaseName();
    // Relative paths resolve against the dictionaries from here on. This comes after
    // SetUpProgramFolders, which still resolves a relative first argument against the folder the
    // program was started in.
    if (folderExists(program.DictionariesFolder))
        QDir::setCurrent(program.DictionariesFolder);
    // SharedMakerFolder is known only once SetUpProgramFolders has run.
    program.ScriptFolder = program.SharedMakerFolder + QStringLiteral("Script/");
    QDir().mkpath(program.ScriptFolder);
}

// Names the folder of the settings files without creating it. Without an application-data root it
// is DataFolder, which must be settled by then.
QString ProgramSettingsFolder(const ProgramState& program)
{
    const QString appData = GetAppDataFolder();
    return appData.isEmpty() ? program.DataFolder
                             : IncludeTrailingSlash(appData + QLatin1Char('/') + kMaker + QLatin1Char('/'));
}

// Settles the settings, work and shared folders and moves files over from older locations. It
// needs DataFolder, ProgramFolder and ProgramProofFolder. A normal start gets a new, locked work
// folder; an explorer hand-over works in the folder of the table it was given.
void SetUpProgramFolders(ProgramState& program, const QStringList& commandLine, const StartupHooks& hooks)
{
    program.AppDataFolder = GetAppDataFolder();
    program.MakerDataFolder = ProgramSettingsFolder(program);
    program.ProgramSettingsFile = program.MakerDataFolder + QStringLiteral("verbarix.ini");
    program.MakerSettingsFile = program.MakerDataFolder + QStringLiteral("quennick.ini");
    program.PlaceMarksFolder = program.MakerDataFolder + QStringLiteral("PlaceMarks/");

    program.TempRoot = program.DataFolder;
    // Only a stored "0" turns to the custom folder. On a first run there is no settings file yet,
    // the value reads as empty and TempRoot stays DataFolder; the same holds when the custom
    // folder no longer exists.
    const IniFile settings(program.ProgramSettingsFile);
    if (settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("Default temporary"), QString())
        == QLatin1String("0")) {
        const QString custom
            = settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("Temporary folder"), QString());
        if (folderExists(custom))
            program.TempRoot = IncludeTrailingSlash(custom);
    }

    // value(0) gives an empty text when there are no arguments, which rules out a hand-over.
    const QString arg1 = commandLine.value(0);
    program.ExplorerHandover = !arg1.isEmpty() && QFileInfo(arg1).fileName().toLower() == QLatin1String("vxproj.dbf");
    if (!program.ExplorerHandover) {
        // The work folders of programs that have ended (a kill, a crash) go now, not days later; one of a
        // program still running keeps its lock and stays.
        RemoveAbandonedWorkFolders(program.TempRoot, 3);
        // Draws names until one is unused, so that a run never shares the folder of another.
        do {
            program.WorkFolder = program.TempRoot + QStringLiteral("VXDir_") + MakeShortRandomId() + QLatin1Char('/');
        } while (QFileInfo::exists(program.WorkFolder));
        bool recorded = false;
        QString settingsFailure;
        program.WorkFolderUsable = workFolderLock().create(program.WorkFolder);
        try {
            // On a first run the settings folder is made and the default settings file installed
            // here, so that recording the work folder neither fails for want of a folder nor keeps
            // the defaults from being installed later.
            QDir().mkpath(program.MakerDataFolder);
            if (!QFileInfo::exists(program.ProgramSettingsFile))
                CopyFileOver(program.ProgramFolder + QStringLiteral("verbarix.ini"), program.ProgramSettingsFile);
            // Opened only after the default settings were copied, so that saving TEMPPATH keeps
            // those defaults in the file.
            IniFile ini(program.ProgramSettingsFile);
            // Must be read before TEMPPATH is overwritten below, as it is the only trace of the
            // last run's work folder.
            program.PreviousWorkFolder
                = ini.readString(QStringLiteral("VERBARIX"), QStringLiteral("TEMPPATH"), QString());
            if (!ini.readError().isEmpty()) {
                // A settings file too large or unreadable: the program goes on with the defaults and
                // never writes over the file, so the user can look at it, mend or remove it.
                settingsFailure = SettingsFileUnreadableMessage(program.ProgramSettingsFile, ini.readError());
            } else if (program.WorkFolderUsable) {
                ini.writeString(QStringLiteral("VERBARIX"), QStringLiteral("TEMPPATH"), program.WorkFolder);
                ini.save();
                recorded = true;
            }
        } catch (const SettingsWriteError& e) {
            settingsFailure = QString::fromUtf8(e.what());
        }
        // A work folder that was made but cannot be recorded is usable: what failed is the settings file
        // (a full disk), and that is said with its cause.
        if (!program.WorkFolderUsable || (!recorded && settingsFailure.isEmpty()))
            hooks.StartupMessageHook(program.WorkFolder + QStringLiteral(" cannot be created!"));
        else if (!recorded)
            hooks.StartupMessageHook(settingsFailure);
    } else {
        // This folder belongs to whoever handed the table over: it is neither created, locked nor
        // recorded here, and RemoveWorkFolder leaves it in place.
        program.WorkFolder = IncludeTrailingSlash(QFileInfo(arg1).absolutePath() + QLatin1Char('/'));
        program.WorkFolderUsable = folderExists(program.WorkFolder);
    }

    const QString commonAppData = GetCommonAppDataFolder();
    program.CommonMakerFolder = commonAppData.isEmpty()
        ? QString()
        : IncludeTrailingSlash(commonAppData + QLatin1Char('/') + kMaker + QLatin1Char('/'));
    program.SharedMakerFolder
        = IncludeTrailingSlash(GetCommonDocumentsParent() + QLatin1Char('/') + kMaker + QLatin1Char('/'));

    // Runs only while SharedMakerFolder does not exist yet; creating it here keeps later starts
    // from migrating again.
    if (folderExists(program.CommonMakerFolder) && !folderExists(program.SharedMakerFolder)) {
        QDir().mkpath(program.SharedMakerFolder);
        QDir().mkpath(program.PlaceMarksFolder);
        // Goes first because MoveFolderContents does not enter subfolders. It also empties the
        // subfolder, without which the parent folder could not be removed by the next call.
        MoveFolderContents(program.CommonMakerFolder + QStringLiteral("Placemarks/"), program.PlaceMarksFolder);
        MoveFolderContents(program.CommonMakerFolder, program.SharedMakerFolder);
    }
    QDir().mkpath(program.SharedMakerFolder);

    const QString autocorrect = program.SharedMakerFolder + QStringLiteral("Autocorrect.usr");
    // Qt's rename does not replace an existing file, so a list already present in MakerDataFolder
    // wins and the shared one stays where it is.
    if (QFileInfo::exists(autocorrect))
        QFile::rename(autocorrect, program.MakerDataFolder + QStringLiteral("Autocorrect.usr"));

    // Place marks come from the shared folder if there is one, otherwise from the shipped archive.
    // An existing PlaceMarksFolder stops both, so the user's own marks are not overwritten by the
    // archive.
    const QString sharedPlaceMarks = program.SharedMakerFolder + QStringLiteral("PlaceMarks/");
    if (folderExists(sharedPlaceMarks) && !folderExists(program.PlaceMarksFolder))
        MoveFolderContents(sharedPlaceMarks, program.PlaceMarksFolder);
    else if (!folderExists(program.PlaceMarksFolder)) {
        const QString archive = programResource(program.ProgramFolder, QStringLiteral("PlaceMarks.zip"));
        if (!archive.isEmpty())
            ExtractArchiveIfExists(archive, program.PlaceMarksFolder);
    }

    InstallGISResources(program);

    // A missing hook counts as no thesaurus.
    program.ThesaurusAvailable = hooks.OpenThesaurusHook && hooks.OpenThesaurusHook(program.ProgramProofFolder);

    program.SpellingFolder = program.SharedMakerFolder + QStringLiteral("Proof/");
    QDir().mkpath(program.SpellingFolder);

    // The path is set in any case, but the folder is made only inside a usable work folder.
    program.WorkTempFolder = program.WorkFolder + QStringLiteral("MRW_Temp/");
    if (program.WorkFolderUsable)
        QDir().mkpath(program.WorkTempFolder);
}

// Reads the data file and variable names from the first line of "stata.cfg". The line "d/a.dta age
// sex" gives the data file "d/a.dta", the fields "age" and "sex", n = 2 and ArgumentCount = 3, the
// index of the last of four items. Without a file or a ".dta" in the line, the argument list stays
// as it was.
void ReadStataHandover(ProgramState& program)
{
    const QString cfg = FindFileNoCase(program.ProgramFolder, QStringLiteral("stata.cfg"));
    QFile f(cfg);
    if (cfg.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    QByteArray first = f.readLine();
    f.close();
    // Takes off both line-end styles, so that the last variable name does not carry a carriage
    // return.
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    const QString line = Utf8ToAnsiOrRaw(first);
    const qsizetype dta = line.toLower().indexOf(QLatin1String(".dta"));
    if (dta < 0)
        return;
    // The 4 is the length of ".dta".
    const QString dataFile = line.left(dta + 4);
    QString rest = line.mid(dta + 5); // after ".dta" and its one separator character
    rest.replace(QLatin1Char(' '), QLatin1Char('\t'));
    // Fields are one more than separators, so n is 1 even when nothing follows the data file.
    const int n = 1 + int(rest.count(QLatin1Char('\t')));
    program.ArgumentCount = n + 1;
    program.ArgumentList = QStringList { folderRoots().programFile, dataFile };
    for (int i = 1; i <= n; ++i)
        program.ArgumentList << GetField(rest, i, QLatin1Char('\t'));
    // The hand-over counts once: left in place, it would be taken up again at the next start
    // without arguments. A file whose first line names no ".dta" returned earlier and is not
    // deleted.
    ForceDeleteFile(cfg);
}

// Creates the user's folders and unpacks the shipped lists into them. The outcome depends on
// AppDataFolder: when it is set, the default settings are installed too; when it is empty, only
// the lists are. Exceptions end here as a message, so the start goes on.
void InstallUserResources(ProgramState& program, const StartupHooks& hooks)
{
    try {
        // The user's folders exist from the first start on: the dialogs start in them and the first
        // model is saved there.
        if (!program.UserProjectFolder.isEmpty())
            QDir().mkpath(program.UserProjectFolder);
        if (!program.DictionariesFolder.isEmpty())
            QDir().mkpath(program.DictionariesFolder);
        const QString archive = programResource(program.ProgramFolder, QStringLiteral("Verbarix Data.ZIP"));
        // The shipped lists never replace a file of the user's (an exclusion list the user edited keeps
        // its words); only missing files are installed.
        const bool overwrite = false;
        if (!program.AppDataFolder.isEmpty()) {
            program.MakerDataFolder
                = IncludeTrailingSlash(program.AppDataFolder + QLatin1Char('/') + kMaker + QLatin1Char('/'));
            bool firstRun = false;
            if (!folderExists(program.MakerDataFolder)) {
                QDir().mkpath(program.MakerDataFolder);
                firstRun = true;
            } else {
                firstRun = !QFileInfo::exists(program.DictionariesFolder + kLastShippedList);
            }
            // Must be looked up before extraction and copying, as it decides whether the user's
            // settings may be written at all.
            const bool noSettings = !QFileInfo::exists(program.ProgramSettingsFile);
            if (firstRun || noSettings) {
                if (!archive.isEmpty())
                    ExtractZipArchive(archive, userProjectRoot(), QString(), overwrite, true);
                // The default settings are copied only where the user has none: a missing stop list
                // must not wipe the user's settings.
                if (noSettings)
                    CopyFileOver(program.ProgramFolder + QStringLiteral("verbarix.ini"), program.ProgramSettingsFile);
            }
        } else {
            program.MakerDataFolder = program.ProgramFolder;
        }
        // Asks again after the first-run step: if that step already brought the lists, nothing
        // more happens. Otherwise one missing marker list is enough to go through the whole
        // archive, and since overwrite is false only absent files are added.
        bool install;
        if (!folderExists(program.DictionariesFolder)
            || !QFileInfo::exists(program.DictionariesFolder + kLastShippedList))
            install = true;
        else
            install = !QFileInfo::exists(program.DictionariesFolder + QStringLiteral("English.stop"));
        if (install && !archive.isEmpty()) {
            ExtractZipArchive(archive, userProjectRoot(), QString(), overwrite, true);
            hooks.StartupStatusHook(QCoreApplication::translate("vx::Startup", "Resource files extracted"));
        }
    } catch (const std::exception& e) {
        // The program still starts; the user learns why dictionaries or settings are missing.
        hooks.StartupMessageHook(
            QStringLiteral("The program's resource files could not be installed: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Sets GISFolder even when no archive is shipped, and unpacks only while the folder or its marker
// file is missing. MakerDataFolder must be final by then.
void InstallGISResources(ProgramState& program)
{
    program.GISFolder = program.MakerDataFolder + QStringLiteral("GIS/");
    const QString archive = programResource(program.ProgramFolder, QStringLiteral("GIS.zip"));
    if (archive.isEmpty())
        return;
    if (folderExists(program.GISFolder) && QFileInfo::exists(program.GISFolder + QStringLiteral("Wikimedia.ttkwp")))
        return;
    QDir().mkpath(program.GISFolder);
    // The target is the parent folder, so the members must carry the "GIS/" prefix themselves.
    // Existing files are overwritten here, unlike the user's lists.
    ExtractArchiveIfExists(archive, program.MakerDataFolder);
}

// Unpacks the members whose file name matches the mask; an empty mask takes all. Without
// useFolderNames everything lands directly in the target folder. True means that the archive could
// be opened, not that each member was written.
bool ExtractZipArchive(
    const QString& archive, const QString& targetFolder, const QString& mask, bool overwrite, bool useFolderNames)
{
    // The trailing slash matters for the check below: with the target "/u/P/", the member
    // "../PX/y" resolves to "/u/PX/y" and is refused, whereas a bare "/u/P" would match as a
    // prefix.
    const QString target = IncludeTrailingSlash(QDir(targetFolder).absolutePath() + QLatin1Char('/'));
    QDir().mkpath(target);
    if (!QFileInfo::exists(archive))
        return false;
    int error = 0;
    // Closes the archive on every way out, exceptions included; the deleter is not called for a
    // null pointer.
    std::unique_ptr<zip_t, int (*)(zip_t*)> zip(
        zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error), zip_close);
    if (!zip)
        return false;
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(mask.isEmpty() ? QStringLiteral("*") : mask),
        QRegularExpression::CaseInsensitiveOption);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            continue;
        QString name = QString::fromUtf8(rawName);
        // Done before the folder test and the path check, so that "dir\" is recognised as a folder
        // and "..\x" is refused just like "../x".
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        const QString fileName = QFileInfo(isFolder ? name.chopped(1) : name).fileName();
        const QString relative = useFolderNames ? name : fileName;
        // Entries such as "../x" or "/etc/x" would be written outside the target folder.
        const QString dest = QDir::cleanPath(target + relative);
        if (relative.startsWith(QLatin1Char('/')) || !(dest + QLatin1Char('/')).startsWith(target)
            || dest + QLatin1Char('/') == target)
            continue;
        if (isFolder) {
            if (useFolderNames)
                QDir().mkpath(dest);
            continue;
        }
        // The mask is compared with the bare file name, so "*.stop" also finds a member in a
        // subfolder.
        if (!pattern.match(fileName).hasMatch())
            continue;
        if (!overwrite && QFileInfo::exists(dest))
            continue;
        // An archive need not list its folders before the files in them, or at all.
        QDir().mkpath(QFileInfo(dest).absolutePath());
        // A resource that cannot be written is left out; the others still come.
        ExtractZipMember(zip.get(), zip_uint64_t(i), dest, -1, nullptr);
    }
    return true;
}

// Creates the target folder even when there is no archive, and replaces existing files.
// InstallUserResources calls ExtractZipArchive directly because it must not replace any.
void ExtractArchiveIfExists(const QString& archive, const QString& targetFolder)
{
    QDir().mkpath(targetFolder);
    if (QFileInfo::exists(archive))
        ExtractZipArchive(archive, targetFolder, QString(), true, true);
}

// Moves the files of one folder, hidden ones included, but no subfolders. A source file is deleted
// only after its copy succeeded, so a failed copy costs nothing. rmdir removes only an empty
// folder, hence a source that still holds something remains.
void MoveFolderContents(const QString& sourceFolder, const QString& targetFolder)
{
    if (sourceFolder.isEmpty() || targetFolder.isEmpty())
        return;
    QDir().mkpath(targetFolder);
    const QString target = IncludeTrailingSlash(targetFolder + QLatin1Char('/'));
    const QFileInfoList files = QDir(sourceFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : files)
        if (CopyFileOver(fi.absoluteFilePath(), target + fi.fileName()))
            ForceDeleteFile(fi.absoluteFilePath());
    QDir().rmdir(sourceFolder);
}

void FreeThesaurusFile(ProgramState& program, const StartupHooks& hooks)
{
    if (hooks.FreeThesaurusHook)
        hooks.FreeThesaurusHook();
    // Cleared even without a hook, so that nothing relies on the thesaurus after this call.
    program.ThesaurusAvailable = false;
}

// Deletes this run's work folder at the end. After an explorer hand-over only the temporary
// subfolder goes, because the work folder is then the caller's own folder with its table.
void RemoveWorkFolder(const ProgramState& program)
{
    if (!program.WorkFolderUsable || program.WorkFolder.isEmpty())
        return;
    DeleteFolder(program.WorkTempFolder);
    if (!program.ExplorerHandover)
        DeleteFolder(program.WorkFolder);
    // Held until the folder is gone: a start meanwhile leaves it alone.
    workFolderLock().release();
}

// Writes the closing marks. The log lies in UserProjectFolder, set by InitializeSharedRoutines,
// and not in the work folder that RemoveWorkFolder deletes.
void FinalizeSharedRoutines()
{
    WriteTraceLog(QStringLiteral("WM Start "));
    WriteTraceLog(QStringLiteral("Finished"));
}

} // namespace vx
