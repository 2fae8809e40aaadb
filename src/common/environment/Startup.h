// The start-up environment: the special folders, the writable data folder, the program's folders,
// the work folder of this run, the argument list and the first-run resources.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct ProgramState;

// Where the special folders of the platform lie. fromSystem() maps them through QStandardPaths
// (which follows HOME and the XDG variables, so tests can move them all):
//   documents      -> the documents folder
//   appData        -> the configuration folder (~/.config): settings files
//   localAppData   -> the cache folder (~/.cache): the writable data folder with the work folders
//   commonAppData  -> none (no machine-wide folder a user may write to)
//   sharedData     -> the user's data folder (~/.local/share): the folder shared with the maker's
//                     other programs, per user
//   desktop        -> the desktop folder
//   temp           -> the system's temporary folder
// programFile is the program's own path; the environment variable VERBARIX_PROGRAM_FOLDER, when
// set, stands for its folder (tests run the program against a folder of their own).
struct FolderRoots {
    QString documents;
    QString appData;
    QString localAppData;
    QString commonAppData;
    QString sharedData;
    QString desktop;
    QString temp;
    QString programFile;
    static FolderRoots fromSystem();
};

void setFolderRoots(const FolderRoots& roots);
const FolderRoots& folderRoots();

// What start-up calls out to. main owns the program's: the windows' registration fills them, and main
// hands them to the start-up steps and the main window; tests hand their own.
struct StartupHooks {
    // Shows a message to the user during start-up. The message layer replaces it; until then (and in
    // tests) it goes to qWarning.
    std::function<void(const QString&)> StartupMessageHook;
    // Shows a status text ("Resource files extracted"); a no-op until the main window replaces it.
    std::function<void(const QString&)> StartupStatusHook;
    // Opens the spell checker's thesaurus file in the given "Proof" folder; true when it opened. The
    // thesaurus subsystem sets it; without it no thesaurus is available.
    std::function<bool(const QString&)> OpenThesaurusHook;
    std::function<void()> FreeThesaurusHook;
    StartupHooks();
};

// The special folders (valued as the shell's folder numbers older settings name them by).
enum class SpecialFolder {
    Desktop = 0,
    Documents = 5,
    AppData = 26,
    LocalAppData = 28,
    CommonAppData = 35,
    CommonDocuments = 46,
};
QString GetSpecialFolder(SpecialFolder folder);
QString GetAppDataFolder();
QString GetCommonAppDataFolder();
QString GetMyDocumentsFolder();
// The parent of the folder shared with the maker's other programs. On this platform it is the
// user's own data folder, so that settings copied there never reach another user.
QString GetCommonDocumentsParent();

// Empty stays empty; otherwise adds "/" when missing and collapses every "//" to "/".
QString IncludeTrailingSlash(const QString& path);

// The start-up steps fill the program's state they are given (main's, a test's).

// Chooses DataFolder: the first existing of local application data, common application data and
// common documents + "/Quennick Labs/", kept when a new "TestWrite.txt" can be created in it (the
// folder is created when missing); else the system temporary folder.
void InitializeSystemUtilities(ProgramState& program);

// The folder of the program settings (MakerDataFolder as SetUpProgramFolders sets it), known once
// InitializeSystemUtilities has run: the single-copy lock lives there and is taken before any folder
// of the run is made.
QString ProgramSettingsFolder(const ProgramState& program);

// The start-up sequence of the shared routines, in order: program folder, project, models and
// dictionaries folders, user resources, SetUpProgramFolders, the argument list (commandLine holds
// the arguments after the program's path), the program name, the current folder, the script folder.
void InitializeSharedRoutines(ProgramState& program, const QStringList& commandLine, const StartupHooks& hooks);

// Maker folders, settings files, temporary root and work folder (with the removal of the work folders
// of programs that have ended, the lock of this run's, and "TEMPPATH"), migrations from older locations, GIS and
// place-mark resources, thesaurus, spelling folder and the work folder's "MRW_Temp".
void SetUpProgramFolders(ProgramState& program, const QStringList& commandLine, const StartupHooks& hooks);

// Fills ArgumentList from "stata.cfg" in the program folder and deletes the file.
void ReadStataHandover(ProgramState& program);

// First-run copy of the stop lists, sample data and default settings file.
void InstallUserResources(ProgramState& program, const StartupHooks& hooks);
void InstallGISResources(ProgramState& program);

// Extracts the archive's files matching mask (empty: all) into the target folder. Entries whose
// names would leave the target folder are skipped. Returns false when the archive cannot be read.
bool ExtractZipArchive(
    const QString& archive, const QString& targetFolder, const QString& mask, bool overwrite, bool useFolderNames);
void ExtractArchiveIfExists(const QString& archive, const QString& targetFolder);
// Moves the files (not subfolders) of the source folder into the target and removes the source.
void MoveFolderContents(const QString& sourceFolder, const QString& targetFolder);

void FreeThesaurusFile(ProgramState& program, const StartupHooks& hooks);

// Deletes the files of the work folder and of its "MRW_Temp" subfolder and removes both, as the main
// window does when it is destroyed. In an explorer hand-over the work folder is the folder of the
// hand-over table, which belongs to the program that handed it over: only "MRW_Temp" is removed.
void RemoveWorkFolder(const ProgramState& program);

// The shared routines' shut-down: trace marks "WM Start " and "Finished".
void FinalizeSharedRoutines();

} // namespace vx
