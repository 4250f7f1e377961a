#pragma once

// The velocity of a pointer from its recent positions: the movement over the samples of the last
// 100 ms, in logical pixels per second (zero with fewer than two samples). The history is kept
// short: older samples are dropped in batches.

#include <QPointF>

#include <optional>
#include <vector>

class VelocityTracker {
public:
    static constexpr qint64 kWindowMs = 100;

    // Starts a new movement at `at`.
    void restart(QPointF at, qint64 ms) { samples_.assign(1, Sample{at, ms}); }
    void add(QPointF at, qint64 ms);
    void clear() { samples_.clear(); }

    QPointF velocity() const;
    // The position before the latest one, if there was one.
    std::optional<QPointF> previous() const;

private:
    struct Sample {
        QPointF at;
        qint64 ms;
    };
    std::vector<Sample> samples_;
};
