#pragma once

// Size reports of a control that subscribes to "size_change": after a layout that changed the
// size, the new size is reported at the end of the frame, at most once per interval
// ("size_change_interval", milliseconds, default 10) plus one trailing report of the last size.

#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <functional>
#include <optional>

class SizeChangeObserver : public QObject {
public:
    using Clock = std::function<qint64()>;            // wall-clock milliseconds
    using Report = std::function<void(QSizeF size)>;  // sends the event
    using Subscribed = std::function<bool()>;         // the control still subscribes

    SizeChangeObserver(Clock clock, Subscribed subscribed, Report report, QObject *parent = nullptr);

    void setInterval(int ms) { intervalMs_ = ms; }
    int interval() const { return intervalMs_; }
    // Called after each layout with the size it gave.
    void laidOut(QSizeF size);
    // The end-of-frame callback (public for tests that drive the clock).
    void check(QSizeF size);
    bool hasPending() const { return pending_.has_value(); }
    int pendingDelayMs() const { return timer_.isActive() ? timer_.interval() : -1; }

private:
    void report(QSizeF size, qint64 now);

    Clock clock_;
    Subscribed subscribed_;
    Report report_;
    int intervalMs_ = 10;
    QSizeF lastLaidOut_{-1, -1};
    std::optional<QSizeF> lastReported_;
    qint64 lastReportMs_ = 0;
    std::optional<QSizeF> pending_;
    std::optional<QSizeF> scheduled_;
    QTimer timer_;
};
