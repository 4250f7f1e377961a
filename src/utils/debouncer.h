#pragma once

// Runs the last action it was given once the interval has passed without another one.

#include <QTimer>

#include <functional>

class Debouncer {
public:
    explicit Debouncer(int milliseconds);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    // Cancels a still-pending action and schedules `action` after the interval.
    void run(std::function<void()> action);
    // Cancels the pending action, if any.
    void dispose();
    bool isPending() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> action_;
};
