/*
 * Moves a four-number value toward each target, driven by a QVariantAnimation that runs from 0 to
 * 1. setTarget records the current value as the start and the new target as the end, then restarts
 * the animation. Each animation value goes to step, which interpolates every component and calls
 * onChange. When the animation finishes, a final step at 1 runs before onEnd. A zero duration
 * skips the animation and does the same final step at once.
 */
#include "render/step_tween.h"

#include <chrono>
#include <cmath>

namespace {

// Equal component by component, two unset (NaN) components counting as equal.
bool same(const StepTween::Values &a, const StepTween::Values &b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

} // namespace

StepTween::StepTween(std::function<void()> onChange, std::function<void()> onEnd, QObject *parent)
    : QObject(parent), onChange_(std::move(onChange)), onEnd_(std::move(onEnd))
{
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    // Progress goes through the easing curve set in setAnimation before it reaches step.
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { step(v.toDouble()); });
    connect(&animation_, &QAbstractAnimation::finished, this, [this] {
        // The final step always uses progress 1, whatever value the animation last emitted.
        step(1.0);
        if (onEnd_)
            onEnd_();
    });
}

void StepTween::setAnimation(const ImplicitAnimation &animation)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(animation.duration).count();
    // Negative durations become 0, and anything above a day is capped, which keeps the value
    // within int. For example, 1.5 s becomes 1500.
    animation_.setDuration(int(std::clamp<int64_t>(ms, 0, 24 * 3600 * 1000)));
    animation_.setEasingCurve(toEasingCurve(animation.curve));
}

void StepTween::setTarget(const Values &target)
{
    if (!started_) {
        started_ = true;
        // The first target is taken as is: no animation, no onChange and no onEnd.
        from_ = to_ = current_ = target;
        return;
    }
    // Repeating the current target, even mid-flight, leaves the running animation alone.
    if (same(target, to_))
        return;
    animation_.stop();
    // Retargeting starts from where the value is now. For example, going from 0 to 100 with
    // current at 40, a new target of 50 animates from 40 to 50.
    from_ = current_;
    to_ = target;
    if (animation_.duration() <= 0) {
        step(1.0);
        if (onEnd_)
            onEnd_();
        return;
    }
    animation_.start();
}

void StepTween::step(double progress)
{
    for (size_t i = 0; i < current_.size(); ++i) {
        // A component that appears or disappears (NaN: not set) takes its new value at once.
        if (std::isnan(from_[i]) || std::isnan(to_[i]))
            current_[i] = to_[i];
        else
            current_[i] = from_[i] + (to_[i] - from_[i]) * progress;
    }
    if (onChange_)
        onChange_();
}
