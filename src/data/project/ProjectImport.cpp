// What the import subsystem provides to projects.
#include "data/project/ProjectImport.h"

namespace vx
{

ProjectImportHooks& projectImportHooks()
{
    static ProjectImportHooks hooks;
    return hooks;
}

} // namespace vx
