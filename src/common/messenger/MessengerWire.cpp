// Framing and sending of messenger records over Unix-domain sockets.
#include "common/messenger/MessengerWire.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vx
{

namespace
{

    constexpr char kMagic[4] = { 'V', 'X', 'M', '1' };
    constexpr int kSendTimeoutMs = 1000;

    // The handle carries the process id above its low 8 bits: handle 256001 shifted right by 8
    // gives pid 1000. Signal 0 delivers nothing and only probes. A failure other than ESRCH, such
    // as EPERM, still counts as alive, and so does pid 0, which kill would take as the caller's
    // own process group.
    bool processAlive(qint32 handle)
    {
        const pid_t pid = pid_t(quint32(handle) >> 8);
        return pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH;
    }

    bool sendAll(int fd, const QByteArray& bytes)
    {
        // One deadline covers the waits of the whole frame, so a peer that reads in small bites
        // does not get a fresh second for each one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a peer that has closed its end into an EPIPE error; without it
            // SIGPIPE would by default end this program.
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                const auto left
                    = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                          .count();
                if (left <= 0)
                    return false;
                pollfd p { fd, POLLOUT, 0 };
                if (::poll(&p, 1, int(left)) <= 0)
                    return false;
                continue;
            }
            return false;
        }
        return true;
    }

} // namespace

// The size limit is not enforced here: a block above kMaxMessengerData is encoded all the same,
// and takeMessengerFrame reports it as Malformed.
QByteArray encodeMessengerFrame(const MessengerFrame& frame)
{
    QByteArray out(kMessengerHeaderSize, '\0');
    char* p = out.data();
    std::memcpy(p, kMagic, 4);
    qToLittleEndian<quint32>(frame.message, p + 4);
    qToLittleEndian<qint32>(frame.wParam, p + 8);
    qToLittleEndian<qint32>(frame.lParam, p + 12);
    qToLittleEndian<quint32>(quint32(frame.data.size()), p + 16);
    out.append(frame.data);
    return out;
}

// Takes at most one frame per call, so call it until it stops returning Frame. With NeedMore or
// Malformed, both buffer and frame stay as they were.
FrameStatus takeMessengerFrame(QByteArray& buffer, MessengerFrame& frame)
{
    const qsizetype have = buffer.size();
    // Compares as much of the magic as has arrived, so a wrong stream is refused from its first
    // byte, while an empty buffer passes and ends in NeedMore.
    const qsizetype check = qMin<qsizetype>(have, 4);
    if (std::memcmp(buffer.constData(), kMagic, size_t(check)) != 0)
        return FrameStatus::Malformed;
    if (have >= 8 && qFromLittleEndian<quint32>(buffer.constData() + 4) > quint32(MessengerMessage::CopyData))
        return FrameStatus::Malformed;
    if (have < kMessengerHeaderSize)
        return FrameStatus::NeedMore;
    const char* p = buffer.constData();
    const quint32 message = qFromLittleEndian<quint32>(p + 4);
    const quint32 length = qFromLittleEndian<quint32>(p + 16);
    // The length must be judged before waiting for the data, or a false one would keep the caller
    // buffering. A block of 5 bytes needs 25 in the buffer.
    if (length > kMaxMessengerData || (message != quint32(MessengerMessage::CopyData) && length != 0))
        return FrameStatus::Malformed;
    if (have < kMessengerHeaderSize + qsizetype(length))
        return FrameStatus::NeedMore;
    frame.message = message;
    frame.wParam = qFromLittleEndian<qint32>(p + 8);
    frame.lParam = qFromLittleEndian<qint32>(p + 12);
    frame.data = buffer.mid(kMessengerHeaderSize, length);
    buffer.remove(0, kMessengerHeaderSize + length);
    return FrameStatus::Frame;
}

QString messengerFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QString folder = runtime + QStringLiteral("/verbarix-messenger");
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // The folder must be ours, a real folder, and closed to everybody else: whoever can place a socket
    // there could talk to every program.
    struct stat st;
    // lstat does not follow a symbolic link, so a link fails the S_ISDIR test. This has to precede
    // chmod, which would follow it.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QString();
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return QString();
    return folder;
}

QString messengerSocketPath(qint32 handle)
{
    const QString folder = messengerFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::number(handle);
}

bool sendMessengerFrame(qint32 handle, const QByteArray& frame)
{
    if (handle == 0)
        return false;
    const QString path = messengerSocketPath(handle);
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // The name must be shorter than sun_path, so that the zeroed addr leaves a terminating zero
    // after it.
    if (size_t(name.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Each frame gets a connection of its own, which leaves no state to share between threads.
    // True means that the bytes were handed to the socket, not that the peer has read them.
    bool ok = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        ok = sendAll(fd, frame);
    } else if ((errno == ECONNREFUSED || errno == ENOENT) && !processAlive(handle)) {
        ::unlink(name.constData());
    }
    ::close(fd);
    return ok;
}

void broadcastMessengerFrame(const QByteArray& frame)
{
    const QString folder = messengerFolder();
    if (folder.isEmpty())
        return;
    // Qt lists sockets as system entries, so QDir::System is needed to see them. Names that are
    // not decimal handles are passed over below.
    const QStringList names = QDir(folder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const qint32 handle = name.toInt(&ok);
        if (ok && handle != 0)
            sendMessengerFrame(handle, frame);
    }
}

} // namespace vx
