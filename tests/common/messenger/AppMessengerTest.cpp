// The messenger between running programs: heartbeats, peers and copy-data records between two
// processes, a silent peer dropped, and what a program must ignore or drop.
#include "common/messenger/AppMessenger.h"
#include "common/messenger/MessengerWire.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vx;

namespace
{

const char* kPeerIdVariable = "VX_MESSENGER_PEER_ID";

void pump(int ms)
{
    vxtest::waitUntil([] { return false; }, ms);
}

// Each test gets a runtime folder of its own, so that it meets only its own programs.
class Messenger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime.isValid());
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override
    {
        if (saved.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
        setMessengerCloseHook(nullptr);
    }
    static void configure(AppMessenger& m, int id)
    {
        m.setId(id);
        m.setListen(true);
        // Only tests change the intervals: short ones let a test see heartbeats and time-outs quickly.
        m.setHeartbeatInterval(100);
        m.setHeartbeatMonitorInterval(100);
        m.setThreadInterval(20);
        m.setHeartbeatTimeoutThreshold(800);
    }
    QTemporaryDir runtime;
    QByteArray saved;
};

struct Received {
    int kind;
    QByteArray data;
    int sender;
};

QByteArray rawFrame(quint32 message, qint32 w, qint32 l, quint32 declaredLength, const QByteArray& data)
{
    MessengerFrame f { message, w, l, data };
    QByteArray bytes = encodeMessengerFrame(f);
    const quint32 le = qToLittleEndian(declaredLength);
    memcpy(bytes.data() + 16, &le, 4);
    return bytes;
}

} // namespace

// The second program of the two-process test: started by the test below with kPeerIdVariable set;
// echoes every copy-data record to its sender and reports the first heartbeat it hears.
TEST(MessengerPeerProcess, Run)
{
    const QByteArray id = qgetenv(kPeerIdVariable);
    if (id.isEmpty())
        GTEST_SKIP() << "runs only as the peer of the two-process test";
    AppMessenger m;
    m.setId(id.toInt());
    m.setListen(true);
    m.setHeartbeatInterval(100);
    m.setThreadInterval(20);
    QMap<int, int> handles; // Id -> handle, from SUBSCRIBE
    bool reported = false;
    m.OnSubscribe = [&](int peer, int handle) { handles[peer] = handle; };
    m.OnHeartbeat = [&](int peer) {
        if (!reported && handles.contains(peer)) {
            reported = true;
            m.sendCopyDataText(handles[peer], 4, QStringLiteral("HEARD %1").arg(peer));
        }
    };
    auto echo = [&](int kind) {
        return [&m, kind](const QString& text, int sender) { m.sendCopyDataText(sender, quint32(kind), text); };
    };
    m.OnError = echo(0);
    m.OnErrorA = echo(1);
    m.OnReceiveRecord = [&](const QByteArray& data, int sender) { m.sendCopyData(sender, 2, data); };
    m.OnReceiveString = echo(3);
    m.OnReceiveStringA = echo(4);
    m.OnUpdate = echo(5);
    m.OnUpdateA = echo(6);
    m.Start();
    m.broadcastResubscribe(); // the programs already running announce themselves again
    pump(20000); // ended by the test, which kills this process without a goodbye
}

TEST_F(Messenger, TwoProcessesSeeEachOtherExchangeCopyDataAndDropASilentPeer)
{
    AppMessenger a;
    configure(a, 1001);
    int peerHandle = 0;
    QList<int> heartbeats, timeouts;
    QList<Received> received;
    a.OnSubscribe = [&](int id, int handle) {
        if (id == 2002)
            peerHandle = handle;
    };
    a.OnHeartbeat = [&](int id) { heartbeats.append(id); };
    a.OnHeartbeatTimeout = [&](int id) { timeouts.append(id); };
    auto keep = [&](int kind) {
        return [&received, kind](const QString& text, int sender) { received.append({ kind, text.toUtf8(), sender }); };
    };
    a.OnError = keep(0);
    a.OnErrorA = keep(1);
    a.OnReceiveRecord = [&](const QByteArray& data, int sender) { received.append({ 2, data, sender }); };
    a.OnReceiveString = keep(3);
    a.OnReceiveStringA = keep(4);
    a.OnUpdate = keep(5);
    a.OnUpdateA = keep(6);
    a.Start();
    ASSERT_NE(a.Handle(), 0);

    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kPeerIdVariable, "2002");
    peer.setProcessEnvironment(env);
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=MessengerPeerProcess.Run" });
    ASSERT_TRUE(peer.waitForStarted(5000));

    // Each sees the other's heartbeats.
    ASSERT_TRUE(vxtest::waitUntil([&] { return heartbeats.contains(2002) && peerHandle != 0; }, 10000));
    ASSERT_TRUE(vxtest::waitUntil([&] { return !received.isEmpty(); }, 10000));
    EXPECT_EQ(received[0].kind, 4);
    EXPECT_EQ(received[0].data, "HEARD 1001");
    EXPECT_EQ(received[0].sender, peerHandle);
    EXPECT_EQ(a.peers(), QStringList({ "2002" }));
    received.clear();

    // Every copy-data kind goes there and comes back; kind 7 is ignored by the peer.
    const QByteArray record("\x01\x00\x02record", 9);
    for (quint32 kind = 0; kind <= 7; ++kind) {
        if (kind == 2)
            a.sendCopyData(peerHandle, kind, record);
        else
            a.sendCopyDataText(peerHandle, kind, QString::fromUtf8("kind %1 é").arg(kind));
    }
    ASSERT_TRUE(vxtest::waitUntil([&] { return received.size() >= 7; }, 10000)) << received.size();
    pump(300);
    ASSERT_EQ(received.size(), 7);
    std::sort(received.begin(), received.end(), [](const Received& x, const Received& y) { return x.kind < y.kind; });
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_EQ(received[kind].kind, kind);
        EXPECT_EQ(received[kind].sender, peerHandle);
        EXPECT_EQ(received[kind].data, kind == 2 ? record : QString::fromUtf8("kind %1 é").arg(kind).toUtf8());
    }

    // The peer stops without a word: it is dropped after the threshold, and reported once.
    peer.kill();
    peer.waitForFinished(5000);
    ASSERT_TRUE(vxtest::waitUntil([&] { return !timeouts.isEmpty(); }, 5000));
    pump(500);
    EXPECT_EQ(timeouts, QList<int>({ 2002 }));
    EXPECT_TRUE(a.peers().isEmpty());
    // Its socket is gone from the folder once a broadcast finds it dead.
    a.broadcastAppMessage(0);
    EXPECT_FALSE(QFileInfo::exists(messengerSocketPath(peerHandle)));
}

TEST_F(Messenger, SocketsAreTheUsersAlone)
{
    AppMessenger a;
    configure(a, 1);
    a.Start();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(messengerFolder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(messengerSocketPath(a.Handle())).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(Messenger, IgnoresItsOwnHandleAndUnknownKinds)
{
    AppMessenger a;
    configure(a, 1);
    a.setHeartbeatOn(false);
    int events = 0;
    a.OnReceiveMessage = [&](int, int) { ++events; };
    a.OnUpdate = [&](const QString&, int) { ++events; };
    a.OnReceiveRecord = [&](const QByteArray&, int) { ++events; };
    a.OnHeartbeat = [&](int) { ++events; };
    a.Start();
    sendMessengerFrame(a.Handle(), encodeMessengerFrame({ quint32(MessengerMessage::AppMessage), a.Handle(), 5, {} }));
    sendMessengerFrame(a.Handle(), encodeMessengerFrame({ quint32(MessengerMessage::CopyData), a.Handle(), 5, "x" }));
    sendMessengerFrame(a.Handle(), encodeMessengerFrame({ quint32(MessengerMessage::CopyData), 77, 7, "x" }));
    sendMessengerFrame(a.Handle(), encodeMessengerFrame({ quint32(MessengerMessage::CopyData), 77, -1, "x" }));
    pump(300);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(a.droppedFrames(), 0);
    sendMessengerFrame(a.Handle(), encodeMessengerFrame({ quint32(MessengerMessage::AppMessage), 77, 5, {} }));
    EXPECT_TRUE(vxtest::waitUntil([&] { return events == 1; }, 3000));
}

TEST_F(Messenger, DropsMalformedAndOversizedRecords)
{
    AppMessenger a;
    configure(a, 1);
    a.setHeartbeatOn(false);
    QStringList texts;
    QList<int> messages;
    a.OnUpdate = [&](const QString& t, int) { texts.append(t); };
    a.OnReceiveMessage = [&](int l, int) { messages.append(l); };
    a.Start();
    const QByteArray bad[] = {
        QByteArray("GET / HTTP/1.0\r\n\r\n"), rawFrame(9, 77, 0, 0, {}), // unknown message
        rawFrame(quint32(MessengerMessage::CopyData), 77, 5, kMaxMessengerData + 1, {}), // oversized
        rawFrame(quint32(MessengerMessage::AppMessage), 77, 5, 3, "abc"), // data on a plain message
        rawFrame(quint32(MessengerMessage::CopyData), 77, 5, 0xFFFFFFFF, "abc"), // absurd length
    };
    for (const QByteArray& bytes : bad) {
        QLocalSocket s;
        s.connectToServer(messengerSocketPath(a.Handle()));
        ASSERT_TRUE(s.waitForConnected(2000));
        // A valid record after the broken one on the same connection is dropped with it.
        s.write(bytes + encodeMessengerFrame({ quint32(MessengerMessage::AppMessage), 77, 1, {} }));
        s.waitForBytesWritten(2000);
        s.disconnectFromServer();
    }
    ASSERT_TRUE(vxtest::waitUntil([&] { return a.droppedFrames() == int(std::size(bad)); }, 3000)) << a.droppedFrames();
    EXPECT_TRUE(messages.isEmpty());

    // A record cut in two writes and a text without its terminating zero still arrive whole.
    QLocalSocket s;
    s.connectToServer(messengerSocketPath(a.Handle()));
    ASSERT_TRUE(s.waitForConnected(2000));
    const QByteArray good = encodeMessengerFrame({ quint32(MessengerMessage::CopyData), 77, 5, "update\0tail" });
    s.write(good.left(7));
    s.flush();
    pump(50);
    s.write(good.mid(7) + encodeMessengerFrame({ quint32(MessengerMessage::CopyData), 77, 5, "plain" }));
    s.flush();
    ASSERT_TRUE(vxtest::waitUntil([&] { return texts.size() == 2; }, 3000));
    EXPECT_EQ(texts, QStringList({ "update", "plain" }));
}

TEST_F(Messenger, SingletonTerminatesANewcomerThroughItsCloseHook)
{
    AppMessenger first;
    configure(first, 55);
    first.setSingleton(true);
    int subscribes = 0;
    first.OnSubscribe = [&](int, int) { ++subscribes; };
    first.Start();

    // A newcomer whose handler keeps it alive.
    AppMessenger kept;
    configure(kept, 55);
    int asked = 0;
    kept.OnTerminate = [&](bool& terminate) {
        ++asked;
        terminate = false;
    };
    int closes = 0;
    setMessengerCloseHook([&] { ++closes; });
    kept.Start();
    ASSERT_TRUE(vxtest::waitUntil([&] { return asked == 1; }, 3000));
    pump(200);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(subscribes, 0); // the singleton fires nothing for its own Id

    // A newcomer without a handler goes through the program's close.
    AppMessenger plain;
    configure(plain, 55);
    plain.Start();
    EXPECT_TRUE(vxtest::waitUntil([&] { return closes == 1; }, 3000));
}

TEST_F(Messenger, PeerListByIdAndUnsubscribe)
{
    AppMessenger listener;
    configure(listener, 1);
    listener.setHeartbeatOn(false);
    QList<int> left;
    listener.OnUnsubscribe = [&](int id, int) { left.append(id); };
    listener.Start();
    {
        AppMessenger twin1, twin2, other;
        configure(twin1, 7);
        configure(twin2, 7);
        configure(other, 8);
        twin1.Start();
        twin2.Start();
        other.Start();
        // Changing the interval once started has no effect (only tests read the interval back).
        other.setHeartbeatInterval(5000);
        EXPECT_EQ(other.HeartbeatInterval(), 100);
        ASSERT_TRUE(vxtest::waitUntil(
            [&] {
                return listener.peers() == QStringList({ "7", "8" });
            },
            3000))
            << qPrintable(listener.peers().join(','));
    }
    // Leaving programs say goodbye and are removed at once.
    ASSERT_TRUE(vxtest::waitUntil([&] { return left.size() == 3; }, 3000));
    EXPECT_TRUE(listener.peers().isEmpty());
}

TEST(MessengerWire, FrameReaderTable)
{
    const QByteArray valid = encodeMessengerFrame({ quint32(MessengerMessage::CopyData), 3, 4, "abc" });
    struct Case {
        const char* name;
        QByteArray bytes;
        FrameStatus status;
    } cases[] = {
        { "empty", {}, FrameStatus::NeedMore },
        { "magic only", "VXM1", FrameStatus::NeedMore },
        { "bad magic", "VXM2", FrameStatus::Malformed },
        { "bad first byte", "X", FrameStatus::Malformed },
        { "header without data", valid.left(20), FrameStatus::NeedMore },
        { "whole", valid, FrameStatus::Frame },
        { "unknown message", rawFrame(7, 0, 0, 0, {}), FrameStatus::Malformed },
        { "oversized", rawFrame(6, 0, 0, kMaxMessengerData + 1, {}), FrameStatus::Malformed },
        { "largest", rawFrame(6, 0, 0, kMaxMessengerData, {}), FrameStatus::NeedMore },
        { "data on heartbeat", rawFrame(1, 0, 0, 1, "x"), FrameStatus::Malformed },
    };
    for (auto& c : cases) {
        QByteArray buffer = c.bytes;
        MessengerFrame frame;
        EXPECT_EQ(takeMessengerFrame(buffer, frame), c.status) << c.name;
    }
    QByteArray two = valid + valid;
    MessengerFrame frame;
    ASSERT_EQ(takeMessengerFrame(two, frame), FrameStatus::Frame);
    EXPECT_EQ(frame.data, "abc");
    EXPECT_EQ(frame.wParam, 3);
    EXPECT_EQ(frame.lParam, 4);
    EXPECT_EQ(two, valid);
}
