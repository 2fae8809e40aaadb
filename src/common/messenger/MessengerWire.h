// The records that the messenger's programs exchange over local sockets: framing, the limits that
// are checked, the folder holding the sockets, and sending without an event loop (any thread).
#pragma once

#include <QByteArray>
#include <QString>

namespace vx
{

// The six messages every program knows by name, and the copy-data record.
enum class MessengerMessage : quint32 {
    AppMessage = 0, // "ZV_APP_MESSAGE"
    Heartbeat = 1, // "ZV_APP_MESSAGE_HEARTBEAT"
    Resubscribe = 2, // "ZV_APP_MESSAGE_RESUBSCRIBE"
    Subscribe = 3, // "ZV_APP_MESSAGE_SUBSCRIBE"
    Terminate = 4, // "ZV_APP_MESSAGE_TERMINATE"
    Unsubscribe = 5, // "ZV_APP_MESSAGE_UNSUBSCRIBE"
    CopyData = 6, // a copy-data record: lParam is its kind, the data block follows
};

struct MessengerFrame {
    quint32 message = 0;
    qint32 wParam = 0; // the sender's handle (0 when it does not listen)
    qint32 lParam = 0; // an Id, a value, or the kind of a copy-data record
    QByteArray data; // copy-data records only
};

// Frame layout, little-endian:
//   offset 0   4 bytes  magic "VXM1"
//   offset 4   uint32   message (0..6)
//   offset 8   int32    wParam
//   offset 12  int32    lParam
//   offset 16  uint32   length of the data block (0 except for copy-data records)
//   offset 20  the data block
inline constexpr qsizetype kMessengerHeaderSize = 20;
// A copy-data block larger than this is refused by the sender and dropped by the receiver.
inline constexpr quint32 kMaxMessengerData = 1024 * 1024;

QByteArray encodeMessengerFrame(const MessengerFrame& frame);

// Takes whole frames from the front of a receive buffer.
enum class FrameStatus { NeedMore, Frame, Malformed };
FrameStatus takeMessengerFrame(QByteArray& buffer, MessengerFrame& frame);

// The folder of the listening programs' sockets: "verbarix-messenger" in the user's runtime folder,
// made readable by the user alone. Empty when it cannot be made so.
QString messengerFolder();
// The socket of the program whose handle is given.
QString messengerSocketPath(qint32 handle);

// Sends a frame to one program, or to every listening one. Failures are ignored, as for posted
// window messages; a socket left by a program that no longer runs is removed. Thread-safe.
bool sendMessengerFrame(qint32 handle, const QByteArray& frame);
void broadcastMessengerFrame(const QByteArray& frame);

} // namespace vx
