// The build tree's folders, from the definitions only this file is compiled with: the rest of the library
// then compiles alike in every checkout (compiler cache) and in batches (a file with definitions of its
// own compiles alone, with every header read again).
#include "engine/BuildTreeFolders.h"

namespace vx
{

const char* buildProgramFolder()
{
    return VX_BUILD_PROGRAM_DIR;
}

const char* buildEngineLibraryFolder()
{
    return VX_ENGINE_LIBRARY_DIR;
}

} // namespace vx
