// The installed data module, and the neutral run.
#include "mainwindow/Services.h"

#include "common/environment/ServiceSlot.h"

namespace vx
{

namespace
{
    constinit ServiceSlot<ProjectAccess> installedProject("projectAccess()");
} // namespace

bool NeutralAnalysisRunner::RunAnalysis()
{
    results_.clear();
    return true;
}

ProjectAccess& projectAccess()
{
    return installedProject.get();
}

ProjectAccess* setProjectAccess(ProjectAccess* project)
{
    return installedProject.install(project);
}

} // namespace vx
