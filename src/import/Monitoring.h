// Monitoring of where a project's cases come from: a folder into which documents are dropped, the data
// file the project was imported from, or the online source it was collected from. The settings live in
// the project's options file, section [MONITOR]; a check takes in what is new.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct DocumentConversionSettings;
struct ProgressState;
struct ProjectState;
class WorkReporter;

enum class MonitorMode { None = 0, Folder = 1, DataFile = 2, Online = 3 };
enum class MonitorAction { Delete = 0, Move = 1, Leave = 2 };

struct MonitorSettings {
    MonitorMode mode = MonitorMode::None;
    QString folder;
    QString documentVariable;
    QString fileVariable; // empty or "<none>": no file-name code
    QString requiredVariables, optionalVariables; // kept as they are
    // A missing or unknown "Action" leaves the files in place: nothing is deleted that the user did not
    // choose to delete.
    MonitorAction action = MonitorAction::Leave;
    QString storageFolder;
    int frequency = 1; // kept only: nothing is scheduled
    int unit = 2;
    QString fields;
    QString source; // the source word, or "File", path, import day, size (TAB-separated)
    QString connect; // an online source's connection text
};

// [MONITOR] of the project's options (defaults for missing keys), and the keys the settings dialog
// writes (the project is then marked changed).
MonitorSettings ReadMonitorSettings(const ProjectState& project);
void WriteMonitorSettings(ProjectState& project, const MonitorSettings& settings);

// ".XLSX", ".CSV", ".TAB", ".SAV", ".DAT" or ".TSV".
bool IsMonitorableDataFile(const QString& file);

// The documents a folder check takes ("*.DOC;*.DOCX;*.HTM;..."), in any letter case.
const QStringList& MonitoredDocumentPatterns();

// The data file named by "Source" ("File", path, day, size): its path, the import day and size (-1
// where the text is no number).
struct MonitoredDataFile {
    QString path;
    qint64 day = -1;
    qint64 size = -1;
};
MonitoredDataFile ParseMonitoredSource(const QString& source);
// Modified when the file's time is at least the import day + 1 (days since 30 December 1899), or it
// is more than 100 bytes larger than it was.
bool MonitoredFileChanged(const MonitoredDataFile& source, const QDateTime& fileTime, qint64 fileSize);

// The project variable an online source's field goes to: the [OPERATION] entry of the project's
// options for the field when the project's table dm has that variable, else empty.
QString GetMappedFieldName(DataModule& dm, const ProjectState& project, const QString& sourceField);

// The online sources whose rows come in an encrypted archive ("Twitter", "RSS", "Facebook",
// "Reddit"), and those whose new cases the data-import library fetches.
bool IsArchiveSource(const QString& word);
bool IsLibrarySource(const QString& word);

// The data-import library's append for a library source: the folder that holds the new cases as
// "MRWProj.DBF", or empty. This program reaches no online service, so it has none (nothing
// available); tests give a double.
using LibraryAppend = std::function<QString(const QString& source, const QString& connect)>;

// What a check reaches beyond the project's table: where the folder mode keeps the full paths of
// the documents it left in place, one a line (the report store's miscellaneous rows of type 8, which
// the forms reach; none: nothing remembered), and the data-import library's append (none: nothing
// available).
struct MonitorLinks {
    std::function<QString()> readRemembered;
    std::function<void(const QString& text)> writeRemembered;
    LibraryAppend libraryAppend;
    // The password of the online sources' connection archives (archivePassword of the program's
    // settings; empty: the archives' default).
    QString archivePassword;
    // The program's own settings file, where the monitored folders this user confirmed on this machine
    // are kept (empty: none kept, every check asks).
    QString confirmationsFile;
};

// A project's options may come from anywhere (a package sent by someone else, another machine): the
// folder mode acts on a folder only once the user has confirmed, for this project on this machine,
// that folder with the action taken after the import; an online source's archive (deleted after its
// import) likewise. The confirmations live in the program's own
// settings file, never in the project.
bool IsMonitorConfirmed(const QString& confirmationsFile, const QString& projectFile, const MonitorSettings& settings);
// Throws SettingsWriteError when the settings file cannot be written.
void ConfirmMonitor(const QString& confirmationsFile, const QString& projectFile, const MonitorSettings& settings);

// One check of the project (its table dm) in the settings' mode, documents read with conversion;
// appended cases mark it changed and set progress's total case count. With report off, "No new
// case!" is not shown. A folder or archive not confirmed (IsMonitorConfirmed) is asked about first,
// with the folder or archive and what is done to it; without a Yes nothing is imported or touched. Questions,
// messages and progress go to the reporter. Answers the cases appended.
int RunMonitorCheck(DataModule& dm, ProjectState& project, ProgressState& progress, const MonitorSettings& settings,
    const DocumentConversionSettings& conversion, const MonitorLinks& links, bool report, WorkReporter& reporter);

// The data-file mode's test: false with "File not modified" when the monitored file is missing or not
// changed; else the answer to whether to append from it, both through the reporter. *file gets the
// monitored file's path.
bool CheckMonitoredFileModified(const MonitorSettings& settings, WorkReporter& reporter, QString* file);

} // namespace vx
