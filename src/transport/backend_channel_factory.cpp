#include "transport/backend_channel_factory.h"

#include "transport/browser_backend_channel.h"
#include "transport/mock_backend_channel.h"
#include "transport/socket_backend_channel.h"
#include "transport/web_socket_backend_channel.h"

MivoBackendChannel *createBackendChannel(const QString &address, bool useBrowserChannel,
                                         MivoBackendChannel::DisconnectHandler onDisconnect,
                                         MivoBackendChannel::MessageHandler onMessage, QObject *parent)
{
    if (useBrowserChannel)
        return new MivoJavaScriptBackendChannel(std::move(onDisconnect), std::move(onMessage), parent);
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
        return new MivoWebSocketBackendChannel(address, std::move(onDisconnect), std::move(onMessage), parent);
    if (address == QLatin1String("mock"))
        return new MivoMockBackendChannel(std::move(onDisconnect), std::move(onMessage), parent);
    return new MivoSocketBackendChannel(address, std::move(onDisconnect), std::move(onMessage), parent);
}
