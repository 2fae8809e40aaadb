// The shared routines' registrations at program start.
#include "common/CommonServices.h"

#include "common/environment/Startup.h"
#include "common/userio/Messages.h"

namespace vx
{

void registerCommonServices(StartupHooks& hooks)
{
    hooks.StartupMessageHook = [](const QString& text) { ShowProgramMessage(text); };
}

} // namespace vx
