// MivoBackend: connecting, registering, losing the connection and reconnecting.

#include "backend/mivo_backend.h"

#include "backend/mivo_app_errors_handler.h"
#include "backend/session_texts.h"
#include "protocol/message_bodies.h"
#include "transport/backend_channel_factory.h"
#include "utils/log.h"

#include <QPointer>

#include <climits>

void MivoBackend::connect()
{
    // A disposed backend never reconnects, even if the timer or startRegistration calls this late.
    if (disposed_)
        return;
    // A pending retry is stopped, so a direct call and the timer do not both make channels.
    reconnectTimer_.stop();
    // The address as given: QUrl would print the host of "lumobridge://7" as "0.0.0.7".
    qCDebug(lcBackend).noquote() << "Connecting to Mivo backend " + options_.pageUrl + "...";
    // A builder that throws or returns null is treated like a failed connection, which schedules
    // the next retry through onDisconnect.
    try {
        createChannel();
    } catch (const std::exception &e) {
        onConnectFailed(QString::fromUtf8(e.what()));
        return;
    }
    if (!channel_) {
        onConnectFailed(QStringLiteral("No channel for page address: ") + options_.pageUrl);
        return;
    }
    // The generation captured here is the one createChannel just set; if the channel is replaced
    // or the backend is disposed before the result arrives, the callback does nothing.
    QPointer<MivoBackend> self(this);
    const quint64 generation = channelGeneration_;
    channel_->connect(
        [self, generation] {
            if (self && generation == self->channelGeneration_)
                self->onConnected();
        },
        [self, generation](const QString &error) {
            if (self && generation == self->channelGeneration_)
                self->onConnectFailed(error);
        });
}

void MivoBackend::createChannel()
{
    // A previous channel goes first; nothing it still reports reaches the new session.
    const quint64 generation = ++channelGeneration_;
    if (channel_) {
        channel_->disconnect();
        channel_->deleteLater();
        channel_ = nullptr;
    }
    QPointer<MivoBackend> self(this);
    MivoBackendChannel::DisconnectHandler onDisconnect = [self, generation] {
        if (self && generation == self->channelGeneration_)
            self->onDisconnect();
    };
    MivoBackendChannel::MessageHandler onMessage = [self, generation](const QByteArray &packet) {
        if (self && generation == self->channelGeneration_)
            self->onPacket(packet);
    };
    if (options_.channelBuilder)
        channel_ = options_.channelBuilder(std::move(onDisconnect), std::move(onMessage));
    else
        channel_ = createBackendChannel(options_.pageUrl, options_.forceBrowserChannel, std::move(onDisconnect),
                                        std::move(onMessage));
    // A channel the builder left without a parent becomes a child of the backend, so it is freed
    // with it.
    if (channel_ && !channel_->parent())
        channel_->setParent(this);
}

void MivoBackend::onConnected()
{
    registerClient();
}

void MivoBackend::onConnectFailed(const QString &error)
{
    qCDebug(lcBackend).noquote() << "Error connecting to Mivo backend: " + error;
    // The failure text is kept so that the time-out branch of onDisconnect can report it before
    // onDisconnect overwrites error_ when it schedules a retry.
    error_ = error;
    onDisconnect();
}

ValueMap MivoBackend::registrationProperties() const
{
    // Thirteen page properties are copied in this order, followed by "window" as a fourteenth
    // entry, which is why one extra slot is reserved.
    static const char *const keys[] = {"route",  "pwa",   "web",    "debug",  "wasm",     "test",  "multi_view",
                                       "pyodide", "platform_brightness", "width", "height", "platform", "media"};
    ValueMap props;
    props.reserve(std::size(keys) + 1);
    for (const char *key : keys)
        props.appendUnchecked(Value(key), page_->value(key));
    const Control *window = page_->child("window");
    props.appendUnchecked(Value("window"), window ? Value(window->toMap()) : Value());
    return props;
}

void MivoBackend::registerClient()
{
    qCDebug(lcBackend).noquote() << "Registering web client: " + page_->toString();
    RegisterClientRequestBody body;
    body.pageName = pageNameOf(pageUri_);
    body.page = registrationProperties();
    // It is sent unbuffered because isLoading_ is still true at this point.
    send(Message{MessageAction::registerClient, body.toMap()}, true);
}

void MivoBackend::onDisconnect()
{
    if (disposed_)
        return;
    // A zero delay marks the first loss in a series, so the time-out is measured from here;
    // handleRegisterResponse resets the delay to zero.
    const int last = reconnectDelayMs_;
    if (last == 0)
        reconnectStartedMs_ = now();
    const bool local = channel_ && channel_->isLocalConnection();
    int next;
    // Remote channels double the previous delay, saturating at INT_MAX. The first attempt and
    // local connections use the configured interval, else the channel's default, else 500 with no
    // channel. With interval 500 a remote peer gets 500, 1000, 2000 and so on, up to
    // maxReconnectDelayMs (60000 by default); a negative cap becomes 0.
    if (last != 0 && !local)
        next = last > INT_MAX / 2 ? INT_MAX : last * 2;
    else if (options_.reconnectIntervalMs)
        next = *options_.reconnectIntervalMs;
    else
        next = channel_ ? channel_->defaultReconnectIntervalMs() : 500;
    next = std::clamp(next, 0, std::max(0, options_.maxReconnectDelayMs));

    // Once the time-out has passed, the timer is not restarted, so no further attempts are made;
    // the last error, or a generic text, goes to the errors handler if one is set.
    if (options_.reconnectTimeoutMs && now() - reconnectStartedMs_ >= *options_.reconnectTimeoutMs) {
        qCDebug(lcBackend) << "Reconnect time-out reached; giving up.";
        if (options_.errorsHandler) {
            options_.errorsHandler->setError(
                error_.isEmpty() ? QStringLiteral("Error connecting to a Mivo service in a timely manner.") : error_);
        }
        return;
    }

    isLoading_ = true;
    // Only a page address with a scheme gets "Loading..."; notifyListeners does not show it as a
    // fatal error while isLoading_ is true.
    error_ = pageUri_.scheme().isEmpty() ? QString() : QStringLiteral("Loading...");
    reconnectDelayMs_ = next;
    notifyListeners();
    qCDebug(lcBackend).noquote().nospace() << "Reconnect in " << next << " milliseconds";
    reconnectTimer_.start(next);
}
