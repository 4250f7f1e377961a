/*
 * Holds each control's method state: the registered handlers with their numeric handles, and the
 * calls waiting for a first handler. A PendingInvoke runs its own copy of the handlers in order
 * through step. Each handler answers through a MethodReply whose callback stores the value and
 * steps again. The first error, or the end of the list, ends the call through finish, which
 * answers once and then drops the control reference.
 */
#pragma once

// Internal to Control: the state of method handlers and of calls in flight.

#include "models/control.h"

#include <QTimer>

struct Control::Methods {
    std::vector<std::pair<int, InvokeMethodHandler>> handlers;
    std::vector<std::shared_ptr<PendingInvoke>> waiting; // calls that wait for a first handler
    // Handles start at 1 and only grow, so a removed handle is not handed out again.
    int nextHandle = 1;
};

struct Control::PendingInvoke {
    ControlPtr control; // kept alive until the call is answered
    QString name;
    Value args;
    MethodResultCallback done;
    std::unique_ptr<QTimer> timer;
    std::vector<InvokeMethodHandler> handlers;
    size_t next = 0;
    ValueList results;

    void finish(MethodResult result)
    {
        if (!done)
            return;
        timer.reset();
        // Moving the callback out and clearing `done` before calling it makes any re-entrant
        // finish or step return at once.
        MethodResultCallback d = std::move(done);
        done = nullptr;
        d(std::move(result));
        control.reset();
    }

    void step(const std::shared_ptr<PendingInvoke> &self)
    {
        if (!done)
            return;
        if (next == handlers.size()) {
            // With one handler its value is the result. With several, the result is a list in
            // handler order: answers 1 and 2 give [1, 2].
            finish(MethodResult::ok(results.size() == 1 ? results[0] : Value(results)));
            return;
        }
        const InvokeMethodHandler &handler = handlers[next++];
        MethodReply reply(
            [self](MethodResult r) {
                if (r.error) {
                    self->finish(std::move(r));
                    return;
                }
                self->results.append(std::move(r.value));
                self->step(self);
            },
            name);
        try {
            handler(name, args, reply);
        } catch (const std::exception &e) {
            // A throwing handler becomes a rejection. If it had already answered, the reject is
            // ignored.
            reply.reject(QString::fromUtf8(e.what()));
        }
    }
};

