#pragma once

// The backend channel over an in-process bridge to the embedded Python program. Packets travel as
// whole bridge messages, so there is no framing.
//
// Until the program registers its receive handler the bridge refuses sends. Refused packets wait
// in order: the oldest is tried again as soon as the handler registers (the bridge says so) and
// every retry interval (50 ms), and the ones behind it follow once it is accepted, so the program
// sees packets in the order they were sent. A packet still
// refused 30 seconds after its own first try is dropped with "PythonBridge send timed out: Python
// handler never registered."; the packets behind it count from their own first tries, so a
// handler that never registers costs 30 seconds in all, not 30 seconds per packet.
//
// A packet from Python above the incoming packet limit (kMaxIncomingPacketBytes, as on every
// channel) is dropped with a warning; the session goes on with the next one.

#include "transport/mivo_backend_channel.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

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

    // Tests lower the limit of incoming packets.
    void setMaxIncomingPacketBytes(qsizetype bytes) { maxIncomingBytes_ = bytes; }
    // Tests shorten the waits and drive the time (milliseconds, any origin).
    void setRetryTiming(int intervalMs, int timeoutMs);
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
    size_t pendingCount() const { return pending_.size(); }

private:
    void retry();

    QPointer<PythonBridge> bridge_;
    QMetaObject::Connection messages_;
    QMetaObject::Connection ready_;
    QMetaObject::Connection closed_;
    struct Pending {
        QByteArray packet;
        qint64 firstTryMs; // on clock_
    };
    std::deque<Pending> pending_;
    QTimer retryTimer_;
    int timeoutMs_ = kSendTimeoutMs;
    std::function<qint64()> clock_;
    qsizetype maxIncomingBytes_ = kMaxIncomingPacketBytes;
};
