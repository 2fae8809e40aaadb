// The state of the open project: its file names, the change marks that make closing offer to save, the
// values read from its options file, its case filter and its chosen variables. The program session owns
// it and hands it down; user-interface thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx
{

// The period kind shared by the windows that group the cases of a date variable (-1: not chosen yet,
// ask the user; the kinds are data's PeriodKind), and whether the variable being grouped is a
// date-time rather than a date. They hold for the program's run: opening another project keeps them.
struct DatePeriodState {
    int PeriodKind = -1;
    bool PeriodIsDateTime = false;
};

struct ProjectState {
    // Full path of the open package (".qpj"), or of a table opened directly; empty without a project.
    QString ProjectFileName;
    // Full path of the project table ("MRWProj.dbf" in the work folder, or a table opened directly).
    QString DataFileName;
    // The package extension of Save; ".qpj".
    QString PackageExtension = QStringLiteral(".qpj");
    // Full path of the open project's options file; empty when no project is open.
    QString ProjectOptionsFile;

    // Change marks.
    bool ProjectModified = false; // the project changed; the project-option writer sets it
    bool ReportChanged = false; // report pages were written
    bool ProjectFilesChanged = false; // the variable-structure file was rewritten
    // The results of the last analysis are stale (the main window reads and clears it).
    bool SettingsChanged = false;
    // Set by every value write in the Stata mode; cleared when a Stata file is opened.
    bool StataDataChanged = false;

    // Time of the last open or successful save: working files newer than it are packed again.
    QDateTime LastSaveTime;
    // Set while the New Project command runs: every member is packed whatever its time.
    bool ForceFullSave = false;
    // Raised while a save or an open runs; other windows test them.
    bool SavingProject = false;
    bool OpeningProject = false;
    // The open package cannot be written (its file is read-only): it was opened for reading, and saving
    // it asks for a new name.
    bool ProjectReadOnly = false;
    // "Saving project" or "Opening project", a blank and the file name.
    QString ProgressCaption;
    // Raised while the New command runs (the new-project dialog reads it).
    bool CreatingProject = false;

    // Case-description template of the project ([OPTIONS] "Description"), and the project variables
    // whose "{" name "}" occurs in it, in table order.
    QString CaseDescriptionTemplate = QStringLiteral("Case #{CASENUM}");
    QStringList CaseDescVariables;
    // [OPTIONS] "Last Backup" and "Running time", held while the project is open.
    QDateTime ProjectLastBackup;
    double ProjectRunningTime = 0;

    // The stored case filter, read from [FILTER] at open: expression, condition and sort variable. The
    // case-filter code owns their meaning; opening loads them and closing clears them.
    QString FilterExpression;
    QString FilterCondition;
    QString SortVariable;
    bool FilterOn = false;
    // Direction of the sort index.
    bool SortAscending = true;
    // Set when a project opens: the filter dialog rebuilds its lists and reloads its stored rows.
    bool FilterListsStale = true;

    // Definitions collected for the next table creation or extension, each ended by ";". In the Stata
    // mode the save command fills it with TAB-separated lines instead (name, type letter, width, label).
    QString PendingFieldDefinitions;

    // The chosen document and independent variables; closing empties them.
    QStringList TextVariables;
    QStringList IndependentVariables;

    // The period of date variables the crosstab, its charts, the statistics and the retrieval's
    // period filters group by.
    DatePeriodState DatePeriods;
};


} // namespace vx
