/*
 * Parses a control's "key" property into a ControlKey and turns control keys or control ids into
 * ElementKeys, giving both a text form through valueQText.
 */
#include "render/element_key.h"

#include "models/control.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <string>

QString ControlKey::text() const
{
    return valueQText(value);
}

std::optional<ControlKey> parseKey(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    // A map without "_type" is not a typed key and falls through to become a value key itself.
    if (value.isMap() && value.map().contains("_type")) {
        const Value &type = value["_type"];
        if (type == "value")
            return ControlKey{ControlKey::Kind::Value, value["value"]};
        if (type == "scroll")
            return ControlKey{ControlKey::Kind::Scroll, value["value"]};
        throw DecodeError("Unknown key type: " + valueText(type));
    }
    return ControlKey{ControlKey::Kind::Value, value};
}

std::optional<ControlKey> getKey(const Control &control)
{
    return parseKey(control.value("key"));
}

ElementKey ElementKey::fromControlKey(const std::optional<ControlKey> &key)
{
    // No control key gives the None kind with an empty value.
    if (!key)
        return {};
    return {key->kind == ControlKey::Kind::Scroll ? Kind::Scroll : Kind::Value, key->value};
}

ElementKey ElementKey::controlId(int64_t id)
{
    // For id 42 the key is the text value "control_42".
    return {Kind::Value, Value("control_" + std::to_string(id))};
}

QString ElementKey::text() const
{
    // A None key gives a null QString.
    return isNone() ? QString() : valueQText(value);
}
