// The messenger between running programs: a local server per listening program, a heartbeat thread,
// and the peer list under one lock.
#include "common/messenger/AppMessenger.h"

#include "common/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vx
{

namespace
{

    // A static inside a function is built on first use, whatever the order in which other statics
    // start. One hook serves the whole process.
    std::function<void()>& closeHook()
    {
        static std::function<void()> hook;
        return hook;
    }

    std::atomic<int> handleCounter { 0 };

    // A handle holds the process id in its upper bits, so that a socket left behind by a program that
    // no longer runs can be recognised and removed.
    qint32 newHandle()
    {
        // The low eight bits run from 1 to 255, so a handle is never 0, the value m_handle has
        // while stopped. Process 1000 gets 1000 * 256 + 1 = 256001 for its first messenger; the
        // shared counter gives the next one 256002.
        const quint32 pid = quint32(::getpid()) & 0x3FFFFF;
        const quint32 counter = quint32(handleCounter.fetch_add(1) % 255 + 1);
        return qint32((pid << 8) | counter);
    }

    // Data without a zero byte is decoded to its end.
    QString zeroTerminatedText(const QByteArray& data)
    {
        const qsizetype end = data.indexOf('\0');
        return decode8Bit(end < 0 ? data : data.left(end));
    }

    // The connecting process must run as the same user.
    bool peerIsSameUser(QLocalSocket* socket)
    {
        // The kernel supplies these credentials, not the connecting program. If they cannot be
        // read, the answer is no and acceptConnections() drops the connection.
        ucred cred {};
        socklen_t length = sizeof cred;
        const int fd = int(socket->socketDescriptor());
        if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
            return false;
        return cred.uid == ::geteuid();
    }

} // namespace

// A steady clock, so setting the system time neither triggers nor delays heartbeats and timeouts.
// Only differences between two readings have a meaning.
qint64 messengerTickCount()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Replaces any earlier hook. With an empty one, a Terminate message ends the program through
// QCoreApplication::quit().
void setMessengerCloseHook(std::function<void()> hook)
{
    closeHook() = std::move(hook);
}

// Posts heartbeats; shares nothing with the messenger but its stop request, its parameters copied.
class AppMessengerWorker
{
public:
    AppMessengerWorker(qint32 handle, quint16 interval, int id, quint16 sleep)
        : m_handle(handle)
        , m_interval(interval)
        , m_id(id)
        , m_sleep(sleep)
    {
        m_thread = std::thread([this] { Execute(); });
    }
    // The flag is set under the lock so that the thread cannot miss it between testing it and
    // going to sleep. The join keeps the members alive until the thread has ended, so this may
    // wait for a broadcast in progress.
    ~AppMessengerWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void Execute()
    {
        MessengerFrame frame;
        frame.message = quint32(MessengerMessage::Heartbeat);
        frame.wParam = m_handle;
        frame.lParam = m_id;
        // Encoded once, since nothing in the frame changes while the thread runs.
        const QByteArray bytes = encodeMessengerFrame(frame);
        // Counting starts now, so the first heartbeat goes out after one interval, not at once.
        qint64 last = messengerTickCount();
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            const qint64 now = messengerTickCount();
            // Tested once per wake-up, so the real spacing is the interval rounded up to the next
            // one. With an interval of 1000 ms and a sleep of 300 ms, a heartbeat goes out after
            // about 1200 ms.
            if (now - last > m_interval) {
                // The lock is released while sending, so that the destructor can set the stop flag
                // meanwhile.
                lock.unlock();
                broadcastMessengerFrame(bytes);
                lock.lock();
                last = now;
            }
            // The condition is tested before waiting, so a stop requested during the broadcast
            // ends the loop without another sleep.
            m_wake.wait_for(lock, std::chrono::milliseconds(m_sleep), [this] { return m_stop; });
        }
    }

    const qint32 m_handle;
    const quint16 m_interval;
    const int m_id;
    const quint16 m_sleep;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};

AppMessenger::AppMessenger(QObject* parent)
    : QObject(parent)
{
}

AppMessenger::~AppMessenger()
{
    stop();
}

// Like the other settings, this is fixed while the messenger runs, because the worker and the
// timer took their values at Start(). A call in between is ignored.
void AppMessenger::setHeartbeatInterval(quint16 ms)
{
    if (!m_started)
        m_heartbeatInterval = ms;
}

void AppMessenger::setHeartbeatMonitorInterval(quint16 ms)
{
    if (!m_started)
        m_monitorInterval = ms;
}

// stop() and handleFrame() also read this flag, so a change while running would put them at odds
// with the timer that Start() made or left out.
void AppMessenger::setHeartbeatMonitorOn(bool on)
{
    if (!m_started)
        m_monitorOn = on;
}

void AppMessenger::setHeartbeatOn(bool on)
{
    if (!m_started)
        m_heartbeatOn = on;
}

void AppMessenger::setSubscribe(bool on)
{
    if (!m_started)
        m_subscribe = on;
}

void AppMessenger::setThreadInterval(quint16 ms)
{
    if (!m_started)
        m_threadInterval = ms;
}

// Asks the dynamic loader which file this very function was loaded from. Names such as "libx.so"
// and "libx.so.1" count as a library; a failed lookup counts as a program.
bool AppMessenger::hostedInLibrary()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&AppMessenger::hostedInLibrary), &info) == 0 || !info.dli_fname)
        return false;
    const QString file = QFile::decodeName(info.dli_fname);
    return file.endsWith(QLatin1String(".so")) || file.contains(QLatin1String(".so."));
}

void AppMessenger::Start()
{
    if (m_started)
        return;
    // This clears the setting itself, so the heartbeat also stays off for later starts unless it
    // is turned on again.
    if (hostedInLibrary())
        m_heartbeatOn = false;
    if (m_listen) {
        const qint32 handle = newHandle();
        const QString path = messengerSocketPath(handle);
        if (!path.isEmpty()) {
            m_server = new QLocalServer(this);
            m_server->setSocketOptions(QLocalServer::UserAccessOption);
            // A socket file left under the same name would make listen() fail.
            QLocalServer::removeServer(path);
            if (m_server->listen(path)) {
                // The handle is taken over only once the server listens. Otherwise m_handle stays
                // 0 and the messenger can send but receives nothing.
                m_handle = handle;
                connect(m_server, &QLocalServer::newConnection, this, &AppMessenger::acceptConnections);
            } else {
                delete m_server;
                m_server = nullptr;
            }
        }
        if (m_monitorOn) {
            m_monitor = new QTimer(this);
            m_monitor->setInterval(m_monitorInterval);
            connect(m_monitor, &QTimer::timeout, this, &AppMessenger::checkPeers);
            m_monitor->start();
        }
    } else {
        m_monitorOn = false;
    }
    // Sent after the server listens, so that an answer such as Terminate can reach this handle.
    if (m_subscribe)
        broadcast(quint32(MessengerMessage::Subscribe), m_id);
    // The worker copies the handle, so it must be created after m_handle is set.
    if (m_heartbeatOn)
        m_worker = std::make_unique<AppMessengerWorker>(m_handle, m_heartbeatInterval, m_id, m_threadInterval);
    m_started = true;
}

void AppMessenger::stop()
{
    if (!m_started)
        return;
    if (m_listen) {
        if (m_server) {
            m_server->close();
            // Accepted sockets are children of the server and go with it, which is why
            // readFrames() checks its socket after each handler.
            delete m_server;
            m_server = nullptr;
        }
        if (m_monitorOn && m_monitor) {
            m_monitor->stop();
            delete m_monitor;
            m_monitor = nullptr;
            QMutexLocker locker(&m_peerLock);
            m_peers.clear();
        }
    }
    // Joins the heartbeat thread before Unsubscribe goes out. A heartbeat sent afterwards would
    // put this program back into the peer lists of the others.
    m_worker.reset();
    broadcast(quint32(MessengerMessage::Unsubscribe), m_id);
    // Cleared only after the broadcast, which carries the handle as its sender.
    m_handle = 0;
    m_started = false;
}

void AppMessenger::broadcast(quint32 message, int lParam) const
{
    MessengerFrame frame;
    frame.message = message;
    frame.wParam = m_handle;
    frame.lParam = lParam;
    broadcastMessengerFrame(encodeMessengerFrame(frame));
}

void AppMessenger::postAppMessage(int targetHandle, int value)
{
    MessengerFrame frame;
    frame.message = quint32(MessengerMessage::AppMessage);
    frame.wParam = m_handle;
    frame.lParam = value;
    sendMessengerFrame(targetHandle, encodeMessengerFrame(frame));
}

void AppMessenger::broadcastAppMessage(int value)
{
    broadcast(quint32(MessengerMessage::AppMessage), value);
}

// Each receiver that has subscribing turned on answers with a Subscribe broadcast, which reaches
// this program as OnSubscribe.
void AppMessenger::broadcastResubscribe()
{
    broadcast(quint32(MessengerMessage::Resubscribe), 0);
}

// The kind travels in lParam and decides which callback handleCopyData() runs at the receiver.
// Data over the limit is dropped without a sign to the caller.
void AppMessenger::sendCopyData(int targetHandle, quint32 kind, const QByteArray& data)
{
    if (quint32(data.size()) > kMaxMessengerData)
        return;
    MessengerFrame frame;
    frame.message = quint32(MessengerMessage::CopyData);
    frame.wParam = m_handle;
    frame.lParam = qint32(kind);
    frame.data = data;
    sendMessengerFrame(targetHandle, encodeMessengerFrame(frame));
}

// The closing zero byte marks the end for zeroTerminatedText() and counts towards the size limit.
void AppMessenger::sendCopyDataText(int targetHandle, quint32 kind, const QString& text)
{
    QByteArray data = text.toUtf8();
    data.append('\0');
    sendCopyData(targetHandle, kind, data);
}

// The list is filled from heartbeats, and only while the monitor is on.
QStringList AppMessenger::peers() const
{
    QMutexLocker locker(&m_peerLock);
    QStringList ids;
    for (const auto& entry : m_peers)
        ids.append(entry.first);
    return ids;
}

void AppMessenger::acceptConnections()
{
    // One signal may stand for several waiting connections, hence the loop. m_server is tested
    // each time because a handler run by readFrames() may have stopped the messenger.
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        if (!peerIsSameUser(socket)) {
            ++m_dropped;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before the connect above give no further readyRead signal, so they
        // are read here.
        if (socket->bytesAvailable() > 0)
            readFrames(socket);
    }
}

// A frame may arrive in pieces. The incomplete tail is kept as a property of the socket and put in
// front of the bytes of the next call.
void AppMessenger::readFrames(QLocalSocket* socket)
{
    QPointer<QLocalSocket> guard(socket);
    QPointer<AppMessenger> self(this);
    QByteArray buffer = socket->property("vxBuffer").toByteArray();
    buffer += socket->readAll();
    for (;;) {
        MessengerFrame frame;
        const FrameStatus status = takeMessengerFrame(buffer, frame);
        if (status == FrameStatus::NeedMore)
            break;
        if (status == FrameStatus::Malformed) {
            // A malformed or oversized record: drop it and whatever else the connection carries.
            ++m_dropped;
            // Detached first, so that no further readyRead from this socket reaches the messenger.
            disconnect(socket, nullptr, this, nullptr);
            socket->abort();
            socket->deleteLater();
            return;
        }
        handleFrame(frame);
        // A handler may have stopped or destroyed the messenger.
        if (!self || !guard || !m_started)
            return;
    }
    socket->setProperty("vxBuffer", buffer);
}

void AppMessenger::handleFrame(const MessengerFrame& frame)
{
    const int W = frame.wParam;
    const int L = frame.lParam;
    // The program's own broadcasts come back to it; they are ignored.
    if (W == m_handle)
        return;
    // A message number without a case here is ignored.
    switch (MessengerMessage(frame.message)) {
    case MessengerMessage::AppMessage:
        if (OnReceiveMessage)
            OnReceiveMessage(L, W);
        break;
    case MessengerMessage::Heartbeat:
        if (m_monitorOn) {
            QMutexLocker locker(&m_peerLock);
            // Peers are kept by program id, not by handle, so programs with the same id share one
            // entry. The lock ends before the callback runs, so the callback can call peers(),
            // which takes the same lock.
            m_peers[QString::number(L)] = messengerTickCount();
        }
        if (OnHeartbeat)
            OnHeartbeat(L);
        break;
    case MessengerMessage::Resubscribe:
        if (m_subscribe)
            broadcast(quint32(MessengerMessage::Subscribe), m_id);
        break;
    case MessengerMessage::Subscribe:
        // The program already running answers a newcomer with its own id by telling it to
        // terminate, so the earlier one stays. OnSubscribe is not called in that case.
        if (m_singleton && L == m_id) {
            MessengerFrame answer;
            answer.message = quint32(MessengerMessage::Terminate);
            answer.wParam = m_handle;
            answer.lParam = 0;
            sendMessengerFrame(W, encodeMessengerFrame(answer));
        } else if (OnSubscribe) {
            OnSubscribe(L, W);
        }
        break;
    case MessengerMessage::Terminate: {
        bool aTerminate = true;
        if (OnTerminate)
            OnTerminate(aTerminate);
        // The application object is the timer's context, so the close still runs if the messenger
        // is destroyed first. The delay lets readFrames() return before the program starts to
        // close.
        if (aTerminate && QCoreApplication::instance()) {
            // The program ends after the current message, through its normal close.
            QTimer::singleShot(0, qApp, [] {
                if (closeHook())
                    closeHook()();
                else
                    QCoreApplication::quit();
            });
        }
        break;
    }
    case MessengerMessage::Unsubscribe:
        if (m_monitorOn) {
            QMutexLocker locker(&m_peerLock);
            // Removed at once, so that checkPeers() does not later report an orderly exit as a
            // timeout.
            m_peers.erase(QString::number(L));
        }
        if (OnUnsubscribe)
            OnUnsubscribe(L, W);
        break;
    case MessengerMessage::CopyData:
        handleCopyData(frame);
        break;
    }
}

void AppMessenger::handleCopyData(const MessengerFrame& frame)
{
    const int W = frame.wParam;
    const quint32 kind = quint32(frame.lParam);
    // Points to the callback chosen by the kind, so that the test for an empty one and the
    // decoding stand in one place below.
    const TAppMessengerStringEvent* text = nullptr;
    switch (kind) {
    case 0:
        text = &OnError;
        break;
    case 1:
        text = &OnErrorA;
        break;
    case 2:
        // Records are passed on as raw bytes and not cut at a zero byte.
        if (OnReceiveRecord)
            OnReceiveRecord(frame.data, W);
        return;
    case 3:
        text = &OnReceiveString;
        break;
    case 4:
        text = &OnReceiveStringA;
        break;
    case 5:
        text = &OnUpdate;
        break;
    case 6:
        text = &OnUpdateA;
        break;
    default:
        return; // unknown kinds are ignored
    }
    if (*text)
        (*text)(zeroTerminatedText(frame.data), W);
}

void AppMessenger::checkPeers()
{
    // Ids are collected under the lock and reported after it is released, so that the callback can
    // call peers().
    QList<int> silent;
    {
        QMutexLocker locker(&m_peerLock);
        const qint64 now = messengerTickCount();
        // Walks from the end. erase() returns the entry after the removed one, and the next step
        // back lands on the one before it: with A, B and C, removing B returns C and the walk goes
        // on with A.
        for (auto it = m_peers.end(); it != m_peers.begin();) {
            --it;
            if (now - it->second > m_timeoutThreshold) {
                if (OnHeartbeatTimeout)
                    silent.append(it->first.toInt());
                // Removed even without a callback, so each silence is reported at most once. A
                // later heartbeat adds the peer again.
                it = m_peers.erase(it);
            }
        }
    }
    for (int id : silent)
        if (OnHeartbeatTimeout)
            OnHeartbeatTimeout(id);
}

} // namespace vx
