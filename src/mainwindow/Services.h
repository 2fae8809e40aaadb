// What the main window needs of the data module and of the analysis run, as two small interfaces.
// The program hands the real run and the real data module to the main window, which hands them on to
// its parts and pages. The neutral classes below (no project is open, the run finds nothing) are for
// tests that hand them.
#pragma once

#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisResults.h"
#include "engine/run/RunOutcome.h"
#include "engine/wordlists/WordLists.h"

#include <QString>
#include <QStringList>

namespace vx
{

// The analysis run of the main window (RunAnalysis). It refuses re-entry, reads the options from the
// main window, walks the cases and fills the session's results. Returns true when the run completed; the
// caller then clears SettingsChanged. Errors it cannot handle reach the caller as exceptions.
class AnalysisRunner
{
public:
    virtual ~AnalysisRunner() = default;
    virtual bool RunAnalysis() = 0;
};

// The neutral run: it finds nothing (the results are emptied) and completes.
class NeutralAnalysisRunner : public AnalysisRunner
{
public:
    explicit NeutralAnalysisRunner(AnalysisResults& results)
        : results_(results)
    {
    }
    bool RunAnalysis() override;

private:
    AnalysisResults& results_;
};

// The data module and the data window as the main window uses them. The methods here are the neutral
// answers: no project is open.
class ProjectAccess
{
public:
    virtual ~ProjectAccess() = default;
    virtual bool isOpen() const { return false; }
    // The open data file itself is what a save writes (a Stata file held in memory), with no project
    // package around it.
    virtual bool savesInPlace() const { return false; }
    // The file name the user sees in the caption.
    virtual QString publicDataFile() const { return QString(); }
    virtual QString workingDataFile() const { return QString(); }
    // Opens a project package, options file or data file (the data window's OpenTheFile).
    virtual bool openTheFile(const QString& fileName) { return false; }
    // Opens a handed-over data file: a project table, or a Stata file held in memory (DataModule.OpenDataFile).
    virtual bool openDataFile(const QString& fileName) { return false; }
    // Closes the open project (the data window's CloseThefile); false when it stays open (its save
    // failed).
    virtual bool closeTheFile() { return true; }
    virtual bool reportStoreOpen() const { return false; }
    virtual void closeReportStore() { }
    // Stata data mode: the data in memory were changed and not saved.
    virtual bool stataDataChanged() const { return false; }
    // Saves the changed Stata data under a name the user chooses (nothing when the user gives none);
    // false when the writing failed.
    virtual bool saveStataToNewFile() { return true; }
    // Saves the explorer hand-over's table as a new project package the user names; false on failure.
    virtual bool saveExplorerData() { return true; }
    // Writes the records edited in the Stata mode into the open file (whole, renamed into place); false
    // (the failure shown) when they cannot be written, and they then still wait.
    virtual bool saveStataChanges() { return true; }
    // Attaches or detaches the project table from its visual controls.
    virtual void setDataControlsEnabled(bool enabled) { }
    // Cases passing the case filter and all cases of the open project.
    virtual void countCases(qint64& filtered, qint64& total) const { filtered = total = 0; }
    virtual bool caseFilterActive() const { return false; }
    // Names of the variables of the open project.
    virtual QStringList variableNames() const { return {}; }
};

} // namespace vx
