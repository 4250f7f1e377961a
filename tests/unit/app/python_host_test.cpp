// The embedded interpreter and its bridges, in this process. The interpreter starts once for the
// whole test program with a small script that executes Python code sent to a control port, so that
// each test can script the Python side.

#include "app/lumo_bridge_backend_channel.h"
#include "app/python_bridge_data_channel.h"
#include "app/python_host.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Bridges the fixture's Python side uses: `control` takes code to exec, `output` carries replies.
struct PythonSide {
    PythonBridge *control = nullptr;
    PythonBridge *output = nullptr;
    QList<QByteArray> received;

    static PythonSide &get()
    {
        static PythonSide side;
        return side;
    }

    PythonSide()
    {
        PythonHost &host = PythonHost::instance();
        control = host.openBridge();
        output = host.openBridge();
        QObject::connect(output, &PythonBridge::messageReceived, [this](const QByteArray &m) { received.append(m); });
        const QString script = QStringLiteral(R"(
import lumo_bridge
OUTPUT = %1
def _run(code):
    try:
        exec(code.decode(), globals())
    except Exception as e:
        lumo_bridge.send_bytes(OUTPUT, b"error:" + repr(e).encode())
lumo_bridge.set_receive_handler(%2, _run)
lumo_bridge.send_bytes(OUTPUT, b"started")
)")
                                   .arg(output->port())
                                   .arg(control->port());
        host.runProgram(QStringLiteral("/nonexistent/app/main.pyc"), {}, script);
        waitFor("started");
    }

    // Waits (with a deadline) until `message` has arrived; true when it did.
    bool waitFor(const QByteArray &message)
    {
        return QTest::qWaitFor([&] { return received.contains(message); }, 20000);
    }

    void exec(const QString &code)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->send(code.toUtf8()); }, 20000));
    }
};

} // namespace

TEST(PythonHost, RunsOnceAndSaysSo)
{
    PythonSide &py = PythonSide::get();
    EXPECT_TRUE(py.received.contains("started"));
    EXPECT_TRUE(PythonHost::instance().isPythonInitialized());
    EXPECT_THROW(PythonHost::instance().runProgram("/x/main.pyc", {}, "pass"), std::logic_error);
}

TEST(PythonHost, MessagesKeepTheirOrderAndSendsNeverWaitForTheInterpreterLock)
{
    PythonSide &py = PythonSide::get();
    std::unique_ptr<PythonBridge> toPython(PythonHost::instance().openBridge());
    EXPECT_FALSE(toPython->send("too early")); // no handler registered for the port yet

    // The Python side registers an echo handler, then holds the interpreter lock inside a C call
    // (PyDLL keeps the lock) until we write to its pipe. Sends made meanwhile must return at once:
    // if one waited for the lock, nothing would ever write to the pipe.
    py.exec(QStringLiteral(R"(
import ctypes, os
def _echo(data):
    lumo_bridge.send_bytes(OUTPUT, b"echo:" + data)
lumo_bridge.set_receive_handler(%1, _echo)
_r, _w = os.pipe()
lumo_bridge.send_bytes(OUTPUT, b"holding:%d" % _w)
ctypes.PyDLL(None).read(_r, ctypes.create_string_buffer(1), 1)
lumo_bridge.send_bytes(OUTPUT, b"released")
)")
                .arg(toPython->port()));
    QByteArray holding;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QByteArray &m : py.received)
                if (m.startsWith("holding:"))
                    holding = m;
            return !holding.isEmpty();
        },
        20000));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(toPython->send(QByteArray::number(i)));
    const int fd = holding.mid(8).toInt();
    ASSERT_EQ(::write(fd, "x", 1), 1);

    ASSERT_TRUE(py.waitFor("echo:99"));
    QList<QByteArray> echoes;
    for (const QByteArray &m : py.received)
        if (m.startsWith("echo:"))
            echoes.append(m.mid(5));
    ASSERT_EQ(echoes.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(echoes[i], QByteArray::number(i));
    EXPECT_TRUE(py.received.contains("released"));

    toPython->close();
    EXPECT_THROW(toPython->send("late"), std::logic_error);
}

TEST(PythonHost, SessionRestartHandlersLearnTheNewPorts)
{
    PythonSide &py = PythonSide::get();
    py.exec(QStringLiteral(R"(
def _restart(ports):
    lumo_bridge.send_bytes(OUTPUT, ("restart:%d:%d" % (ports["protocol"], ports["exit"])).encode())
lumo_bridge.add_session_restart_handler(_restart)
lumo_bridge.send_bytes(OUTPUT, b"restart-ready")
)"));
    ASSERT_TRUE(py.waitFor("restart-ready"));
    PythonHost::instance().announceSessionPorts({{"protocol", 41}, {"exit", 42}});
    EXPECT_TRUE(py.waitFor("restart:41:42"));
}

TEST(LumoBridgeBackendChannel, RefusedPacketsWaitInOrderUntilTheHandlerRegisters)
{
    PythonSide &py = PythonSide::get();
    PythonBridge *bridge = PythonHost::instance().openBridge();
    QList<QByteArray> fromPython;
    LumoBridgeBackendChannel channel(
        bridge, [] {}, [&](const QByteArray &p) { fromPython.append(p); });
    channel.setRetryTiming(5, 20000);
    bool connected = false;
    channel.connect([&] { connected = true; }, [](const QString &) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected; }, 5000));

    for (const char *p : {"p1", "p2", "p3"})
        channel.send(p); // refused: nobody listens on the port yet
    py.exec(QStringLiteral(R"(
def _collect(data):
    lumo_bridge.send_bytes(%1, b"got:" + data)
lumo_bridge.set_receive_handler(%1, _collect)
)")
                .arg(bridge->port()));
    channel.send("p4"); // behind the waiting ones, even if the handler is there by now
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromPython.size() == 4; }, 20000));
    EXPECT_EQ(fromPython, (QList<QByteArray>{"got:p1", "got:p2", "got:p3", "got:p4"}));
    bridge->deleteLater();
}

// The waiting packets go as soon as the handler registers, not at the next retry: the retry
// interval here is longer than the test's deadline.
TEST(LumoBridgeBackendChannel, WaitingPacketsGoWhenTheHandlerRegisters)
{
    PythonSide &py = PythonSide::get();
    PythonBridge *bridge = PythonHost::instance().openBridge();
    QList<QByteArray> fromPython;
    LumoBridgeBackendChannel channel(
        bridge, [] {}, [&](const QByteArray &p) { fromPython.append(p); });
    channel.setRetryTiming(600000, 1200000);
    bool connected = false;
    channel.connect([&] { connected = true; }, [](const QString &) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected; }, 5000));

    channel.send("register"); // refused: nobody listens on the port yet
    py.exec(QStringLiteral(R"(
def _echo(data):
    lumo_bridge.send_bytes(%1, b"got:" + data)
lumo_bridge.set_receive_handler(%1, _echo)
)")
                .arg(bridge->port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fromPython.size() == 1; }, 20000));
    EXPECT_EQ(fromPython.first(), "got:register");
    bridge->deleteLater();
}

TEST(LumoBridgeBackendChannel, APacketNeverAcceptedIsDroppedAndTheNextOneStillTried)
{
    PythonSide &py = PythonSide::get();
    PythonBridge *bridge = PythonHost::instance().openBridge();
    QList<QByteArray> fromPython;
    LumoBridgeBackendChannel channel(
        bridge, [] {}, [&](const QByteArray &p) { fromPython.append(p); });
    channel.setRetryTiming(5, 50);
    channel.connect([] {}, [](const QString &) {});
    LogCapture log;
    channel.send("lost");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return log.contains("PythonBridge send timed out: Python handler never registered."); }, 20000));
    // The next packet gets its own time.
    channel.setRetryTiming(5, 20000);
    channel.send("kept");
    py.exec(QStringLiteral(R"(
lumo_bridge.set_receive_handler(%1, lambda data: lumo_bridge.send_bytes(%1, b"got:" + data))
)")
                .arg(bridge->port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fromPython.isEmpty(); }, 20000));
    EXPECT_EQ(fromPython, QList<QByteArray>{"got:kept"});
    bridge->deleteLater();
}

TEST(LumoBridgeBackendChannel, RefusedPacketsEachCountFromTheirOwnFirstTry)
{
    // A handler that never registers: the packets sent together all time out together, after one
    // time-out, not one time-out per packet.
    std::unique_ptr<PythonBridge> bridge(PythonHost::instance().openBridge());
    LumoBridgeBackendChannel channel(
        bridge.get(), [] {}, [](const QByteArray &) {});
    qint64 now = 1000;
    channel.setClock([&] { return now; });
    channel.setRetryTiming(5, 30000);
    LogCapture log;
    for (const char *p : {"a", "b", "c"})
        channel.send(p);
    now += 10000;
    channel.send("d"); // ten seconds later: its own thirty seconds run from here
    ASSERT_EQ(channel.pendingCount(), 4u);

    now += 20001; // thirty seconds and a bit after the first three
    QTRY_COMPARE_WITH_TIMEOUT(channel.pendingCount(), size_t(1), 5000);
    EXPECT_EQ(log.count("PythonBridge send timed out: Python handler never registered."), 3);
    now += 9999;      // "d" has had 29999 ms
    QTest::qWait(30); // several retry ticks
    EXPECT_EQ(channel.pendingCount(), 1u);
    now += 1;
    QTRY_COMPARE_WITH_TIMEOUT(channel.pendingCount(), size_t(0), 5000);
}

TEST(LumoBridgeBackendChannel, PacketsAboveTheLimitAreDroppedAndTheSessionGoesOn)
{
    std::unique_ptr<PythonBridge> bridge(PythonHost::instance().openBridge());
    QList<QByteArray> received;
    LumoBridgeBackendChannel channel(
        bridge.get(), [] {}, [&](const QByteArray &p) { received.append(p); });
    channel.setMaxIncomingPacketBytes(100);
    bool connected = false;
    channel.connect([&] { connected = true; }, [](const QString &) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected; }, 5000));
    LogCapture log;
    bridge->deliver(QByteArray(101, 'x'));
    bridge->deliver(QByteArray(100, 'y'));
    EXPECT_EQ(received, QList<QByteArray>{QByteArray(100, 'y')});
    EXPECT_TRUE(log.contains("Dropping a packet of 101 bytes from Python: above the limit of 100 bytes."))
        << log.lines().join('\n').toStdString();
}

TEST(PythonBridgeDataChannel, TheIdIsThePortBothSidesUse)
{
    PythonSide &py = PythonSide::get();
    PythonBridgeDataChannelFactory factory;
    std::unique_ptr<DataChannel> a = factory.open();
    std::unique_ptr<DataChannel> b = factory.open();
    EXPECT_NE(a->id(), b->id());
    EXPECT_FALSE(a->send("x")); // open, but nobody on the Python side listens to it yet

    // The Python side knows the channel only by its id: it answers on that port and listens on it.
    QSignalSpy fromPython(a.get(), &DataChannel::messageReceived);
    QSignalSpy toB(b.get(), &DataChannel::messageReceived);
    py.exec(QStringLiteral(R"(
lumo_bridge.set_receive_handler(%1, lambda data: lumo_bridge.send_bytes(%1, b"echo:" + data))
lumo_bridge.send_bytes(%1, b"hello")
)")
                .arg(a->id()));
    QTRY_COMPARE_WITH_TIMEOUT(fromPython.count(), 1, 20000);
    EXPECT_EQ(fromPython.at(0).at(0).toByteArray(), "hello");
    ASSERT_TRUE(a->send("ping"));
    QTRY_COMPARE_WITH_TIMEOUT(fromPython.count(), 2, 20000);
    EXPECT_EQ(fromPython.at(1).at(0).toByteArray(), "echo:ping");
    EXPECT_EQ(toB.count(), 0);

    QSignalSpy closed(a.get(), &DataChannel::closed);
    a->close();
    a->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(a->isClosed());
    EXPECT_FALSE(a->send("x")); // closed: false without touching the bridge
}
