// The memory of the test process, read from /proc, for the tests that bound what more threads add.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vx::enginetest
{

// The peak memory of the process starts again from its present size; false where it cannot.
inline bool resetPeakMemory()
{
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    return clear && std::fputs("5", clear) >= 0 && std::fclose(clear) == 0;
}

// VmRSS or VmHWM of the process, in bytes.
inline double memoryOf(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    double kb = 0;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            kb = std::atof(line + std::strlen(key));
    if (f)
        std::fclose(f);
    return kb * 1024.0;
}

} // namespace vx::enginetest
