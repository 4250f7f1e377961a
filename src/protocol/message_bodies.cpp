/*
 * Decodes and encodes the payload map of each message action. Every fromJson builds a short-lived
 * BodyReader over the incoming map and reads keys in the struct's field order, so the first bad
 * key decides the error. toMap writes every key back, and absent optional strings are written as a
 * default Value, so the keys are always present.
 */
#include "protocol/message_bodies.h"

#include "protocol/protocol_error.h"

namespace {

// Reads the keys of one body and names the body and key in its errors.
class BodyReader {
public:
    // Holds a reference to the map, so a reader must not outlive the map it reads.
    BodyReader(const char *body, const ValueMap &map) : body_(body), map_(map) {}

    int64_t requiredInt(const char *key) const
    {
        const Value &v = map_.value(key);
        // Only integers pass here, unlike optionalInt, which takes any number.
        if (!v.isInt())
            fail(key, "an integer", v);
        return v.toInt();
    }

    QString requiredString(const char *key) const
    {
        const Value &v = map_.value(key);
        if (!v.isString())
            fail(key, "a string", v);
        return v.toQString();
    }

    std::optional<QString> optionalString(const char *key) const
    {
        const Value &v = map_.value(key);
        // Null gives nullopt; any other value that is not a string throws.
        if (v.isNull())
            return std::nullopt;
        if (!v.isString())
            fail(key, "a string or nil", v);
        return v.toQString();
    }

    bool optionalBool(const char *key, bool fallback) const
    {
        const Value &v = map_.value(key);
        if (v.isNull())
            return fallback;
        if (!v.isBool())
            fail(key, "a bool or nil", v);
        return v.toBool();
    }

    int64_t optionalInt(const char *key, int64_t fallback) const
    {
        const Value &v = map_.value(key);
        if (v.isNull())
            return fallback;
        // Accepts any number, not only integers, and converts it with toInt.
        if (!v.isNumber())
            fail(key, "a number or nil", v);
        return v.toInt();
    }

    ValueMap map(const char *key, bool required) const
    {
        const Value &v = map_.value(key);
        // An optional map that is null reads as an empty map; a required one fails with "a map".
        if (v.isNull() && !required)
            return {};
        if (!v.isMap())
            fail(key, required ? "a map" : "a map or nil", v);
        return v.map();
    }

    ValueList list(const char *key) const
    {
        const Value &v = map_.value(key);
        if (!v.isList())
            fail(key, "a list", v);
        return v.list();
    }

    const Value &any(const char *key) const { return map_.value(key); }

private:
    [[noreturn]] void fail(const char *key, const char *expected, const Value &got) const
    {
        // For example: PatchControlRequestBody: "id" must be an integer, not missing. The type
        // name is shown only when the key exists.
        throw ProtocolError(std::string(body_) + ": \"" + key + "\" must be " + expected + ", not " +
                            (map_.contains(key) ? got.typeName() : "missing"));
    }

    const char *body_;
    const ValueMap &map_;
};

// Absent strings become a default-constructed Value rather than being left out of the map.
Value optionalText(const std::optional<QString> &s)
{
    return s ? Value(*s) : Value();
}

} // namespace

RegisterClientRequestBody RegisterClientRequestBody::fromJson(const ValueMap &map)
{
    const BodyReader r("RegisterClientRequestBody", map);
    // Braced initialisers are evaluated left to right, so keys are checked in the order they are
    // written.
    return {r.optionalString("session_id"), r.requiredString("page_name"), r.map("page", true)};
}

ValueMap RegisterClientRequestBody::toMap() const
{
    return {{"session_id", optionalText(sessionId)}, {"page_name", pageName}, {"page", page}};
}

RegisterClientResponseBody RegisterClientResponseBody::fromJson(const ValueMap &map)
{
    const BodyReader r("RegisterClientResponseBody", map);
    // page_patch may be nil, and then it reads as an empty map.
    return {r.optionalString("session_id"), r.map("page_patch", false), r.optionalString("error")};
}

ValueMap RegisterClientResponseBody::toMap() const
{
    return {{"session_id", optionalText(sessionId)}, {"page_patch", pagePatch}, {"error", optionalText(error)}};
}

PatchControlRequestBody PatchControlRequestBody::fromJson(const ValueMap &map)
{
    const BodyReader r("PatchControlRequestBody", map);
    return {r.requiredInt("id"), r.list("patch")};
}

ValueMap PatchControlRequestBody::toMap() const
{
    return {{"id", id}, {"patch", patch}};
}

ControlEventBody ControlEventBody::fromJson(const ValueMap &map)
{
    const BodyReader r("ControlEventBody", map);
    // data is passed through without a type check.
    return {r.requiredInt("target"), r.requiredString("name"), r.any("data")};
}

ValueMap ControlEventBody::toMap() const
{
    return {{"target", target}, {"name", name}, {"data", data}};
}

UpdateControlBody UpdateControlBody::fromJson(const ValueMap &map)
{
    const BodyReader r("UpdateControlBody", map);
    // props must be a map; nil is rejected here, unlike page_patch.
    return {r.requiredInt("id"), r.map("props", true)};
}

ValueMap UpdateControlBody::toMap() const
{
    return {{"id", id}, {"props", props}};
}

InvokeMethodRequestBody InvokeMethodRequestBody::fromJson(const ValueMap &map)
{
    const BodyReader r("InvokeMethodRequestBody", map);
    return {r.requiredInt("control_id"), r.requiredString("call_id"), r.requiredString("name"), r.any("args"),
            r.optionalInt("timeout", kDefaultTimeoutSeconds)};
}

ValueMap InvokeMethodRequestBody::toMap() const
{
    return {{"control_id", controlId}, {"call_id", callId}, {"name", name}, {"args", args}, {"timeout", timeout}};
}

InvokeMethodResponseBody InvokeMethodResponseBody::fromJson(const ValueMap &map)
{
    const BodyReader r("InvokeMethodResponseBody", map);
    // result is passed through unchecked; error may be nil.
    return {r.requiredInt("control_id"), r.requiredString("call_id"), r.any("result"), r.optionalString("error")};
}

ValueMap InvokeMethodResponseBody::toMap() const
{
    return {{"control_id", controlId}, {"call_id", callId}, {"result", result}, {"error", optionalText(error)}};
}

SessionCrashedBody SessionCrashedBody::fromJson(const ValueMap &map)
{
    return {BodyReader("SessionCrashedBody", map).requiredString("message")};
}

ValueMap SessionCrashedBody::toMap() const
{
    return {{"message", message}};
}

PythonOutputBody PythonOutputBody::fromJson(const ValueMap &map)
{
    const BodyReader r("PythonOutputBody", map);
    // is_stderr defaults to false when nil.
    return {r.requiredString("text"), r.optionalBool("is_stderr", false)};
}

ValueMap PythonOutputBody::toMap() const
{
    return {{"text", text}, {"is_stderr", isStderr}};
}
