/*
 * Exchanges packets as binary web socket messages with an endpoint derived from the page address.
 * connect resolves the host to decide isLocal_, then opens a QWebSocket whose signals drive the
 * rest. Before connected_ is set, an error or a close ends the attempt through onFailed.
 * Afterwards, a close ends the session through onDisconnect_, and errors are only logged.
 */
#include "transport/web_socket_backend_channel.h"

#include "transport/private_host.h"
#include "utils/log.h"

#include <QWebSocket>

MivoWebSocketBackendChannel::MivoWebSocketBackendChannel(const QString &address, DisconnectHandler onDisconnect,
                                                         MessageHandler onMessage, QObject *parent)
    : MivoBackendChannel(std::move(onDisconnect), std::move(onMessage), parent), endpoint_(endpointFor(QUrl(address)))
{
}

MivoWebSocketBackendChannel::~MivoWebSocketBackendChannel()
{
    destroySocket();
}

QUrl MivoWebSocketBackendChannel::endpointFor(const QUrl &pageAddress)
{
    QString path = pageAddress.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.isEmpty())
        path += QLatin1Char('/');
    // Every scheme other than https maps to ws. The authority keeps user info and port, while the
    // query and fragment are dropped.
    const QString scheme = pageAddress.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws");
    return QUrl(scheme + QStringLiteral("://") + pageAddress.authority() + QLatin1Char('/') + path +
                QStringLiteral("ws"));
}

void MivoWebSocketBackendChannel::connect(ConnectedHandler onConnected, FailedHandler onFailed)
{
    qCDebug(lcTransport).noquote() << "Connecting to WebSocket " + endpoint_.toString() + "...";
    destroySocket();
    auto fail = [onFailed](const QString &error) { onFailed(QStringLiteral("WebSocket connect error: ") + error); };
    resolvePrivateHost(endpoint_.host(), this, [this, onConnected, fail](const ResolvedHost &resolved) {
        if (!resolved.error.isEmpty()) {
            isLocal_ = false;
            fail(resolved.error);
            return;
        }
        isLocal_ = resolved.isPrivate;
        auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        // Both caps use the incoming packet limit, so the socket refuses any message or frame
        // above it.
        socket->setMaxAllowedIncomingMessageSize(quint64(kDefaultMaxMessageBytes));
        socket->setMaxAllowedIncomingFrameSize(quint64(kDefaultMaxMessageBytes));
        socket_ = socket;
        QObject::connect(socket, &QWebSocket::connected, this, [this, onConnected] {
            connected_ = true;
            onConnected();
        });
        QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &message) {
            onMessage_(message);
        });
        // Text messages are not part of the protocol and are only logged.
        QObject::connect(socket, &QWebSocket::textMessageReceived, this, [](const QString &) {
            qCDebug(lcTransport) << "Unexpected WebSocket message type: String";
        });
        QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket, fail] {
            // An error and a close can both come before connecting. Whichever runs first destroys
            // the socket, which unhooks the other, so onFailed fires once.
            if (!connected_) {
                const QString error = socket->errorString();
                destroySocket();
                fail(error);
                return;
            }
            qCDebug(lcTransport).noquote() << "WebSocket stream error: " + socket->errorString();
        });
        QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket, fail] {
            if (!connected_) {
                const QString reason = socket->closeReason();
                destroySocket();
                fail(reason.isEmpty() ? QStringLiteral("connection closed") : reason);
                return;
            }
            qCDebug(lcTransport) << "WebSocket stream closed";
            destroySocket();
            onDisconnect_();
        });
        socket->open(endpoint_);
    });
}

void MivoWebSocketBackendChannel::send(const QByteArray &packet)
{
    // Packets sent before the connection is open, or after it is gone, are dropped without notice.
    if (socket_ && connected_)
        socket_->sendBinaryMessage(packet);
}

void MivoWebSocketBackendChannel::disconnect()
{
    destroySocket();
}

void MivoWebSocketBackendChannel::destroySocket()
{
    connected_ = false;
    // Clearing socket_ and unhooking its signals first keeps abort from reaching the disconnected
    // handler.
    if (QWebSocket *socket = socket_) {
        socket_ = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}
