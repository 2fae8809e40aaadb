// What the import subsystem provides to projects, installed at program start.
#pragma once

#include <QString>

#include <functional>

namespace vx
{

// The new-project dialog (the main window's project hooks run it for the New command), and the import
// of a data file (".xlsx", ".csv", ".dta"...) into the import table "MRWProj.DBF" of the work folder's
// "MRW_Temp" for the append commands: the import's given-file mode, which answers false also when the
// table was written (the caller looks for the table). Unset, neither is available.
struct ProjectImportHooks {
    std::function<void()> newProjectDialog;
    std::function<bool(const QString& file)> importGivenFile;
    // The data window's "Documents...": documents appended as new cases of the open project.
    std::function<void()> appendDocuments;
    // The data window's "Monitoring...", and the silent check of the monitored sources when a project opens.
    std::function<void()> monitoringSettings;
    std::function<void()> monitorOpenedProject;
};

} // namespace vx
