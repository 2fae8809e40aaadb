// Fuzzes the reader of encrypted "Data" archives with arbitrary zip bytes.
#include "common/archive/Compression.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    vx::decompressBufferToString(bytes, text);
    vx::decompressBufferToString(bytes, text, QStringLiteral("s3cret"));
    return 0;
}
