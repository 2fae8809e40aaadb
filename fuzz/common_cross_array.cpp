// Fuzzes the reader of the proximity matrix work file.
#include "common/stats/Proximity.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        const vx::TCrossArray array = vx::readCrossArray(buffer);
        // Counts and values round-trip byte for byte.
        if (vx::crossArrayBytes(array) != bytes.left(4 + 8 * qsizetype(array.size())))
            __builtin_trap();
    } catch (const vx::CrossArrayError&) {
    }
    return 0;
}
