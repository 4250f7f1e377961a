#pragma once

// Data channels on bridges of the Python host: every channel opens a bridge of its own, whose
// port number is the channel's id (the Python side sends the channel's data straight to it).

#include "transport/data_channel.h"

class PythonBridge;

class PythonBridgeDataChannel : public DataChannel {
    Q_OBJECT

public:
    explicit PythonBridgeDataChannel(PythonBridge *bridge); // takes ownership
    ~PythonBridgeDataChannel() override;

    uint32_t id() const override { return id_; }
    // No retry: false when closed or when the Python side has no handler for the port.
    bool send(const QByteArray &bytes) override;
    void close() override;
    bool isClosed() const override { return closed_; }

private:
    PythonBridge *bridge_;
    uint32_t id_;
    bool closed_ = false;
};

class PythonBridgeDataChannelFactory : public DataChannelFactory {
public:
    std::unique_ptr<DataChannel> open() override;
};
