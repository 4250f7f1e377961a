// Feeds arbitrary bytes to the packet decoder and the body readers, and checks that whatever
// decodes also encodes and decodes again to the same value.

#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "protocol/protocol_error.h"

#include <QLoggingCategory>

#include <cstdlib>

namespace {

template <typename Body> void readBody(const ValueMap &payload)
{
    try {
        Body::fromJson(payload).toMap();
    } catch (const ProtocolError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    (void)quiet;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Packet packet;
    try {
        packet = decodePacket(bytes);
    } catch (const ProtocolError &) {
        return 0;
    }
    if (const auto *frame = std::get_if<DataFrame>(&packet)) {
        if (encodeDataFramePacket(frame->channelId, frame->payload) != bytes)
            std::abort();
        return 0;
    }
    const Message &message = std::get<Message>(packet);
    readBody<RegisterClientRequestBody>(message.payload);
    readBody<RegisterClientResponseBody>(message.payload);
    readBody<PatchControlRequestBody>(message.payload);
    readBody<ControlEventBody>(message.payload);
    readBody<UpdateControlBody>(message.payload);
    readBody<InvokeMethodRequestBody>(message.payload);
    readBody<InvokeMethodResponseBody>(message.payload);
    readBody<SessionCrashedBody>(message.payload);
    readBody<PythonOutputBody>(message.payload);

    // Whatever decoded must survive a round trip unchanged (NaN aside, which is never equal).
    const QByteArray again = encodeMessagePacket(message);
    const Packet back = decodePacket(again);
    if (std::get<Message>(back).toList().toDebugString() != message.toList().toDebugString())
        std::abort();
    return 0;
}
