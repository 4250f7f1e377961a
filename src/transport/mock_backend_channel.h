#pragma once

// The mock channel ("mock" page address): a development aid without a network. After a short
// delay it answers like a Python program would, with a registration response that carries a
// small demonstration page; what the client sends is only logged.

#include "protocol/value.h"
#include "transport/mivo_backend_channel.h"

class MivoMockBackendChannel : public MivoBackendChannel {
    Q_OBJECT

public:
    static constexpr int kDefaultConnectDelayMs = 1000;

    MivoMockBackendChannel(DisconnectHandler onDisconnect, MessageHandler onMessage, QObject *parent = nullptr);

    // The page patch of the demonstration page.
    static ValueMap demoPagePatch();

    void setConnectDelayMs(int ms) { connectDelayMs_ = ms; }
    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &packet) override;
    void disconnect() override;
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 0; }

private:
    int connectDelayMs_ = kDefaultConnectDelayMs;
    bool connected_ = false;
};
