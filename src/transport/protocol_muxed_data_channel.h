#pragma once

// Data channels carried inside the session's own packet stream: a frame travels as the packet
// 0x01, the channel id (uint32, little-endian), the bytes. Ids start at 1 and are never reused
// within a backend.

#include "transport/data_channel.h"

#include <QPointer>

class MivoBackend;

class ProtocolMuxedDataChannel : public DataChannel {
    Q_OBJECT

public:
    // Registers itself with the backend under `id`.
    ProtocolMuxedDataChannel(MivoBackend *backend, uint32_t id);
    ~ProtocolMuxedDataChannel() override;

    uint32_t id() const override { return id_; }
    bool send(const QByteArray &bytes) override;
    void close() override;
    bool isClosed() const override { return closed_; }

    // Called by the backend for an incoming frame of this channel.
    void deliver(const QByteArray &payload);

private:
    QPointer<MivoBackend> backend_;
    uint32_t id_;
    bool closed_ = false;
};

class ProtocolMuxedDataChannelFactory : public DataChannelFactory {
public:
    explicit ProtocolMuxedDataChannelFactory(MivoBackend *backend);
    std::unique_ptr<DataChannel> open() override;

private:
    QPointer<MivoBackend> backend_;
    uint32_t next_ = 1;
};
