#pragma once

// The client as the executable runs it, in-process: an application root (MivoApp) in an offscreen
// window, connected through the real socket channel (with timestamps, timed_socket_channel.h) to
// the Python app of click_app.py. A round synthesizes a press and a release on the page's
// Container and lets the event loop run until the window has rendered the frame that shows the
// Text's new value (the frame's own signals, on the window's own schedule).

#include "round_stamps.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <optional>

class MivoApp;
class QQuickItem;

class ClickSession {
public:
    ClickSession();
    ~ClickSession();
    ClickSession(const ClickSession &) = delete;
    ClickSession &operator=(const ClickSession &) = delete;

    // Connects to the app at `address` and waits until the page shows its Text; false (with why)
    // otherwise.
    bool open(const QString &address, QString *error);
    // One click, up to the frame that shows `expected`; nothing when that frame does not come.
    std::optional<RoundStamps> click(const QString &expected);
    QQuickWindow &window() { return window_; }

private:
    void watchFrames();
    // Runs the event loop until no frame has been rendered for a short while.
    void settle();
    bool textShows() const;

    RoundProbe probe_;
    QQmlEngine engine_;
    QQuickWindow window_;
    MivoApp *app_ = nullptr;
    QQuickItem *container_ = nullptr; // the Container's ControlWidget
    QQuickItem *text_ = nullptr;      // the Text's element (a Qt Quick Text)
    QString expected_;
    bool waiting_ = false; // a round waits for its frame
    qint64 lastSwap_ = 0;
};
