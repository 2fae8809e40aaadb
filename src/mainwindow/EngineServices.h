// The real analysis run and data module behind the main window's two service interfaces, and the
// hooks that join the text readers of the data layer to the engine: the preprocessing routine for
// the data layer's field text, and the data layer's field text for the run.
#pragma once

#include "mainwindow/Services.h"

namespace vx
{

// The analysis run of the engine (RunAnalysis). A run completed when it left the results fresh; the
// totals the grid and the status line show are then copied from the run.
class EngineAnalysisRunner : public AnalysisRunner
{
public:
    bool RunAnalysis() override;
};

// Copies the totals of the last run (tokens, exclusion hits, types, cases, time) into analysisResults().
void takeRunTotals();

// The data module and the project files.
class DataProjectAccess : public ProjectAccess
{
public:
    bool isOpen() const override;
    int dataMode() const override;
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
    bool controlsDetached_ = false;
};

// The data layer's field text applies the engine's preprocessing routine; the run reads the field
// text of the data layer (documents converted, the code filter applied). Both hooks go back to their
// defaults with uninstallTextHooks().
void installTextHooks();
void uninstallTextHooks();

// Installs the real run, the data module and the text hooks for as long as it lives (the program
// makes one; tests of the joined pieces too).
class MainServices
{
public:
    MainServices();
    ~MainServices();
    MainServices(const MainServices&) = delete;
    MainServices& operator=(const MainServices&) = delete;

private:
    EngineAnalysisRunner runner_;
    DataProjectAccess project_;
};

} // namespace vx
