// What the import subsystem provides to projects.
#include "data/project/ProjectImport.h"
#include "data/project/DataModule.h"

namespace vx
{

} // namespace vx
