/*
 * Wraps the client's socket channel so a RoundProbe gets stamps at four points of a round. send
 * stamps the first control event after a press and, when the socket has nothing queued, its write.
 * A bytesWritten connection made at connect stamps the write otherwise. The wrapped message
 * handler stamps a patch's arrival before the session handles it and its handling after. mark
 * keeps the first value, so each stamp is set once per round.
 */
#include "timed_socket_channel.h"

#include "protocol/message.h"

#include <QIODevice>

namespace {

constexpr int kPatchControl = int(MessageAction::patchControl);
constexpr int kControlEvent = int(MessageAction::controlEvent);

// The wrapped handler goes to the base constructor, so the two stamps surround the session's own
// handling of the packet.
MivoBackendChannel::MessageHandler timedHandler(MivoBackendChannel::MessageHandler handler, RoundProbe *probe)
{
    return [handler = std::move(handler), probe](const QByteArray &packet) {
        // A patch counts only once this round's event is sent; patches before that are handled
        // without stamps.
        const bool patch = isMessageOf(packet, kPatchControl) && probe->round().sent >= 0;
        // Only the first counted patch records arrival and size; later patches leave both as they
        // are.
        if (patch && probe->round().arrived < 0) {
            probe->mark(&RoundStamps::arrived);
            probe->round().patchBytes = int(packet.size());
        }
        handler(packet);
        if (patch)
            probe->mark(&RoundStamps::handled);
    };
}

} // namespace

bool isMessageOf(const QByteArray &packet, int actionCode)
{
    // Needs at least three bytes: zero, then 0x92, then the code as an unsigned byte; codes above
    // 255 never match.
    return packet.size() >= 3 && packet[0] == 0 && uchar(packet[1]) == 0x92 && int(uchar(packet[2])) == actionCode;
}

TimedSocketChannel::TimedSocketChannel(const QString &address, DisconnectHandler onDisconnect, MessageHandler onMessage,
                                       RoundProbe *probe)
    : MivoSocketBackendChannel(address, std::move(onDisconnect), timedHandler(std::move(onMessage), probe)),
      probe_(probe)
{
}

void TimedSocketChannel::connect(ConnectedHandler onConnected, FailedHandler onFailed)
{
    MivoSocketBackendChannel::connect(
        [this, onConnected] {
            // The socket the base just attached: its writes reach the operating system here.
            if (auto *socket = findChild<QIODevice *>(QString(), Qt::FindDirectChildrenOnly))
                QObject::connect(socket, &QIODevice::bytesWritten, this, [this] {
                    if (probe_->round().sent >= 0)
                        probe_->mark(&RoundStamps::written);
                });
            onConnected();
        },
        std::move(onFailed));
}

void TimedSocketChannel::send(const QByteArray &packet)
{
    // begin must have set press, or the packet is sent without stamps.
    const bool event = isMessageOf(packet, kControlEvent) && probe_->round().press >= 0;
    if (event && probe_->round().sent < 0) {
        probe_->mark(&RoundStamps::sent);
        probe_->round().eventBytes = int(packet.size());
    }
    MivoSocketBackendChannel::send(packet);
    // The channel hands its packets to the operating system at once when the socket takes them:
    // then the bytes are written now (bytesWritten, which may be emitted later, stamps the rest).
    if (event) {
        // When bytes stay queued, the bytesWritten connection made in connect stamps written
        // instead.
        auto *socket = findChild<QIODevice *>(QString(), Qt::FindDirectChildrenOnly);
        if (socket && socket->bytesToWrite() == 0)
            probe_->mark(&RoundStamps::written);
    }
}
