// What closing the main window asks and saves, apart from the window: the quit question, the map
// viewer's coordinates, the changed model, the project's options, the changed Stata data or the project's save, and the
// explorer hand-over's data. Nothing the user made is dropped: a save that fails keeps the program open.
#pragma once

#include <QString>

#include <functional>

namespace vx
{

class ProjectAccess;
struct ProjectState;
class WorkReporter;

// Work that writes what the user chose (settings, options of the project): a failure is reported with
// its cause ("what: cause"), never dropped.
void reportErrors(const QString& what, const std::function<void()>& work, WorkReporter& reporter);

class CloseRules
{
public:
    // The steps that belong to the windows and the settings store.
    struct Steps {
        // Offers to save a changed categorization model.
        std::function<void()> askSaveModel;
        // Writes the key table into the project's options file (throws SettingsWriteError).
        std::function<void(const QString& optionsFile)> saveProjectOptions;
        // Writes the key table into the program settings file (throws SettingsWriteError).
        std::function<void()> saveProgramSettings;
        // Offers to store the coordinates the map viewer left ("GISTemp.GEO" in the work folder) in the
        // open project; called only while that file exists.
        std::function<void()> saveGeocodes = nullptr;
    };

    explicit CloseRules(Steps steps);

    // The user already said yes to "Do you want to quit Verbarix?" (the menu's Leave command).
    void confirm() { confirmed_ = true; }
    // The close query over the open project, whose options file projectState names; the map viewer's
    // coordinates are looked for in workFolder; a project opened alone (standaloneProject) is closed
    // with its save. False keeps the window (the user said no, or a save failed; the question is then
    // asked again on the next try). The questions and failures go to the reporter.
    bool mayClose(ProjectAccess& project, const QString& workFolder, const ProjectState& projectState,
        bool standaloneProject, WorkReporter& reporter);
    // The window closes: the program settings are written; a failure goes to the reporter.
    void closing(WorkReporter& reporter);

private:
    bool refuse();

    Steps steps_;
    bool confirmed_ = false;
};

} // namespace vx
