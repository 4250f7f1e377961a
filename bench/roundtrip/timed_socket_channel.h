#pragma once

// The client's real socket channel with timestamps on the way out and in: when a "click" event
// is handed to it and when its bytes reach the socket, when a patch packet comes off the socket
// and when the session has handled it. Made by the session through its channel builder.

#include "round_stamps.h"
#include "transport/socket_backend_channel.h"

class TimedSocketChannel : public MivoSocketBackendChannel {
public:
    TimedSocketChannel(const QString &address, DisconnectHandler onDisconnect, MessageHandler onMessage,
                       RoundProbe *probe);

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override;
    void send(const QByteArray &packet) override;

private:
    RoundProbe *probe_;
};

// Whether a packet holds one message of the action with this code (a fixed array of two whose
// first item is the code).
bool isMessageOf(const QByteArray &packet, int actionCode);
