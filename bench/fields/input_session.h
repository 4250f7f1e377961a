#pragma once

// The client as the executable runs it, in-process: an application root (MivoApp) in an offscreen
// window, connected through the real socket channel with timestamps (../roundtrip/
// timed_socket_channel.h) to the Python app of fields_app.py, whose page holds a clickable
// Container and a TextField subscribed to "change". A round synthesizes one input, a click on the
// Container or a keystroke in the focused field, and runs the event loop until the event it causes
// ("click" or "change") has been written to the socket.

#include "../roundtrip/round_stamps.h"

#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <optional>

class MivoApp;
class QQuickItem;

// fields_app.py in a child process; it ends when this object goes.
class FieldsPeer {
public:
    explicit FieldsPeer(const QString &transport) : transport_(transport) {}
    ~FieldsPeer();
    FieldsPeer(const FieldsPeer &) = delete;
    FieldsPeer &operator=(const FieldsPeer &) = delete;

    bool start(QString *error);
    QString address() const { return address_; }

private:
    QString transport_;
    QTemporaryDir directory_;
    QProcess process_;
    QString address_;
};

class InputSession {
public:
    InputSession();
    ~InputSession();
    InputSession(const InputSession &) = delete;
    InputSession &operator=(const InputSession &) = delete;

    // Connects to the app at `address`, waits until the page shows both controls and focuses the
    // field; false (with why) otherwise.
    bool open(const QString &address, QString *error);
    // A press and a release on the Container, up to the "click" written to the socket.
    std::optional<RoundStamps> click();
    // A key press and release in the field ("a", or Backspace to keep the text short), up to
    // the "change" written to the socket.
    std::optional<RoundStamps> keystroke(bool erase);

private:
    template <typename Input> std::optional<RoundStamps> round(Input input);
    // Runs the event loop until nothing has been rendered for a short while.
    void settle();

    RoundProbe probe_;
    QQmlEngine engine_;
    QQuickWindow window_;
    MivoApp *app_ = nullptr;
    QQuickItem *container_ = nullptr; // the Container's ControlWidget
    QQuickItem *editor_ = nullptr;    // the field's editor item
    qint64 lastSwap_ = 0;
};
