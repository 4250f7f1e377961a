// MivoBackend: what arrives from the Python program. A packet that cannot be read or handled
// fails alone: it is logged and the session goes on.

#include "backend/mivo_backend.h"

#include "models/control_error.h"
#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "transport/protocol_muxed_data_channel.h"
#include "utils/log.h"

#include <QtEndian>

#include <climits>

namespace {

QString text(const Value &v)
{
    return QString::fromStdString(v.toDebugString());
}

} // namespace

// The first byte gives the packet kind: data frames go to the mux, messages are decoded and
// dispatched, and anything else is dropped.
void MivoBackend::onPacket(const QByteArray &packet)
{
    if (packet.isEmpty()) {
        qCDebug(lcBackend) << "Dropping empty packet";
        return;
    }
    const uchar kind = uchar(packet[0]);
    if (kind == uchar(PacketKind::DataFrame)) {
        // A data frame needs the kind byte plus a 4-byte little-endian channel id, and the rest is
        // the payload; a 5-byte frame delivers an empty payload.
        if (packet.size() < 5) {
            qCDebug(lcBackend).noquote().nospace() << "Dropping malformed data channel frame (len=" << packet.size() << ")";
            return;
        }
        const uint32_t id = qFromLittleEndian<uint32_t>(packet.constData() + 1);
        dataChannels_->deliver(id, packet.mid(5));
        return;
    }
    if (kind != uchar(PacketKind::Message)) {
        qCDebug(lcBackend).noquote() << "Dropping packet with unknown type byte 0x" + QString::number(kind, 16);
        return;
    }
    try {
        // Decoding errors and exceptions thrown by the handlers are both caught here; a packet
        // that decodes to something other than a Message is ignored.
        const Packet decoded = decodePacket(packet);
        if (const Message *message = std::get_if<Message>(&decoded))
            handleMessage(*message);
    } catch (const std::exception &e) {
        qCWarning(lcBackend).noquote() << "Error handling packet:" << e.what();
    }
}

void MivoBackend::handleMessage(const Message &message)
{
    qCDebug(lcBackend).noquote() << "Received message: " + text(message.toList());
    switch (message.action) {
    // An incoming registerClient message is the response to this side's registration.
    case MessageAction::registerClient: handleRegisterResponse(message.payload); break;
    case MessageAction::patchControl: {
        const PatchControlRequestBody body = PatchControlRequestBody::fromJson(message.payload);
        // Patches for unknown control ids are ignored.
        if (Control *control = controls().find(body.id))
            control->applyPatch(body.patch);
        break;
    }
    case MessageAction::invokeControlMethod: handleInvokeMethod(message.payload); break;
    case MessageAction::sessionCrashed:
        // A crash notice sets the error but leaves isLoading_ as it is, so the published message
        // appears only once loading is over.
        error_ = SessionCrashedBody::fromJson(message.payload).message;
        notifyListeners();
        break;
    case MessageAction::pythonOutput: handlePythonOutput(message.payload); break;
    case MessageAction::controlEvent:
    // Incoming controlEvent and updateControl messages are ignored.
    case MessageAction::updateControl: break;
    }
}

void MivoBackend::handleRegisterResponse(const ValueMap &payload)
{
    const RegisterClientResponseBody body = RegisterClientResponseBody::fromJson(payload);
    // On success, loading ends before the flush, so the queued messages go straight to the channel
    // instead of back into the queue.
    if (!body.failed()) {
        if (!options_.controlId)
            qCDebug(lcBackend) << "Do not set cookie!"; // the desktop host keeps no session store
        isLoading_ = false;
        reconnectDelayMs_ = 0;
        error_.clear();
        try {
            // The patch is applied with notify, so onPageChanged sees any platform it carries.
            page_->update(body.pagePatch, true);
        } catch (const std::exception &e) {
            // The queue and the published state must not hang on a bad page patch.
            qCWarning(lcBackend).noquote() << "Error applying the registration page patch:" << e.what();
        }
        qCDebug(lcBackend).noquote().nospace() << "Send queue: " << sendQueue_.size();
        // Taken out first: a message sent while flushing must not be sent twice.
        std::vector<Message> queue = std::move(sendQueue_);
        // clear leaves the moved-from vector in a known empty state.
        sendQueue_.clear();
        for (const Message &m : queue)
            send(m);
    } else {
        // A failed registration also ends loading, so notifyListeners publishes the error text
        // through formatFatalError.
        isLoading_ = false;
        error_ = *body.error;
    }
    reconnectDelayMs_ = 0;
    notifyListeners();
}

void MivoBackend::handleInvokeMethod(const ValueMap &payload)
{
    const InvokeMethodRequestBody request = InvokeMethodRequestBody::fromJson(payload);
    QPointer<MivoBackend> self(this);
    // The callback holds a QPointer, so a result that arrives after the backend is gone is
    // dropped; an error result always carries a null value.
    auto respond = [self, request](const MethodResult &result) {
        if (!self)
            return;
        InvokeMethodResponseBody response;
        response.controlId = request.controlId;
        response.callId = request.callId;
        response.result = result.error ? Value() : result.value;
        response.error = result.error;
        self->send(Message{MessageAction::invokeControlMethod, response.toMap()});
    };
    Control *control = controls().find(request.controlId);
    if (!control) {
        // A missing control still gets a reply carrying the failure text, so the call id is
        // answered.
        respond(MethodResult::failure(QStringLiteral("Calling %1 method of inexistent control: %2")
                                          .arg(request.name)
                                          .arg(request.controlId)));
        return;
    }
    // The timeout is clamped to 0..INT_MAX/1000 before it is multiplied by 1000, so the int passed
    // on cannot overflow; 30 becomes 30000, and a negative value becomes 0.
    const int64_t timeoutMs = std::clamp<int64_t>(request.timeout, 0, INT_MAX / 1000) * 1000;
    control->invokeMethod(request.name, request.args, int(timeoutMs), respond);
}

void MivoBackend::handlePythonOutput(const ValueMap &payload)
{
    const PythonOutputBody body = PythonOutputBody::fromJson(payload);
    // A nested application with a parent link forwards its output as a python_output event on its
    // host control in the parent session instead of printing it.
    if (options_.controlId && hasParentLink_) {
        if (!parentBackend_)
            return; // the enclosing session is gone
        parentBackend_->triggerControlEventById(
            *options_.controlId, QStringLiteral("python_output"),
            Value(ValueMap{{"text", Value(body.text)}, {"is_stderr", body.isStderr}}));
        return;
    }
    QString line = body.text;
    // One trailing "\n" or "\r\n" is removed, since the default printer adds its own newline.
    if (line.endsWith(QLatin1Char('\n'))) {
        line.chop(1);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Standard error lines get a "[stderr] " prefix.
    options_.printOutput(body.isStderr ? QStringLiteral("[stderr] ") + line : line);
}
