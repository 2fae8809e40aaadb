// Fuzzes opening a preprocessing routine from its file (".exp"): any bytes read as a routine whose two
// forms (a program or library, a script) exclude each other.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = vx::fuzz::inputFile(data, size, QStringLiteral("input.exp"));
    vx::RoutineDefinition definition;
    if (!vx::ReadRoutineDefinition(file, definition))
        return 0;
    vx::fuzz::check(!(definition.hasRoutineSection && definition.isScript));
    vx::fuzz::check(definition.bufferPresent || definition.buffer == 1);
    return 0;
}
