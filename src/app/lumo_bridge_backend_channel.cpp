/*
 * Sends protocol packets into the Python program over one bridge, queuing those the bridge refuses
 * and retrying them from a timer or from the bridge's receiverReady signal. Incoming bridge
 * messages go to onMessage_ after a size check. connect installs three bridge connections, which
 * disconnect and the destructor remove.
 */
#include "app/lumo_bridge_backend_channel.h"

#include "app/python_host.h"
#include "utils/log.h"

#include <QElapsedTimer>

LumoBridgeBackendChannel::LumoBridgeBackendChannel(PythonBridge *bridge, DisconnectHandler onDisconnect,
                                                   MessageHandler onMessage, QObject *parent)
    : MivoBackendChannel(std::move(onDisconnect), std::move(onMessage), parent), bridge_(bridge)
{
    retryTimer_.setInterval(kRetryIntervalMs);
    // The clock starts on its first read, so times count from the first queued packet; setClock
    // can replace it.
    clock_ = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid())
            timer->start();
        return timer->elapsed();
    };
    QObject::connect(&retryTimer_, &QTimer::timeout, this, &LumoBridgeBackendChannel::retry);
}

LumoBridgeBackendChannel::~LumoBridgeBackendChannel()
{
    disconnect();
}

void LumoBridgeBackendChannel::setRetryTiming(int intervalMs, int timeoutMs)
{
    retryTimer_.setInterval(intervalMs);
    timeoutMs_ = timeoutMs;
}

void LumoBridgeBackendChannel::connect(ConnectedHandler onConnected, FailedHandler)
{
    // Clears the connections of any earlier connect so that signals are not handled twice.
    disconnect();
    // With a null or deleted bridge (QPointer), connecting still succeeds but no message ever
    // arrives.
    if (bridge_) {
        messages_ = QObject::connect(bridge_, &PythonBridge::messageReceived, this, [this](const QByteArray &packet) {
            if (packet.size() > maxIncomingBytes_) {
                qCWarning(lcTransport).noquote()
                    << QStringLiteral("Dropping a packet of %1 bytes from Python: above the limit of %2 bytes.")
                           .arg(packet.size())
                           .arg(maxIncomingBytes_);
                return;
            }
            onMessage_(packet);
        });
        ready_ = QObject::connect(bridge_, &PythonBridge::receiverReady, this, [this] {
            if (!pending_.empty())
                retry();
        });
        closed_ = QObject::connect(bridge_, &PythonBridge::closed, this, [this] {
            qCDebug(lcTransport) << "PythonBridge stream closed.";
            // Disconnected before onDisconnect_ runs, so the handler sees no further bridge
            // signals.
            disconnect();
            onDisconnect_();
        });
    }
    // Connecting never fails; answer on the event loop like every channel.
    QMetaObject::invokeMethod(
        this, [onConnected] { onConnected(); }, Qt::QueuedConnection);
}

void LumoBridgeBackendChannel::send(const QByteArray &packet)
{
    // A packet goes straight through only when nothing is waiting, which keeps the order. isOpen
    // is checked first because PythonBridge::send throws on a closed bridge.
    if (pending_.empty() && bridge_ && bridge_->isOpen() && bridge_->send(packet))
        return;
    pending_.push_back({packet, clock_()});
    if (!retryTimer_.isActive())
        retryTimer_.start();
}

void LumoBridgeBackendChannel::retry()
{
    while (!pending_.empty()) {
        Pending &head = pending_.front();
        if (bridge_ && bridge_->isOpen() && bridge_->send(head.packet)) {
            pending_.pop_front();
            continue;
        }
        // For example, with the 30000 ms default a packet first tried at 1000 waits until clock
        // 31000 and is dropped on the first tick after that.
        if (clock_() - head.firstTryMs <= timeoutMs_)
            return; // try again on the next tick
        // Dropped; the next one is tried at once and counts from its own first try.
        qCWarning(lcTransport) << "PythonBridge send timed out: Python handler never registered.";
        pending_.pop_front();
    }
    // The timer stops only once the queue is empty; send starts it again.
    retryTimer_.stop();
}

void LumoBridgeBackendChannel::disconnect()
{
    QObject::disconnect(messages_);
    QObject::disconnect(ready_);
    QObject::disconnect(closed_);
}
