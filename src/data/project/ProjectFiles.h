// The project's life: opening a package (or a table, or an options file) into the work folder, saving
// the changed working files back into the package with a backup, closing, the save question, the
// project options file and the list of recent projects.
#pragma once

#include "common/environment/ProjectState.h"
#include "data/project/OpenProjectFiles.h"
#include "data/project/ProjectContext.h"
#include "data/project/ProjectSave.h"
#include "data/project/ProjectWindowHooks.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <array>

namespace vx
{

class WorkReporter;

// The working file set in the work folder, as the package members are spelled: all that a package
// carries (copies of earlier versions are no project files).
inline constexpr std::array<QLatin1StringView, 9> kPackedMembers { QLatin1StringView("MRWProj.FPT"),
    QLatin1StringView("MRWProj.DBF"), QLatin1StringView("MRWProj.SUP"), QLatin1StringView("MRWProj.WPJ"),
    QLatin1StringView("MRWProj.STR"), QLatin1StringView("MRWproj.VLB"), QLatin1StringView("MRWProj.OPT"),
    QLatin1StringView("MRWProj.SET"), QLatin1StringView("MRWProj.QRY") };

// Opens a package, an options file or a table; false when nothing was opened (a message was shown).
// A missing file, a folder, a file without read permission and a project another program holds each
// get their own message; a read-only package opens read-only (ProjectReadOnly).
bool OpenTheFile(const ProjectContext& open, const QString& path);
// The message that refuses to open the path, empty when nothing stands in the way of opening it (the
// package of the lock held is not in use).
QString OpenRefusal(const QString& path, const PackageLock& held);
// The file cannot be written, or its permission bits say it must not be.
bool IsReadOnlyFile(const QString& path);
// The save of the open project as the program's windows start it (SaveProject over the context's data
// module and project and this process's report store, with the progress window and its Stop button,
// which sets the context's stop flag); with force every member is packed. The caller shows the outcome's message.
// Nothing is saved while the report manager runs and the user does not close it.
SaveOutcome SaveOpenProject(const ProjectContext& open, const QString& path, bool force = false);
// Where a save of the open project goes: its package (its data file when it has none); a read-only
// project is never written over, its changes go to the new name the windows ask for (empty when the
// user gives none: nothing is saved).
QString ProjectSaveTarget(const ProjectContext& open);
// Packs the nine working files of a folder into a new package and deletes them from the folder. The
// open project's options say whether the package is compressed (here and in the saves below). A package
// that cannot be written is said through the reporter (in all three).
bool SaveNewDatafile(
    const ProjectState& project, const QString& folder, const QString& package, WorkReporter& reporter);
// Packs a project table with its side files (same base name, any of the working extensions) into a new
// package under the working members' names (its extension becomes packageExtension); the table's own
// files stay as they are. False, after a message, when the package cannot be written.
bool SaveTableAsNewProject(const ProjectState& project, const QString& table, const QString& package,
    const QString& packageExtension, WorkReporter& reporter);
// Packs the options file of the open project (beside its data file, else in the work folder) into its
// package.
bool SaveProjectOptions(const ProjectState& project, const ProgramState& program, WorkReporter& reporter);

enum class SaveAnswer { NothingToSave, Saved, NotSaved, SaveFailed };
// The save question before close and reopen.
SaveAnswer AskSaveChanges(const ProjectContext& open);
// Closes the open project; false (and the project stays open) when the user asked to save and the save
// failed, so nothing is lost.
bool CloseThefile(const ProjectContext& open);
// Deletes the working files of the work folder (closing the report store first); true when none of the
// table, memo and report files remains.
bool DeleteMRWProjFiles(const QString& workFolder, ReportStoreLink& store);
// A ".DBF" path gets its options file when it has none; the path becomes the options file's path.
// Answers why the options file could not be written (empty when it exists or was made); the project
// then goes on with the default options.
[[nodiscard]] QString CreateWPJIfNotExists(QString& path);
// After a change of structure: reopens the project's table and reloads the variable list.
void ReopenDatafile(DataModule& dm, const ProjectState& project);
// Adds the case identifier "R3C_N0" as first column of the project's table and fills it.
void AddCaseIdentifier(DataModule& dm, ProjectState& project);
// The New command's sequence around the new-project dialog.
void NewProjectCommand(const ProjectContext& open);

// A sibling product asks this program to end: the project is closed as by the user, with its save
// question; when the save fails the request is turned down so that nothing is lost.
void HandlePeerTerminate(const ProjectContext& open, bool& terminate);

// Recent projects: read [FILES] "1".."20" (existing files only), write every entry, the entries the
// menu shows (existing, no duplicates), and reopening one of them.
void LoadRecentProjects(ProgramState& program);
void SaveRecentProjects(const ProgramState& program);
QStringList RecentProjectMenuEntries(const ProgramState& program);
bool ReopenFile(const ProjectContext& open, const QString& path);

// At start: the package locks left by programs that ended during a save or with a project open, in
// the folders of the recent projects ([FILES], present or not) and the user's project folder, where
// the next start can find them (RemoveAbandonedPackageLocks). Answers the files removed.
QStringList RemoveAbandonedProjectLocks(const ProgramState& program, const QString& packageExtension);

} // namespace vx
