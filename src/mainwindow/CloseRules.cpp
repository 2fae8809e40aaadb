// The main window's close rules.
#include "mainwindow/CloseRules.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/userio/WorkReporter.h"
#include "mainwindow/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vx
{

void reportErrors(const QString& what, const std::function<void()>& work, WorkReporter& reporter)
{
    try {
        work();
    } catch (const std::exception& e) {
        reporter.error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(e.what())));
    }
}

CloseRules::CloseRules(Steps steps)
    : steps_(std::move(steps))
{
}

bool CloseRules::refuse()
{
    confirmed_ = false;
    WriteTraceLog(QStringLiteral("FMq End"));
    return false;
}

bool CloseRules::mayClose(ProjectAccess& project, const QString& workFolder, const ProjectState& projectState,
    bool standaloneProject, WorkReporter& reporter)
{
    WriteTraceLog(QStringLiteral("FMq Start"));
    if (!confirmed_ && !reporter.askYesNo(QCoreApplication::translate("CloseRules", "Do you want to quit Verbarix?")))
        return false;
    confirmed_ = true;
    if (steps_.saveGeocodes && project.isOpen() && !workFolder.isEmpty()
        && QFileInfo::exists(QDir(workFolder).filePath(QStringLiteral("GISTemp.GEO"))))
        reportErrors(QCoreApplication::translate("CloseRules", "The coordinates could not be stored"),
            steps_.saveGeocodes, reporter);
    // The dictionary work first: a changed model is offered for saving on every way out.
    steps_.askSaveModel();
    const QString optionsFile = projectState.ProjectOptionsFile;
    if (project.isOpen() && !optionsFile.isEmpty())
        reportErrors(
            QCoreApplication::translate("CloseRules", "The options of the project could not be saved"),
            [&] { steps_.saveProjectOptions(optionsFile); }, reporter);
    if (project.isOpen() && project.savesInPlace() && project.stataDataChanged()) {
        // The edits of the open file wait beside it until it is written whole; a file that cannot be
        // written keeps the program open with them.
        if (!project.saveStataChanges()) {
            confirmed_ = false;
            return false;
        }
        // The changed Stata data go to a new file when the user says so; a failed write keeps the window.
        if (reporter.askYesNo(
                QCoreApplication::translate("CloseRules", "Do you want to save changes to a new Stata file?"))
            && !project.saveStataToNewFile())
            return refuse();
    } else {
        // A project whose save failed stays open, and so does the program: nothing is lost.
        if (standaloneProject && project.isOpen() && !project.closeTheFile())
            return refuse();
        if (QFileInfo(project.workingDataFile()).fileName().toLower() == QLatin1String("vxproj.dbf")
            && reporter.askYesNo(
                QCoreApplication::translate("CloseRules", "Do you want to save the data into a new project file?"))
            && !project.saveExplorerData())
            return refuse();
    }
    WriteTraceLog(QStringLiteral("FMq End"));
    return true;
}

void CloseRules::closing(WorkReporter& reporter)
{
    WriteTraceLog(QStringLiteral("FMc start"));
    reportErrors(
        QCoreApplication::translate("CloseRules", "The program settings could not be saved"),
        [this] { steps_.saveProgramSettings(); }, reporter);
    WriteTraceLog(QStringLiteral("FMc end"));
}

} // namespace vx
