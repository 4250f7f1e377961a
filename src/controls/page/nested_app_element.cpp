/*
 * Runs a second, independent session inside the area of a host control. start builds
 * MivoAppOptions from the control's connection properties, plus what it inherits from the
 * enclosing session's backend when there is one, then creates the MivoApp and a boot-screen
 * overlay above it. start is retried from setHost and from parent or scene changes until the host
 * has a target and the item has a parent and a QML engine. onControlChanged compares the current
 * connection values with the snapshot in connection_ and, when they differ, tears the session down
 * and starts a new one.
 */
#include "controls/page/nested_app_element.h"

#include "render/boot_screen/boot_screen_model.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/mivo_app.h"
#include "utils/log.h"

#include <QQmlEngine>

#include <cmath>

namespace {

// The properties a session is made from: a change of any of them makes another session.
constexpr const char *kConnectionKeys[] = {"url",
                                           "assets_dir",
                                           "boot_screen_name",
                                           "boot_screen_options",
                                           "app_error_message",
                                           "reconnect_interval_ms",
                                           "reconnect_timeout_ms",
                                           "args",
                                           "force_pyodide"};

// Values come in the order of kConnectionKeys, so two lists compare equal only when every key's
// value matches.
ValueList connectionValues(const Control &c)
{
    ValueList values;
    for (const char *key : kConnectionKeys)
        values.append(c.value(key));
    return values;
}

} // namespace

NestedAppElement::NestedAppElement(QQuickItem *parent) : QQuickItem(parent) {}

NestedAppElement::~NestedAppElement()
{
    // The overlay goes first: the boot-screen model it shows is a child of app_ and is deleted
    // with it. The bridge is closed last, after the app that used its channels.
    delete bootOverlay_;
    delete app_;
    app_ = nullptr;
    if (closeBridge_)
        closeBridge_();
}

void NestedAppElement::setHost(ControlWidget *host)
{
    // The same host again changes nothing: no signal and no restart.
    if (host == host_)
        return;
    host_ = host;
    Q_EMIT hostChanged();
    // start returns at once while a session is already running.
    start();
}

void NestedAppElement::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // A new parent or scene may be what lets start's guard pass.
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        start();
}

void NestedAppElement::start()
{
    // The session needs the enclosing one (found through the item tree) and the engine.
    if (app_ || !host_ || !host_->target() || !parentItem() || !qmlEngine(this))
        return;
    control_ = host_->target();
    Control &c = *control_;
    MivoAppOptions options;
    MivoBackend *outer = backendOf(c);
    const QString url = getString(c, "url", QString());
    // This snapshot is what onControlChanged compares against to decide whether a new session is
    // needed.
    connection_ = connectionValues(c);
    // A bridge is made only when the address has this scheme, there is an enclosing backend and it
    // has a factory; otherwise the address goes to the app unchanged.
    if (url.startsWith(QStringLiteral("lumobridge://")) && outer) {
        if (const auto &factory = outer->options().nestedBridgeFactory) {
            EmbeddedLumoBridge bridge = factory();
            options.channelBuilder = bridge.channelBuilder;
            options.dataChannelFactory = bridge.dataChannelFactory;
            closeBridge_ = bridge.close;
            host_->triggerEvent(QStringLiteral("connect"), bridge.port);
        }
    }
    // An empty address becomes one made from the control id, for example id 7 gives "embedded:7".
    options.pageUrl = url.isEmpty() ? QStringLiteral("embedded:%1").arg(c.id()) : url;
    options.assetsDir = getString(c, "assets_dir", QString());
    options.bootScreenName = getString(c, "boot_screen_name", QStringLiteral("mivo"));
    const Value &bootOptions = c.value("boot_screen_options");
    options.bootScreenOptions = bootOptions.isMap() ? bootOptions.map() : ValueMap();
    // The optional values are set only when they have the expected kind; any other value leaves
    // the MivoAppOptions default.
    if (c.value("app_error_message").isString())
        options.appErrorMessage = c.value("app_error_message").toQString();
    if (c.value("reconnect_interval_ms").isInt())
        options.reconnectIntervalMs = int(c.value("reconnect_interval_ms").toInt());
    if (c.value("reconnect_timeout_ms").isInt())
        options.reconnectTimeoutMs = int(c.value("reconnect_timeout_ms").toInt());
    if (c.value("args").isMap())
        options.args = c.value("args").map();
    options.forceBrowserChannel = getBool(c, "force_pyodide", false);
    options.controlId = c.id();
    // The nested session inherits the bridge factory, so it can host nested sessions of its own,
    // along with the extensions, clock and output printer.
    if (outer) {
        options.nestedBridgeFactory = outer->options().nestedBridgeFactory;
        options.extensions = outer->options().extensions;
        options.clock = outer->options().clock;
        options.printOutput = outer->options().printOutput;
    }
    // Copied here because options is moved into the MivoApp on the next line.
    ValueMap screenOptions = options.bootScreenOptions;
    app_ = new MivoApp(std::move(options), this);
    app_->setSize(size());
    app_->showPage(qmlEngine(this));
    auto *screen = new BootScreenModel(app_->backend()->bootStatus(), std::move(screenOptions), app_);
    bootOverlay_ = showBootOverlay(qmlEngine(this), screen, this);
    // Connected only after a session exists; onControlChanged disconnects before restarting, so
    // start never adds a second connection.
    connect(control_, &Control::changed, this, &NestedAppElement::onControlChanged);
}

void NestedAppElement::onControlChanged(const QStringList &keys)
{
    if (!control_)
        return;
    // An empty key list means anything may have changed.
    const bool relevant =
        keys.isEmpty() || std::any_of(std::begin(kConnectionKeys), std::end(kConnectionKeys),
                                      [&](const char *key) { return keys.contains(QLatin1String(key)); });
    // If the keys are relevant but the values are equal, the running session is kept.
    if (relevant && connectionValues(*control_) != connection_) {
        disconnect(control_, nullptr, this, nullptr);
        delete bootOverlay_;
        delete app_;
        app_ = nullptr;
        if (closeBridge_)
            std::exchange(closeBridge_, {})();
        start();
    }
}

// An unbounded maximum falls back to the minimum; for example, an infinite maxWidth with minWidth
// 0 gives width 0.
QSizeF NestedAppElement::sizeFor(const BoxConstraints &c)
{
    // The application takes all the space it is given.
    return {std::isfinite(c.maxWidth) ? c.maxWidth : c.minWidth,
            std::isfinite(c.maxHeight) ? c.maxHeight : c.minHeight};
}

void NestedAppElement::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // app_ is null until start succeeds, so resizes before then are dropped; start applies the
    // size it finds.
    if (app_)
        app_->setSize(newGeometry.size());
}
