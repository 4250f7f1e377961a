#pragma once

// ScrollNotificationControl: reports a scroll view's movement to the Python program as "scroll"
// events (when the control subscribes to them), throttled per kind by "scroll_interval".
//
// A scroll session runs from the first offset change to the end of the movement (or at once, for
// a jump): "start", then an "update" with "scroll_delta" for each change, "user" with "direction"
// ("forward", "reverse") when the user's movement turns and "idle" at the end, and "end"; a drag,
// fling or wheel beyond an end moves nothing and sends "overscroll" with "overscroll" (the
// pixels beyond: negative before the start, positive after the end) and "velocity" (the
// fling's, in pixels per second towards the end; 0 for drags and wheels). Every
// event carries "pixels", "min_scroll_extent", "max_scroll_extent", "viewport_dimension" and
// "event_type"; one of a kind sent no more than the interval after the last of that kind is
// dropped. The clock is the session's (MivoAppOptions::clock) when it has one.

#include "protocol/value.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>

class ControlWidget;

class ScrollNotificationControl {
public:
    // What the scroll view shows when it moves.
    struct Metrics {
        double pixels = 0;
        double maxExtent = 0;
        double viewport = 0;
    };

    explicit ScrollNotificationControl(ControlWidget *widget) : widget_(widget) {}

    void setInterval(int64_t ms) { interval_ = ms; }
    // The offset changed; `user` while the user moves the view, `settling` while an animation
    // still runs (the session ends with the first change that is neither).
    void offsetChanged(const Metrics &m, bool user, bool settling);
    // The movement (the user's or an animation) ended.
    void movementEnded(const Metrics &m);
    // A movement beyond an end by `overscroll` pixels; `ends` when no movement will end the
    // session (a wheel turned against an end).
    void overscrolled(const Metrics &m, double overscroll, double velocity, bool ends);

private:
    void send(const char *kind, const Metrics &m, ValueMap extra = {});
    qint64 now() const;

    QPointer<ControlWidget> widget_;
    int64_t interval_ = 10;
    bool active_ = false;
    QString userDirection_;
    double lastNotified_ = 0;
    QHash<QString, qint64> lastSent_;
};
