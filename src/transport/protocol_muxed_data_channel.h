#pragma once

// Data channels carried inside the session's own packet stream: a frame travels as the packet
// 0x01, the channel id (uint32, little-endian), the bytes. Ids start at 1 and are never reused
// within a session.
//
// `DataChannelMux` is a session's side of them: it sends the frames through the session's
// channel (the function it is given), delivers incoming frames to the open channel of their id,
// and closes what is still open when the session goes.

#include "transport/data_channel.h"

#include <QHash>

#include <functional>
#include <memory>

class ProtocolMuxedDataChannel;

class DataChannelMux {
public:
    using SendPacket = std::function<void(const QByteArray &packet)>;

    explicit DataChannelMux(SendPacket send) : send_(std::move(send)) {}
    ~DataChannelMux();
    DataChannelMux(const DataChannelMux &) = delete;
    DataChannelMux &operator=(const DataChannelMux &) = delete;

    // An incoming frame's payload for channel `id`; frames of unknown or closed ids are dropped.
    void deliver(uint32_t id, const QByteArray &payload);
    // Closes every open channel.
    void closeAll();

private:
    friend class ProtocolMuxedDataChannel;
    void sendFrame(uint32_t id, const QByteArray &bytes);

    SendPacket send_;
    QHash<uint32_t, ProtocolMuxedDataChannel *> open_;
};

class ProtocolMuxedDataChannel : public DataChannel {
    Q_OBJECT

public:
    // Registers itself with `mux` under `id`.
    ProtocolMuxedDataChannel(std::weak_ptr<DataChannelMux> mux, uint32_t id);
    ~ProtocolMuxedDataChannel() override;

    uint32_t id() const override { return id_; }
    bool send(const QByteArray &bytes) override;
    void close() override;
    bool isClosed() const override { return closed_; }

    // Called by the mux for an incoming frame of this channel.
    void deliver(const QByteArray &payload);

private:
    std::weak_ptr<DataChannelMux> mux_;
    uint32_t id_;
    bool closed_ = false;
};

class ProtocolMuxedDataChannelFactory : public DataChannelFactory {
public:
    explicit ProtocolMuxedDataChannelFactory(std::weak_ptr<DataChannelMux> mux) : mux_(std::move(mux)) {}
    std::unique_ptr<DataChannel> open() override;

private:
    std::weak_ptr<DataChannelMux> mux_;
    uint32_t next_ = 1;
};
