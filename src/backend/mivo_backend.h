#pragma once

// MivoBackend: the client side of one session. It owns the page control (id 1, with its
// "window" child, id 2) and the table of controls, connects the channel once the page has its
// first size, registers, applies what the Python program sends (registration response, patches,
// method calls, crash notices, console output), sends events and property updates, reconnects
// after a loss, and publishes loading, error and ready to the boot status.
//
// Messages sent while loading (before registration, or while reconnecting) wait in a queue and
// go out in order right after the registration response.

#include "backend/mivo_app_options.h"
#include "models/boot_status.h"
#include "models/control.h"
#include "models/control_session.h"
#include "models/page_media_data.h"
#include "models/target_platform.h"
#include "models/window_state.h"
#include "protocol/message.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

class DataChannel;
class DataChannelMux;
class QQuickItem;

class MivoBackend : public ControlSession {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString route READ route NOTIFY changed)
    Q_PROPERTY(Control *page READ page CONSTANT)

public:
    explicit MivoBackend(MivoAppOptions options, MivoBackend *parentBackend = nullptr, QObject *parent = nullptr);
    ~MivoBackend() override;


    Control *findControl(int64_t id) const { return controls().find(id); }
    Control *page() const { return page_.get(); }
    const ControlPtr &pagePtr() const { return page_; }

    bool isLoading() const { return isLoading_; }
    QString error() const { return error_; }
    QString route() const { return route_; }
    bool isDisposed() const { return disposed_; }
    // Whether the first page size has been reported (which lets the registration go ahead).
    bool isConnected() const { return connected_; }
    int reconnectDelayMs() const { return reconnectDelayMs_; }
    const QUrl &pageUri() const { return pageUri_; }
    const MivoAppOptions &options() const { return options_; }
    MivoBackend *parentBackend() const { return parentBackend_; }
    ObservableBootStatus *bootStatus() const { return bootStatus_; }
    // The application's extensions, fixed for the session (the renderer asks its core extension
    // after them: render/extension_lookup.h).
    const MivoExtensionList &extensions() const { return extensions_; }
    // Elements of controls with a scroll key, by the key's text (the later registration wins).
    QHash<QString, QPointer<QQuickItem>> &scrollKeys() { return scrollKeys_; }
    MivoBackendChannel *channel() const { return channel_; }
    qsizetype queuedMessageCount() const { return qsizetype(sendQueue_.size()); }

    QSizeF pageSize() const { return pageSize_; }
    const ValueMap &breakpoints() const { return breakpoints_; }
    Brightness platformBrightness() const { return platformBrightness_; }
    const PageMediaData &media() const { return media_; }
    TargetPlatform platform() const { return platform_; }

    // The window service sets this; page-size reports merge what it reads into "window".
    void setWindowStateReader(WindowStateReader reader) { windowStateReader_ = std::move(reader); }

    // Outgoing. A subscribed event goes out only when the control's "on_<name>" is true.
    void triggerControlEvent(const Control &control, const QString &name, const Value &data = Value());
    void triggerControlEventById(int64_t id, const QString &name, const Value &data = Value());
    void updateControl(int64_t id, const ValueMap &values, bool notify = false, bool python = true);
    // Not queued: dropped when there is no channel.
    void sendRawPacket(const QByteArray &packet);
    std::unique_ptr<DataChannel> openDataChannel();

    // Page state, reported by the page media element (and by tests).
    void onRouteUpdated(const QString &route);
    void updatePageSize(QSizeF size, Control *control = nullptr);
    void updateMedia(const PageMediaData &media, Control *control = nullptr);
    void updateBrightness(Brightness brightness);
    void onWindowEvent(const QString &name, const WindowState &state);

    void connect();
    void dispose();

Q_SIGNALS:
    // Loading, error, route or platform changed.
    void changed();

private:
    void createChannel();
    void onConnected();
    void onConnectFailed(const QString &error);
    void onDisconnect();
    void registerClient();
    ValueMap registrationProperties() const;
    void startRegistration();

    void send(const Message &message, bool unbuffered = false);
    void onPacket(const QByteArray &packet);
    void handleMessage(const Message &message);
    void handleRegisterResponse(const ValueMap &payload);
    void handleInvokeMethod(const ValueMap &payload);
    void handlePythonOutput(const ValueMap &payload);

    void notifyListeners();
    void onPageChanged();
    qint64 now() const;

    MivoAppOptions options_;
    QPointer<MivoBackend> parentBackend_;
    bool hasParentLink_;
    QUrl pageUri_;
    std::unique_ptr<ObservableBootStatus> ownedBootStatus_;
    QPointer<ObservableBootStatus> bootStatus_;
    std::optional<BootStatus> lastPublishedStatus_;
    ControlPtr page_;

    bool disposed_ = false;
    bool multiView_ = false;
    bool isLoading_ = true;
    bool connected_ = false;           // the first page size has been reported
    bool registrationWaiting_ = false; // the first route came; registration waits for a size
    QString pendingRoute_;
    QString error_;
    QString route_;

    MivoBackendChannel *channel_ = nullptr; // child of this backend
    quint64 channelGeneration_ = 0;         // callbacks of replaced channels are ignored
    QTimer reconnectTimer_;
    qint64 reconnectStartedMs_ = 0;
    int reconnectDelayMs_ = 0;
    std::vector<Message> sendQueue_;

    MivoExtensionList extensions_;
    QHash<QString, QPointer<QQuickItem>> scrollKeys_;
    std::shared_ptr<DataChannelFactory> dataChannelFactory_;
    // The data channels inside the session's packet stream (sent through `sendRawPacket`).
    std::shared_ptr<DataChannelMux> dataChannels_;

    QSizeF pageSize_;
    ValueMap breakpoints_;
    Brightness platformBrightness_ = Brightness::Light;
    PageMediaData media_;
    TargetPlatform platform_;
    WindowStateReader windowStateReader_;
};

// The session backend that holds `control`; null outside a session or once it is gone.
inline MivoBackend *backendOf(const Control &control)
{
    return qobject_cast<MivoBackend *>(control.session());
}
