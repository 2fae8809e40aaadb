// The real analysis run and data module behind the main window's two service interfaces, and the
// preprocessing routine of the engine for the data layer's field text (read by the windows that show
// or search a case's text; the run applies the routine itself).
#pragma once

#include "common/userio/WorkReporter.h"
#include "mainwindow/Services.h"

namespace vx
{

class Session;
class RunWindow;

// The analysis run of the session's open project (RunSessionAnalysis). The totals the grid and the
// status line show are then copied from the session's last outcome.
class EngineAnalysisRunner : public AnalysisRunner
{
public:
    // A completed run's totals go to results; the run's steps go to reporter.
    EngineAnalysisRunner(Session& session, AnalysisResults& results, WorkReporter& reporter);
    // The window that observes the runs (the main window's, which is made after the runner); a run
    // started before one is given is a fault of the caller (std::logic_error).
    void observeWith(RunWindow& observer) { observer_ = &observer; }
    bool RunAnalysis() override;

private:
    Session& session_;
    AnalysisResults& results_;
    WorkReporter& reporter_;
    RunWindow* observer_ = nullptr;
};

// Copies the totals of an outcome (tokens, exclusion hits, types, cases, time) into the results shown.
struct RunOutcome;
void takeRunTotals(const RunOutcome& outcome, AnalysisResults& results);

// The data module and the project files of the session.
class DataProjectAccess : public ProjectAccess
{
public:
    explicit DataProjectAccess(Session& session);
    bool isOpen() const override;
    bool savesInPlace() const override;
    QString publicDataFile() const override;
    QString workingDataFile() const override;
    bool openTheFile(const QString& fileName) override;
    bool openDataFile(const QString& fileName) override;
    bool closeTheFile() override;
    bool reportStoreOpen() const override;
    void closeReportStore() override;
    bool stataDataChanged() const override;
    bool saveStataToNewFile() override;
    bool saveExplorerData() override;
    bool saveStataChanges() override;
    void setDataControlsEnabled(bool enabled) override;
    void countCases(qint64& filtered, qint64& total) const override;
    bool caseFilterActive() const override;
    QStringList variableNames() const override;

private:
    Session& session_;
    bool controlsDetached_ = false;
};

// The real run of the session and its data module, which the main window is handed (the program makes
// one over its session; tests of the joined pieces too). They must outlive the window.
class MainServices
{
public:
    // The runs report through reporter.
    MainServices(Session& session, AnalysisResults& results, WorkReporter& reporter);
    MainServices(const MainServices&) = delete;
    MainServices& operator=(const MainServices&) = delete;

    AnalysisRunner& runner() { return runner_; }
    ProjectAccess& project() { return project_; }
    // The window that observes the runs, once it is made.
    void observeRunsWith(RunWindow& observer) { runner_.observeWith(observer); }

private:
    EngineAnalysisRunner runner_;
    DataProjectAccess project_;
};

} // namespace vx
