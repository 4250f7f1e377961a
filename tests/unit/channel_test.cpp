// Backend channels on real loopback sockets, and whole sessions against a test peer.

#include "backend/mivo_backend.h"
#include "support/json_value.h"
#include "support/log_capture.h"
#include "support/test_peer.h"
#include "transport/backend_channel_factory.h"
#include "transport/browser_backend_channel.h"
#include "transport/data_channel.h"
#include "transport/mock_backend_channel.h"
#include "transport/private_host.h"
#include "transport/socket_backend_channel.h"
#include "transport/web_socket_backend_channel.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a channel reported to its backend.
struct Events {
    std::vector<QByteArray> packets;
    // Tests check that this stays 0 when the channel closes itself or never connects.
    int disconnects = 0;
    int connected = 0;
    QStringList failures;

    // The handlers capture this pointer, so Events must outlive the channel that holds them; every
    // test declares ev before its channel for that reason.
    MivoBackendChannel::DisconnectHandler onDisconnect()
    {
        return [this] { ++disconnects; };
    }
    MivoBackendChannel::MessageHandler onMessage()
    {
        return [this](const QByteArray &p) { packets.push_back(p); };
    }
    void connect(MivoBackendChannel &channel)
    {
        channel.connect([this] { ++connected; }, [this](const QString &e) { failures.append(e); });
    }
    // Waits up to 5 s for either outcome. It returns true only if the connect callback ran, so a
    // reported failure ends the wait early with false.
    bool waitConnected() const
    {
        return QTest::qWaitFor([this] { return connected > 0 || !failures.isEmpty(); }, 5000) && connected > 0;
    }
};

// Loopback and the 10, 172.16 to 172.31 and 192.168 ranges count as private, and so do IPv6
// loopback and link-local addresses. The neighbours 172.32 and 192.169 do not. An IPv4-mapped IPv6
// form of a private IPv4 address is also private.
TEST(PrivateHost, AddressTable)
{
    const struct {
        const char *address;
        bool isPrivate;
    } cases[] = {
        {"127.0.0.1", true},     {"127.255.1.2", true},  {"10.1.2.3", true},       {"172.16.0.1", true},
        {"172.31.255.255", true}, {"172.32.0.1", false}, {"192.168.4.5", true},    {"192.169.0.1", false},
        {"8.8.8.8", false},      {"::1", true},          {"fe80::1", true},        {"2001:db8::1", false},
        {"::ffff:192.168.0.1", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPrivateAddress(QHostAddress(QString(c.address))), c.isPrivate) << c.address;
}

// http maps to ws and https to wss, and user, host and port are kept. "ws" is appended to the page
// path as if it were a directory, so "/" and an empty path both give "/ws", and "/a/b" gives
// "/a/b/ws".
TEST(WebSocketChannel, EndpointFromThePageAddress)
{
    const struct {
        const char *page;
        const char *endpoint;
    } cases[] = {
        {"http://localhost:8550", "ws://localhost:8550/ws"},
        {"http://localhost:8550/", "ws://localhost:8550/ws"},
        {"http://localhost:8550/app/", "ws://localhost:8550/app/ws"},
        {"https://example.com/a/b", "wss://example.com/a/b/ws"},
        {"https://user@example.com:9/x", "wss://user@example.com:9/x/ws"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MivoWebSocketBackendChannel::endpointFor(QUrl(c.page)).toString(), c.endpoint) << c.page;
}

// With the browser flag set, an http address gives the JavaScript channel instead of a WebSocket
// one. A plain path is taken as a Unix socket, and it counts as a local connection.
TEST(ChannelFactory, PicksTheKindByAddress)
{
    auto make = [](const char *address, bool browser = false) {
        return std::unique_ptr<MivoBackendChannel>(createBackendChannel(address, browser, [] {}, [](const QByteArray &) {}));
    };
    EXPECT_NE(dynamic_cast<MivoJavaScriptBackendChannel *>(make("http://x", true).get()), nullptr);
    EXPECT_NE(dynamic_cast<MivoWebSocketBackendChannel *>(make("http://x").get()), nullptr);
    EXPECT_NE(dynamic_cast<MivoWebSocketBackendChannel *>(make("https://x").get()), nullptr);
    EXPECT_NE(dynamic_cast<MivoMockBackendChannel *>(make("mock").get()), nullptr);
    auto tcp = make("tcp://127.0.0.1:1");
    ASSERT_NE(dynamic_cast<MivoSocketBackendChannel *>(tcp.get()), nullptr);
    EXPECT_TRUE(static_cast<MivoSocketBackendChannel *>(tcp.get())->isTcp());
    auto unixSocket = make("/tmp/app.sock");
    ASSERT_NE(dynamic_cast<MivoSocketBackendChannel *>(unixSocket.get()), nullptr);
    EXPECT_FALSE(static_cast<MivoSocketBackendChannel *>(unixSocket.get())->isTcp());
    EXPECT_TRUE(unixSocket->isLocalConnection()) << "a socket path counts as local";
    // Socket channels report a default reconnect interval of 200 ms, for TCP as well as for Unix
    // sockets.
    EXPECT_EQ(unixSocket->defaultReconnectIntervalMs(), 200);
}

// Uses a real TCP peer. It checks framing in both directions, and that losing the peer partway
// through a frame gives exactly one disconnect and no partial packet.
TEST(SocketChannel, TcpFramesBothWaysAndReportsThePeerClosingMidFrame)
{
    TestPeer peer(TestPeer::Kind::Tcp);
    ASSERT_TRUE(peer.listen());
    Events ev;
    MivoSocketBackendChannel channel(QStringLiteral("tcp://127.0.0.1:%1").arg(peer.port()), ev.onDisconnect(),
                                     ev.onMessage());
    ev.connect(channel);
    ASSERT_TRUE(ev.waitConnected()) << ev.failures.join(", ").toStdString();
    EXPECT_TRUE(channel.isLocalConnection());
    EXPECT_EQ(channel.defaultReconnectIntervalMs(), 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasClient(); }, 5000));

    // Two packets in one write, then one split over two writes.
    peer.writeRaw(PacketFrameReader::frame("one") + PacketFrameReader::frame("two") + QByteArray::fromHex("0500"));
    // The trailing bytes of the first write begin the third frame, and the next write completes
    // it, so the reader has to keep partial input between reads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ev.packets.size() == 2; }, 5000));
    peer.writeRaw(QByteArray::fromHex("0000") + "three");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ev.packets.size() == 3; }, 5000));
    EXPECT_EQ(ev.packets, (std::vector<QByteArray>{"one", "two", "three"}));

    // The peer receives exactly the bytes that encodeDataFramePacket produced, so send adds no
    // further framing of its own here.
    channel.send(encodeDataFramePacket(4, "up"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.dataFrames.empty(); }, 5000));
    EXPECT_EQ(peer.dataFrames[0], encodeDataFramePacket(4, "up"));

    LogCapture log;
    // An incomplete frame arrives, and then the peer goes away; the buffered bytes are discarded
    // instead of being delivered.
    peer.writeRaw(QByteArray::fromHex("10000000") + "half");
    peer.dropClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ev.disconnects > 0; }, 5000));
    // A short extra wait gives a second disconnect report time to arrive before the count is
    // checked.
    QTest::qWait(20);
    EXPECT_EQ(ev.disconnects, 1);
    EXPECT_EQ(ev.packets.size(), 3u) << "the half frame is not delivered";
    EXPECT_TRUE(log.contains("Server disconnected."));
}

TEST(SocketChannel, AnOversizedLengthDropsTheConnection)
{
    TestPeer peer(TestPeer::Kind::Tcp);
    ASSERT_TRUE(peer.listen());
    Events ev;
    MivoSocketBackendChannel channel(QStringLiteral("tcp://127.0.0.1:%1").arg(peer.port()), ev.onDisconnect(),
                                     ev.onMessage());
    LogCapture log;
    ev.connect(channel);
    ASSERT_TRUE(ev.waitConnected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasClient(); }, 5000));
    peer.writeRaw(QByteArray::fromHex("ffffffff") + QByteArray(64, 'x')); // 4 GB announced
    // The announced length alone ends the connection. None of the 64 bytes that follow is
    // delivered, and the log names the length and the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ev.disconnects > 0; }, 5000));
    EXPECT_TRUE(ev.packets.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Frame length 4294967295 exceeds the limit of %1 bytes; dropping the connection.")
                                 .arg(PacketFrameReader::kDefaultMaxFrameBytes)));
}

TEST(SocketChannel, FailsToConnectWhenNobodyListens)
{
    // The probe server closes at the end of the block, which leaves a local port with no listener.
    quint16 port;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Events ev;
    MivoSocketBackendChannel channel(QStringLiteral("tcp://127.0.0.1:%1").arg(port), ev.onDisconnect(), ev.onMessage());
    ev.connect(channel);
    EXPECT_FALSE(ev.waitConnected());
    // A connection that never opened is reported once through the failure callback and never
    // through the disconnect handler.
    EXPECT_EQ(ev.failures.size(), 1);
    EXPECT_EQ(ev.disconnects, 0);
}

TEST(SocketChannel, UnixDomainSocketAtAPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("app.sock");
    TestPeer peer(TestPeer::Kind::Unix);
    ASSERT_TRUE(peer.listen(0, path));
    Events ev;
    // The address is a bare file path, which this constructor treats as a Unix domain socket.
    MivoSocketBackendChannel channel(path, ev.onDisconnect(), ev.onMessage());
    ev.connect(channel);
    ASSERT_TRUE(ev.waitConnected()) << ev.failures.join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasClient(); }, 5000));
    peer.writeRaw(PacketFrameReader::frame("hello"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ev.packets.empty(); }, 5000));
    EXPECT_EQ(ev.packets[0], "hello");
    channel.disconnect();
    // The wait gives a disconnect report time to arrive, so that its absence means something.
    QTest::qWait(20);
    EXPECT_EQ(ev.disconnects, 0) << "the channel's own disconnect reports nothing";
}

TEST(WebSocketChannel, BinaryMessagesOnlyAndClosing)
{
    TestPeer peer(TestPeer::Kind::WebSocket);
    ASSERT_TRUE(peer.listen());
    Events ev;
    MivoWebSocketBackendChannel channel(QStringLiteral("http://127.0.0.1:%1/app/").arg(peer.port()), ev.onDisconnect(),
                                        ev.onMessage());
    ev.connect(channel);
    ASSERT_TRUE(ev.waitConnected()) << ev.failures.join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasClient(); }, 5000));
    // The page path "/app/" becomes "/app/ws" on the server, matching endpointFor.
    EXPECT_EQ(peer.requestPath(), "/app/ws");
    EXPECT_TRUE(channel.isLocalConnection());

    LogCapture log;
    // The text message is logged with its type and dropped; the binary message after it is still
    // delivered, so one stray message does not break the stream.
    peer.sendText("not a packet");
    peer.sendPacket("bin");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ev.packets.empty(); }, 5000));
    EXPECT_EQ(ev.packets, std::vector<QByteArray>{"bin"});
    EXPECT_TRUE(log.contains("Unexpected WebSocket message type: String"));

    channel.send(encodeDataFramePacket(1, "x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.dataFrames.empty(); }, 5000));

    // When the peer closes, the channel reports exactly one disconnect and logs that the stream
    // closed.
    peer.dropClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ev.disconnects == 1; }, 5000));
    EXPECT_TRUE(log.contains("WebSocket stream closed"));
}

TEST(WebSocketChannel, ConnectFailureNamesTheWebSocket)
{
    quint16 port;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Events ev;
    MivoWebSocketBackendChannel channel(QStringLiteral("http://127.0.0.1:%1").arg(port), ev.onDisconnect(),
                                        ev.onMessage());
    ev.connect(channel);
    EXPECT_FALSE(ev.waitConnected());
    ASSERT_EQ(ev.failures.size(), 1);
    // The failure text starts with a fixed prefix, so a caller can tell that the WebSocket stage
    // failed.
    EXPECT_TRUE(ev.failures[0].startsWith("WebSocket connect error: ")) << ev.failures[0].toStdString();
}

// ---- whole sessions ----------------------------------------------------------------------------

struct SessionCase {
    const char *name;
    TestPeer::Kind kind;
};

// gtest uses this to print the case name when a parameterised test fails.
void PrintTo(const SessionCase &c, std::ostream *os)
{
    *os << c.name;
}

class SessionOverSocketTest : public ::testing::TestWithParam<SessionCase> {};

// The client starts before the server: it reconnects until the server is there, registers,
// takes the page patch and follows the patches that come after it.
TEST_P(SessionOverSocketTest, ReconnectsUntilTheServerIsThereThenFollowsIt)
{
    const TestPeer::Kind kind = GetParam().kind;
    QTemporaryDir dir;
    // As in the tests above, the probe frees a port that the peer only starts listening on later.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const QString path = dir.filePath("session.sock");
    MivoAppOptions o;
    // The same session under three address forms: a tcp URL, an http page URL, which selects a
    // WebSocket, or a socket file path.
    o.pageUrl = kind == TestPeer::Kind::Tcp         ? QStringLiteral("tcp://127.0.0.1:%1").arg(port)
                : kind == TestPeer::Kind::WebSocket ? QStringLiteral("http://127.0.0.1:%1/").arg(port)
                                                    : path;
    // A short interval and cap keep the retries while the server is absent close together.
    o.reconnectIntervalMs = 20;
    o.maxReconnectDelayMs = 40;
    ObservableBootStatus status;
    o.bootStatus = &status;
    MivoBackend backend(o);
    // The route, the page size and a control update are given before any connection exists. The
    // update comes back further down as the third message the server receives, after
    // registerClient.
    backend.onRouteUpdated("/");
    backend.updatePageSize(QSizeF(300, 200));
    backend.updateControl(1, jsonMap(R"({"queued": 1})"));
    // A positive reconnect delay shows that at least one attempt has already failed, so the server
    // really starts after the client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.reconnectDelayMs() > 0; }, 5000)) << "a first attempt failed";

    TestPeer peer(kind);
    // The peer answers registration with this page patch: a view that holds Text control 4 with
    // value "hi".
    peer.pagePatch = jsonMap(R"({"views": [{"_c": "View", "_i": 3, "controls": [{"_c": "Text", "_i": 4, "value": "hi"}]}]})");
    ASSERT_TRUE(peer.listen(port, path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.value().ready; }, 10000));
    ASSERT_NE(backend.findControl(4), nullptr);
    EXPECT_EQ(backend.findControl(4)->value("value"), "hi");

    // The server sends a patchControl message whose patch uses the same format as applyPatch; here
    // it replaces control 4's value.
    peer.send(Message{MessageAction::patchControl, jsonMap(R"({"id": 4, "patch": [[0], [0, 0, "value", "there"]]})")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.findControl(4)->value("value") == "there"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.messages.size() >= 3; }, 5000));
    EXPECT_EQ(peer.messages[0].action, MessageAction::registerClient);
    EXPECT_EQ(peer.messages[2].payload.value("props"), json(R"({"queued": 1})"));

    // The first data channel opened in this session gets id 1, as the expected
    // encodeDataFramePacket(1, ...) shows.
    std::unique_ptr<DataChannel> data = backend.openDataChannel();
    data->send("frame");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.dataFrames.empty(); }, 5000));
    EXPECT_EQ(peer.dataFrames[0], encodeDataFramePacket(1, "frame"));
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionOverSocketTest,
                         ::testing::Values(SessionCase{"Tcp", TestPeer::Kind::Tcp},
                                           SessionCase{"Unix", TestPeer::Kind::Unix},
                                           SessionCase{"WebSocket", TestPeer::Kind::WebSocket}),
                         [](const ::testing::TestParamInfo<SessionCase> &info) { return std::string(info.param.name); });

TEST(MockChannel, ServesTheDemonstrationPage)
{
    MivoAppOptions o;
    o.pageUrl = "mock";
    // The builder stands in for the default channel construction so the mock can be given a 1 ms
    // connect delay.
    o.channelBuilder = [](MivoBackendChannel::DisconnectHandler d, MivoBackendChannel::MessageHandler m) {
        auto *c = new MivoMockBackendChannel(std::move(d), std::move(m));
        c->setConnectDelayMs(1);
        return c;
    };
    ObservableBootStatus status;
    o.bootStatus = &status;
    MivoBackend backend(o);
    backend.onRouteUpdated("/");
    backend.updatePageSize(QSizeF(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.value().ready; }, 5000));
    // The mock serves its page without any peer: title "Mock page" and an ElevatedButton with id
    // 6.
    EXPECT_EQ(backend.page()->value("title"), "Mock page");
    ASSERT_NE(backend.findControl(6), nullptr);
    EXPECT_EQ(backend.findControl(6)->type(), "ElevatedButton");
}

} // namespace
