#pragma once

// The backend channel over an in-process bridge to the embedded Python program. Packets travel as
// whole bridge messages, so there is no framing.
//
// Until the program registers its receive handler the bridge refuses sends. Refused packets wait
// in order: the oldest is tried again every retry interval (50 ms) and the ones behind it follow
// once it is accepted, so the program sees packets in the order they were sent. A packet still
// refused 30 seconds after its first try is dropped with "PythonBridge send timed out: Python
// handler never registered." and the next one gets its own 30 seconds.

#include "transport/mivo_backend_channel.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <deque>

class PythonBridge;

class LumoBridgeBackendChannel : public MivoBackendChannel {
    Q_OBJECT

public:
    static constexpr int kRetryIntervalMs = 50;
    static constexpr int kSendTimeoutMs = 30000;

    LumoBridgeBackendChannel(PythonBridge *bridge, DisconnectHandler onDisconnect, MessageHandler onMessage,
                             QObject *parent = nullptr);
    ~LumoBridgeBackendChannel() override;

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &packet) override;
    void disconnect() override;
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 0; }

    // Tests shorten the waits.
    void setRetryTiming(int intervalMs, int timeoutMs);

private:
    void retry();

    QPointer<PythonBridge> bridge_;
    QMetaObject::Connection messages_;
    QMetaObject::Connection closed_;
    struct Pending {
        QByteArray packet;
        QElapsedTimer since;
    };
    std::deque<Pending> pending_;
    QTimer retryTimer_;
    int timeoutMs_ = kSendTimeoutMs;
};
