// Fuzzes reading a preprocessing routine file (".exp"): the INI form or a script form; the two are
// exclusive and a missing or unreadable "Buffer" reads as 1.
#include "engine/preprocess/PreprocessingRoutine.h"

#include <cmath>
#include <cstdint>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RoutineDefinition d
        = ParseRoutineDefinition(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (d.hasRoutineSection && d.isScript)
        __builtin_trap();
    if (!d.bufferPresent && d.buffer != 1)
        __builtin_trap();
    ExpandRoutinePlaceholders(d.parameters, QString());
    RoutineArguments(d.parameters, QString());
    IsLibraryRoutinePath(d.program);
    return 0;
}
