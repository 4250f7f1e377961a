/*
 * Wraps a PythonBridge, which it owns, as a DataChannel: the bridge's port is the id, and the
 * bridge's messages are re-emitted as the channel's.
 */
#include "app/python_bridge_data_channel.h"

#include "app/python_host.h"

PythonBridgeDataChannel::PythonBridgeDataChannel(PythonBridge *bridge) : bridge_(bridge), id_(uint32_t(bridge->port()))
{
    bridge_->setParent(this);
    QObject::connect(bridge_, &PythonBridge::messageReceived, this, &DataChannel::messageReceived);
}

PythonBridgeDataChannel::~PythonBridgeDataChannel()
{
    close();
}

bool PythonBridgeDataChannel::send(const QByteArray &bytes)
{
    // Checking closed_ first avoids PythonBridge::send, which throws on a closed bridge.
    return !closed_ && bridge_->send(bytes);
}

void PythonBridgeDataChannel::close()
{
    // closed_ makes close idempotent, so closed is emitted only once.
    if (closed_)
        return;
    closed_ = true;
    bridge_->close();
    Q_EMIT closed();
}

std::unique_ptr<DataChannel> PythonBridgeDataChannelFactory::open()
{
    return std::make_unique<PythonBridgeDataChannel>(PythonHost::instance().openBridge());
}
