// The table of the fuzz targets one fuzz program holds, by the names it can be started as.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx::fuzz
{

struct Target {
    const char* name; // fuzz_<name> starts it
    int (*testOneInput)(const uint8_t*, size_t);
    int (*initialize)(int*, char***); // null when the target has nothing to set up
};

// Ends with an entry whose name is null; made by the build for each program.
extern const Target targets[];

} // namespace vx::fuzz
