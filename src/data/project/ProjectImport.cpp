// What the import subsystem provides to projects.
#include "data/project/ProjectImport.h"
#include "data/project/DataModule.h"

namespace vx
{

ProjectImportHooks& projectImportHooks()
{
    return DM2().imports();
}

} // namespace vx
