// The folders of the build tree this library was built in, where a program run from that tree finds the
// engine library and the helper programs built beside it.
#pragma once

namespace vx
{

// The build's program folder (the helper programs: the Python host, the factoriser).
const char* buildProgramFolder();
// The build's folder of the engine library.
const char* buildEngineLibraryFolder();

} // namespace vx
