#pragma once

// Packets: the unit every channel carries. The first byte says what follows:
//   0x00  one MessagePack-encoded message
//   0x01  a data-channel frame: the channel id (uint32, little-endian), then the frame's bytes

#include "protocol/message.h"
#include "protocol/msgpack_codec.h"

#include <QByteArray>

#include <variant>

enum class PacketKind : uint8_t { Message = 0x00, DataFrame = 0x01 };

struct DataFrame {
    uint32_t channelId = 0;
    QByteArray payload;

    friend bool operator==(const DataFrame &, const DataFrame &) = default;
};

using Packet = std::variant<Message, DataFrame>;

QByteArray encodeMessagePacket(const Message &message, const MivoMsgpackEncoder &encoder = MivoMsgpackEncoder());
QByteArray encodeDataFramePacket(uint32_t channelId, const QByteArray &payload);

// Throws ProtocolError for an empty packet, an unknown first byte, a short data-channel frame,
// undecodable MessagePack, or a message that is not [known action, map].
Packet decodePacket(const QByteArray &packet, const MivoMsgpackDecoder &decoder = MivoMsgpackDecoder());
