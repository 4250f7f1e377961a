/*
 * Checks the wire format between client and server: a packet's first byte gives its type, a 0 byte
 * being followed by a MessagePack list [action code, payload map] and a 1 byte by a four-byte
 * little-endian channel id and raw bytes. Messages are built from typed bodies through `toMap`,
 * wrapped by `Message::toList`, and serialized by `encodeMessagePacket`, while `decodePacket` and
 * each body's `fromJson` run the reverse path. Every decoding fault is expected to surface as a
 * `ProtocolError` whose text names the faulty part.
 */
#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "protocol/protocol_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Only `ProtocolError` is caught, so any other exception still fails the test instead of being
// compared as text.
std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ProtocolError &e) {
        return e.what();
    }
    return "no error";
}

// Keys come back in the map's iteration order, which the body tests compare against the wire
// order.
std::vector<std::string> keysOf(const ValueMap &m)
{
    std::vector<std::string> keys;
    for (const auto &e : m)
        keys.push_back(e.key.toStdString());
    return keys;
}

// Wraps any value, well-formed or not, in a type-0 packet so that message-shape errors can be
// reached past the MessagePack stage.
QByteArray messagePacket(const Value &list)
{
    QByteArray p(1, '\0');
    p.append(serialize(list));
    return p;
}

} // namespace

TEST(Message, ActionCodesAreTheWireFormat)
{
    const std::pair<MessageAction, int> codes[] = {
        {MessageAction::registerClient, 1}, {MessageAction::patchControl, 2},   {MessageAction::controlEvent, 3},
        {MessageAction::updateControl, 4},  {MessageAction::invokeControlMethod, 5},
        {MessageAction::sessionCrashed, 6}, {MessageAction::pythonOutput, 7},
    };
    for (const auto &[action, code] : codes) {
        EXPECT_EQ(messageActionFromCode(code), action);
        const Message m{action, ValueMap{{"k", code}}};
        EXPECT_EQ(m.toList(), Value(ValueList{code, ValueMap{{"k", code}}}));
        EXPECT_EQ(Message::fromList(m.toList()), m);
    }
    EXPECT_FALSE(messageActionFromCode(0));
    EXPECT_FALSE(messageActionFromCode(8));
}

TEST(Packet, MessagesAndDataFramesRoundTrip)
{
    // Target 5, event "click", with null data.
    const Message m{MessageAction::controlEvent, ControlEventBody{5, "click", Value()}.toMap()};
    const QByteArray packet = encodeMessagePacket(m);
    EXPECT_EQ(packet.at(0), '\0');
    EXPECT_EQ(std::get<Message>(decodePacket(packet)), m);

    // The payload holds a NUL and a 0xff byte and is given an explicit length of 9, so the
    // QByteArray keeps every byte past the NUL.
    const QByteArray frame = encodeDataFramePacket(0x01020304, QByteArray("\x00\xffpayload", 9));
    // Type byte 0x01, then channel 0x01020304 stored lowest byte first.
    EXPECT_EQ(frame.left(5).toHex(), "0104030201"); // channel id little-endian
    EXPECT_EQ(std::get<DataFrame>(decodePacket(frame)), (DataFrame{0x01020304, QByteArray("\x00\xffpayload", 9)}));
    // A frame with an empty payload, five bytes long, still decodes, while the three-byte frame
    // below is rejected.
    EXPECT_EQ(std::get<DataFrame>(decodePacket(encodeDataFramePacket(7, {}))), (DataFrame{7, {}}));
}

TEST(Packet, MalformedPacketsFailWithAClearError)
{
    struct Case {
        QByteArray packet;
        std::string error;
    };
    // The cases follow the order of decoding: packet type, frame length, MessagePack parsing,
    // message shape, action, then payload type.
    const Case cases[] = {
        {QByteArray(), "Empty packet"},
        {QByteArray("\x05", 1), "Unknown packet type: 0x05"},
        {QByteArray("\x01\x01\x02", 3), "Data-channel frame too short: 3 bytes"},
        {QByteArray(1, '\0'), "MessagePack data ends too early"},
        {QByteArray("\x00\xc1", 2), "Invalid MessagePack format"},
        {messagePacket(ValueMap{}), "A message must be a list of two elements: [action, payload]"},
        {messagePacket(ValueList{1}), "A message must be a list of two elements: [action, payload]"},
        {messagePacket(ValueList{9, ValueMap{}}), "Unknown message action: 9"},
        {messagePacket(ValueList{"2", ValueMap{}}), "Message action must be an integer, not string"},
        {messagePacket(ValueList{2, ValueList{}}), "Message payload must be a map, not list"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { decodePacket(c.packet); }), c.error) << c.packet.toHex().toStdString();
}

TEST(MessageBodies, WriteKeysInWireOrderAndReadBack)
{
    const RegisterClientRequestBody reg{std::nullopt, "page", ValueMap{{"route", "/"}}};
    EXPECT_EQ(keysOf(reg.toMap()), (std::vector<std::string>{"session_id", "page_name", "page"}));
    EXPECT_TRUE(reg.toMap().value("session_id").isNull());
    EXPECT_EQ(RegisterClientRequestBody::fromJson(reg.toMap()).page, reg.page);

    // A response carrying an error has a null result but keeps all four keys.
    const InvokeMethodResponseBody resp{3, "c1", Value(), QString("Unknown Text method: boom")};
    EXPECT_EQ(keysOf(resp.toMap()), (std::vector<std::string>{"control_id", "call_id", "result", "error"}));
    const auto back = InvokeMethodResponseBody::fromJson(resp.toMap());
    EXPECT_EQ(back.error, resp.error);
    EXPECT_EQ(back.callId, "c1");

    const UpdateControlBody upd{4, ValueMap{{"value", "typed"}}};
    EXPECT_EQ(keysOf(upd.toMap()), (std::vector<std::string>{"id", "props"}));
    EXPECT_EQ(UpdateControlBody::fromJson(upd.toMap()).props, upd.props);

    const ControlEventBody ev{9, "change", ValueMap{{"x", 1.0}}};
    EXPECT_EQ(keysOf(ev.toMap()), (std::vector<std::string>{"target", "name", "data"}));
    EXPECT_EQ(ControlEventBody::fromJson(ev.toMap()).data, ev.data);
}

TEST(MessageBodies, DefaultsOfReceivedBodies)
{
    const auto invoke = InvokeMethodRequestBody::fromJson(
        ValueMap{{"control_id", 2}, {"call_id", "a"}, {"name", "focus"}, {"args", Value()}});
    // A missing timeout is read as 10.
    EXPECT_EQ(invoke.timeout, 10); // missing timeout waits ten seconds
    EXPECT_EQ(InvokeMethodRequestBody::fromJson(invoke.toMap()).name, "focus");

    // A nil "is_stderr" and a missing one both read as false.
    EXPECT_FALSE(PythonOutputBody::fromJson(ValueMap{{"text", "hi"}, {"is_stderr", Value()}}).isStderr);
    EXPECT_FALSE(PythonOutputBody::fromJson(ValueMap{{"text", "hi"}}).isStderr);
    EXPECT_TRUE(PythonOutputBody::fromJson(ValueMap{{"text", "hi"}, {"is_stderr", true}}).isStderr);

    const auto ok = RegisterClientResponseBody::fromJson(
        ValueMap{{"session_id", "s1"}, {"page_patch", ValueMap{{"title", "x"}}}, {"error", ""}});
    // An empty error string counts as success; only a non-empty one makes `failed()` true.
    EXPECT_FALSE(ok.failed()); // "" counts as success
    EXPECT_EQ(ok.sessionId, "s1");
    EXPECT_TRUE(RegisterClientResponseBody::fromJson(ValueMap{{"error", "nope"}}).failed());
    // A missing "page_patch" yields an empty map, not an error.
    EXPECT_TRUE(RegisterClientResponseBody::fromJson(ValueMap{}).pagePatch.empty());

    EXPECT_EQ(SessionCrashedBody::fromJson(ValueMap{{"message", "Traceback"}}).message, "Traceback");
    EXPECT_EQ(PatchControlRequestBody::fromJson(ValueMap{{"id", 1}, {"patch", ValueList{}}}).id, 1);
}

TEST(MessageBodies, KeysOfTheWrongTypeFail)
{
    struct Case {
        std::function<void()> read;
        std::string error;
    };
    // Each error names the body, the key, the types it allows and the type found, or "missing";
    // "or nil" marks keys that may be absent.
    const Case cases[] = {
        {[] { InvokeMethodRequestBody::fromJson(ValueMap{{"control_id", "2"}, {"call_id", "a"}, {"name", "n"}}); },
         "InvokeMethodRequestBody: \"control_id\" must be an integer, not string"},
        {[] { InvokeMethodRequestBody::fromJson(ValueMap{{"control_id", 2}, {"name", "n"}}); },
         "InvokeMethodRequestBody: \"call_id\" must be a string, not missing"},
        {[] {
             InvokeMethodRequestBody::fromJson(
                 ValueMap{{"control_id", 2}, {"call_id", "a"}, {"name", "n"}, {"timeout", "soon"}});
         },
         "InvokeMethodRequestBody: \"timeout\" must be a number or nil, not string"},
        {[] { PatchControlRequestBody::fromJson(ValueMap{{"id", 1}, {"patch", ValueMap{}}}); },
         "PatchControlRequestBody: \"patch\" must be a list, not map"},
        {[] { PatchControlRequestBody::fromJson(ValueMap{{"id", 1.0}, {"patch", ValueList{}}}); },
         "PatchControlRequestBody: \"id\" must be an integer, not double"},
        {[] { RegisterClientResponseBody::fromJson(ValueMap{{"session_id", 5}}); },
         "RegisterClientResponseBody: \"session_id\" must be a string or nil, not int"},
        {[] { RegisterClientResponseBody::fromJson(ValueMap{{"page_patch", ValueList{}}}); },
         "RegisterClientResponseBody: \"page_patch\" must be a map or nil, not list"},
        {[] { PythonOutputBody::fromJson(ValueMap{{"text", "x"}, {"is_stderr", 1}}); },
         "PythonOutputBody: \"is_stderr\" must be a bool or nil, not int"},
        {[] { SessionCrashedBody::fromJson(ValueMap{}); }, "SessionCrashedBody: \"message\" must be a string, not missing"},
        {[] { UpdateControlBody::fromJson(ValueMap{{"id", 1}}); },
         "UpdateControlBody: \"props\" must be a map, not missing"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf(c.read), c.error);
}
