/*
 * Acts as the server end of one client session on loopback, using a TCP server, a local server or
 * a web socket server as chosen by Kind. Bytes from stream sockets pass through a
 * PacketFrameReader that splits them into packets, while web socket binary messages arrive as
 * whole packets. received() sorts each packet: data-channel packets go to dataFrames, the rest are
 * decoded into messages, and a registerClient request is answered at once with pagePatch. Outgoing
 * packets are framed for stream sockets and sent unframed over a web socket. Each newly accepted
 * client replaces the one held before.
 */
#pragma once

// A small Python-side stand-in on loopback: accepts one client over TCP, a Unix-domain socket or a
// web socket, answers the registration with a page patch and can send further messages.

#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "transport/packet_frame_reader.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>
#include <memory>
#include <vector>

class TestPeer {
public:
    enum class Kind { Tcp, Unix, WebSocket };

    explicit TestPeer(Kind kind) : kind_(kind) {}
    ~TestPeer() { stop(); }

    // Listens on `port` (0: any) or at `path`.
    bool listen(quint16 port = 0, const QString &path = QString())
    {
        switch (kind_) {
        case Kind::Tcp:
            tcp_ = std::make_unique<QTcpServer>();
            // Each accepted TCP connection replaces stream_ through attach().
            QObject::connect(tcp_.get(), &QTcpServer::newConnection, [this] { attach(tcp_->nextPendingConnection()); });
            return tcp_->listen(QHostAddress::LocalHost, port);
        case Kind::Unix:
            local_ = std::make_unique<QLocalServer>();
            // Access is limited to the current user. Any stale server at the path is removed
            // before listening, since a leftover socket file can make listen fail.
            local_->setSocketOptions(QLocalServer::UserAccessOption);
            QObject::connect(local_.get(), &QLocalServer::newConnection, [this] { attach(local_->nextPendingConnection()); });
            QLocalServer::removeServer(path);
            return local_->listen(path);
        case Kind::WebSocket:
            ws_ = std::make_unique<QWebSocketServer>("peer", QWebSocketServer::NonSecureMode);
            QObject::connect(ws_.get(), &QWebSocketServer::newConnection, [this] {
                QWebSocket *s = ws_->nextPendingConnection();
                // The request path is recorded so tests can check which path the client asked for.
                requestPath_ = s->requestUrl().path();
                wsClient_ = s;
                QObject::connect(s, &QWebSocket::binaryMessageReceived, [this](const QByteArray &p) { received(p); });
            });
            return ws_->listen(QHostAddress::LocalHost, port);
        }
        // Reached only if kind_ holds a value outside the three enumerators.
        return false;
    }

    // A local server has no port, so 0 is returned in that case.
    quint16 port() const { return tcp_ ? tcp_->serverPort() : ws_ ? ws_->serverPort() : 0; }
    QString requestPath() const { return requestPath_; }
    bool hasClient() const { return stream_ || wsClient_; }

    // Sent as the page patch of the registration response.
    ValueMap pagePatch;
    std::vector<Message> messages;      // received from the client
    std::vector<QByteArray> dataFrames; // data-channel packets received

    void send(const Message &m) { sendPacket(encodeMessagePacket(m)); }
    void sendPacket(const QByteArray &packet)
    {
        // Web socket messages carry their own boundaries, while stream sockets need the framing
        // from PacketFrameReader.
        if (wsClient_)
            wsClient_->sendBinaryMessage(packet);
        else
            writeRaw(PacketFrameReader::frame(packet));
    }
    void writeRaw(const QByteArray &bytes)
    {
        // Without a stream client the bytes are dropped. When one is attached they are flushed
        // right away, so they leave before the test starts waiting.
        if (stream_) {
            stream_->write(bytes);
            flush();
        }
    }
    void sendText(const QString &text)
    {
        if (wsClient_)
            wsClient_->sendTextMessage(text);
    }
    void dropClient()
    {
        // QPointer becomes null once the socket is deleted, in which case both casts yield null
        // and no stream is closed.
        if (auto *t = qobject_cast<QTcpSocket *>(stream_.data()))
            t->disconnectFromHost();
        else if (auto *l = qobject_cast<QLocalSocket *>(stream_.data()))
            l->disconnectFromServer();
        else if (wsClient_)
            wsClient_->close();
    }
    void stop()
    {
        // Also runs from the destructor. The client is disconnected before the servers are
        // destroyed.
        dropClient();
        tcp_.reset();
        local_.reset();
        ws_.reset();
    }

private:
    void flush()
    {
        if (auto *t = qobject_cast<QTcpSocket *>(stream_.data()))
            t->flush();
        else if (auto *l = qobject_cast<QLocalSocket *>(stream_.data()))
            l->flush();
    }

    void attach(QIODevice *socket)
    {
        stream_ = socket;
        // The reader is cleared so that leftover bytes from an earlier client cannot prefix the
        // new stream.
        reader_.clear();
        QObject::connect(socket, &QIODevice::readyRead, [this, socket] {
            reader_.append(socket->readAll());
            // A single readyRead chunk may hold several packets or only part of one. The loop
            // takes every complete packet and leaves the remainder buffered.
            while (std::optional<QByteArray> p = reader_.next())
                received(*p);
        });
    }

    void received(const QByteArray &packet)
    {
        // A first byte of 1 marks a data-channel packet. Everything else is decoded as a Message,
        // and std::get throws if decoding yields a different alternative.
        if (!packet.isEmpty() && packet[0] == 1) {
            dataFrames.push_back(packet);
            return;
        }
        const Message m = std::get<Message>(decodePacket(packet));
        messages.push_back(m);
        // The reply goes out from inside the read handler, before the test's wait loop sees the
        // request.
        if (m.action == MessageAction::registerClient) {
            RegisterClientResponseBody response;
            response.pagePatch = pagePatch;
            send(Message{MessageAction::registerClient, response.toMap()});
        }
    }

    Kind kind_;
    std::unique_ptr<QTcpServer> tcp_;
    std::unique_ptr<QLocalServer> local_;
    std::unique_ptr<QWebSocketServer> ws_;
    QPointer<QIODevice> stream_;
    QPointer<QWebSocket> wsClient_;
    QString requestPath_;
    PacketFrameReader reader_;
};
