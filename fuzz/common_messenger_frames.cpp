// Fuzzes the messenger's record reader with arbitrary bytes from a connection.
#include "common/messenger/MessengerWire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray buffer(reinterpret_cast<const char*>(data), qsizetype(size));
    for (;;) {
        vx::MessengerFrame frame;
        const qsizetype before = buffer.size();
        const vx::FrameStatus status = vx::takeMessengerFrame(buffer, frame);
        if (status != vx::FrameStatus::Frame)
            break;
        // A frame always consumes its header and data, and never more than the limit allows.
        if (buffer.size() >= before || frame.data.size() > qsizetype(vx::kMaxMessengerData))
            std::abort();
    }
    return 0;
}
