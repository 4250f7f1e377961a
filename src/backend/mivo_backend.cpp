// MivoBackend: construction, outgoing messages, page state reports, published state, disposal.
// Connecting and reconnecting: mivo_backend_connection.cpp; receiving: mivo_backend_receive.cpp.

#include "backend/mivo_backend.h"

#include "backend/session_texts.h"
#include "protocol/message_bodies.h"
#include "protocol/packet.h"
#include "protocol/protocol_error.h"
#include "transport/protocol_muxed_data_channel.h"
#include "utils/log.h"

#include <QDateTime>

#include <cstdio>

namespace {

// Renders a protocol value through its debug string; it is used only in log lines.
QString text(const Value &v)
{
    return QString::fromStdString(v.toDebugString());
}

// The default console sink writes the line as UTF-8, adds a newline and flushes at once, so each
// line appears immediately instead of waiting in the stdio buffer.
void printToStdout(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

// hasParentLink_ records that a parent was given, apart from the QPointer, which turns null once
// the parent is destroyed; handlePythonOutput uses it to drop a nested session's output instead of
// printing it after the parent is gone.
MivoBackend::MivoBackend(MivoAppOptions options, MivoBackend *parentBackend, QObject *parent)
    : ControlSession(parent),
      options_(std::move(options)),
      parentBackend_(parentBackend),
      hasParentLink_(parentBackend != nullptr),
      pageUri_(options_.pageUrl),
      breakpoints_{{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}},
      platform_(hostTargetPlatform())
{
    // The default host facilities are filled in here, so later code can call options_.clock and
    // options_.printOutput without checking for empty functions.
    if (!options_.clock)
        options_.clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!options_.printOutput)
        options_.printOutput = printToStdout;
    // When the options give no shared status, the backend makes and owns one, so bootStatus_ is
    // non-null until dispose releases the owned one.
    bootStatus_ = options_.bootStatus;
    if (!bootStatus_) {
        ownedBootStatus_ = std::make_unique<ObservableBootStatus>();
        bootStatus_ = ownedBootStatus_.get();
    }
    extensions_ = options_.extensions;
    // The mux sends its frames through sendRawPacket, so data channel traffic shares the session
    // channel and is dropped, not queued, while there is no channel.
    dataChannels_ = std::make_shared<DataChannelMux>([this](const QByteArray &packet) { sendRawPacket(packet); });
    dataChannelFactory_ = options_.dataChannelFactory;
    // Data channels run inside the session's own packet stream only when the options supply no
    // factory.
    if (!dataChannelFactory_)
        dataChannelFactory_ = std::make_shared<ProtocolMuxedDataChannelFactory>(dataChannels_);

    // The timer is single-shot: onDisconnect starts it with each new delay, and its timeout calls
    // connect, which stops it again.
    reconnectTimer_.setSingleShot(true);
    QObject::connect(&reconnectTimer_, &QTimer::timeout, this, &MivoBackend::connect);

    // The page (id 1) and its "window" child (id 2) are built locally with every host flag false;
    // route, platform, size and media are filled in later by the page state reports and the
    // registration.
    const ValueMap window{{"_c", "Window"}, {"_i", 2}};
    const ValueMap page{{"_c", "Page"},       {"_i", 1},         {"pwa", false},
                        {"web", false},       {"debug", false},  {"wasm", false},
                        {"test", false},      {"multi_view", multiView_}, {"pyodide", false},
                        {"window", Value(window)}};
    page_ = Control::fromMap(page, this);
    // The signal is connected before the explicit call, so every later page update re-derives
    // platform_; the call itself syncs platform_ with the initial page, which carries no
    // "platform" entry, so an empty name is parsed.
    QObject::connect(page_.get(), &Control::changed, this, &MivoBackend::onPageChanged);
    onPageChanged();
}

MivoBackend::~MivoBackend()
{
    // dispose runs first so the channel is released and its callbacks are cut off; the data
    // channels are closed last, after the control tree is freed.
    dispose();
    // Free the tree while the table is still there for the controls to leave it.
    page_.reset();
    dataChannels_->closeAll();
}

// All reconnect timing goes through the clock option, which tests can replace.
qint64 MivoBackend::now() const
{
    return options_.clock();
}

// ---- outgoing ----------------------------------------------------------------------------------

void MivoBackend::send(const Message &message, bool unbuffered)
{
    // While loading, ordinary messages are queued and later flushed by handleRegisterResponse;
    // registerClient passes unbuffered because the registration itself must go out while loading.
    if (isLoading_ && !unbuffered) {
        sendQueue_.push_back(message);
        return;
    }
    qCDebug(lcBackend).noquote().nospace() << "_send: " << messageActionName(message.action) << " "
                                           << text(Value(message.payload));
    // Once loading is over, a message is dropped, not queued, when there is no channel.
    if (!channel_)
        return;
    // Encoding and sending failures are logged and swallowed, so the caller goes on.
    try {
        channel_->send(encodeMessagePacket(message));
    } catch (const std::exception &e) {
        qCWarning(lcBackend).noquote() << "Cannot send message:" << e.what();
    }
}

void MivoBackend::sendRawPacket(const QByteArray &packet)
{
    if (channel_)
        channel_->send(packet);
}

void MivoBackend::triggerControlEvent(const Control &control, const QString &name, const Value &data)
{
    // Events are opt-in per control: for name "resize" the "on_resize" property is checked, and
    // the event goes out only when it equals true.
    const std::string key = "on_" + name.toStdString();
    if (!(control.value(key) == Value(true)))
        return;
    qCDebug(lcBackend).noquote().nospace() << control.typeName() << "(" << control.id() << ").on_" << name << "("
                                           << text(data) << ")";
    // triggerControlEventById does no subscription check; the page-level events such as
    // route_change and resize call it directly.
    triggerControlEventById(control.id(), name, data);
}

void MivoBackend::triggerControlEventById(int64_t id, const QString &name, const Value &data)
{
    ControlEventBody body;
    body.target = id;
    body.name = name;
    body.data = data;
    send(Message{MessageAction::controlEvent, body.toMap()});
}

// Unknown ids are ignored. The local control is updated first; when python is true, the same
// values are sent as an updateControl message, which is queued while loading like any other.
void MivoBackend::updateControl(int64_t id, const ValueMap &values, bool notify, bool python)
{
    Control *control = controls().find(id);
    if (!control)
        return;
    control->update(values, notify);
    if (python) {
        UpdateControlBody body;
        body.id = id;
        body.props = values;
        send(Message{MessageAction::updateControl, body.toMap()});
    }
}

std::unique_ptr<DataChannel> MivoBackend::openDataChannel()
{
    return dataChannelFactory_->open();
}


// ---- page state --------------------------------------------------------------------------------

void MivoBackend::onRouteUpdated(const QString &route)
{
    qCDebug(lcBackend).noquote() << "Route changed: " + route;
    // The first route that arrives while loading becomes neither a patch nor an event. It is held
    // in pendingRoute_, and registration waits until the page also has a size. Because route_ is
    // set below, a second route while still loading takes the else branch.
    if (route_.isEmpty() && isLoading_) {
        registrationWaiting_ = true;
        pendingRoute_ = route;
    } else {
        qCDebug(lcBackend).noquote() << "New page route: " + route;
        updateControl(page_->id(), ValueMap{{"route", Value(route)}}, true);
        triggerControlEventById(page_->id(), QStringLiteral("route_change"), Value(ValueMap{{"route", Value(route)}}));
    }
    route_ = route;
    notifyListeners();
    // If the first size has already arrived, registration starts now; otherwise updatePageSize
    // starts it.
    if (registrationWaiting_ && connected_)
        startRegistration();
}

void MivoBackend::startRegistration()
{
    // The flag is cleared first, so the later of the two triggers (route or first size) cannot
    // start a second registration.
    registrationWaiting_ = false;
    qCDebug(lcBackend).noquote() << "Registering web client with route: " + pendingRoute_;
    // The route and host platform are written into the page with notify false before connect, so
    // registerClient reads them through registrationProperties.
    page_->update(ValueMap{{"route", Value(pendingRoute_)}, {"platform", targetPlatformName(hostTargetPlatform())}},
                  false);
    connect();
}

void MivoBackend::updatePageSize(QSizeF size, Control *control)
{
    qCDebug(lcBackend).noquote().nospace() << "Page size updated: " << size.width() << " x " << size.height();
    pageSize_ = size;
    // A null control means the size belongs to the page itself.
    Control *target = control ? control : page_.get();
    const ValueMap dims{{"width", size.width()}, {"height", size.height()}};
    updateControl(target->id(), dims);
    // The resize event goes out only after the first size; the very first report just stores the
    // dimensions for registration.
    if (connected_)
        triggerControlEventById(target->id(), QStringLiteral("resize"), Value(dims));
    // When a window state reader is set, each size report refreshes the window child's state and
    // sends it an "event" of type "resized" if it is subscribed.
    if (windowStateReader_) {
        const WindowState state = windowStateReader_();
        const ValueMap stateMap = state.toMap();
        qCDebug(lcBackend).noquote() << "Window state updated: " + text(Value(stateMap));
        if (Control *window = page_->child("window")) {
            updateControl(window->id(), stateMap);
            triggerControlEvent(*window, QStringLiteral("event"), Value(ValueMap{{"type", "resized"}}));
        }
    }
    // The first size report marks the session connected and starts registration if the first route
    // is already waiting.
    const bool first = !connected_;
    connected_ = true;
    notifyListeners();
    if (first && registrationWaiting_)
        startRegistration();
}

void MivoBackend::updateMedia(const PageMediaData &media, Control *control)
{
    const ValueMap mediaMap = media.toMap();
    qCDebug(lcBackend).noquote() << "Page media updated: " + text(Value(mediaMap));
    media_ = media;
    Control *target = control ? control : page_.get();
    updateControl(target->id(), ValueMap{{"media", Value(mediaMap)}});
    // As with resize, media_change is sent only after the first size report.
    if (connected_)
        triggerControlEventById(target->id(), QStringLiteral("media_change"), Value(mediaMap));
    notifyListeners();
}

void MivoBackend::updateBrightness(Brightness brightness)
{
    const char *name = brightnessName(brightness);
    qCDebug(lcBackend).noquote() << "Platform brightness updated: " + QLatin1String(name);
    platformBrightness_ = brightness;
    updateControl(page_->id(), ValueMap{{"platform_brightness", name}});
    // Unlike resize and media_change, this event is sent even before the first size; while loading
    // it waits in the queue.
    triggerControlEventById(page_->id(), QStringLiteral("platform_brightness_change"), Value(name));
    notifyListeners();
}

void MivoBackend::onWindowEvent(const QString &name, const WindowState &state)
{
    const ValueMap stateMap = state.toMap();
    qCDebug(lcBackend).noquote() << "Window event - " + name + ": " + text(Value(stateMap));
    // Without a window child the event is dropped and listeners are not notified.
    Control *window = page_->child("window");
    if (!window)
        return;
    updateControl(window->id(), stateMap);
    triggerControlEvent(*window, QStringLiteral("event"), Value(ValueMap{{"type", Value(name)}}));
    notifyListeners();
}

void MivoBackend::onPageChanged()
{
    // A missing or non-string "platform" value is parsed from an empty string, and listeners are
    // told only when the parsed platform differs from the current one.
    const Value &name = page_->value("platform");
    const TargetPlatform platform = parseTargetPlatform(name.isString() ? name.toQString() : QString());
    qCDebug(lcBackend).noquote() << "Page updated: " + QLatin1String(targetPlatformName(platform)) + " " +
                                        QLatin1String(targetPlatformName(platform_));
    if (platform != platform_) {
        platform_ = platform;
        notifyListeners();
    }
}

// ---- published state ---------------------------------------------------------------------------

void MivoBackend::notifyListeners()
{
    // The status is derived afresh on each call. A message appears only when loading is over and
    // the error text is non-empty, ready means loaded with no error, and the stage is always
    // startingUp here.
    if (bootStatus_) {
        BootStatus status;
        status.stage = BootStage::startingUp;
        if (!isLoading_ && !error_.isEmpty())
            status.message = formatFatalError(error_, options_.appErrorMessage);
        status.ready = !isLoading_ && error_.isEmpty();
        // Publish only what changed here: the status is shared, and an unchanged session must not
        // write over what another writer (the embedded program's error end) has put there since.
        if (status != lastPublishedStatus_) {
            lastPublishedStatus_ = status;
            bootStatus_->setValue(status);
        }
    }
    // changed fires on every call, even when the boot status is unchanged or absent.
    Q_EMIT changed();
}

// ---- disposal ----------------------------------------------------------------------------------

void MivoBackend::dispose()
{
    // Repeated calls do nothing, which matters because the destructor calls dispose again after
    // any explicit call.
    if (disposed_)
        return;
    qCDebug(lcBackend) << "Disposing Mivo backend.";
    disposed_ = true;
    reconnectTimer_.stop();
    // After disposal, page changes no longer reach onPageChanged.
    QObject::disconnect(page_.get(), nullptr, this, nullptr);
    if (channel_) {
        // Bumping the generation turns every callback captured for the old channel into a no-op;
        // deleteLater frees the channel from the event loop instead of during this call.
        ++channelGeneration_;
        channel_->disconnect();
        channel_->deleteLater();
        channel_ = nullptr;
    }
    // Only an owned status is dropped; a status shared through the options stays in bootStatus_.
    if (ownedBootStatus_) {
        bootStatus_ = nullptr;
        ownedBootStatus_.reset();
    }
}
