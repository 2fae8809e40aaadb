// The results of the installed session's last run, for the windows not yet given their session. It
// lives with the forms: computing code is handed the results it reads.
#include "engine/run/Session.h"
#include "mainwindow/Services.h"

namespace vx
{

AnalysisResults& analysisResults()
{
    return currentSession().results();
}

} // namespace vx
