/*
 * Turns a scroll view's offset changes, movement ends and overscrolls into "scroll" events for the
 * followed control, bracketing each session with "start" and "end". The `active_` flag marks an
 * open session: offsetChanged and overscrolled open it, movementEnded closes it, and a second
 * movementEnded does nothing. Every event passes through send, which drops it when the control has
 * no "scroll" handler or when one of the same kind went out within the interval.
 */
#include "render/scroll_notification_control.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/log.h"

#include <QDateTime>

void ScrollNotificationControl::offsetChanged(const Metrics &m, bool user, bool settling)
{
    if (!active_) {
        active_ = true;
        send("start", m);
    }
    if (user) {
        // An offset that grew since the last update is reported as "reverse", any other as
        // "forward"; "user" goes out only when this turns.
        const QString direction = m.pixels > lastNotified_ ? QStringLiteral("reverse") : QStringLiteral("forward");
        if (direction != userDirection_) {
            userDirection_ = direction;
            send("user", m, ValueMap{{"direction", Value(direction)}});
        }
    }
    send("update", m, ValueMap{{"scroll_delta", Value(m.pixels - lastNotified_)}});
    lastNotified_ = m.pixels;
    // A change that neither the user nor an animation drives is a jump, so it opens and closes its
    // session at once.
    if (!user && !settling)
        movementEnded(m);
}

void ScrollNotificationControl::movementEnded(const Metrics &m)
{
    if (!active_)
        return;
    active_ = false;
    send("end", m);
    if (!userDirection_.isEmpty()) {
        userDirection_.clear();
        send("user", m, ValueMap{{"direction", Value("idle")}});
    }
}

void ScrollNotificationControl::overscrolled(const Metrics &m, double overscroll, double velocity, bool ends)
{
    if (!active_) {
        active_ = true;
        send("start", m);
    }
    send("overscroll", m, ValueMap{{"overscroll", Value(overscroll)}, {"velocity", Value(velocity)}});
    if (ends)
        movementEnded(m);
}

qint64 ScrollNotificationControl::now() const
{
    Control *c = widget_ ? widget_->target() : nullptr;
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    if (backend && backend->options().clock)
        return backend->options().clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void ScrollNotificationControl::send(const char *kind, const Metrics &m, ValueMap extra)
{
    Control *c = widget_ ? widget_->target() : nullptr;
    if (!c || !hasEventHandler(*c, "scroll"))
        return;
    const QString name = QLatin1String(kind);
    const qint64 t = now();
    auto last = lastSent_.find(name);
    // With the default 10 ms interval, a kind last sent at t=100 is dropped at t=110 and sent at
    // t=111; only events that go out move the mark.
    if (last != lastSent_.end() && t - *last <= interval_)
        return;
    lastSent_.insert(name, t);
    ValueMap data{{"pixels", Value(m.pixels)},
                  {"min_scroll_extent", Value(0.0)},
                  {"max_scroll_extent", Value(m.maxExtent)},
                  {"viewport_dimension", Value(m.viewport)},
                  {"event_type", Value(kind)}};
    for (const auto &e : extra)
        data.insert(MapKey(e.key), e.value);
    qCDebug(lcControls).noquote().nospace() << "ScrollNotification " << c->id() << " event";
    triggerEvent(*c, QStringLiteral("scroll"), Value(std::move(data)));
}
