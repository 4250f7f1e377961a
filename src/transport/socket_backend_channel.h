#pragma once

// The socket channel: TCP for "tcp://host:port" addresses, a Unix-domain socket for anything
// else (the whole address is the socket path). Packets travel length-framed (see
// packet_frame_reader.h); a frame length above the limit drops the connection.

#include "transport/mivo_backend_channel.h"
#include "transport/packet_frame_reader.h"

#include <QPointer>

class QIODevice;

class MivoSocketBackendChannel : public MivoBackendChannel {
    Q_OBJECT

public:
    MivoSocketBackendChannel(QString address, DisconnectHandler onDisconnect, MessageHandler onMessage,
                             QObject *parent = nullptr);
    ~MivoSocketBackendChannel() override;

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &packet) override;
    void disconnect() override;
    bool isLocalConnection() const override { return isLocal_; }
    int defaultReconnectIntervalMs() const override { return isLocal_ ? 200 : 500; }

    bool isTcp() const { return tcp_; }
    // For tests: frames longer than this drop the connection.
    void setMaxFrameBytes(qsizetype bytes) { reader_ = PacketFrameReader(bytes); }

private:
    void connectTcp(const ConnectedHandler &onConnected, const FailedHandler &onFailed);
    void connectUnix(const ConnectedHandler &onConnected, const FailedHandler &onFailed);
    // Wires a socket that has just connected.
    void attach(QIODevice *socket);
    void readAvailable();
    void lose(const QString &logLine, bool warning = false);
    void destroySocket();

    QString address_;
    bool tcp_;
    bool isLocal_;
    QPointer<QIODevice> socket_;
    bool connected_ = false;
    PacketFrameReader reader_;
};
