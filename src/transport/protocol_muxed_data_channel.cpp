#include "transport/protocol_muxed_data_channel.h"

#include "backend/mivo_backend.h"
#include "protocol/packet.h"

ProtocolMuxedDataChannel::ProtocolMuxedDataChannel(MivoBackend *backend, uint32_t id) : backend_(backend), id_(id)
{
    if (backend_)
        backend_->registerDataChannel(this);
}

ProtocolMuxedDataChannel::~ProtocolMuxedDataChannel()
{
    close();
}

bool ProtocolMuxedDataChannel::send(const QByteArray &bytes)
{
    if (closed_ || !backend_)
        return false;
    backend_->sendRawPacket(encodeDataFramePacket(id_, bytes));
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
    if (backend_)
        backend_->unregisterDataChannel(id_);
    Q_EMIT closed();
}

ProtocolMuxedDataChannelFactory::ProtocolMuxedDataChannelFactory(MivoBackend *backend) : backend_(backend) {}

std::unique_ptr<DataChannel> ProtocolMuxedDataChannelFactory::open()
{
    return std::make_unique<ProtocolMuxedDataChannel>(backend_, next_++);
}
