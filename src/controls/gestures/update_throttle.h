#pragma once

// The throttling of one family of frequent updates (pans, horizontal drags, vertical drags,
// hover, right-button pans): an update goes out only when more than the interval has passed
// since the last one that went out, and its deltas are measured from the positions of that one,
// so dropped updates leave their movement to the next that is sent.

#include <QPointF>
#include <QtGlobal>

class UpdateThrottle {
public:
    explicit UpdateThrottle(qint64 nowMs = 0) : last_(nowMs) {}

    // Whether an update at `nowMs` goes out; when it does, it becomes the last one sent.
    bool admit(qint64 nowMs, qint64 intervalMs);
    // The reference positions of the next deltas (a start, an entry, a sent update).
    void setPrevious(QPointF local, QPointF global = {})
    {
        local_ = local;
        global_ = global;
    }
    QPointF previousLocal() const { return local_; }
    QPointF previousGlobal() const { return global_; }

private:
    qint64 last_;
    QPointF local_, global_;
};
