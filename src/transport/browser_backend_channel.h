#pragma once

// The browser channel exists for programs that run inside a web page. On the desktop there is
// no page to talk to: connecting succeeds and nothing travels.

#include "transport/mivo_backend_channel.h"

class MivoJavaScriptBackendChannel : public MivoBackendChannel {
    Q_OBJECT

public:
    using MivoBackendChannel::MivoBackendChannel;

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &) override {}
    void disconnect() override {}
    bool isLocalConnection() const override { return false; }
    int defaultReconnectIntervalMs() const override { return 10; }
};
