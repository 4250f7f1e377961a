/*
 * Builds and reads the packets that channels carry: a kind byte, then either a message written as
 * a MessagePack list or a data frame of a 4-byte little-endian channel id and raw bytes.
 * `decodePacket` dispatches on that first byte and turns the rest back into a `Message` or a
 * `DataFrame`.
 */
#include "protocol/packet.h"

#include "protocol/protocol_error.h"

#include <QtEndian>

#include <cstdio>

QByteArray encodeMessagePacket(const Message &message, const MivoMsgpackEncoder &encoder)
{
    QByteArray out;
    out.append(char(PacketKind::Message));
    // Appends right after the kind byte, so the list starts at offset 1, where `decodePacket`
    // begins reading.
    serializeInto(out, message.toList(), encoder);
    return out;
}

QByteArray encodeDataFramePacket(uint32_t channelId, const QByteArray &payload)
{
    QByteArray out;
    // 5 is the kind byte plus the four channel-id bytes.
    out.reserve(5 + payload.size());
    out.append(char(PacketKind::DataFrame));
    char id[4];
    qToLittleEndian(channelId, id);
    out.append(id, 4);
    out.append(payload);
    return out;
}

Packet decodePacket(const QByteArray &packet, const MivoMsgpackDecoder &decoder)
{
    if (packet.isEmpty())
        throw ProtocolError("Empty packet");
    const auto kind = static_cast<uint8_t>(packet.at(0));
    if (kind == uint8_t(PacketKind::Message)) {
        const Value list = deserialize(std::string_view(packet.constData() + 1, size_t(packet.size() - 1)), decoder);
        return Message::fromList(list);
    }
    if (kind == uint8_t(PacketKind::DataFrame)) {
        if (packet.size() < 5)
            throw ProtocolError("Data-channel frame too short: " + std::to_string(packet.size()) + " bytes");
        // A 5-byte packet is accepted and yields an empty payload.
        return DataFrame{qFromLittleEndian<uint32_t>(packet.constData() + 1), packet.sliced(5)};
    }
    char hex[8];
    // "0x" plus two hex digits and the terminator fit in 8 bytes.
    std::snprintf(hex, sizeof hex, "0x%02x", kind);
    throw ProtocolError(std::string("Unknown packet type: ") + hex);
}
