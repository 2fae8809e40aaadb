// The drivers' measures of this process's memory, read from /proc.
#pragma once

#include <fstream>
#include <string>

namespace vx::bench
{

// VmRSS or VmHWM of this process, in bytes.
inline double memoryOf(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) * 1024.0;
    return 0;
}

// Sets the peak (VmHWM) back to the present size, so that the peak read later is the run's own.
inline void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace vx::bench
