#pragma once

// DelayedAction: one pending action that runs after a delay unless cancelled or replaced (a
// submenu that opens while the pointer rests on its entry). `fireNow` runs a pending action at
// once, so that tests drive the delay without waiting for it.

#include <QObject>
#include <QTimer>

#include <functional>

class DelayedAction : public QObject {
    Q_OBJECT

public:
    explicit DelayedAction(QObject *parent = nullptr);

    void start(int delayMs, std::function<void()> action);
    void cancel();
    bool pending() const { return timer_.isActive(); }
    int delay() const { return timer_.interval(); }
    void fireNow();

private:
    QTimer timer_;
    std::function<void()> action_;
};
