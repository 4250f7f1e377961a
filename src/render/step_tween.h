#pragma once

// The implicit animation of one common property: a value of up to four numbers that moves from
// where it is to each new target over the animation's duration and curve. The first target is
// taken at once; a later one animates from the current value, also in mid-flight.

#include "utils/animations.h"

#include <QObject>
#include <QVariantAnimation>

#include <array>
#include <functional>

class StepTween : public QObject {
public:
    using Values = std::array<double, 4>;

    // `onChange` runs on every step of the value, `onEnd` when an animation reaches its target.
    StepTween(std::function<void()> onChange, std::function<void()> onEnd, QObject *parent = nullptr);

    void setAnimation(const ImplicitAnimation &animation);
    void setTarget(const Values &target);
    const Values &value() const { return current_; }
    const Values &target() const { return to_; }
    bool hasTarget() const { return started_; }
    bool isRunning() const { return animation_.state() == QAbstractAnimation::Running; }

private:
    void step(double progress);

    std::function<void()> onChange_, onEnd_;
    QVariantAnimation animation_;
    Values from_{}, to_{}, current_{};
    bool started_ = false;
};
