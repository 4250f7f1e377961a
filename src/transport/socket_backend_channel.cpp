/*
 * Connects to the Python program over TCP or a Unix-domain socket and exchanges length-framed
 * packets. connect resolves the address and creates the socket. Once connected, attach wires
 * reading and loss; readAvailable feeds bytes through the frame reader to onMessage_, and lose or
 * destroySocket ends the connection. connected_ separates the connecting phase, where errors go to
 * onFailed, from the connected phase, where losses go to onDisconnect_. Handlers compare against
 * socket_ so that signals from a replaced socket are ignored.
 */
#include "transport/socket_backend_channel.h"

#include "transport/private_host.h"
#include "utils/log.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QUrl>

#include <limits>

MivoSocketBackendChannel::MivoSocketBackendChannel(QString address, DisconnectHandler onDisconnect,
                                                   MessageHandler onMessage, QObject *parent)
    : MivoBackendChannel(std::move(onDisconnect), std::move(onMessage), parent), address_(std::move(address)),
      tcp_(address_.startsWith(QLatin1String("tcp://"))), isLocal_(!tcp_)
{
}

MivoSocketBackendChannel::~MivoSocketBackendChannel()
{
    destroySocket();
}

void MivoSocketBackendChannel::connect(ConnectedHandler onConnected, FailedHandler onFailed)
{
    qCDebug(lcTransport).noquote() << "Connecting to Socket " + address_ + "...";
    // A new attempt first throws away any previous socket, so reconnecting reuses the same
    // channel.
    destroySocket();
    if (tcp_)
        connectTcp(onConnected, onFailed);
    else
        connectUnix(onConnected, onFailed);
}

void MivoSocketBackendChannel::connectTcp(const ConnectedHandler &onConnected, const FailedHandler &onFailed)
{
    const QUrl url(address_);
    const QString host = url.host();
    const int port = url.port(-1);
    if (!url.isValid() || host.isEmpty() || port < 0) {
        // Queued so that onFailed still comes later on the event loop, as connect promises.
        QMetaObject::invokeMethod(
            this, [onFailed, a = address_] { onFailed(QStringLiteral("Invalid socket address: ") + a); },
            Qt::QueuedConnection);
        return;
    }
    resolvePrivateHost(host, this, [this, port, onConnected, onFailed](const ResolvedHost &resolved) {
        if (!resolved.error.isEmpty()) {
            isLocal_ = false;
            onFailed(resolved.error);
            return;
        }
        isLocal_ = resolved.isPrivate;
        auto *socket = new QTcpSocket(this);
        socket_ = socket;
        QObject::connect(socket, &QTcpSocket::connected, this, [this, socket, onConnected] {
            qCDebug(lcTransport).noquote().nospace()
                << "Connected to: " << socket->peerAddress().toString() << ":" << socket->peerPort();
            attach(socket);
            onConnected();
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, onFailed] {
            // After attach this handler stays connected alongside the loss handlers, so it must
            // ignore errors once connected. Errors from an older socket are ignored too.
            if (connected_ || socket_ != socket)
                return;
            const QString error = socket->errorString();
            destroySocket();
            onFailed(error);
        });
        // connectToHost gets the already resolved address, so the name is not looked up twice.
        socket->connectToHost(resolved.address, quint16(port));
    });
}

void MivoSocketBackendChannel::connectUnix(const ConnectedHandler &onConnected, const FailedHandler &onFailed)
{
    // A relative path is taken from the working directory.
    const QString path = QFileInfo(address_).absoluteFilePath();
    auto *socket = new QLocalSocket(this);
    socket_ = socket;
    QObject::connect(socket, &QLocalSocket::connected, this, [this, socket, path, onConnected] {
        qCDebug(lcTransport).noquote() << "Connected to: " + path;
        attach(socket);
        onConnected();
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, this, [this, socket, onFailed] {
        if (connected_ || socket_ != socket)
            return;
        const QString error = socket->errorString();
        destroySocket();
        onFailed(error);
    });
    socket->connectToServer(path);
}

void MivoSocketBackendChannel::attach(QIODevice *socket)
{
    connected_ = true;
    // The reader starts clean for each connection, so leftovers from an earlier stream cannot
    // merge into the new one.
    reader_.clear();
    QObject::connect(socket, &QIODevice::readyRead, this, &MivoSocketBackendChannel::readAvailable);
    // TCP and local sockets have different signal types, so each is wired through its own cast.
    if (auto *tcp = qobject_cast<QTcpSocket *>(socket)) {
        QObject::connect(tcp, &QTcpSocket::disconnected, this,
                         [this] { lose(QStringLiteral("Server disconnected.")); });
        QObject::connect(tcp, &QTcpSocket::errorOccurred, this, [this, tcp](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError) // the disconnect that follows says it
                lose(QStringLiteral("Error: ") + tcp->errorString());
        });
    } else if (auto *local = qobject_cast<QLocalSocket *>(socket)) {
        QObject::connect(local, &QLocalSocket::disconnected, this,
                         [this] { lose(QStringLiteral("Server disconnected.")); });
        QObject::connect(local, &QLocalSocket::errorOccurred, this, [this, local](QLocalSocket::LocalSocketError e) {
            if (e != QLocalSocket::PeerClosedError)
                lose(QStringLiteral("Error: ") + local->errorString());
        });
    }
    // Bytes that came with the connection itself.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &MivoSocketBackendChannel::readAvailable, Qt::QueuedConnection);
}

void MivoSocketBackendChannel::readAvailable()
{
    // Lets the loop notice when a message handler deletes the channel.
    QPointer<MivoSocketBackendChannel> self(this);
    QIODevice *socket = socket_;
    if (!socket || !connected_)
        return;
    reader_.append(socket->readAll());
    while (std::optional<QByteArray> packet = reader_.next()) {
        onMessage_(*packet);
        // The handler may have closed or replaced this channel.
        if (!self || socket_ != socket)
            return;
    }
    // Reached when next() stopped on an oversized length; the connection is then dropped with a
    // warning.
    if (reader_.failed()) {
        lose(QStringLiteral("Frame length %1 exceeds the limit of %2 bytes; dropping the connection.")
                 .arg(reader_.rejectedLength())
                 .arg(reader_.maxFrameBytes()),
             true);
    }
}

void MivoSocketBackendChannel::lose(const QString &logLine, bool warning)
{
    // Runs only once per connection. destroySocket clears connected_ before onDisconnect_ runs, so
    // further loss signals and re-entrant calls do nothing.
    if (!connected_)
        return;
    if (warning)
        qCWarning(lcTransport).noquote() << logLine;
    else
        qCDebug(lcTransport).noquote() << logLine;
    destroySocket();
    onDisconnect_();
}

void MivoSocketBackendChannel::send(const QByteArray &packet)
{
    if (!socket_ || !connected_)
        return;
    // The length prefix can express at most 4294967295 bytes.
    if (quint64(packet.size()) > std::numeric_limits<uint32_t>::max()) {
        qCWarning(lcTransport) << "Dropping a packet of" << packet.size() << "bytes: too long for one frame";
        return;
    }
    socket_->write(PacketFrameReader::frame(packet));
    // Handed to the operating system now rather than on a later turn of the event loop, where a
    // frame or other queued work would go first: an event's answer cannot start before it leaves.
    // A socket that cannot take it all keeps the rest and writes it when it can.
    if (auto *tcp = qobject_cast<QAbstractSocket *>(socket_))
        tcp->flush();
    else if (auto *local = qobject_cast<QLocalSocket *>(socket_))
        local->flush();
}

void MivoSocketBackendChannel::disconnect()
{
    destroySocket();
}

void MivoSocketBackendChannel::destroySocket()
{
    // Also used by disconnect, so the channel's own disconnect never reaches onDisconnect_.
    connected_ = false;
    reader_.clear();
    if (QIODevice *socket = socket_) {
        socket_ = nullptr;
        socket->disconnect(this); // no more signals from it, in particular no onDisconnect
        if (auto *tcp = qobject_cast<QTcpSocket *>(socket))
            tcp->abort();
        else if (auto *local = qobject_cast<QLocalSocket *>(socket))
            local->abort();
        // Deleted later, because this may run inside one of the socket's own signal handlers.
        socket->deleteLater();
    }
}
