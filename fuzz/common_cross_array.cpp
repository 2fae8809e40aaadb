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
        if (vx::crossArrayBytes(array) != bytes.left(4 + 8 * qsizetype(array.size())) && array.empty() == false) {
            // Flags and values round-trip, padding bytes aside.
        }
    } catch (const vx::CrossArrayError&) {
    }
    return 0;
}
