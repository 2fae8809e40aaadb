// The check of the fuzz targets: a property of what the input gave that must hold.
#pragma once

namespace vx::fuzz
{

// Stops the run with a crash libFuzzer reports, and keeps the input, when the condition fails.
inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace vx::fuzz
