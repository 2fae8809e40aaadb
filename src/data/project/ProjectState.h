// Process-wide state of the open project: its file names, the change marks that make closing offer to
// save, and the values read from its options file. User-interface thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx
{

// Full path of the open package (".qpj"), or of a table opened directly; empty without a project.
extern QString ProjectFileName;
// Full path of the project table ("MRWProj.dbf" in the work folder, or a table opened directly).
extern QString DataFileName;
// The package extension of Save; ".qpj".
extern QString PackageExtension;

// Change marks. ProjectModified itself lives with the settings store (common/settings/Settings.h).
extern bool ReportChanged; // report pages were written
extern bool ProjectFilesChanged; // the variable-structure file was rewritten
// The results of the last analysis are stale (the main window reads and clears it).
extern bool SettingsChanged;

// Time of the last open or successful save: working files newer than it are packed again.
extern QDateTime LastSaveTime;
// Set while the New Project command runs: every member is packed whatever its time.
extern bool ForceFullSave;
// Raised while a save or an open runs; other windows test them.
extern bool SavingProject;
extern bool OpeningProject;
// The open package cannot be written (its file is read-only): it was opened for reading, and saving it
// asks for a new name.
extern bool ProjectReadOnly;
// "Saving project" or "Opening project", a blank and the file name.
extern QString ProgressCaption;

// Case-description template of the project ([OPTIONS] "Description"); the case-description code
// reads it.
extern QString CaseDescriptionTemplate;
// [OPTIONS] "Last Backup" and "Running time", held while the project is open.
extern QDateTime ProjectLastBackup;
extern double ProjectRunningTime;

// The stored case filter, read from [FILTER] at open: expression, condition and sort variable. The
// case-filter code owns their meaning; opening loads them and closing clears them.
extern QString FilterExpression;
extern QString FilterCondition;
extern QString SortVariable;
extern bool FilterOn;
// Set when a project opens: the filter dialog rebuilds its lists and reloads its stored rows.
extern bool FilterListsStale;

// Raised while the New command runs (the new-project dialog reads it).
extern bool CreatingProject;

// The chosen document and independent variables; closing empties them.
extern QStringList TextVariables;
extern QStringList IndependentVariables;

// Recent packages, newest first ([FILES] "1", "2", ... of the program settings file).
extern QStringList RecentProjects;

} // namespace vx
