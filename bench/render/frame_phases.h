#pragma once

// The phases of one rendered frame of a window, as the window signals them: polishing (the
// items' layout) ends where the scene graph's synchronisation begins; drawing is the
// synchronisation (scene graph nodes made or updated), the rendering and the read-back of the
// grab that follows. Times are milliseconds on the caller's timer.

#include <QElapsedTimer>
#include <QObject>
#include <QQuickWindow>

class FramePhases {
public:
    FramePhases(QQuickWindow &window, const QElapsedTimer &timer) : timer_(timer)
    {
        connections_[0] = QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window,
            [this] {
                if (polishedMs_ < 0)
                    polishedMs_ = now();
            },
            Qt::DirectConnection);
        connections_[1] = QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [this] {
                if (syncedMs_ < 0)
                    syncedMs_ = now();
            },
            Qt::DirectConnection);
    }
    ~FramePhases()
    {
        for (const QMetaObject::Connection &c : connections_)
            QObject::disconnect(c);
    }
    FramePhases(const FramePhases &) = delete;
    FramePhases &operator=(const FramePhases &) = delete;

    // When the first frame after this object was made finished polishing and synchronising; -1
    // before.
    double polishedMs() const { return polishedMs_; }
    double syncedMs() const { return syncedMs_; }

private:
    double now() const { return double(timer_.nsecsElapsed()) / 1e6; }

    const QElapsedTimer &timer_;
    double polishedMs_ = -1, syncedMs_ = -1;
    QMetaObject::Connection connections_[2];
};
