/*
 * Provides a MivoBackendChannel that never opens a socket. A shared Script records the packets the
 * backend sends and counts connection attempts, while the test drives the other end through
 * deliver() and drop(). scriptedChannelBuilder hands the backend a factory, and every channel it
 * builds registers itself as Script::current, so the test always reaches the newest channel after
 * a reconnect. connect() reports its outcome on a later event-loop pass and fails for as long as
 * failuresLeft is positive.
 */
#pragma once

// A backend channel for tests: records what the backend sends and lets the test play the Python
// side (deliver packets, drop the connection, refuse to connect).

#include "backend/mivo_app_options.h"
#include "protocol/message.h"
#include "protocol/packet.h"
#include "transport/mivo_backend_channel.h"

#include <QTimer>

#include <memory>
#include <vector>

class ScriptedChannel : public MivoBackendChannel {
public:
    // Shared with the test, which outlives the channels the backend makes and replaces.
    struct Script {
        std::vector<QByteArray> sent;  // every packet sent, across reconnects
        int connects = 0;
        int failuresLeft = 0;          // connects to refuse before one succeeds
        bool local = true;
        int defaultIntervalMs = 1;
        ScriptedChannel *current = nullptr;

        std::vector<Message> sentMessages() const
        {
            std::vector<Message> out;
            // Only packets whose first byte is 0 are decoded as messages. Other packets are
            // skipped, and so are empty ones.
            for (const QByteArray &p : sent)
                if (!p.isEmpty() && p[0] == 0)
                    out.push_back(std::get<Message>(decodePacket(p)));
            return out;
        }
        std::vector<Message> sentOf(MessageAction action) const
        {
            std::vector<Message> out;
            for (const Message &m : sentMessages())
                if (m.action == action)
                    out.push_back(m);
            return out;
        }
    };

    ScriptedChannel(std::shared_ptr<Script> script, DisconnectHandler d, MessageHandler m)
        : MivoBackendChannel(std::move(d), std::move(m)), script_(std::move(script))
    {
        // The newest channel replaces the previous one as current.
        script_->current = this;
    }
    ~ScriptedChannel() override
    {
        // If an older channel is destroyed after a newer one was built, current keeps pointing at
        // the newer one.
        if (script_->current == this)
            script_->current = nullptr;
    }

    void connect(ConnectedHandler onConnected, FailedHandler onFailed) override
    {
        ++script_->connects;
        // The outcome is decided at call time. For example, failuresLeft = 2 makes the first two
        // connects fail and the third succeed.
        const bool fail = script_->failuresLeft > 0;
        if (fail)
            --script_->failuresLeft;
        // A zero-delay single shot reports the outcome asynchronously. Because it is bound to this
        // channel as its context, it never fires if the channel is destroyed first.
        QTimer::singleShot(0, this, [this, fail, onConnected, onFailed] {
            if (fail) {
                onFailed(QStringLiteral("Connection refused"));
            } else {
                connected_ = true;
                onConnected();
            }
        });
    }
    void send(const QByteArray &packet) override
    {
        // Packets sent before the connection completes, or after disconnect() or drop(), are not
        // recorded.
        if (connected_)
            script_->sent.push_back(packet);
    }
    void disconnect() override { connected_ = false; }
    bool isLocalConnection() const override { return script_->local; }
    int defaultReconnectIntervalMs() const override { return script_->defaultIntervalMs; }

    // The Python side.
    void deliver(const QByteArray &packet) { onMessage_(packet); }
    void deliver(const Message &message) { onMessage_(encodeMessagePacket(message)); }
    void drop()
    {
        // The channel is marked closed before the backend is notified, so anything sent from the
        // disconnect handler is not recorded.
        connected_ = false;
        onDisconnect_();
    }
    bool isConnected() const { return connected_; }

private:
    std::shared_ptr<Script> script_;
    bool connected_ = false;
};

inline ChannelBuilder scriptedChannelBuilder(std::shared_ptr<ScriptedChannel::Script> script)
{
    return [script](MivoBackendChannel::DisconnectHandler d, MivoBackendChannel::MessageHandler m) {
        return new ScriptedChannel(script, std::move(d), std::move(m));
    };
}
