// Holders of the installed engine and main-window services.
#include "common/text/NeighbourServices.h"

namespace vx
{

namespace
{
    TextEngineServices defaultEngine;
    MainWindowServices defaultWindow;
    TextEngineServices* installedEngine = nullptr;
    MainWindowServices* installedWindow = nullptr;
} // namespace

TextEngineServices& textEngineServices()
{
    return installedEngine ? *installedEngine : defaultEngine;
}

void setTextEngineServices(TextEngineServices* services)
{
    installedEngine = services;
}

MainWindowServices& mainWindowServices()
{
    return installedWindow ? *installedWindow : defaultWindow;
}

void setMainWindowServices(MainWindowServices* services)
{
    installedWindow = services;
}

} // namespace vx
