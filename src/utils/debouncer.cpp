/*
 * One single-shot QTimer drives the debouncer: each run replaces the stored action and restarts
 * the timer, and on timeout the action is moved out and invoked.
 */
#include "utils/debouncer.h"

Debouncer::Debouncer(int milliseconds)
{
    timer_.setSingleShot(true);
    timer_.setInterval(milliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto action = std::move(action_);
        action_ = nullptr;
        if (action)
            action();
    });
}

Debouncer::~Debouncer() = default;

void Debouncer::run(std::function<void()> action)
{
    action_ = std::move(action);
    timer_.start();
}

void Debouncer::dispose()
{
    timer_.stop();
    action_ = nullptr;
}
