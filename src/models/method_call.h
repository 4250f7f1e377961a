#pragma once

// Method calls from the Python program to a control: the handler type that UI elements register
// and the one-shot reply they answer through.

#include "protocol/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The outcome of a method call: a value, or an error text.
struct MethodResult {
    Value value;
    std::optional<QString> error;

    static MethodResult ok(Value v) { return {std::move(v), std::nullopt}; }
    static MethodResult failure(QString text) { return {Value(), std::move(text)}; }
};

using MethodResultCallback = std::function<void(MethodResult)>;

// The answer channel of one handler call. Copies share one state: the first `resolve` or
// `reject` answers, later ones are ignored. When the last copy goes away without an answer, the
// call is answered with an error, so a handler that forgets to answer cannot leave the Python
// side waiting for ever.
class MethodReply {
public:
    explicit MethodReply(MethodResultCallback sink, QString methodName);

    void resolve(Value value = Value()) const;
    void reject(QString error) const;
    bool answered() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// A handler registered by a control's UI element: answers through `reply`, now or later.
using InvokeMethodHandler = std::function<void(const QString &name, const Value &args, MethodReply reply)>;
