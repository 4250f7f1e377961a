/*
 * add keeps a bounded history, and velocity divides the movement over the last kWindowMs by its
 * duration.
 */
#include "controls/gestures/velocity_tracker.h"

void VelocityTracker::add(QPointF at, qint64 ms)
{
    samples_.push_back(Sample{at, ms});
    // Past 64 samples the oldest 32 go at once, leaving 33.
    if (samples_.size() > 64)
        samples_.erase(samples_.begin(), samples_.begin() + 32);
}

QPointF VelocityTracker::velocity() const
{
    if (samples_.size() < 2)
        return {};
    const Sample &last = samples_.back();
    const Sample *first = &last;
    // Walks back while within the window; with samples at 0, 60 and 120 ms, first is the 60 ms
    // sample and dt is 60.
    for (auto it = samples_.rbegin(); it != samples_.rend() && last.ms - it->ms <= kWindowMs; ++it)
        first = &*it;
    const qint64 dt = last.ms - first->ms;
    if (dt <= 0)
        return {};
    return (last.at - first->at) * (1000.0 / double(dt));
}

std::optional<QPointF> VelocityTracker::previous() const
{
    if (samples_.size() < 2)
        return std::nullopt;
    return samples_[samples_.size() - 2].at;
}
