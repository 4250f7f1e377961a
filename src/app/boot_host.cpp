#include "app/boot_host.h"

#include "app/embedded_runtime.h"
#include "render/mivo_app.h"
#include "models/boot_status.h"
#include "protocol/value_variant.h"
#include "app/python_bridge_data_channel.h"
#include "utils/device_info.h"
#include "utils/icons.h"
#include "utils/log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace {

QString materialGlyphText(const QString &name)
{
    const IconTable &table = iconTable(IconSet::Material);
    for (size_t i = 0; i < table.size(); ++i)
        if (table.names[i] == name)
            if (auto glyph = coreIconGlyph(iconCode(IconSet::Material, int64_t(i))))
                return glyph->text;
    return {};
}

} // namespace

BootHost::BootHost(QStringList args, QQmlEngine *engine, QQuickItem *parent, bool runStartup)
    : QQuickItem(parent), processArgs_(std::move(args)), engine_(engine), runStartup_(runStartup),
      options_(buildSettings().bootScreenOptions)
{
    setFlag(ItemHasContents, false);
    // Made inside a window already: no scene change will tell us, so look once the loop runs.
    QTimer::singleShot(0, this, [this] {
        if (window())
            attach();
    });
}

BootHost::~BootHost() = default;

ObservableBootStatus *BootHost::status() const
{
    return &processBootStatus();
}

QVariantMap BootHost::options() const
{
    return toVariant(Value(options_)).toMap();
}

int BootHost::fadeOutDurationOf(const ValueMap &options)
{
    const Value &v = options.value("fade_out_duration");
    if (v.isInt())
        return int(std::max<int64_t>(0, std::min<int64_t>(v.toInt(), 600000)));
    if (v.isString()) {
        bool ok = false;
        const int ms = v.toQString().trimmed().toInt(&ok);
        return ok ? std::max(0, ms) : 0;
    }
    return 0;
}

int BootHost::fadeOutDuration() const
{
    return fadeOutDurationOf(options_);
}

bool BootHost::platformDark() const
{
    return hostBrightness() == Brightness::Dark;
}

QString BootHost::errorIcon() const
{
    static const QString text = materialGlyphText(QStringLiteral("error_outline"));
    return text;
}

QString BootHost::copyIcon() const
{
    static const QString text = materialGlyphText(QStringLiteral("content_copy"));
    return text;
}

QString BootHost::iconFontFamily() const
{
    const IconTable &table = iconTable(IconSet::Material);
    return table.fonts.empty() ? QString() : ::iconFontFamily(table.fonts.front());
}

void BootHost::copyToClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

void BootHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window)
        attach();
}

void BootHost::attach()
{
    if (started_)
        return;
    started_ = true;
    {
        // Show the boot screen first; the start-up sequence runs from the event loop.
        if (QQmlEngine *engine = engine_) {
            QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Harbolt/BootOverlay.qml")));
            auto *context = new QQmlContext(engine->rootContext(), this);
            QObject *object = component.beginCreate(context);
            overlay_ = qobject_cast<QQuickItem *>(object);
            if (overlay_) {
                overlay_->setProperty("host", QVariant::fromValue(this));
                overlay_->setParent(this);
                overlay_->setParentItem(this);
                overlay_->setZ(1);
                component.completeCreate();
            } else {
                qCWarning(lcApp).noquote() << "Boot overlay failed:" << component.errorString();
                delete object;
            }
        }
        if (runStartup_)
            QTimer::singleShot(0, this, &BootHost::start);
    }
}

void BootHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (app_)
        app_->setSize(newGeometry.size());
}

void BootHost::start()
{
    QObject::connect(&processBootStatus(), &ObservableBootStatus::changed, this, [] {
        const BootStatus &s = processBootStatus().value();
        qCDebug(lcApp).noquote() << QStringLiteral("Boot status: %1%2%3")
                                        .arg(s.stage == BootStage::preparing ? "preparing" : "startingUp",
                                             s.ready ? " ready" : "", s.message ? ": " + *s.message : QString());
    });
    StartupState &state = startupState();
    state.args = processArgs_;
    state.environment = processEnvironment();
    setDiagnosticLogEnabled(processArgs_.contains(QStringLiteral("--debug")));
    setupDesktop();
    try {
        prepareApp(state, defaultPrepareAppHost());
    } catch (const std::exception &e) {
        processBootStatus().setValue({BootStage::preparing, QString::fromUtf8(e.what()), false});
        return;
    }
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    buildApp();
}

void BootHost::buildApp()
{
    const StartupState &state = startupState();
    MivoAppOptions options;
    options.pageUrl = state.pageUrl;
    options.assetsDir = state.assetsDir;
    options.bootScreenName = QStringLiteral("mivo");
    options.bootScreenOptions = options_;
    options.bootStatus = &processBootStatus();
    if (!state.developerMode()) {
        options.channelBuilder = EmbeddedRuntime::instance().channelBuilder();
        options.dataChannelFactory = std::make_shared<PythonBridgeDataChannelFactory>();
        options.nestedBridgeFactory = EmbeddedRuntime::instance().embeddedBridgeFactory();
        runPythonApp();
    }
    app_ = new MivoApp(std::move(options), this);
    app_->setSize(size());
    // The page element reports the size and route that the registration waits for.
    app_->showPage(engine_);
}

void BootHost::runPythonApp()
{
    EmbeddedRuntime &runtime = EmbeddedRuntime::instance();
    if (runtime.pythonAlreadyRunning()) {
        qCDebug(lcApp) << "Python is already initialised; the program keeps serving the new session";
        return;
    }
    const StartupState &state = startupState();
    QPointer<BootHost> self(this);
    try {
        runtime.runPython(state.appDir, processArgs_, state.environment, state.consoleLogPath,
                          [self](const QString &console) {
                              if (self)
                                  processBootStatus().setValue({BootStage::startingUp, console, false});
                          });
    } catch (const std::exception &e) {
        processBootStatus().setValue({BootStage::startingUp, QString::fromUtf8(e.what()), false});
    }
}

void BootHost::setupDesktop()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    const bool hide = buildSettings().hideWindowOnStart;
    const bool envPresent = qEnvironmentVariableIsSet("MIVO_HIDE_WINDOW_ON_START");
    qCDebug(lcApp) << "hideWindowOnStart: " << hide;
    qCDebug(lcApp).noquote() << "hideWindowOnStartEnv: " + qEnvironmentVariable("MIVO_HIDE_WINDOW_ON_START");
    if (!envPresent && !hide) {
        qCDebug(lcApp) << "showWindow()";
        w->show();
        w->requestActivate();
    }
}
