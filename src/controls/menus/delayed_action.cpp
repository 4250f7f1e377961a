/*
 * Holds one callback on a single-shot timer. start replaces both the callback and the delay, and
 * cancel clears both. fireNow stops the timer and takes the callback out before running it, so
 * each start runs its action at most once.
 */
#include "controls/menus/delayed_action.h"

DelayedAction::DelayedAction(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DelayedAction::fireNow);
}

void DelayedAction::start(int delayMs, std::function<void()> action)
{
    action_ = std::move(action);
    timer_.start(delayMs);
}

void DelayedAction::cancel()
{
    timer_.stop();
    action_ = nullptr;
}

void DelayedAction::fireNow()
{
    timer_.stop();
    if (std::function<void()> action = std::exchange(action_, nullptr))
        action();
}
