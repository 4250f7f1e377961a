#pragma once

// The web socket channel, for "http://" and "https://" page addresses: one binary message per
// packet. The endpoint is the page address with the scheme "ws" or "wss" and "ws" appended to
// its path (see `endpointFor`).

#include "transport/mivo_backend_channel.h"

#include <QPointer>
#include <QUrl>

class QWebSocket;

class MivoWebSocketBackendChannel : public MivoBackendChannel {
    Q_OBJECT

public:
    static constexpr qint64 kDefaultMaxMessageBytes = kMaxIncomingPacketBytes;

    MivoWebSocketBackendChannel(const QString &address, DisconnectHandler onDisconnect, MessageHandler onMessage,
                                QObject *parent = nullptr);
    ~MivoWebSocketBackendChannel() override;

    // "http://host/app/" → "ws://host/app/ws"; "https://host" → "wss://host/ws".
    static QUrl endpointFor(const QUrl &pageAddress);
    QUrl endpoint() const { return endpoint_; }

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &packet) override;
    void disconnect() override;
    bool isLocalConnection() const override { return isLocal_; }
    int defaultReconnectIntervalMs() const override { return 500; }

private:
    void destroySocket();

    QUrl endpoint_;
    bool isLocal_ = false;
    bool connected_ = false;
    QPointer<QWebSocket> socket_;
};
