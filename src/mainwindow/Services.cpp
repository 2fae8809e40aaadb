// Default stand-ins for the data module and the analysis run.
#include "mainwindow/Services.h"

namespace vx
{

namespace
{
    class NoRun : public AnalysisRunner
    {
    public:
        bool RunAnalysis() override
        {
            analysisResults().clear();
            return true;
        }
    };
    NoRun noRun;
    ProjectAccess noProject;
    AnalysisRunner* installedRunner = nullptr;
    ProjectAccess* installedProject = nullptr;
} // namespace

void AnalysisResults::clear()
{
    IncludedList.Clear();
    LeftoverList.Clear();
    DictionaryCategoryIndex.Clear();
    TotalTokens = ExclusionHits = TotalWords = Types = 0;
    CasesProcessed = ExcludedCases = 0;
    Seconds = 0;
}

AnalysisResults& analysisResults()
{
    static AnalysisResults results;
    return results;
}

AnalysisRunner& analysisRunner()
{
    return installedRunner ? *installedRunner : noRun;
}

void setAnalysisRunner(AnalysisRunner* runner)
{
    installedRunner = runner;
}

ProjectAccess& projectAccess()
{
    return installedProject ? *installedProject : noProject;
}

void setProjectAccess(ProjectAccess* project)
{
    installedProject = project;
}

} // namespace vx
