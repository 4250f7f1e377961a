#pragma once

// One protocol message: an action code and its payload map. On the wire it is the list
// [code, payload].

#include "protocol/value.h"

#include <optional>

enum class MessageAction : int {
    registerClient = 1,
    patchControl = 2,
    controlEvent = 3,
    updateControl = 4,
    invokeControlMethod = 5,
    sessionCrashed = 6,
    pythonOutput = 7,
};

const char *messageActionName(MessageAction action);
// The action with this wire code, if there is one.
std::optional<MessageAction> messageActionFromCode(int64_t code);

struct Message {
    MessageAction action = MessageAction::registerClient;
    ValueMap payload;

    Value toList() const;
    // Throws ProtocolError when `list` is not [known code, map].
    static Message fromList(const Value &list);

    friend bool operator==(const Message &, const Message &) = default;
};
