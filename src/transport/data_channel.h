#pragma once

// Data channels: secondary byte streams that a control opens next to the protocol, for bulk data
// such as image frames. Whoever opens a channel owns it; destroying it closes it.

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <memory>

class DataChannel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual uint32_t id() const = 0;
    // False when the channel is closed.
    virtual bool send(const QByteArray &bytes) = 0;
    // Once; later calls do nothing.
    virtual void close() = 0;
    virtual bool isClosed() const = 0;

Q_SIGNALS:
    void messageReceived(const QByteArray &bytes);
    void closed();
};

class DataChannelFactory {
public:
    virtual ~DataChannelFactory() = default;
    virtual std::unique_ptr<DataChannel> open() = 0;
};
