// This process's memory, read from /proc: for the drivers' figures and the engine's memory tests.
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

// Sets the peak (VmHWM) back to the present size, so that the peak read later is the run's own; false
// where the system does not let it.
inline bool resetPeakMemory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.close();
    return !out.fail();
}

} // namespace vx::bench
