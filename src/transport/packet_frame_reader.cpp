/*
 * Collects socket bytes in buffer_ behind a read position and cuts them into packets, each a
 * 4-byte little-endian length followed by that many bytes. Once read, the length waits in
 * pendingLength_ until its whole body has arrived. A length above maxFrameBytes_ empties the
 * buffer and sets failed_ until clear is called.
 */
#include "transport/packet_frame_reader.h"

#include <QtEndian>

void PacketFrameReader::append(const QByteArray &bytes)
{
    if (failed_)
        return;
    // Drop the consumed front once it is most of the buffer, so that many small packets in one
    // read cost linear time.
    if (readPos_ > 0 && readPos_ >= buffer_.size() / 2) {
        buffer_.remove(0, readPos_);
        readPos_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<QByteArray> PacketFrameReader::next()
{
    if (failed_)
        return std::nullopt;
    const qsizetype available = buffer_.size() - readPos_;
    if (!pendingLength_) {
        if (available < 4)
            return std::nullopt;
        const uint32_t length = qFromLittleEndian<uint32_t>(buffer_.constData() + readPos_);
        readPos_ += 4;
        if (qint64(length) > qint64(maxFrameBytes_)) {
            dropBuffer();
            failed_ = true;
            rejectedLength_ = length;
            return std::nullopt;
        }
        pendingLength_ = length;
        // Goes round once more to read the body; a zero length yields an empty packet.
        return next();
    }
    if (available < qsizetype(*pendingLength_))
        return std::nullopt;
    QByteArray packet = buffer_.mid(readPos_, qsizetype(*pendingLength_));
    readPos_ += qsizetype(*pendingLength_);
    pendingLength_.reset();
    if (readPos_ == buffer_.size()) {
        buffer_.clear();
        readPos_ = 0;
    }
    return packet;
}

void PacketFrameReader::dropBuffer()
{
    buffer_.clear();
    readPos_ = 0;
    pendingLength_.reset();
}

void PacketFrameReader::clear()
{
    dropBuffer();
    failed_ = false;
    rejectedLength_ = 0;
}

QByteArray PacketFrameReader::frame(const QByteArray &packet)
{
    QByteArray out;
    out.reserve(packet.size() + 4);
    char length[4];
    // A 5-byte packet gets the prefix 05 00 00 00; its size must fit in uint32.
    qToLittleEndian<uint32_t>(uint32_t(packet.size()), length);
    out.append(length, 4);
    out.append(packet);
    return out;
}
