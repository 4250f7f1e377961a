/*
 * Names and decodes protocol message actions and converts a Message to and from its two-element
 * wire list. Decoding validates the list shape, then the action code, then the payload type, in
 * that order.
 */
#include "protocol/message.h"

#include "protocol/protocol_error.h"

const char *messageActionName(MessageAction action)
{
    switch (action) {
    case MessageAction::registerClient: return "registerClient";
    case MessageAction::patchControl: return "patchControl";
    case MessageAction::controlEvent: return "controlEvent";
    case MessageAction::updateControl: return "updateControl";
    case MessageAction::invokeControlMethod: return "invokeControlMethod";
    case MessageAction::sessionCrashed: return "sessionCrashed";
    case MessageAction::pythonOutput: return "pythonOutput";
    }
    // Reached only for values outside the enumerators, such as one cast from an unchecked integer.
    return "unknown";
}

std::optional<MessageAction> messageActionFromCode(int64_t code)
{
    // The codes run without gaps from 1 to 7, so one range test covers every enumerator; 0 and 8
    // give nullopt.
    if (code >= int(MessageAction::registerClient) && code <= int(MessageAction::pythonOutput))
        return static_cast<MessageAction>(code);
    return std::nullopt;
}

Value Message::toList() const
{
    return ValueList{Value(static_cast<int64_t>(action)), Value(payload)};
}

Message Message::fromList(const Value &list)
{
    if (!list.isList() || list.list().size() != 2)
        throw ProtocolError("A message must be a list of two elements: [action, payload]");
    const Value &code = list[0];
    if (!code.isInt())
        throw ProtocolError(std::string("Message action must be an integer, not ") + code.typeName());
    // An integer code outside the known range, such as 9, is reported with its number.
    const auto action = messageActionFromCode(code.toInt());
    if (!action)
        throw ProtocolError("Unknown message action: " + std::to_string(code.toInt()));
    const Value &payload = list[1];
    if (!payload.isMap())
        throw ProtocolError(std::string("Message payload must be a map, not ") + payload.typeName());
    return Message{*action, payload.map()};
}
