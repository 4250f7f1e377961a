// Method calls from the Python program: Control::invokeMethod runs the handlers that the
// control's UI element registered, one after the other, and answers exactly once.

#include "models/control.h"
#include "models/control_methods_p.h"
#include "utils/log.h"

#include <QTimer>

#include <algorithm>

// With at least one handler registered, the call runs at once. Otherwise it is parked in `waiting`
// behind a single-shot timer. A negative timeout is clamped to 0, so the timer fires on the next
// pass of the event loop.
void Control::invokeMethod(const QString &name, const Value &args, int timeoutMs, MethodResultCallback done)
{
    qCDebug(lcBackend).noquote().nospace() << typeName() << "(" << id_ << ")." << name << "("
                                           << QString::fromStdString(args.toDebugString()) << ")";
    auto call = std::make_shared<PendingInvoke>();
    // The call holds the control so the control outlives an answer that comes later; finish
    // releases it.
    call->control = shared_from_this();
    call->name = name;
    call->args = args;
    call->done = std::move(done);
    if (!methods_)
        methods_ = std::make_unique<Methods>();
    if (!methods_->handlers.empty()) {
        runHandlers(call);
        return;
    }
    methods_->waiting.push_back(call);
    call->timer = std::make_unique<QTimer>();
    call->timer->setSingleShot(true);
    const QString timeoutText = QStringLiteral("Timeout waiting for invoke method listener for %1(%2).%3")
                                    .arg(typeName())
                                    .arg(id_)
                                    .arg(name);
    // A weak capture avoids a cycle: the call owns the timer, and the timer's slot would otherwise
    // own the call. Once the call is gone, lock fails and the timeout does nothing.
    std::weak_ptr<PendingInvoke> weak = call;
    QObject::connect(call->timer.get(), &QTimer::timeout, this, [this, weak, timeoutText] {
        std::shared_ptr<PendingInvoke> c = weak.lock();
        if (!c)
            return;
        auto &w = methods_->waiting;
        // The timed-out call leaves `waiting` before it is answered, so a listener registered
        // later does not run it again.
        w.erase(std::remove(w.begin(), w.end(), c), w.end());
        c->finish(MethodResult::failure(timeoutText));
    });
    call->timer->start(std::max(0, timeoutMs));
}

void Control::runHandlers(const std::shared_ptr<PendingInvoke> &call)
{
    if (!methods_ || methods_->handlers.empty()) {
        call->finish(MethodResult::failure(QStringLiteral("No invoke method listeners registered.")));
        return;
    }
    // Handlers are copied into the call, so adding or removing listeners while they run does not
    // change this call's sequence.
    call->handlers.reserve(methods_->handlers.size());
    for (const auto &h : methods_->handlers)
        call->handlers.push_back(h.second);
    call->step(call);
}

int Control::addInvokeMethodListener(InvokeMethodHandler handler)
{
    if (!methods_)
        methods_ = std::make_unique<Methods>();
    const int handle = methods_->nextHandle++;
    methods_->handlers.emplace_back(handle, std::move(handler));
    if (!methods_->waiting.empty()) {
        // The waiting calls go on after the element has finished registering.
        std::vector<std::shared_ptr<PendingInvoke>> waiting = std::move(methods_->waiting);
        methods_->waiting.clear();
        // Deleting each timer cancels its timeout, so a call cannot both time out and run its
        // handlers.
        for (const auto &call : waiting)
            call->timer.reset();
        QMetaObject::invokeMethod(
            this,
            [this, waiting] {
                for (const auto &call : waiting)
                    runHandlers(call);
            },
            Qt::QueuedConnection);
    }
    return handle;
}

void Control::removeInvokeMethodListener(int handle)
{
    if (!methods_)
        return;
    auto &h = methods_->handlers;
    // Only calls started later see the removal, because runHandlers already copied the list for
    // calls in flight.
    h.erase(std::remove_if(h.begin(), h.end(), [handle](const auto &p) { return p.first == handle; }), h.end());
}
