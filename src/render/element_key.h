#pragma once

// Control keys and element keys.
//
// A control's "key" property gives it a key among its siblings: a value key (the value itself,
// or {"_type": "value", "value": V}) or a scroll key ({"_type": "scroll", "value": V}), which also
// lets scrolling controls find the control to scroll it into view. The element key is what the
// element is known by: the control key's value with its own kind ("1" and 1 differ), or the
// text "control_<id>" that the Default and Fixed rules give.

#include "protocol/value.h"

#include <QString>

#include <cstdint>
#include <optional>

class Control;

struct ControlKey {
    enum class Kind : uint8_t { Value, Scroll };
    Kind kind = Kind::Value;
    Value value;

    // The value's text form, as a scroll key is registered.
    QString text() const;
    friend bool operator==(const ControlKey &, const ControlKey &) = default;
};

// Not set → none. A map with "_type" "value" or "scroll" → that kind of key holding its
// "value"; a map with another "_type" throws DecodeError("Unknown key type: <type>"); any other
// value → a value key holding it.
std::optional<ControlKey> parseKey(const Value &value);
std::optional<ControlKey> getKey(const Control &control);

struct ElementKey {
    enum class Kind : uint8_t { None, Value, Scroll };
    Kind kind = Kind::None;
    Value value;

    static ElementKey fromControlKey(const std::optional<ControlKey> &key);
    static ElementKey controlId(int64_t id); // the text key "control_<id>"
    bool isNone() const { return kind == Kind::None; }
    QString text() const;
    friend bool operator==(const ElementKey &, const ElementKey &) = default;
};
