#pragma once

// Stream framing of the socket channels: every packet is preceded by its length as an unsigned
// 32-bit little-endian integer. The reader collects bytes as they arrive and hands out whole
// packets. A length above the limit stops the reader instead of waiting for (and buffering)
// that many bytes: the connection is then beyond repair and is dropped.

#include "transport/mivo_backend_channel.h" // kMaxIncomingPacketBytes

#include <QByteArray>

#include <cstdint>
#include <optional>

class PacketFrameReader {
public:
    static constexpr qsizetype kDefaultMaxFrameBytes = kMaxIncomingPacketBytes;

    explicit PacketFrameReader(qsizetype maxFrameBytes = kDefaultMaxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}

    void append(const QByteArray &bytes);
    // The next complete packet, if one is buffered. Returns nothing once a length above the
    // limit was read (see `failed`).
    std::optional<QByteArray> next();
    bool failed() const { return failed_; }
    // The length that made the reader fail.
    uint32_t rejectedLength() const { return rejectedLength_; }
    qsizetype maxFrameBytes() const { return maxFrameBytes_; }
    // Back to a fresh reader (for a new connection): no bytes, not failed.
    void clear();

    // The 4-byte length prefix followed by the packet.
    static QByteArray frame(const QByteArray &packet);

private:
    void dropBuffer();

    qsizetype maxFrameBytes_;
    QByteArray buffer_;
    qsizetype readPos_ = 0; // consumed bytes at the front of buffer_
    std::optional<uint32_t> pendingLength_;
    bool failed_ = false;
    uint32_t rejectedLength_ = 0;
};
