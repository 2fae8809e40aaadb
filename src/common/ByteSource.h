// Bytes kept elsewhere (a memo of a table) that a reader takes in pieces instead of holding them whole.
#pragma once

#include <QtGlobal>

#include <functional>

namespace vx
{

struct ByteSource {
    qint64 size = -1; // -1: no source
    // Reads exactly n bytes at offset `at` (0 <= at, at + n <= size) into buf; throws on a failure.
    std::function<void(qint64 at, char* buf, qint64 n)> readAt;

    bool isValid() const { return size >= 0 && bool(readAt); }
};

} // namespace vx
