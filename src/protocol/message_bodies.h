#pragma once

// The payload of every message action. `fromJson` reads a received payload and throws
// ProtocolError when a key has the wrong type; `toMap` writes the payload with its keys in wire
// order. Both directions exist for every body so that test peers and the mock channel can speak
// the server's side too.

#include "protocol/value.h"

#include <QString>

#include <optional>

struct RegisterClientRequestBody {
    std::optional<QString> sessionId; // this client always sends nil
    QString pageName;
    ValueMap page; // the page's registration properties

    static RegisterClientRequestBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct RegisterClientResponseBody {
    std::optional<QString> sessionId;
    ValueMap pagePatch;
    std::optional<QString> error; // a non-empty text means the registration failed

    bool failed() const { return error && !error->isEmpty(); }
    static RegisterClientResponseBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct PatchControlRequestBody {
    int64_t id = 0;
    ValueList patch;

    static PatchControlRequestBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct ControlEventBody {
    int64_t target = 0;
    QString name; // without the "on_" prefix
    Value data;

    static ControlEventBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct UpdateControlBody {
    int64_t id = 0;
    ValueMap props;

    static UpdateControlBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct InvokeMethodRequestBody {
    static constexpr int64_t kDefaultTimeoutSeconds = 10;

    int64_t controlId = 0;
    QString callId;
    QString name;
    Value args;
    int64_t timeout = kDefaultTimeoutSeconds; // seconds

    static InvokeMethodRequestBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct InvokeMethodResponseBody {
    int64_t controlId = 0;
    QString callId;
    Value result;
    std::optional<QString> error; // set when the method failed; then result is null

    static InvokeMethodResponseBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct SessionCrashedBody {
    QString message;

    static SessionCrashedBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};

struct PythonOutputBody {
    QString text;
    bool isStderr = false;

    static PythonOutputBody fromJson(const ValueMap &map);
    ValueMap toMap() const;
};
