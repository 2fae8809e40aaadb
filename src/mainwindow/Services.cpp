// The neutral run.
#include "mainwindow/Services.h"

namespace vx
{

bool NeutralAnalysisRunner::RunAnalysis()
{
    results_.clear();
    return true;
}

} // namespace vx
