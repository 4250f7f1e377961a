/*
 * Routes data frames between channels and the session. A channel registers its id in the mux's
 * open_ table. send wraps bytes into a data-frame packet and passes it to the session's send
 * function, and close removes the entry and signals closed. Channels hold the mux weakly, so a
 * channel that outlives it only fails to send.
 */
#include "transport/protocol_muxed_data_channel.h"

#include "protocol/packet.h"

DataChannelMux::~DataChannelMux()
{
    closeAll();
}

void DataChannelMux::deliver(uint32_t id, const QByteArray &payload)
{
    if (ProtocolMuxedDataChannel *channel = open_.value(id, nullptr))
        channel->deliver(payload);
}

void DataChannelMux::closeAll()
{
    // Iterates a copy, because close() removes each channel from open_ while the mux is still
    // reachable.
    const QList<ProtocolMuxedDataChannel *> open = open_.values();
    for (ProtocolMuxedDataChannel *channel : open)
        channel->close();
}

void DataChannelMux::sendFrame(uint32_t id, const QByteArray &bytes)
{
    if (send_)
        send_(encodeDataFramePacket(id, bytes));
}

ProtocolMuxedDataChannel::ProtocolMuxedDataChannel(std::weak_ptr<DataChannelMux> mux, uint32_t id)
    : mux_(std::move(mux)), id_(id)
{
    if (auto mux = mux_.lock())
        mux->open_.insert(id_, this);
}

ProtocolMuxedDataChannel::~ProtocolMuxedDataChannel()
{
    close();
}

bool ProtocolMuxedDataChannel::send(const QByteArray &bytes)
{
    auto mux = mux_.lock();
    if (closed_ || !mux)
        return false;
    mux->sendFrame(id_, bytes);
    return true;
}

void ProtocolMuxedDataChannel::deliver(const QByteArray &payload)
{
    if (!closed_)
        Q_EMIT messageReceived(payload);
}

void ProtocolMuxedDataChannel::close()
{
    if (closed_)
        return;
    closed_ = true;
    if (auto mux = mux_.lock())
        mux->open_.remove(id_);
    Q_EMIT closed();
}

std::unique_ptr<DataChannel> ProtocolMuxedDataChannelFactory::open()
{
    return std::make_unique<ProtocolMuxedDataChannel>(mux_, next_++);
}
