// Lets the program find and talk to the other running programs of the user: each announces itself
// with an Id, posts heartbeats from a thread of its own, keeps the list of peers it hears, and
// exchanges short messages and copy-data records over local sockets in the user's runtime folder.
#pragma once

#include "common/messenger/MessengerWire.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace vx
{

class AppMessengerWorker;

// What a TERMINATE from a peer does when no handler keeps the program alive: by default the
// application quits after the current message; the main window installs its normal close, which
// asks whether to save.
void setMessengerCloseHook(std::function<void()> hook);

class AppMessenger : public QObject
{
    Q_OBJECT
public:
    using TAppMessengerEvent = std::function<void(int aMessage, int aSenderHandle)>;
    using TAppMessengerHeartbeatEvent = std::function<void(int aMessage)>;
    using TAppMessengerRecordEvent = std::function<void(const QByteArray& aMessage, int aSenderHandle)>;
    using TAppMessengerStringEvent = std::function<void(const QString& aMessage, int aSenderHandle)>;
    using TAppMessengerStringAEvent = TAppMessengerStringEvent;
    using TAppMessengerTerminateEvent = std::function<void(bool& aTerminate)>;

    explicit AppMessenger(QObject* parent = nullptr);
    ~AppMessenger() override;

    // Handle of the listening socket (0 unless listening and started).
    int Handle() const { return m_handle; }

    // These are fixed once the messenger has started; later changes are ignored.
    quint16 HeartbeatInterval() const { return m_heartbeatInterval; }
    void setHeartbeatInterval(quint16 ms);
    void setHeartbeatMonitorInterval(quint16 ms);
    bool HeartbeatMonitorOn() const { return m_monitorOn; }
    void setHeartbeatMonitorOn(bool on);
    bool HeartbeatOn() const { return m_heartbeatOn; }
    void setHeartbeatOn(bool on);
    bool Subscribe() const { return m_subscribe; }
    void setSubscribe(bool on);
    void setThreadInterval(quint16 ms);

    quint16 HeartbeatTimeoutThreshold() const { return m_timeoutThreshold; }
    void setHeartbeatTimeoutThreshold(quint16 ms) { m_timeoutThreshold = ms; }
    int Id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool Listen() const { return m_listen; }
    void setListen(bool on) { m_listen = on; }
    bool Singleton() const { return m_singleton; }
    void setSingleton(bool on) { m_singleton = on; }

    // Events; an event fires only when assigned. All fire on the thread that started the messenger.
    TAppMessengerStringEvent OnError; // copy-data kind 0
    TAppMessengerStringAEvent OnErrorA; // copy-data kind 1
    TAppMessengerHeartbeatEvent OnHeartbeat; // a peer's heartbeat (its Id)
    TAppMessengerHeartbeatEvent OnHeartbeatTimeout; // a peer fell silent (its Id)
    TAppMessengerEvent OnReceiveMessage; // ZV_APP_MESSAGE
    TAppMessengerRecordEvent OnReceiveRecord; // copy-data kind 2 (the block, valid during the call)
    TAppMessengerStringEvent OnReceiveString; // copy-data kind 3
    TAppMessengerStringAEvent OnReceiveStringA; // copy-data kind 4
    TAppMessengerEvent OnSubscribe; // a peer announced itself (its Id, its handle)
    TAppMessengerEvent OnUnsubscribe; // a peer left
    TAppMessengerTerminateEvent OnTerminate; // a peer asks this program to end
    TAppMessengerStringEvent OnUpdate; // copy-data kind 5
    TAppMessengerStringAEvent OnUpdateA; // copy-data kind 6

    // Starts once: listens, announces itself, starts the heartbeat thread. A second call does nothing.
    void Start();
    bool isStarted() const { return m_started; }

    // Sending to peers (failures are ignored, as for posted messages).
    void postAppMessage(int targetHandle, int value);
    void broadcastAppMessage(int value);
    void broadcastResubscribe();
    void sendCopyData(int targetHandle, quint32 kind, const QByteArray& data);
    // Text kinds travel as zero-terminated UTF-8.
    void sendCopyDataText(int targetHandle, quint32 kind, const QString& text);

    // The Ids of the peers heard (decimal texts, sorted), read under the lock.
    QStringList peers() const;
    // Frames dropped as malformed, oversized or from another user since the start.
    int droppedFrames() const { return m_dropped; }

    // True when this code runs from a shared library rather than the program itself; such a
    // messenger posts no heartbeats.
    static bool hostedInLibrary();

private:
    void stop();
    void acceptConnections();
    void readFrames(QLocalSocket* socket);
    void handleFrame(const MessengerFrame& frame);
    void handleCopyData(const MessengerFrame& frame);
    void checkPeers();
    void broadcast(quint32 message, int lParam) const;

    int m_handle = 0;
    quint16 m_heartbeatInterval = 1000;
    quint16 m_monitorInterval = 1000;
    bool m_monitorOn = true;
    bool m_heartbeatOn = true;
    quint16 m_timeoutThreshold = 2000;
    int m_id = 0;
    bool m_listen = false;
    bool m_singleton = false;
    bool m_subscribe = true;
    quint16 m_threadInterval = 100;

    bool m_started = false;
    int m_dropped = 0;
    QLocalServer* m_server = nullptr;
    QTimer* m_monitor = nullptr;
    // Peer Id (decimal text, sorted) -> milliseconds of its last heartbeat.
    std::map<QString, qint64> m_peers;
    mutable QMutex m_peerLock;
    std::unique_ptr<AppMessengerWorker> m_worker;
};

// Milliseconds on a steady clock (the messenger's tick count).
qint64 messengerTickCount();

} // namespace vx
