// Fuzzes the update check's control file: whatever a server answers, the parser ends, and an accepted
// file names a version of numbers that compares equal to itself.
#include "mainwindow/program/UpdateCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::UpdateInfo info;
    if (vx::parseUpdateControlFile(QByteArray(reinterpret_cast<const char*>(data), int(size)), info)) {
        if (info.version.isEmpty() || vx::compareVersions(info.version, info.version) != 0)
            __builtin_trap();
        (void)vx::compareVersions(info.version, QStringLiteral("8.0.0"));
    }
    return 0;
}
