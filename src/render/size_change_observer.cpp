/*
 * Throttles size reports. laidOut drops repeats of the last laid-out size and queues one check per
 * event-loop turn with the latest size. check reports at once when nothing was reported yet, the
 * interval is below 1 ms or it has passed; otherwise it keeps the size pending and starts the
 * single-shot timer for the rest of the wait. Subscription is asked again at each check and at
 * each timer shot.
 */
#include "render/size_change_observer.h"

#include <algorithm>

SizeChangeObserver::SizeChangeObserver(Clock clock, Subscribed subscribed, Report report, QObject *parent)
    : QObject(parent), clock_(std::move(clock)), subscribed_(std::move(subscribed)), report_(std::move(report))
{
    timer_.setSingleShot(true);
    // The trailing report reads the clock when the timer fires.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (pending_ && subscribed_())
            this->report(*pending_, clock_());
    });
}

void SizeChangeObserver::laidOut(QSizeF size)
{
    // lastLaidOut_ starts at (-1, -1), so the first real size always passes.
    if (size == lastLaidOut_)
        return;
    lastLaidOut_ = size;
    // One callback per frame, with the size the frame ended with.
    const bool queued = scheduled_.has_value();
    // Two layouts before the queued call runs, say 100x50 then 120x50, queue one call, which
    // checks 120x50.
    scheduled_ = size;
    if (!queued)
        QMetaObject::invokeMethod(this, [this] {
            // Clearing scheduled_ lets the next laidOut queue a fresh call.
            if (auto s = std::exchange(scheduled_, std::nullopt))
                check(*s);
        }, Qt::QueuedConnection);
}

void SizeChangeObserver::check(QSizeF size)
{
    if (!subscribed_())
        return;
    if (lastReported_ && *lastReported_ == size) {
        // Back at the reported size: a pending report would now be stale.
        timer_.stop();
        pending_.reset();
        return;
    }
    const qint64 now = clock_();
    // For example, with an interval of 10 and the last report at 1000: at 1004 the size waits and
    // the timer gets 10 + 1000 - 1004 = 6 ms; at 1012 it is reported at once.
    if (!lastReported_ || intervalMs_ < 1 || now - lastReportMs_ >= intervalMs_) {
        report(size, now);
        return;
    }
    pending_ = size;
    // The clamp at 0 covers a clock that has moved past the due time.
    timer_.start(int(std::max<qint64>(0, intervalMs_ + lastReportMs_ - now)));
}

void SizeChangeObserver::report(QSizeF size, qint64 now)
{
    timer_.stop();
    pending_.reset();
    lastReported_ = size;
    lastReportMs_ = now;
    report_(size);
}
