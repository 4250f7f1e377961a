/*
 * Simulates a Python program without a network. connect waits connectDelayMs_ and then reports
 * success. On the next event-loop turn it feeds the client one registration response, whose page
 * patch is demoPagePatch. send only logs, and disconnect only clears connected_, which stops a
 * response that is still queued. onFailed is never called.
 */
#include "transport/mock_backend_channel.h"

#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "utils/log.h"

#include <QTimer>

MivoMockBackendChannel::MivoMockBackendChannel(DisconnectHandler onDisconnect, MessageHandler onMessage,
                                               QObject *parent)
    : MivoBackendChannel(std::move(onDisconnect), std::move(onMessage), parent)
{
}

// Builds a View (_i 3, route "/") that holds one Column (_i 7) with a Text (4), a TextField (5)
// and an ElevatedButton (6). The field asks for change events and the button for click events.
ValueMap MivoMockBackendChannel::demoPagePatch()
{
    ValueMap text{{"_c", "Text"}, {"_i", 4}, {"value", "Hello from the mock backend"}, {"size", 24.0}};
    ValueMap field{{"_c", "TextField"}, {"_i", 5}, {"label", "Your name"}, {"on_change", true}};
    ValueMap button{{"_c", "ElevatedButton"}, {"_i", 6}, {"content", "Say hello"}, {"on_click", true}};
    ValueMap column{{"_c", "Column"}, {"_i", 7}, {"spacing", 12.0},
                    {"controls", Value(ValueList{Value(text), Value(field), Value(button)})}};
    ValueMap view{{"_c", "View"}, {"_i", 3}, {"route", "/"}, {"padding", 20.0},
                  {"controls", Value(ValueList{Value(column)})}};
    return ValueMap{{"title", "Mock page"}, {"views", Value(ValueList{Value(view)})}};
}

void MivoMockBackendChannel::connect(ConnectedHandler onConnected, FailedHandler)
{
    QTimer::singleShot(connectDelayMs_, this, [this, onConnected] {
        qCDebug(lcTransport) << "Connected to the Mock Mivo backend channel";
        connected_ = true;
        onConnected();
        // Answer the registration that the backend sends on connecting.
        QTimer::singleShot(0, this, [this] {
            if (!connected_)
                return;
            RegisterClientResponseBody response;
            response.pagePatch = demoPagePatch();
            onMessage_(encodeMessagePacket(Message{MessageAction::registerClient, response.toMap()}));
        });
    });
}

void MivoMockBackendChannel::send(const QByteArray &packet)
{
    // Logs the first byte as the packet type, or -1 for an empty packet.
    qCDebug(lcTransport).noquote().nospace() << "Send packet: type=" << (packet.isEmpty() ? -1 : int(uchar(packet[0])))
                                             << " len=" << packet.size();
}

void MivoMockBackendChannel::disconnect()
{
    connected_ = false;
    qCDebug(lcTransport) << "Disconnected from the Mock Mivo backend channel";
}
