// Saving the open project: the record source writes the edits that wait, then (for the project table) the
// changed working files go into the package. One call with what it saves, one outcome for the window that
// started it.
#pragma once

#include "data/project/ProjectPackage.h"

#include <QString>

namespace vx
{

class DataModule;
class ReportStoreLink;
struct ProjectState;

struct SaveRequest {
    // The package to write; its extension becomes the project's package extension. Another package
    // than the open one is a Save As: its lock is taken first and the old one kept until it succeeds.
    QString path;
    // Every working file is packed, not only those written since the last open or save.
    bool force = false;
    // The package's members are compressed (the project option "No Compression" turns it off).
    bool compress = true;
    // Progress in percent with the step; answering false stops the save (the old package stays).
    PackageProgress progress;
    // The limits an open checks (ProjectUnpackLimits of the settings) and the settings file that holds
    // them: a package beyond them is not written, as it could not be opened again.
    UnpackLimits limits;
    QString limitsFile;
    // Tests only: the package write fails after this many members (see WritePackage); -1 for none.
    int failPackageWriteAfter = -1;
};

struct SaveOutcome {
    enum class Status { Saved, Stopped, Failed };
    Status status = Status::Saved;
    // The file the save wrote (the package, or the data file a source saves in place).
    QString file;
    // What the window shows: empty after a save, else why nothing was changed.
    QString message;
    bool saved() const { return status == Status::Saved; }
};

// Saves the project: the data module's record source writes its waiting edits (a Stata file is then saved
// in place, and nothing more is written); the project table's working files (found beside
// project.DataFileName) then go into the package through an atomic write, the old package kept as
// package + ".bak". The report store is closed while it is packed and opened again. The table stays open.
// On success the project's file name and change marks are updated; on failure or stop they stay set and
// the old package and every working file stay as they were.
SaveOutcome SaveProject(const SaveRequest& request, DataModule& data, ProjectState& project, ReportStoreLink& store);

// True unless every working file of the project table holds the bytes of its member in the project's
// package (and no member's file is gone): a package that would be written as it is has nothing to save.
bool ProjectDiffersFromPackage(const ProjectState& project);

} // namespace vx
