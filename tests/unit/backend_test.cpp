// The session backend against a scripted in-memory channel that plays the Python side.

#include "render/mivo_app.h"
#include "backend/mivo_app_errors_handler.h"
#include "backend/mivo_backend.h"
#include "backend/session_texts.h"
#include "models/control_error.h"
#include "protocol/message_bodies.h"
#include "support/json_value.h"
#include "support/log_capture.h"
#include "support/scripted_channel.h"
#include "transport/data_channel.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a message from an action and its payload written as JSON text.
Message message(MessageAction action, const char *payload)
{
    return Message{action, jsonMap(payload)};
}

// The fixture is a backend wired to a scripted channel, a fake clock, a boot status object and a
// list of printed lines.
class BackendTest : public ::testing::Test {
protected:
    // The script is shared with the channel builder, so it records sent packets and connection
    // counts across reconnects.
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    ObservableBootStatus status;
    // The fake clock. Advancing it makes time-outs expire without real waiting.
    qint64 clockMs = 100000;
    QStringList printed;
    std::unique_ptr<MivoBackend> backend;

    // The tweak runs after the defaults, so a test can override any option before the backend is
    // built.
    void make(const std::function<void(MivoAppOptions &)> &tweak = {})
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("http://127.0.0.1:8550/app/");
        o.channelBuilder = scriptedChannelBuilder(script);
        o.bootStatus = &status;
        o.clock = [this] { return clockMs; };
        o.printOutput = [this](const QString &line) { printed.append(line); };
        if (tweak)
            tweak(o);
        backend = std::make_unique<MivoBackend>(o);
    }

    // The channel of the latest connection. It changes after each reconnect.
    ScriptedChannel *channel() const { return script->current; }

    // Page size and first route: the backend connects and registers.
    void startSession()
    {
        // The route is set before the size, because registration waits for the first page size.
        backend->onRouteUpdated("/");
        backend->updatePageSize(QSizeF(800, 600));
        // Connecting is asynchronous, so the fixture waits up to two seconds for the registration
        // to appear.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !script->sentOf(MessageAction::registerClient).empty(); }, 2000));
    }

    // The default reply carries no session id, an empty patch and no error.
    void respond(const char *payload = R"({"session_id": null, "page_patch": {}, "error": null})")
    {
        channel()->deliver(message(MessageAction::registerClient, payload));
    }

    // After this the session is registered and the sent list is empty, so later checks see only
    // the test's own messages.
    void ready()
    {
        make();
        startSession();
        respond();
        script->sent.clear();
    }
};

TEST_F(BackendTest, RegistersOnlyAfterTheFirstPageSize)
{
    make();
    backend->onRouteUpdated("/");
    QTest::qWait(10);
    // With a route but no page size, no connection is even attempted.
    EXPECT_EQ(script->connects, 0);

    backend->updatePageSize(QSizeF(800, 600));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !script->sentOf(MessageAction::registerClient).empty(); }, 2000));
    const RegisterClientRequestBody body =
        RegisterClientRequestBody::fromJson(script->sentOf(MessageAction::registerClient)[0].payload);
    // The page name is taken from the page URL's path "/app/".
    EXPECT_EQ(body.pageName, "app");
    EXPECT_EQ(body.page.value("route"), "/");
    EXPECT_EQ(body.page.value("platform"), "linux");
    EXPECT_EQ(body.page.value("width"), Value(800.0));
    EXPECT_EQ(body.page.value("height"), Value(600.0));
    EXPECT_EQ(body.page.value("multi_view"), Value(false));
    EXPECT_TRUE(body.page.contains("media"));
    EXPECT_EQ(body.page.value("window"), Value(ValueMap()));
    // Sizes travel as doubles and the window starts as an empty map.
    EXPECT_EQ(script->sentMessages().front().action, MessageAction::registerClient)
        << "the registration goes first; the size update waits in the queue";
}

// Updates and events made before the registration reply are queued. After the reply they are sent
// once, in order, behind the size update.
TEST_F(BackendTest, QueuedUpdatesFollowTheRegistrationInOrderOnce)
{
    make();
    startSession();
    backend->updateControl(1, jsonMap(R"({"a": 1})"));
    backend->triggerControlEventById(1, "x", Value(1));
    // Only the registration has gone out so far.
    EXPECT_EQ(script->sentMessages().size(), 1u);
    EXPECT_FALSE(status.value().ready);

    respond(R"({"session_id": "s", "page_patch": {"title": "T", "views": [{"_c": "View", "_i": 3}]}, "error": ""})");

    const std::vector<Message> sent = script->sentMessages();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].action, MessageAction::updateControl);
    // The page size from startSession is the first queued update to be sent.
    EXPECT_EQ(sent[1].payload.value("props"), json(R"({"width": 800.0, "height": 600.0})"));
    EXPECT_EQ(sent[2].payload.value("props"), json(R"({"a": 1})"));
    EXPECT_EQ(sent[3].action, MessageAction::controlEvent);
    EXPECT_EQ(backend->queuedMessageCount(), 0);
    EXPECT_EQ(backend->page()->value("title"), "T");
    EXPECT_NE(backend->findControl(3), nullptr);
    // After the reply the page patch has been applied and the status shows ready.
    EXPECT_EQ(status.value(), (BootStatus{BootStage::startingUp, std::nullopt, true}));
}

// A change that does not alter the session leaves a status set by another writer untouched.
TEST_F(BackendTest, AnUnchangedSessionLeavesOtherWritersStatusAlone)
{
    make();
    startSession();
    // The embedded program ended with its error screen while the session was still loading.
    const BootStatus programError{BootStage::startingUp, QString("Traceback: boom"), false};
    status.setValue(programError);
    backend->updatePageSize(QSizeF(640, 480)); // a resize changes nothing the overlay shows
    EXPECT_EQ(status.value(), programError);
    respond(); // the session really changes: now it speaks
    EXPECT_TRUE(status.value().ready);
}

// A refused registration or a crash puts a formatted error in the status.
TEST_F(BackendTest, RefusedRegistrationAndCrashesShowFormattedErrors)
{
    make();
    startSession();
    respond(R"({"session_id": null, "page_patch": {}, "error": "No such app"})");
    EXPECT_EQ(status.value().message, QString("The application encountered an error: No such app"));
    EXPECT_FALSE(status.value().ready);

    channel()->deliver(message(MessageAction::sessionCrashed, R"({"message": "Traceback\nValueError: x"})"));
    // The first line becomes the message, and the rest follows as details after a blank line.
    EXPECT_EQ(status.value().message, QString("The application encountered an error: Traceback\n\nValueError: x"));
}

// The first line of the text is the message and the remaining lines are the details, with trailing
// whitespace trimmed. A template fills {message} and {details}. An empty details value drops its
// line, and \r\n becomes \n. Placeholders inside the text itself are not expanded.
TEST(SessionTexts, FatalErrorFormatting)
{
    struct Case {
        QString text;
        std::optional<QString> tmpl;
        QString expected;
    } cases[] = {
        {"", std::nullopt, ""},
        {"one line", std::nullopt, "The application encountered an error: one line"},
        {"first\nsecond\nthird  \n", std::nullopt, "The application encountered an error: first\n\nsecond\nthird"},
        {"boom", QString("Oops: {message}\r\n\r\n{details}\nBye"), "Oops: boom\nBye"},
        {"a\r\nb", QString("{details} / {message}"), "b / a"},
        {"has {details} inside", std::nullopt, "The application encountered an error: has {details} inside"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatFatalError(c.text, c.tmpl), c.expected) << c.text.toStdString();
}

// The page name is the URL path without its leading slash and last segment. A URL with no path
// gives an empty name.
TEST(SessionTexts, PageNames)
{
    EXPECT_EQ(pageNameOf(QUrl("http://h:1/app/")), "app");
    EXPECT_EQ(pageNameOf(QUrl("http://h:1/a/b/c")), "a/b");
    EXPECT_EQ(pageNameOf(QUrl("http://h:1")), "");
    EXPECT_EQ(pageNameOf(QUrl("tcp://h:1")), "");
}

// Control 1 is the page. A failing operation stops the rest of its patch, but earlier operations
// stay applied and later patches still work.
TEST_F(BackendTest, PatchesFindTheirControlAndFailAlone)
{
    ready();
    LogCapture log;
    channel()->deliver(message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "title", "A"]]})"));
    EXPECT_EQ(backend->page()->value("title"), "A");

    log.clear();
    channel()->deliver(message(MessageAction::patchControl, R"({"id": 999, "patch": [[0], [0, 0, "title", "B"]]})"));
    // A patch for an unknown id is skipped without logging an apply error.
    EXPECT_FALSE(log.lines().join('\n').contains("applyPatch")) << "an unknown id is ignored";

    channel()->deliver(
        message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "title", "C"], [9, 0], [0, 0, "x", 1]]})"));
    EXPECT_EQ(backend->page()->value("title"), "C") << "operations before the failure stay";
    EXPECT_TRUE(backend->page()->value("x").isNull()) << "operations after it do not run";

    channel()->deliver(message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "title", "D"]]})"));
    EXPECT_EQ(backend->page()->value("title"), "D") << "the session goes on";
}

// Going by these frames and the data channel test, the first byte is the packet type: 0 for a
// message and 1 for a data channel frame with a 4-byte id. "0101" is only two bytes, so it is
// logged as malformed.
TEST_F(BackendTest, MalformedPacketsAreDroppedWithTheirLogLines)
{
    ready();
    LogCapture log;
    channel()->deliver(QByteArray());
    channel()->deliver(QByteArray::fromHex("0101"));
    channel()->deliver(QByteArray::fromHex("07ff"));
    channel()->deliver(QByteArray::fromHex("00c1"));          // not MessagePack
    channel()->deliver(QByteArray::fromHex("0092"));          // truncated list
    channel()->deliver(encodeMessagePacket(Message{MessageAction::patchControl, jsonMap(R"({"id": "x"})")}));
    channel()->deliver(QByteArray::fromHex("01ffffffff00"));   // frame for an unknown data channel
    EXPECT_TRUE(log.contains("Dropping empty packet"));
    EXPECT_TRUE(log.contains("Dropping malformed data channel frame (len=2)"));
    EXPECT_TRUE(log.contains("Dropping packet with unknown type byte 0x7"));
    // After all the dropped packets the session still applies a valid patch.
    channel()->deliver(message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "title", "ok"]]})"));
    EXPECT_EQ(backend->page()->value("title"), "ok");
}

// Every method call gets exactly one answer. An unknown control gets an error at once. A call with
// timeout 0 and no listener gets a time-out error. A listener's reply carries its result.
TEST_F(BackendTest, MethodCallsAreAnsweredExactlyOnce)
{
    ready();
    auto answers = [this] { return script->sentOf(MessageAction::invokeControlMethod); };

    channel()->deliver(message(MessageAction::invokeControlMethod,
                               R"({"control_id": 77, "call_id": "c1", "name": "focus", "args": null})"));
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(answers()[0].payload.value("error"), "Calling focus method of inexistent control: 77");
    EXPECT_EQ(answers()[0].payload.value("call_id"), "c1");

    channel()->deliver(message(MessageAction::invokeControlMethod,
                               R"({"control_id": 2, "call_id": "c2", "name": "focus", "args": null, "timeout": 0})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers().size() == 2; }, 2000));
    EXPECT_EQ(answers()[1].payload.value("error"), "Timeout waiting for invoke method listener for Window(2).focus");
    EXPECT_TRUE(answers()[1].payload.value("result").isNull());

    backend->findControl(2)->addInvokeMethodListener(
        [](const QString &, const Value &args, MethodReply reply) { reply.resolve(args); });
    channel()->deliver(message(MessageAction::invokeControlMethod,
                               R"({"control_id": 2, "call_id": "c3", "name": "get", "args": {"k": 1}})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers().size() == 3; }, 2000));
    EXPECT_EQ(answers()[2].payload.value("result"), json(R"({"k": 1})"));
    EXPECT_TRUE(answers()[2].payload.value("error").isNull());
    // The short wait confirms that no late second answer follows.
    QTest::qWait(20);
    EXPECT_EQ(answers().size(), 3u);
}

// The trailing line end is stripped, and stderr text gets a "[stderr] " prefix. A null is_stderr
// counts as stdout.
TEST_F(BackendTest, PythonOutputIsPrintedWithoutItsLineEnd)
{
    ready();
    channel()->deliver(message(MessageAction::pythonOutput, R"({"text": "oops\n", "is_stderr": true})"));
    channel()->deliver(message(MessageAction::pythonOutput, R"({"text": "hello", "is_stderr": null})"));
    EXPECT_EQ(printed, (QStringList{"[stderr] oops", "hello"}));
}

// A nested backend passes its output to its host as a "python_output" event targeted at its own
// control id, instead of printing it.
TEST_F(BackendTest, NestedApplicationsReportOutputToTheirHost)
{
    ready();
    auto nestedScript = std::make_shared<ScriptedChannel::Script>();
    MivoAppOptions o;
    o.pageUrl = "embedded:5";
    o.controlId = 5;
    o.channelBuilder = scriptedChannelBuilder(nestedScript);
    o.printOutput = [this](const QString &line) { printed.append(line); };
    auto nested = std::make_unique<MivoBackend>(o, backend.get());
    nested->onRouteUpdated("/");
    nested->updatePageSize(QSizeF(10, 10));
    // Waits until the nested channel is connected before delivering to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nestedScript->current && nestedScript->current->isConnected(); }, 2000));

    nestedScript->current->deliver(message(MessageAction::pythonOutput, R"({"text": "hi", "is_stderr": false})"));
    EXPECT_TRUE(printed.isEmpty());
    const std::vector<Message> events = script->sentOf(MessageAction::controlEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Value(events[0].payload),
              json(R"({"target": 5, "name": "python_output", "data": {"text": "hi", "is_stderr": false}})"));

    // Once the host is gone, the nested output is neither printed nor forwarded.
    backend.reset(); // the host session goes away first
    nestedScript->current->deliver(message(MessageAction::pythonOutput, R"({"text": "late", "is_stderr": false})"));
    EXPECT_TRUE(printed.isEmpty());
}

// An inner MivoApp built with an outer one uses the outer backend as parent. Errors set on its
// handler reach the host as an "error" event targeted at its control id.
TEST_F(BackendTest, ApplicationRootsRelayTheErrorsHandler)
{
    MivoAppOptions outerOptions;
    outerOptions.pageUrl = "http://127.0.0.1:1/";
    outerOptions.channelBuilder = scriptedChannelBuilder(script);
    MivoApp outer(outerOptions);
    MivoBackend *host = outer.backend();
    host->onRouteUpdated("/");
    host->updatePageSize(QSizeF(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return channel() && channel()->isConnected(); }, 2000));
    respond();
    // Clears the outer session's start-up traffic so only the relayed event remains.
    script->sent.clear();

    MivoAppErrorsHandler errors;
    MivoAppOptions innerOptions;
    innerOptions.pageUrl = "embedded:9";
    innerOptions.controlId = 9;
    innerOptions.errorsHandler = &errors;
    innerOptions.channelBuilder = scriptedChannelBuilder(std::make_shared<ScriptedChannel::Script>());
    MivoApp inner(innerOptions, &outer);
    EXPECT_EQ(inner.backend()->parentBackend(), host);
    EXPECT_EQ(MivoApp::backendOf(&inner), inner.backend());

    errors.setError("lost it");
    const std::vector<Message> events = script->sentOf(MessageAction::controlEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Value(events[0].payload), json(R"({"target": 9, "name": "error", "data": "lost it"})"));
}

// The window's "event" is sent only while its on_event property is true.
TEST_F(BackendTest, SubscribedEventsNeedTheirFlag)
{
    ready();
    Control *window = backend->findControl(2);
    backend->triggerControlEvent(*window, "event", json(R"({"type": "x"})"));
    EXPECT_TRUE(script->sentMessages().empty());
    backend->updateControl(2, jsonMap(R"({"on_event": true})"), false, false);
    backend->triggerControlEvent(*window, "event", json(R"({"type": "x"})"));
    ASSERT_EQ(script->sentMessages().size(), 1u);
    EXPECT_EQ(script->sentMessages()[0].payload.value("name"), "event");
}

// The window state reader is merged into the window control's properties. A later resize sends
// three messages: the resize event on the page second and the window update third.
TEST_F(BackendTest, PageSizeReportsMergeTheWindowState)
{
    make();
    WindowState state;
    state.width = 1024;
    state.focused = true;
    backend->setWindowStateReader([&] { return state; });
    startSession();
    respond();
    EXPECT_EQ(backend->findControl(2)->value("width"), Value(1024.0));
    EXPECT_EQ(backend->findControl(2)->value("focused"), Value(true));

    script->sent.clear();
    backend->updatePageSize(QSizeF(640, 480));
    const std::vector<Message> sent = script->sentMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Value(sent[1].payload), json(R"({"target": 1, "name": "resize", "data": {"width": 640.0, "height": 480.0}})"));
    EXPECT_EQ(sent[2].payload.value("id"), Value(2));
}

// The page's platform property sets backend->platform() and emits changed once. An unknown name
// falls back to Linux.
TEST_F(BackendTest, PagePlatformIsFollowed)
{
    ready();
    QSignalSpy spy(backend.get(), &MivoBackend::changed);
    channel()->deliver(message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "platform", "macOS"]]})"));
    EXPECT_EQ(backend->platform(), TargetPlatform::MacOS);
    EXPECT_EQ(spy.count(), 1);
    channel()->deliver(message(MessageAction::patchControl, R"({"id": 1, "patch": [[0], [0, 0, "platform", "amiga"]]})"));
    EXPECT_EQ(backend->platform(), TargetPlatform::Linux);
}

// ---- reconnecting ------------------------------------------------------------------------------

TEST_F(BackendTest, AReconnectKeepsQueuedMessagesAndSendsThemOnce)
{
    // A 1 ms interval keeps the reconnect fast.
    make([](MivoAppOptions &o) { o.reconnectIntervalMs = 1; });
    startSession();
    respond();
    channel()->drop();
    // While reconnecting, the backend is loading and shows "Loading...". The status is not ready
    // but carries no error.
    EXPECT_TRUE(backend->isLoading());
    EXPECT_EQ(backend->error(), "Loading...");
    EXPECT_FALSE(status.value().ready);
    EXPECT_FALSE(status.value().message.has_value()) << "loading is not an error";

    backend->updateControl(1, jsonMap(R"({"value": "typed while away"})"));
    // The update made while disconnected waits in the queue until the second registration.
    ASSERT_TRUE(QTest::qWaitFor([this] { return script->sentOf(MessageAction::registerClient).size() == 2; }, 2000));
    respond();
    respond(); // a second response must not send the queue again
    int copies = 0;
    for (const Message &m : script->sentOf(MessageAction::updateControl))
        copies += m.payload.value("props") == json(R"({"value": "typed while away"})");
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(status.value().ready);
}

TEST_F(BackendTest, TheConnectingLineNamesThePageAddressAsGiven)
{
    // A bridge port is a small number: the address must not read as an IPv4 host ("0.0.0.7").
    for (const QString url : {"lumobridge://7", "lumobridge://65536", "tcp://127.0.0.1:8550"}) {
        script = std::make_shared<ScriptedChannel::Script>();
        make([&](MivoAppOptions &o) { o.pageUrl = url; });
        LogCapture log;
        startSession();
        EXPECT_TRUE(log.contains("Connecting to Mivo backend " + url + "...")) << log.lines().join('\n').toStdString();
    }
}

// Remote peers double the delay after each failure, 3, 6, 12, 24 ms, while local peers keep the
// default interval. A successful reply resets the delay to 0.
TEST_F(BackendTest, RemotePeersBackOffLocalPeersRetryAtTheirInterval)
{
    for (bool local : {false, true}) {
        script = std::make_shared<ScriptedChannel::Script>();
        script->local = local;
        script->defaultIntervalMs = 3;
        script->failuresLeft = 4;
        make();
        LogCapture log;
        startSession();
        QStringList delays = log.lines().filter("Reconnect in ");
        const QStringList expected = local ? QStringList{"3", "3", "3", "3"} : QStringList{"3", "6", "12", "24"};
        ASSERT_EQ(delays.size(), expected.size()) << (local ? "local" : "remote");
        for (qsizetype i = 0; i < delays.size(); ++i)
            EXPECT_EQ(delays[i], "Reconnect in " + expected[i] + " milliseconds");
        respond();
        EXPECT_EQ(backend->reconnectDelayMs(), 0);
    }
}

TEST_F(BackendTest, BackOffIsCapped)
{
    script->local = false;
    script->defaultIntervalMs = 4;
    script->failuresLeft = 6;
    // With a 4 ms start the delays run 4, 8, then the cap: 16 and above are cut to 10.
    make([](MivoAppOptions &o) { o.maxReconnectDelayMs = 10; });
    LogCapture log;
    startSession();
    EXPECT_EQ(log.lines().filter("Reconnect in ").last(), "Reconnect in 10 milliseconds");
}

// Retries stop once the fake clock has moved past reconnectTimeoutMs since they began. The last
// error then goes to the errors handler.
TEST_F(BackendTest, GivesUpAfterTheReconnectTimeout)
{
    MivoAppErrorsHandler errors;
    script->failuresLeft = 1000;
    make([&](MivoAppOptions &o) {
        o.reconnectIntervalMs = 1;
        o.reconnectTimeoutMs = 5000;
        o.errorsHandler = &errors;
        o.pageUrl = "/tmp/some.sock";
    });
    backend->onRouteUpdated("/");
    backend->updatePageSize(QSizeF(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return script->connects >= 3; }, 2000));
    EXPECT_EQ(backend->error(), "") << "a socket path shows no loading text";
    // Advancing the fake clock by the whole time-out ends the retries without waiting in real
    // time.
    clockMs += 5000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.error().isEmpty(); }, 2000));
    EXPECT_EQ(errors.error(), "Connection refused");
    const int attempts = script->connects;
    QTest::qWait(30);
    EXPECT_EQ(script->connects, attempts) << "no attempt after the time-out";
}

// dispose closes the channel and no further connection is attempted.
TEST_F(BackendTest, DisposeStopsReconnecting)
{
    make([](MivoAppOptions &o) { o.reconnectIntervalMs = 1; });
    startSession();
    respond();
    ScriptedChannel *c = channel();
    backend->dispose();
    EXPECT_FALSE(c->isConnected());
    const int attempts = script->connects;
    QTest::qWait(20);
    EXPECT_EQ(script->connects, attempts);
}

// ---- data channels -----------------------------------------------------------------------------

TEST_F(BackendTest, DataChannelsAreMultiplexedIntoThePacketStream)
{
    // Channel ids start at 1, increase and are never reused. A frame is byte 1, the id as 4
    // little-endian bytes, then the payload.
    ready();
    std::unique_ptr<DataChannel> first = backend->openDataChannel();
    EXPECT_EQ(first->id(), 1u);
    first->close();
    std::unique_ptr<DataChannel> second = backend->openDataChannel();
    EXPECT_EQ(second->id(), 2u) << "ids are not reused";
    // A closed channel refuses to send.
    EXPECT_FALSE(first->send("x"));

    EXPECT_TRUE(second->send("abc"));
    ASSERT_EQ(script->sent.size(), 1u);
    // Worked example: id 2 is written as 02 00 00 00 after the type byte 01.
    EXPECT_EQ(script->sent[0], QByteArray::fromHex("0102000000") + "abc");

    QSignalSpy received(second.get(), &DataChannel::messageReceived);
    channel()->deliver(QByteArray::fromHex("0102000000") + "frame");
    // A frame for the closed channel 1 is dropped, so only the "frame" payload arrives.
    channel()->deliver(QByteArray::fromHex("0101000000") + "closed one");
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received[0][0].toByteArray(), "frame");

    // Destroying the owner's pointer closes the channel and removes it from the multiplexer.
    second.reset(); // the owner went away: the channel closed itself and left the mux
    std::unique_ptr<DataChannel> third = backend->openDataChannel();
    EXPECT_EQ(third->id(), 3u);
    QSignalSpy thirdReceived(third.get(), &DataChannel::messageReceived);
    channel()->deliver(QByteArray::fromHex("0102000000") + "late");
    channel()->deliver(QByteArray::fromHex("0103000000") + "for the third");
    ASSERT_EQ(thirdReceived.count(), 1) << "a frame of the gone channel reaches nobody";
    EXPECT_EQ(thirdReceived[0][0].toByteArray(), "for the third");
    EXPECT_TRUE(backend->error().isEmpty()) << "the session goes on";
}

} // namespace
