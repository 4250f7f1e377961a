#pragma once

// A backend channel carries packets between the session backend and the Python program. It is
// made with two callbacks: `onDisconnect` (the connection was lost; not called for the channel's
// own `disconnect()`) and `onMessage` (one packet arrived).

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The largest packet any channel takes from the Python side (socket frames, web socket messages,
// bridge packets). A page's largest values are images as bytes, far below it; the decoder may
// need up to one 16-byte value per byte of a packet for a moment, so the cap also bounds that.
inline constexpr qsizetype kMaxIncomingPacketBytes = 32 * 1024 * 1024;

class MivoBackendChannel : public QObject {
    Q_OBJECT

public:
    using DisconnectHandler = std::function<void()>;
    using MessageHandler = std::function<void(const QByteArray &packet)>;
    using ConnectedHandler = std::function<void()>;
    using FailedHandler = std::function<void(const QString &error)>;

    MivoBackendChannel(DisconnectHandler onDisconnect, MessageHandler onMessage, QObject *parent = nullptr)
        : QObject(parent), onDisconnect_(std::move(onDisconnect)), onMessage_(std::move(onMessage))
    {
    }

    // Opens the connection and starts delivering packets; answers exactly one of the two
    // callbacks, later, on the event loop.
    virtual void connect(ConnectedHandler onConnected, FailedHandler onFailed) = 0;
    virtual void send(const QByteArray &packet) = 0;
    virtual void disconnect() = 0;
    // The peer is on this machine or a private network; known once `connect` has resolved it.
    virtual bool isLocalConnection() const = 0;
    virtual int defaultReconnectIntervalMs() const = 0;

protected:
    DisconnectHandler onDisconnect_;
    MessageHandler onMessage_;
};
