// The installed data module and analysis run, and the neutral run.
#include "mainwindow/Services.h"

#include "common/environment/ServiceSlot.h"

namespace vx
{

namespace
{
    constinit ServiceSlot<AnalysisRunner> installedRunner("analysisRunner()");
    constinit ServiceSlot<ProjectAccess> installedProject("projectAccess()");
} // namespace

bool NeutralAnalysisRunner::RunAnalysis()
{
    results_.clear();
    return true;
}

AnalysisRunner& analysisRunner()
{
    return installedRunner.get();
}

AnalysisRunner* setAnalysisRunner(AnalysisRunner* runner)
{
    return installedRunner.install(runner);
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
