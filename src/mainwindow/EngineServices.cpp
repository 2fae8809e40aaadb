// The analysis run, the data module and the text hooks behind the main window.
#include "mainwindow/EngineServices.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/CaseText.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/FieldTextLink.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vx
{

bool EngineAnalysisRunner::RunAnalysis()
{
    // A run that was stopped, refused or that failed leaves the previous results marked stale.
    vx::RunAnalysis();
    takeRunTotals();
    return !projectState().SettingsChanged;
}

void takeRunTotals()
{
    AnalysisResults& r = analysisResults();
    r.TotalTokens = std::llround(runReport().RunTotals.TotalTokens);
    r.ExclusionHits = runReport().RunTotals.ExclusionHitCount;
    r.TotalWords = std::llround(runReport().RunTotals.TotalTokens);
    r.Types = runReport().RunTotals.TypeCount;
    const RunResults& run = lastRun();
    r.CasesProcessed = run.ProcessedCaseCount;
    r.ExcludedCases = run.SkippedCaseCount;
    r.Seconds = run.RunEndTime > run.RunStartTime ? (run.RunEndTime - run.RunStartTime) * 86400.0
                                                  : runReport().RunTotals.ProcessingSeconds;
}

bool DataProjectAccess::isOpen() const
{
    return !projectState().DataFileName.isEmpty();
}

int DataProjectAccess::dataMode() const
{
    return int(DM2().dataMode());
}

QString DataProjectAccess::publicDataFile() const
{
    return projectState().ProjectFileName.isEmpty() ? projectState().DataFileName : projectState().ProjectFileName;
}

QString DataProjectAccess::workingDataFile() const
{
    return projectState().DataFileName;
}

bool DataProjectAccess::openTheFile(const QString& fileName)
{
    return OpenTheFile(fileName);
}

bool DataProjectAccess::openDataFile(const QString& fileName)
{
    // A data file named on the command line or handed over may be missing or unreadable: the user is
    // told and the program goes on without a project.
    try {
        DM2().OpenDataFile(fileName);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    return isOpen();
}

bool DataProjectAccess::closeTheFile()
{
    return CloseThefile();
}

bool DataProjectAccess::reportStoreOpen() const
{
    return reportStoreLink().isOpen();
}

void DataProjectAccess::closeReportStore()
{
    reportStoreLink().close();
}

bool DataProjectAccess::stataDataChanged() const
{
    return projectState().StataDataChanged;
}

bool DataProjectAccess::saveStataToNewFile()
{
    const QString folder = QFileInfo(
        projectState().ProjectOptionsFile.isEmpty() ? projectState().DataFileName : projectState().ProjectOptionsFile)
                               .absolutePath();
    QString target = projectWindowHooks().chooseNewStataFile(folder);
    if (target.isEmpty())
        return true;
    if (!target.endsWith(QLatin1String(".dta"), Qt::CaseInsensitive))
        target = QFileInfo(target).absolutePath() + QLatin1Char('/') + QFileInfo(target).completeBaseName() + ".dta";
    // The data in memory live in the work folder's copy, which every change was written to.
    const QString copy = programState().WorkFolder + QStringLiteral("tempfile.dta");
    if (!CopyFileOver(copy, target)) {
        ShowErrorMessage(QStringLiteral("The Stata file %1 cannot be written.").arg(target));
        return false;
    }
    const QString options = SideFilePath(target, QStringLiteral(".opt"));
    if (QFileInfo(options).absoluteFilePath() != QFileInfo(projectState().ProjectOptionsFile).absoluteFilePath()
        && QFileInfo::exists(projectState().ProjectOptionsFile)) {
        CopyFileOver(projectState().ProjectOptionsFile, options);
        const QString store = SideFilePath(projectState().ProjectOptionsFile, QStringLiteral(".sup"));
        if (QFileInfo::exists(store))
            CopyFileOver(store, SideFilePath(target, QStringLiteral(".sup")));
    }
    QFile::remove(programState().WorkFolder + QStringLiteral("new.dta"));
    QFile::remove(copy);
    projectState().StataDataChanged = false;
    return true;
}

bool DataProjectAccess::saveExplorerData()
{
    const QString package = projectWindowHooks().chooseNewPackageName(projectState().DataFileName);
    if (package.isEmpty())
        return true;
    return SaveTableAsNewProject(projectState().DataFileName, package);
}

bool DataProjectAccess::saveStataChanges()
{
    return DM2().SaveStataChanges();
}

void DataProjectAccess::setDataControlsEnabled(bool enabled)
{
    // The data module counts detachments; the main window tells only the state of its page.
    if (enabled == !controlsDetached_)
        return;
    controlsDetached_ = !enabled;
    if (enabled)
        DM2().EnableDataControls();
    else
        DM2().DisableDataControls();
}

void DataProjectAccess::countCases(qint64& filtered, qint64& total) const
{
    filtered = total = 0;
    if (!isOpen())
        return;
    DataModule& dm = DM2();
    total = dm.DataRecordCount();
    filtered = dm.IsFiltered() ? dm.FilteredRecordCount() : total;
}

bool DataProjectAccess::caseFilterActive() const
{
    return isOpen() && DM2().IsFiltered();
}

QStringList DataProjectAccess::variableNames() const
{
    QStringList names;
    if (isOpen())
        DM2().GetFieldNames(names);
    return names;
}

void installTextHooks()
{
    linkPreprocessingToFieldText(true);
    setFieldPlainTextHook([](const QString& variable) { return dataFieldPlainText(variable, caseTextOptions().ConvertEmojisSwitch); });
    setFieldTextReaderHook([](const QString& variable) { return dataFieldText(variable, caseTextOptions().ConvertEmojisSwitch); });
}

void uninstallTextHooks()
{
    setFieldPlainTextHook({});
    setFieldTextReaderHook({});
    linkPreprocessingToFieldText(false);
}

MainServices::MainServices()
{
    setAnalysisRunner(&runner_);
    setProjectAccess(&project_);
    installTextHooks();
}

MainServices::~MainServices()
{
    uninstallTextHooks();
    setAnalysisRunner(nullptr);
    setProjectAccess(nullptr);
}

} // namespace vx
