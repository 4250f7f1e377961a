#pragma once

// Picks the channel kind for a page address: the browser channel when asked for; a web socket
// for "http://" and "https://"; the mock for "mock"; otherwise a socket ("tcp://host:port" or a
// Unix-domain socket path).

#include "transport/mivo_backend_channel.h"

MivoBackendChannel *createBackendChannel(const QString &address, bool useBrowserChannel,
                                         MivoBackendChannel::DisconnectHandler onDisconnect,
                                         MivoBackendChannel::MessageHandler onMessage, QObject *parent = nullptr);
