// The data layer's registrations at program start.
#include "data/ui/DataServices.h"

#include "common/environment/ProgramState.h"
#include "common/messenger/AppMessenger.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectContext.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/project/ProjectReports.h"
#include "data/project/StataRecordSource.h"

#include <QCoreApplication>

namespace vx
{

namespace
{

    // The data module's end of the messenger: other programs of the maker can see this one and ask it
    // to end.
    constexpr int kDataMessengerId = 6677;

} // namespace

void registerDataServices(const ProjectContext& project)
{
    // The Stata object keeps its temporary files in the work folder of the run.
    project.data.setStataDataFactory([project](WorkReporter& reporter) {
        return std::make_unique<StataRecordSource>(project.program.WorkFolder, project.project, reporter);
    });

    // The project's report store, opened and closed with the project.
    project.data.projectFiles().setReportStore(std::make_unique<ProjectReportStoreLink>(project.data));

    static bool registered = false;
    if (registered)
        return;
    registered = true;

    setMessengerCloseHook([project] {
        bool terminate = true;
        HandlePeerTerminate(project, terminate);
        if (terminate)
            QCoreApplication::quit();
    });
    if (QCoreApplication::instance()) {
        // Owned by the application, so that its sockets close before the application goes.
        auto* messenger = new AppMessenger(QCoreApplication::instance());
        messenger->setId(kDataMessengerId);
        messenger->setListen(true);
        messenger->Start();
    }
}

} // namespace vx
